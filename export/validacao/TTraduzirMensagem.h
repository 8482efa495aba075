#pragma once

#include "export/validacao/TMsgAlertaPaiFilho.h"
#include "export/validacao/TPadraoMsgErro.h"
#include "export/validacao/TPadraoRegex.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <memory>

class TExpressaoRegular;

// Turns the technical texts of the schema check, the network and the platform into
// short Portuguese messages. A message no rule recognises comes back unchanged.
class TTraduzirMensagem
{
public:
    TTraduzirMensagem();
    ~TTraduzirMensagem();
    TTraduzirMensagem(const TTraduzirMensagem &) = delete;
    TTraduzirMensagem &operator=(const TTraduzirMensagem &) = delete;

    [[nodiscard]] QString fTraduzirMsgErro(const QString &cMsg) const;
    // The failure of a batch of event nTabela. A code-table conversion error (an
    // enumerated field left without a valid value) is recognised by its kind and asks
    // for the fields to be filled; every message then goes through the table above.
    // The event number changes nothing.
    [[nodiscard]] QString fTraduzirMsgErro(const std::exception &erro, int nTabela) const;

private:
    QString fTraduzirSchema(const QString &cMsg) const;
    TMsgAlertaPaiFilho fPaiFilho(const QString &textoTrabalho, const QString &grupoEncontrado) const;

    const TPadraoMsgErro FPadraoMsgErro;
    const QStringList FPadraoMsgErroXSD;
    const TPadraoRegex FPadraoRegex;
    std::unique_ptr<TExpressaoRegular> FGrupo;
    std::unique_ptr<TExpressaoRegular> FFilhosDoGrupo;
};
