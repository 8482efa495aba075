#pragma once

#include "export/fontes/dao/TFonteDadosDAO.h"
#include "export/fontes/dao/rDarfPrevidenciaria.h"
#include "reinf/documents/TideEstab.h"

#include <QString>

// The contribution on gross revenue of a company for a period: first the ERP's own
// computation of the payment guide, then the event's establishment group with its
// activity codes and their adjustments.
class T2060DAO : public TFonteDadosDAO
{
public:
    // Raises EFonteDados when a read fails.
    [[nodiscard]] TideEstab Obter(int empresa, const QString &competencia) const;
    [[nodiscard]] rDarfPrevidenciaria fDarfPrevidenciaria(int empresa, const QString &competencia) const;

    // The activity code written for a guide item: its 8 digits, except that from period
    // 201512 the generic code 99999999 names the rate (1, 1.5, 2.5, 3, 4.5; 2.0 from 201809).
    [[nodiscard]] static QString fCodigoAtividadeDoItem(int item, const QString &competencia, double aliquota);

private:
    // The establishment's totals from its activity entries and the guide's revenue.
    static void pTotalizar(TideEstab &registro, const rDarfPrevidenciaria &darf);
};
