#pragma once

#include "data/data_module.h"
#include "export/staging/rExportacao.h"

#include <QString>

enum class TResultadoReserva { Reservada, Ocupada, Falhou };

// Rows of a send claimed in the database before anything is signed or posted, so two
// senders sharing one database (two desktops, or a desktop and the command line) never
// post the same rows.
//
// The claim is the row itself: one conditional update that takes a row nobody holds
// (status Nenhum or Erro, no receipt) to "Aguardando", flow "Envio do Lote", with the
// holder's token where the batch's digest goes later, committed at once. The update of
// a second sender finds the row taken (or conflicts with the first one's) and leaves it.
// The batch is stored only under the holder's own claim, and posted only once stored.
// The claim ends with the answer (its status), with a refusal or a failure before the
// post (status "Erro", only while the claim is still the holder's), or, for a holder
// that died, when the row is looked up by its event's key: whether a post got through
// is known only to the tax authority, so such a row is never offered again before.
class TReservaEnvioDAO : public TCustomDAO
{
public:
    // A token naming this sender: machine, process and a random part.
    [[nodiscard]] static QString fNovoDono();
    // Said with every row whose post may have been received and whose answer is missing.
    [[nodiscard]] static QString fTextoPodeTerSidoRecebido();

    [[nodiscard]] TResultadoReserva fReservar(int tabela, const rExportacao &linha, const QString &dono) const;
    // A claim whose send stopped before its batch was stored: status "Erro".
    [[nodiscard]] bool fLiberar(int tabela, const rExportacao &linha, const QString &dono) const;
    // The row's batch as posted, under the holder's claim: the batch, its event Id and
    // digest, flow "Envio do Lote", status "Aguardando", no protocol or receipt, and the
    // text saying it may have been received (until an answer replaces it). False when
    // the claim is not the holder's any more (nothing written) or the write failed.
    [[nodiscard]] bool fSalvarEnvioReservado(int tabela, const rExportacao &linha, const QString &dono,
                                             const QString &loteXML) const;
    // What came back of a post without a readable answer, with the row still waiting.
    [[nodiscard]] bool fSalvarRespostaIlegivel(int tabela, const rExportacao &linha, const QString &resposta) const;
    // A waiting row the tax authority does not have: status "Erro" with the reason, so
    // it is offered for sending again; only while it still waits with that event (its
    // digest or claim token cleared).
    [[nodiscard]] bool fLiberarNaoRecebido(int tabela, const rExportacao &linha, const QString &evento,
                                           const QString &motivo) const;
};
