// Documents signed by the program's own signer (corvex-reinf-cli gerar) pass the
// service's schema and signature checks: the two sides agree on the signature form.
#include "ApoioServicoReinf.h"

#include "support/CertificadosTeste.h"
#include "support/ServicoReinfTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <set>

using namespace ApoioServico;

#ifdef CORVEX_REINF_CLI_EXE
TEST(ServicoReinfDocumentosDoPrograma, EventosAssinadosPeloProgramaPassamNaAssinaturaENoSchema)
{
    const TCertificadosTeste &c = fCertificadosTeste();
    QTemporaryDir saida;
    QProcess gerar;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("CORVEX_REINF_SENHA"), c.a1Valido.senha);
    gerar.setProcessEnvironment(ambiente);
    gerar.start(QStringLiteral(CORVEX_REINF_CLI_EXE),
                {QStringLiteral("gerar"), QStringLiteral("--entrada"), QStringLiteral(CORVEX_TEST_DATA_DIR "/entradas/eventos-exemplo.json"),
                 QStringLiteral("--pfx"), c.a1Valido.pfx, QStringLiteral("--saida"), saida.path(), QStringLiteral("--momento"),
                 QStringLiteral("2018-06-01T09:30:00")});
    ASSERT_TRUE(gerar.waitForFinished(120000));
    ASSERT_EQ(gerar.exitCode(), 0) << gerar.readAllStandardError().constData();

    std::vector<std::string> eventos;
    for (const QByteArray &linha : gerar.readAllStandardOutput().split('\n')) {
        if (linha.trimmed().isEmpty())
            continue;
        QFile f(QString::fromUtf8(linha.left(linha.indexOf(' '))));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << linha.constData();
        const std::string texto = f.readAll().toStdString();
        // The example also moves and ends the contributor's registration (R-1000
        // alteration and exclusion); without them its periodic events stand on the
        // inclusion.
        if (texto.find("evtInfoContri") == std::string::npos || texto.find("<inclusao>") != std::string::npos)
            eventos.push_back(texto);
    }
    ASSERT_FALSE(eventos.empty());

    TServicoReinfTeste servico;
    const TResposta r = fPostar(servico.fUrl(QStringLiteral("/WsREINF/RecepcaoLoteReinf.svc")).toStdString(), AcaoLote,
                                fEnvelopeLote(fLote("1_03_02", eventos)));
    ASSERT_EQ(r.status, 200) << r.erro;
    const Retorno ret(r.corpo, "ReceberLoteEventos");
    EXPECT_EQ(ret.fRecibos().size(), eventos.size()) << ret.fTexto();
    for (const std::string &recibo : ret.fRecibos())
        EXPECT_EQ(fErrosSchema(recibo, "retornoTotalizadorEvento-v1_03_02.xsd"), "") << recibo;
    // Whatever the business rules say about the example's sequence, no event may fail
    // the form checks.
    const std::set<std::string> forma{"MS0001", "MS0002", "MS0003", "MS0012"};
    for (const std::string &codigo : ret.fValores("//*[local-name()='codResp']"))
        EXPECT_EQ(forma.count(codigo), 0u) << codigo << "\n" << ret.fTexto();
    const auto tipos = ret.fValores("//*[local-name()='tpEv']");
    const auto retornos = ret.fValores("//*[local-name()='cdRetorno']");
    ASSERT_EQ(tipos.size(), retornos.size());
    bool r2010Aceito = false;
    for (size_t i = 0; i < tipos.size(); ++i)
        r2010Aceito = r2010Aceito || (tipos[i] == "R-2010" && retornos[i] == "0");
    EXPECT_TRUE(r2010Aceito) << ret.fTexto();
}
#endif
