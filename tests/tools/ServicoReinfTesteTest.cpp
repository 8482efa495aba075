// The service the transmission tests start through tests/support: its endpoint INI
// reaches it on every key, and a restart keeps what it received.
#include "ApoioServicoReinf.h"

#include "support/ServicoReinfTeste.h"
#include "tools/reinf-service/OpcoesServico.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

using namespace ApoioServico;

TEST(ServicoReinfTesteApoio, IniAlcancaOServicoEReinicioGuardaOEstado)
{
    TServicoReinfTeste servico;
    const QString ini = servico.fIniServicos();
    // The multiline option makes ^ and $ match each INI line. The pattern captures the operation
    // and the endpoint URL for the suffixes 1.30 and 1.32.
    const QRegularExpression chave(QStringLiteral("^(EnviarLoteEventos|ConsultarLoteEventos)_1\\.3[02]=(.*)$"),
                                   QRegularExpression::MultilineOption);
    int chaves = 0;
    for (auto it = chave.globalMatch(ini); it.hasNext();) {
        const auto m = it.next();
        ++chaves;
        const bool lote = m.captured(1) == QStringLiteral("EnviarLoteEventos");
        const TResposta r = fPostar(m.captured(2).toStdString(), lote ? AcaoLote : AcaoConsulta,
                                    lote ? fEnvelopeLote(fLote("1_03_02", {})) : fEnvelopeConsulta("1", "11222333", "1"));
        EXPECT_EQ(r.status, 200) << m.captured(0).toStdString() << r.erro;
    }
    // Two operations times two suffixes gives four keys, so eight fits both sections checked next
    // listing all four.
    EXPECT_EQ(chaves, 8) << ini.toStdString();
    EXPECT_TRUE(ini.contains(QStringLiteral("[Reinf_H]")) && ini.contains(QStringLiteral("[Reinf_P]")));

    FabricaEventos f;
    const TResposta r = fPostar(servico.fUrl(QStringLiteral("/WsREINF/RecepcaoLoteReinf.svc")).toStdString(), AcaoLote,
                                fEnvelopeLote(fLote("1_03_02", {f.fR1000()})));
    ASSERT_EQ(Retorno(r.corpo, "ReceberLoteEventos").fValor("//*[local-name()='cdRetorno']"), "0");
    // The accepted R-1000 is already in the state file before the restart.
    EXPECT_TRUE(QFile::exists(servico.ArquivoEstado()));

    servico.fReiniciar();
    const TResposta depois = fPostar(servico.fUrl(QStringLiteral("/WsREINF/RecepcaoLoteReinf.svc")).toStdString(), AcaoLote,
                                     fEnvelopeLote(fLote("1_03_02", {f.fR2010("2018-05", "45763012000106", "10,00", "1,10")})));
    // The R-2010 from the same factory is accepted only if the restarted service still holds the
    // R-1000 sent before the restart.
    EXPECT_EQ(Retorno(depois.corpo, "ReceberLoteEventos").fValor("//*[local-name()='cdRetorno']"), "0")
        << "o R-1000 recebido antes do reinício vale";
}
