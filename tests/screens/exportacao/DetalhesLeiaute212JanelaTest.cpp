// The details and protocol query windows on layout 2.1.2, used as a person uses them against
// the local Reinf service and the run's database: "Consultar" completes a row of any event
// through the REST batch query, "Consultar recibo" recovers the receipt of a row whose
// answer never came without posting it again, and the protocol query window takes a batch
// protocol through the REST query; every answer is told in words first.
#include "DetalhesTeste.h"

#include "screens/exportacao/TFrmConsultaProtocolo.h"
#include "screens/exportacao/TFrmDetalhesDados.h"
#include "tools/reinf-service/OpcoesServico.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace LinhasStagingTeste;

namespace {

class Detalhes212 : public TTesteDetalhes
{
protected:
    void SetUp() override
    {
        TTesteDetalhes::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(pGravarParametro(QStringLiteral("EXCO"), QStringLiteral("12"),
                                     QString::number(int(TVersaoReinf::v2_01_02)), QStringLiteral("0")));
    }

    // R-1000 posted on 2.1.2: the row waits with its batch's protocol.
    QVariantMap fR1000Aguardando()
    {
        EXPECT_TRUE(fEnviar(1000, {fLinhaBase()})) << fMensagens();
        const auto linhas = fLinhas(1000);
        EXPECT_EQ(linhas.size(), 1);
        if (linhas.isEmpty())
            return {};
        EXPECT_EQ(linhas.first().value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Aguardando));
        EXPECT_FALSE(linhas.first().value(QStringLiteral("PROTO")).toString().trimmed().isEmpty());
        mensagens.pLimpar();
        return linhas.first();
    }

    // The events the service received so far (its state file).
    int fRecebidos() const
    {
        QFile f(m_servico.ArquivoEstado());
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return int(QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("recibos")).toArray().size());
    }

    static QLineEdit *fCampo(QWidget *janela, const char *nome) { return janela->findChild<QLineEdit *>(QLatin1String(nome)); }
    static void pDigitar(QLineEdit *campo, const QString &texto)
    {
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
    }
};

// Before, only a closing was queried from this window: on 2.1.2 an R-1000 stayed "Aguardando".
TEST_F(Detalhes212, ConsultarCompletaUmEventoQueNaoEFechamento)
{
    const QVariantMap linha = fR1000Aguardando();
    ASSERT_FALSE(linha.isEmpty());
    TFrmDetalhesDados janela(fLinhaDaGrade(1000, linha));
    janela.show();
    pConferirNomesAcessiveis(&janela);
    QPushButton *consultar = janela.fBotao(TFrmDetalhesDados::TBotao::Consultar);
    ASSERT_TRUE(consultar->isVisible());
    QTest::mouseClick(consultar, Qt::LeftButton);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens();

    const QVariantMap depois = fLinhas(1000).first();
    EXPECT_EQ(depois.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado));
    const QString recibo = depois.value(QStringLiteral("RECIB")).toString().trimmed();
    ASSERT_FALSE(recibo.isEmpty());
    // The answer in words comes first; the lines of the answer follow.
    const QStringList descricoes = janela.fDescricoes();
    ASSERT_FALSE(descricoes.isEmpty());
    EXPECT_TRUE(descricoes.first().contains(QStringLiteral("Situação: Aceito"))) << descricoes.first().toStdString();
    EXPECT_TRUE(descricoes.first().contains(QStringLiteral("Recibo: ") + recibo)) << descricoes.first().toStdString();
    EXPECT_TRUE(descricoes.first().contains(QStringLiteral("Protocolo: ")
                                            + linha.value(QStringLiteral("PROTO")).toString().trimmed()));
    EXPECT_TRUE(janela.fAtualizarGridTelaExportacao());
}

