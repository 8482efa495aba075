/*
 * Wraps a ServicoReinfLocal behind a pimpl that owns a temporary folder, the service options and
 * the running service. The constructor fills the options from the test certificates and its
 * parameters, then starts the service. fReiniciar rebuilds the service from the same options, so
 * the state file in the temporary folder carries over while the port changes.
 */
#include "ServicoReinfTeste.h"

#include "CertificadosTeste.h"
#include "tools/reinf-service/ServicoReinfLocal.h"

#include <QTemporaryDir>

struct TServicoReinfTeste::Impl
{
    // Deleted with the object, taking the state file estado-reinf.json with it.
    QTemporaryDir pasta;
    ServicoReinf::OpcoesServico opcoes;
    std::unique_ptr<ServicoReinf::ServicoReinfLocal> servico;

    // Also used to restart: the old service is destroyed before the new one is built over the same
    // options and state file.
    void fIniciar()
    {
        servico.reset();
        servico = std::make_unique<ServicoReinf::ServicoReinfLocal>(opcoes);
        servico->fIniciar();
    }
};

TServicoReinfTeste::TServicoReinfTeste(std::set<ServicoReinf::TFalha> falhas, int atrasoMs, int processamentoMs,
                                       int vezesFalha, int retryAfterSegundos, const QString &pastaSchemas)
    : FImpl(std::make_unique<Impl>())
{
    // May throw std::runtime_error if the certificate script fails.
    const TCertificadosTeste &c = fCertificadosTeste();
    ServicoReinf::OpcoesServico &o = FImpl->opcoes;
    o.certificado = c.servicoCrt.toStdString();
    o.chave = c.servicoChave.toStdString();
    o.ca = c.caCrt.toStdString();
    // An empty pastaSchemas selects the project's schemas; a folder from
    // SchemasAlfanumericosTeste::fCriarPasta can be passed instead.
    o.schemas = pastaSchemas.isEmpty() ? std::string(CORVEX_SOURCE_DIR "/resources/schemas") : pastaSchemas.toStdString();
    // Valid here because FImpl, and so its temporary folder, is created in the initializer list.
    o.estado = ArquivoEstado().toStdString();
    o.falhas = std::move(falhas);
    o.atrasoMs = atrasoMs;
    o.processamentoMs = processamentoMs;
    o.vezesFalha = vezesFalha;
    o.retryAfterSegundos = retryAfterSegundos;
    FImpl->fIniciar();
}

TServicoReinfTeste::~TServicoReinfTeste() = default;

QString TServicoReinfTeste::UrlBase() const { return QString::fromStdString(FImpl->servico->fUrlBase()); }

QString TServicoReinfTeste::fUrl(const QString &caminho) const { return UrlBase() + caminho; }

QString TServicoReinfTeste::ArquivoEstado() const { return FImpl->pasta.path() + QStringLiteral("/estado-reinf.json"); }

QString TServicoReinfTeste::fIniServicos() const
{
    QString ini = QStringLiteral(";;;;;;;;;;;;;; ENDERECOS DO Reinf ;;;;;;;;;;;;;;;;\n");
    for (const char *secao : {"Reinf_H", "Reinf_P"}) {
        ini += QStringLiteral("[%1]\n").arg(QLatin1String(secao));
        ini += QStringLiteral("EnviarLoteEventos_1.30=%1\n").arg(fUrl(QStringLiteral("/RecepcaoLoteReinf.svc")));
        ini += QStringLiteral("ConsultarLoteEventos_1.30=%1\n").arg(fUrl(QStringLiteral("/ConsultasReinf.svc")));
        ini += QStringLiteral("EnviarLoteEventos_1.32=%1\n").arg(fUrl(QStringLiteral("/WsREINF/RecepcaoLoteReinf.svc")));
        ini += QStringLiteral("ConsultarLoteEventos_1.32=%1\n").arg(fUrl(QStringLiteral("/WsREINF/ConsultasReinf.svc")));
    }
    for (const char *secao : {"ReinfRest_H", "ReinfRest_P"}) {
        ini += QStringLiteral("[%1]\n").arg(QLatin1String(secao));
        ini += QStringLiteral("RecepcaoLotes=%1\n").arg(fUrl(QStringLiteral("/recepcao/lotes")));
        ini += QStringLiteral("ConsultaLotes=%1\n").arg(fUrl(QStringLiteral("/consulta/lotes")));
        ini += QStringLiteral("ConsultaReciboEvento=%1\n").arg(fUrl(QStringLiteral("/consulta/reciboevento")));
    }
    return ini;
}

void TServicoReinfTeste::fReiniciar() { FImpl->fIniciar(); }

std::chrono::nanoseconds TServicoReinfTeste::fTempoAtendendo() const { return FImpl->servico->fTempoAtendendo(); }
