#include "export/controller/TConsultaProtocoloController.h"

#include "common/Mensagens.h"
#include "export/validacao/TTraduzirMensagem.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TWebServices.h"

namespace {

// The closing's protocol belongs to the R-2099.
constexpr int TabelaFechamento = 2099;

// The query libraries hold only while this query runs.
class TModoConsulta
{
public:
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

QByteArray TConsultaProtocoloController::fConsultarProtocolo(const QString &cNumeroProtocolo, int nEmpresa)
{
    TConfiguradorCvxReinf &configurador = FBase.Configurador();
    const TModoConsulta modo(configurador);
    // No handler of the component's transmission: nothing reaches the staging tables.
    TCvxReinf componente;
    try {
        FBase.pConfigurarComponente(componente, nEmpresa, true);
        if (!componente.Consultar(cNumeroProtocolo.trimmed()))
            return {};
        return componente.WebServices().Consultar.RetWS;
    } catch (const std::exception &erro) {
        pMostrarErro(TTraduzirMensagem().fTraduzirMsgErro(erro, TabelaFechamento));
        return {};
    }
}
