/*
 * Answers the desktop's protocol query. The protocol's text picks its form, and an invalid one is
 * refused with a warning before any set-up. A valid one is asked with a fresh component held in
 * query mode for the whole call. REST batches go through the REST client and others through the
 * component's own query; every failure yields an empty array.
 */
#include "export/controller/TConsultaProtocoloController.h"

#include "common/Mensagens.h"
#include "export/validacao/TTraduzirMensagem.h"
#include "reinf/transmission/TClienteReinfRest.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TWebServices.h"

#include <QRegularExpression>

namespace {

// The closing's protocol belongs to the R-2099.
constexpr int TabelaFechamento = 2099;

// The query libraries hold only while this query runs.
class TModoConsulta
{
public:
    // The constructor turns query mode on and the destructor turns it off, so every return of
    // fConsultarProtocolo, including one after a caught exception, leaves query mode switched off.
    explicit TModoConsulta(TConfiguradorCvxReinf &configurador) : FConfigurador(configurador)
    {
        FConfigurador.SetConsultar(true);
    }
    ~TModoConsulta() { FConfigurador.SetConsultar(false); }
    TModoConsulta(const TModoConsulta &) = delete;
    TModoConsulta &operator=(const TModoConsulta &) = delete;

private:
    TConfiguradorCvxReinf &FConfigurador;
};

} // namespace

void TConsultaProtocoloController::pDefinirAjusteComponente(std::function<void(TCvxReinf &)> ajuste)
{
    FBase.pDefinirAjusteComponente(std::move(ajuste));
}

TConsultaProtocoloController::TFormaProtocolo TConsultaProtocoloController::fFormaProtocolo(const QString &protocolo)
{
    // The two forms differ in their number of dot-separated parts, so at most one matches:
    // 2.202612.31686015 has three parts and is Rest, while 1.2.201805.1 has four, fails rest and
    // is Soap.
    static const QRegularExpression rest(QStringLiteral("^[1-4]\\.[0-9]{6}\\.[0-9]{1,19}$"));
    static const QRegularExpression soap(QStringLiteral("^[0-9]\\.[0-9]\\.[0-9]{6}\\.[0-9]{1,40}$"));
    const QString p = protocolo.trimmed();
    if (rest.match(p).hasMatch())
        return TFormaProtocolo::Rest;
    return soap.match(p).hasMatch() ? TFormaProtocolo::Soap : TFormaProtocolo::Invalido;
}

QByteArray TConsultaProtocoloController::fConsultarProtocolo(const QString &cNumeroProtocolo, int nEmpresa)
{
    const QString protocolo = cNumeroProtocolo.trimmed();
    const TFormaProtocolo forma = fFormaProtocolo(protocolo);
    if (forma == TFormaProtocolo::Invalido) {
        pMostrarAviso(QStringLiteral("Protocolo inválido: %1. Informe o protocolo do lote (layout 2.1.2), como "
                                     "2.202612.31686015, ou o do fechamento em 1.03, como 1.2.201805.1.")
                          .arg(protocolo.left(60)));
        return {};
    }
    TConfiguradorCvxReinf &configurador = FBase.Configurador();
    const TModoConsulta modo(configurador);
    // No handler of the component's transmission: nothing reaches the staging tables.
    TCvxReinf componente;
    try {
        FBase.pConfigurarComponente(componente, nEmpresa, true);
        if (forma == TFormaProtocolo::Rest) {
            // The addresses of the REST reception (ReinfRest_H/P), never a 1.03 one.
            const TRespostaConsultaLote resposta = TClienteReinfRest(componente).fConsultarLote(protocolo);
            // A failed answer that still carries a body is shown as a warning and the body is
            // returned; only a failure with no body returns empty.
            if (!resposta.Ok && resposta.Corpo.isEmpty()) {
                pMostrarAviso(resposta.Mensagem);
                return {};
            }
            if (!resposta.Ok)
                pMostrarAviso(resposta.Mensagem);
            return resposta.Corpo;
        }
        if (!componente.Consultar(protocolo))
            return {};
        return componente.WebServices().Consultar.RetWS;
    } catch (const std::exception &erro) {
        // Errors from the set-up or from either query are translated as those of table 2099.
        pMostrarErro(TTraduzirMensagem().fTraduzirMsgErro(erro, TabelaFechamento));
        return {};
    }
}