// The program stopped between the post and the answer: the row has no protocol and no
// receipt. "Consultar recibo" finds the event by its key and stores its receipt; the
// service received nothing more.
TEST_F(Detalhes212, ConsultarReciboRecuperaSemReenviar)
{
    const QVariantMap enviada = fR1000Aguardando();
    ASSERT_FALSE(enviada.isEmpty());
    ASSERT_TRUE(fConsultar(1000, enviada.value(QStringLiteral("PROTO")).toString().trimmed())) << fMensagens();
    const QString recibo = fLinhas(1000).first().value(QStringLiteral("RECIB")).toString().trimmed();
    ASSERT_FALSE(recibo.isEmpty());
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe1000 SET Statu_1000 = 2, Fluxo_1000 = 1, Proto_1000 = NULL,"
                                         " Recib_1000 = NULL, RecAr_1000 = NULL, Xmlrt_1000 = NULL")));
    const int recebidos = fRecebidos();
    ASSERT_GT(recebidos, 0);
    mensagens.pLimpar();

    TFrmDetalhesDados janela(fLinhaDaGrade(1000, fLinhas(1000).first()));
    janela.show();
    QPushButton *porChave = janela.fBotao(TFrmDetalhesDados::TBotao::ConsultarRecibo);
    ASSERT_TRUE(porChave->isVisible());
    EXPECT_EQ(porChave->accessibleName(), QStringLiteral("Consultar recibo"));
    QTest::mouseClick(porChave, Qt::LeftButton);

    ASSERT_EQ(mensagens.textos.size(), 1) << fMensagens();
    const QString resumo = mensagens.textos.first();
    const QString id = enviada.value(QStringLiteral("EVENT")).toString().trimmed();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Evento ") + id + QStringLiteral(" (o deste registro)"))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Recibo: ") + recibo)) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Situação: Ativo"))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Canal de recepção: "))) << resumo.toStdString();
    const QVariantMap depois = fLinhas(1000).first();
    EXPECT_EQ(depois.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado));
    EXPECT_EQ(depois.value(QStringLiteral("RECIB")).toString().trimmed(), recibo);
    EXPECT_EQ(depois.value(QStringLiteral("EVENT")).toString().trimmed(), id);
    EXPECT_EQ(fRecebidos(), recebidos) << "nothing posted again";
    EXPECT_TRUE(janela.fAtualizarGridTelaExportacao());
}

// A row of another Id under the same key is shown, never stored on this row.
TEST_F(Detalhes212, ConsultarReciboDeOutroIdNaoGrava)
{
    const QVariantMap enviada = fR1000Aguardando();
    ASSERT_FALSE(enviada.isEmpty());
    ASSERT_TRUE(fConsultar(1000, enviada.value(QStringLiteral("PROTO")).toString().trimmed())) << fMensagens();
    // The row names another event Id than the one the service holds.
    const QString outro = QStringLiteral("ID1") + enviada.value(QStringLiteral("EVENT")).toString().trimmed().mid(3, 28)
                          + QStringLiteral("99999");
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe1000 SET Statu_1000 = 2, Recib_1000 = NULL, RecAr_1000 = NULL,"
                                         " Event_1000 = ?"),
                          {outro}));
    mensagens.pLimpar();
    TFrmDetalhesDados janela(fLinhaDaGrade(1000, fLinhas(1000).first()));
    janela.show();
    QTest::mouseClick(janela.fBotao(TFrmDetalhesDados::TBotao::ConsultarRecibo), Qt::LeftButton);
    ASSERT_EQ(mensagens.textos.size(), 1) << fMensagens();
    EXPECT_TRUE(mensagens.textos.first().contains(QStringLiteral("(outro envio)"))) << fMensagens();
    const QVariantMap depois = fLinhas(1000).first();
    EXPECT_EQ(depois.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Aguardando));
    EXPECT_TRUE(depois.value(QStringLiteral("RECIB")).toString().trimmed().isEmpty());
}

