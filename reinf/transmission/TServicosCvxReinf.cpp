/*
 * Implements the owner interface that the web services call, reading each answer from the
 * component at call time: settings from its configuration sections, and paths, the SSL facade and
 * the events from the component itself. Nothing is cached, so the next call sees any change to the
 * configuration. Status changes and the two events are passed on to the component.
 */
#include "reinf/transmission/TServicosCvxReinf.h"

#include "reinf/transmission/TArquivosConfReinf.h"
#include "reinf/transmission/TCertificadosConf.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TWebServicesConf.h"

TServicosCvxReinf::TServicosCvxReinf(TCvxReinf &componente)
    : WebServices(*this)
    , FComponente(componente)
{
}

TVersaoReinf TServicosCvxReinf::fVersaoDF() const { return FComponente.Configuracoes().Geral().VersaoDF(); }

bool TServicosCvxReinf::fHomologacao() const
{
    // True only for taHomologacao; any other environment gives false.
    return FComponente.Configuracoes().WebServices().Ambiente() == TpcnTipoAmbiente::taHomologacao;
}

QString TServicosCvxReinf::fIdContribuinte() const { return FComponente.Configuracoes().Geral().IdContribuinte(); }
bool TServicosCvxReinf::fExibirErroSchema() const { return FComponente.Configuracoes().Geral().ExibirErroSchema(); }
bool TServicosCvxReinf::fSalvarGeral() const { return FComponente.Configuracoes().Geral().Salvar(); }
bool TServicosCvxReinf::fSalvarWebServices() const { return FComponente.Configuracoes().WebServices().Salvar(); }
bool TServicosCvxReinf::fVisualizar() const { return FComponente.Configuracoes().WebServices().Visualizar(); }
QStringList TServicosCvxReinf::fParams() const { return FComponente.Configuracoes().WebServices().Params(); }
bool TServicosCvxReinf::fSalvarArquivos() const { return FComponente.Configuracoes().Arquivos().Salvar(); }
QString TServicosCvxReinf::fPathSalvar() const { return FComponente.fPathSalvar(); }
QString TServicosCvxReinf::fPathSchemas() const { return FComponente.fPathSchemas(); }
QString TServicosCvxReinf::fIniServicos() const { return FComponente.Configuracoes().Arquivos().IniServicos(); }

bool TServicosCvxReinf::fVerificarValidade() const
{
    return FComponente.Configuracoes().Certificados().VerificarValidade();
}

TDFeSSL &TServicosCvxReinf::fSSL() { return FComponente.SSL(); }
TEventos &TServicosCvxReinf::fEventos() { return FComponente.Eventos(); }

void TServicosCvxReinf::pTransmissaoEventos(const QByteArray &AXML, TEventosReinf ATipo)
{
    // Without a handler the event is dropped.
    if (FComponente.OnTransmissaoEventos)
        FComponente.OnTransmissaoEventos(AXML, ATipo);
}

void TServicosCvxReinf::pSetStatus(TStatusReinf stNewStatus) { FComponente.SetStatus(stNewStatus); }

bool TServicosCvxReinf::fRegistrarLog(const QString &Msg)
{
    // False unless a handler sets tratado; without a handler the message is reported as not
    // handled.
    bool tratado = false;
    if (FComponente.OnGerarLog)
        FComponente.OnGerarLog(Msg, tratado);
    return tratado;
}
