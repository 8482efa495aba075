#pragma once

#include "erp/TErpDAO.h"

#include <QString>
#include <QVariant>

// What the login and the work context write into the user's row and read around it.
class TSessaoUsuarioDAO : public TErpDAO
{
public:
    // Logon_User of the user ("S" logged in, "N" not); false when the write failed.
    [[nodiscard]] bool fMarcarLogon(const QString &usuario, bool logado) const;
    // Vsfol_Syst of the single row of TabGrSyst; a null value when there is none.
    [[nodiscard]] QVariant fVersaoBanco() const;

    // The work context stored in the user's row through SPREUSER_UPD (company, period,
    // payment type, processing type, environment; the other columns stay as they are).
    // On failure the user sees "Não foi possível alterar os dados do usuário !" and
    // the transaction is rolled back.
    [[nodiscard]] bool fGravarContexto(const QString &usuario, int empresa, const QString &competencia,
                                       int pagamento, int processamento, const QString &ambiente) const;
};