// A 2.1.2 batch protocol is queried through the REST batch query and its answer told in
// words above the XML; a protocol of neither form is refused with its message.
TEST_F(Detalhes212, ConsultaProtocoloDoLoteViaRest)
{
    const QVariantMap linha = fR1000Aguardando();
    ASSERT_FALSE(linha.isEmpty());
    const QString protocolo = linha.value(QStringLiteral("PROTO")).toString().trimmed();
    ASSERT_EQ(protocolo.count(QLatin1Char('.')), 2) << "a REST protocol: " << protocolo.toStdString();

    TFrmConsultaProtocolo janela;
    janela.show();
    pDigitar(fCampo(&janela, "EdtProtocolo"), protocolo);
    QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar")), Qt::LeftButton);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
    const QString xml = janela.findChild<QPlainTextEdit *>(QStringLiteral("MmXML"))->toPlainText();
    EXPECT_TRUE(xml.contains(QStringLiteral("retornoLoteEventosAssincrono"))) << xml.toStdString();
    auto *resumo = janela.findChild<QPlainTextEdit *>(QStringLiteral("MmResumo"));
    ASSERT_NE(resumo, nullptr);
    EXPECT_TRUE(resumo->isVisible());
    EXPECT_EQ(resumo->accessibleName(), QStringLiteral("Resumo do retorno"));
    EXPECT_TRUE(resumo->toPlainText().startsWith(QStringLiteral("Lote: Lote processado"))) << resumo->toPlainText().toStdString();
    EXPECT_TRUE(resumo->toPlainText().contains(QStringLiteral("Protocolo: ") + protocolo));
    EXPECT_TRUE(resumo->toPlainText().contains(QStringLiteral("Situação: Aceito")));
    // Nothing stored: the row still waits.
    EXPECT_EQ(fLinhas(1000).first().value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Aguardando));

    pDigitar(fCampo(&janela, "EdtProtocolo"), QStringLiteral("2.2026.1"));
    QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar")), Qt::LeftButton);
    ASSERT_EQ(mensagens.textos.size(), 1) << fMensagens();
    EXPECT_TRUE(mensagens.textos.first().startsWith(QStringLiteral("Protocolo inválido: 2.2026.1."))) << fMensagens();
    EXPECT_FALSE(resumo->isVisible());
}

} // namespace

namespace {

// A receipt query answered by the service with a fault, and how its message starts.
struct rFalhaRecibo
{
    const char *nome;
    std::set<ServicoReinf::TFalha> falhas;  // none: the service does not know the event (404)
    const char *inicio;
};

void PrintTo(const rFalhaRecibo &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

class Detalhes212FalhaRecibo : public Detalhes212, public ::testing::WithParamInterface<rFalhaRecibo>
{
};

// The receipt query answered 404, 422, 429, 500 or with a body that is no answer: its
// message in words, nothing stored on the row, the grid not refreshed.
TEST_P(Detalhes212FalhaRecibo, MensagemENadaGravado)
{
    const QVariantMap enviada = fR1000Aguardando();
    ASSERT_FALSE(enviada.isEmpty());
    TServicoReinfTeste comErro(GetParam().falhas);
    const QString ini = m_pasta.filePath(QStringLiteral("ServicosComErro.ini"));
    QFile arquivo(ini);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(comErro.fIniServicos().toUtf8());
    arquivo.close();
    pDefinirAjusteComponenteJanelas([ini](TCvxReinf &reinf) {
        reinf.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas/"));
        reinf.Configuracoes().Arquivos().SetIniServicos(ini);
        reinf.SSL().setArquivoCA(fCertificadosTeste().caCrt);
    });
    TFrmDetalhesDados janela(fLinhaDaGrade(1000, fLinhas(1000).first()));
    janela.show();
    QTest::mouseClick(janela.fBotao(TFrmDetalhesDados::TBotao::ConsultarRecibo), Qt::LeftButton);
    ASSERT_EQ(mensagens.textos.size(), 1) << fMensagens();
    EXPECT_TRUE(mensagens.textos.first().startsWith(QString::fromUtf8(GetParam().inicio))) << fMensagens();
    const QVariantMap depois = fLinhas(1000).first();
    EXPECT_EQ(depois.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Aguardando));
    EXPECT_TRUE(depois.value(QStringLiteral("RECIB")).toString().trimmed().isEmpty());
    EXPECT_EQ(depois.value(QStringLiteral("XMLRT")), enviada.value(QStringLiteral("XMLRT")));
    EXPECT_FALSE(janela.fAtualizarGridTelaExportacao());
}

INSTANTIATE_TEST_SUITE_P(
    Respostas, Detalhes212FalhaRecibo,
    ::testing::Values(
        rFalhaRecibo{"http404", {}, "Nenhum evento encontrado na Receita para esta chave."},
        rFalhaRecibo{"http422", {ServicoReinf::TFalha::Http422}, "A consulta tem ocorrências e não foi executada"},
        rFalhaRecibo{"http429", {ServicoReinf::TFalha::Http429}, "Excesso de consultas em sequência à EFD-Reinf"},
        rFalhaRecibo{"http500", {ServicoReinf::TFalha::Http500}, "Erro interno na EFD-Reinf"},
        rFalhaRecibo{"corpoMalformado", {ServicoReinf::TFalha::CorpoMalformado},
                     "A resposta da consulta de recibos não pôde ser lida"}),
    [](const ::testing::TestParamInfo<rFalhaRecibo> &info) { return std::string(info.param.nome); });

} // namespace
