// The transmission columns of rows sent in asynchronous batches, over a real Firebird
// database: the phases of a row (part of the batch stored before the post, protocol,
// answer of its event, refusal of its batch) and the selection of the rows still
// waiting, for tables with each kind of optional key.
#include "LinhasStagingTeste.h"

#include "export/staging/TCompactacaoService.h"
#include "export/staging/TExportacaoAssincronaDAO.h"
#include "support/BancoTeste.h"
#include "support/MensagensGravadas.h"

#include <gtest/gtest.h>

using namespace LinhasStagingTeste;

namespace {

// Two rows of the table told apart by the sequence and the key column the table has.
rExportacao fLinha(int tabela, int n)
{
    rExportacao l = fLinhaBase();
    const TOpcionais o = fOpcionais(tabela);
    l.Seque = n;
    if (o.codig)
        l.Codig = 100 + n;
    else if (o.proce)
        l.Proce = QStringLiteral("PROC'%1").arg(n);
    else if (o.reabe)
        l.Reabe = n == 1 ? QStringLiteral("N") : QStringLiteral("S");
    return l;
}

QVariantMap fLida(int tabela, const rExportacao &l)
{
    for (const QVariantMap &linha : fLinhas(tabela))
        if (fMesmaChave(tabela, linha, l) && linha.value(QStringLiteral("SEQUE")).toInt() == l.Seque)
            return linha;
    return {};
}

QString fParte(int n)
{
    return QStringLiteral("<?xml version=\"1.0\"?><Reinf><envioLoteEventos><eventos><evento Id=\"ID%1\">"
                          "<Reinf><evtServTom id=\"ID%1\"><nmRazao>São João</nmRazao></evtServTom></Reinf>"
                          "</evento></eventos></envioLoteEventos></Reinf>")
        .arg(n);
}

class ExportacaoAssincronaDAO : public TTesteComBanco, public ::testing::WithParamInterface<int>
{
protected:
    TMensagensGravadas mensagens;
    TExportacaoAssincronaDAO dao;
};

TEST_P(ExportacaoAssincronaDAO, FasesDeUmaLinhaESelecaoDasQueAguardam)
{
    const int tabela = GetParam();
    const rExportacao a = fLinha(tabela, 1);
    const rExportacao b = fLinha(tabela, 2);
    ASSERT_TRUE(fInserir(tabela, a));
    ASSERT_TRUE(fInserir(tabela, b));
    // Row a was sent before and refused: its old protocol and receipt go with the new send.
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("UPDATE TabRe%1 SET Proto_%1 = 'VELHO', Recib_%1 = 'R-VELHO', Statu_%1 = 1").arg(tabela)));

    // Sent: its part, event and digest, waiting without a protocol.
    ASSERT_TRUE(dao.fSalvarLoteEnviado(tabela, a, fParte(1), QStringLiteral("ID1"), QStringLiteral("ZGln")));
    QVariantMap g = fLida(tabela, a);
    EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Aguardando));
    EXPECT_EQ(g.value(QStringLiteral("FLUXO")).toInt(), int(TFluxoExportacao::EnvioLote));
    EXPECT_EQ(g.value(QStringLiteral("EVENT")).toString(), QStringLiteral("ID1"));
    EXPECT_EQ(g.value(QStringLiteral("HASHE")).toString(), QStringLiteral("ZGln"));
    EXPECT_EQ(g.value(QStringLiteral("PROTO")).toString().trimmed(), QString());
    EXPECT_EQ(g.value(QStringLiteral("RECIB")).toString().trimmed(), QString());
    EXPECT_EQ(TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLEN")).toString()), fParte(1));
    // The other row is untouched.
    EXPECT_EQ(fLida(tabela, b).value(QStringLiteral("PROTO")).toString().trimmed(), QStringLiteral("VELHO"));

    const QString compe = tabela == 1000 ? QString() : a.Compe;
    TArrLinhasAguardando semProtocolo = dao.fLinhasAguardando(tabela, a.Ambie, a.Empre, compe, true);
    ASSERT_EQ(semProtocolo.size(), 1);
    EXPECT_EQ(semProtocolo.first().Event, QStringLiteral("ID1"));
    EXPECT_EQ(semProtocolo.first().XmlEnvio, fParte(1));
    // Another environment, company or period has nothing waiting.
    EXPECT_TRUE(dao.fLinhasAguardando(tabela, 1, a.Empre, compe, true).isEmpty());
    EXPECT_TRUE(dao.fLinhasAguardando(tabela, a.Ambie, a.Empre + 1, compe, true).isEmpty());
    EXPECT_TRUE(dao.fLinhasAguardando(tabela, a.Ambie, a.Empre, QStringLiteral("202406"), true).isEmpty());

    // The protocol of its batch, written by the key read back: no longer among those
    // without one.
    ASSERT_TRUE(dao.fSalvarProtocolo(tabela, semProtocolo.first().Chave, QStringLiteral(" 2.202405.123 "), QStringLiteral("<ok/>"),
                                     QStringLiteral("1")));
    EXPECT_TRUE(dao.fLinhasAguardando(tabela, a.Ambie, a.Empre, compe, true).isEmpty());
    EXPECT_EQ(dao.fLinhasAguardando(tabela, a.Ambie, a.Empre, compe, false).size(), 1);
    const TArrLinhasAguardando doProtocolo = dao.fLinhasDoProtocolo(tabela, QStringLiteral("2.202405.123"));
    ASSERT_EQ(doProtocolo.size(), 1);
    EXPECT_EQ(doProtocolo.first().Status, TStatusExportacao::Aguardando);

    // The answer of its event.
    rRetornoEventoAssincrono retorno;
    retorno.Id = QStringLiteral("ID1");
    retorno.XML = QStringLiteral("<Reinf><evtTotal id=\"ID9\"/></Reinf>");
    retorno.Status = TStatusExportacao::Finalizado;
    retorno.Recibo = QStringLiteral("12345-67-890");
    retorno.Codigo = QStringLiteral("0");
    retorno.Processamento = QDateTime(QDate(2024, 6, 1), QTime(10, 20, 30));
    ASSERT_TRUE(dao.fSalvarRetornoEvento(tabela, a, retorno));
    g = fLida(tabela, a);
    EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado));
    EXPECT_EQ(g.value(QStringLiteral("FLUXO")).toInt(), int(TFluxoExportacao::RetornoEventos));
    EXPECT_EQ(g.value(QStringLiteral("RECIB")).toString().trimmed(), retorno.Recibo);
    EXPECT_EQ(g.value(QStringLiteral("RECAR")).toString().trimmed(), retorno.Recibo);
    EXPECT_EQ(g.value(QStringLiteral("PROTO")).toString().trimmed(), QStringLiteral("2.202405.123"));
    EXPECT_EQ(g.value(QStringLiteral("DTPRO")).toDateTime(), retorno.Processamento);
    EXPECT_EQ(TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLRT")).toString()), retorno.XML);
    EXPECT_TRUE(dao.fLinhasAguardando(tabela, a.Ambie, a.Empre, compe, false).isEmpty());

    // A batch refused: the row is an error again, with the refusal to read.
    ASSERT_TRUE(dao.fSalvarLoteEnviado(tabela, b, fParte(2), QStringLiteral("ID2"), QString()));
    ASSERT_TRUE(dao.fSalvarRecusaLote(tabela, b, QStringLiteral("Lote recusado: MS1234"), QStringLiteral("422")));
    g = fLida(tabela, b);
    EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Erro));
    EXPECT_EQ(g.value(QStringLiteral("RESPO")).toString().trimmed(), QStringLiteral("422"));
    EXPECT_EQ(TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLRT")).toString()),
              QStringLiteral("Lote recusado: MS1234"));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tabelas, ExportacaoAssincronaDAO, ::testing::Values(1000, 1070, 2010, 2099));

TEST_F(TTesteComBanco, LinhaAguardandoDeTabelaInexistenteAvisaENaoDevolveNada)
{
    TMensagensGravadas mensagens;
    EXPECT_TRUE(TExportacaoAssincronaDAO().fLinhasDoProtocolo(5011, QStringLiteral("P")).isEmpty());
    EXPECT_EQ(mensagens.textos.size(), 1);
}

} // namespace
