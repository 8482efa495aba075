#pragma once

#include "export/adicionar/TAddDadosExportacaoTabEventosDAO.h"

// The adding passes of the withholding on payments and receipts (4010 to 4080) and of
// their closing (4099), over the ERP's payments (TabFiPgto) and receipts (TabFiRrec)
// of the period, with the same rules as the other passes: valid documents only (the
// status '3' to '6' left out), one row per identity the staging table lacks in the
// user's environment, a duplicate refused by the identity index counting as staged.
// These events exist on layout 2.1.2 only: on an older layout, and on an ERP database
// without the tables of payments and receipts, the passes add nothing.
class TAddDadosRetencoesDAO : public TAddDadosExportacaoTabEventosDAO
{
public:
    explicit TAddDadosRetencoesDAO(IProgresso &progresso, QDate hoje = QDate());

    // One per establishment, beneficiary and period: an individual (11 characters in
    // Nocgc_Forn) for 4010; any other named beneficiary for 4020, so that one with a
    // malformed or missing record reaches a row where its fault is shown.
    [[nodiscard]] int pR4010();
    [[nodiscard]] int pR4020();
    [[nodiscard]] int pR4040(); // one per establishment and period with a payment to no one named
    [[nodiscard]] int pR4080(); // one per establishment, paying source and period
    [[nodiscard]] int pR4099(); // one closing per head office with a payment or receipt in the period

    using TPassoRetencao = int (TAddDadosRetencoesDAO::*)();
    // The pass named "pR" followed by the event number; nullptr when there is none.
    [[nodiscard]] static TPassoRetencao fOperacao(const QString &nome);

private:
    // Whether the events can be added at all: layout 2.1.2 or later and the ERP table there.
    [[nodiscard]] bool fAplicavel(const QString &tabelaErp) const;
    // The candidates of one ERP table per establishment, counterpart and period.
    [[nodiscard]] int fPorParceiro(int tabela, const QString &tabelaErp, const QString &sufixo,
                                   const QString &parceiro, const QString &situacao, const QString &juncao,
                                   const QString &condicao);
};
