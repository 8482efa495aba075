// The export workbench sending and querying through the local Reinf service over
// HTTPS, on a demo database: ticked R-2010 rows sent and finalized, a failing send that
// shows the engine's message and leaves the window free, and the closing's query with
// two protocols among four rows.
#include "screens/exportacao/BancadaTeste.h"

#include "common/StatusExportacao.h"
#include "reinf/documents/ConversaoReinf.h"
#include "tools/reinf-service/OpcoesServico.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

std::string fMensagens(const TMensagensGravadas &m)
{
    return (m.textos + m.errosPreenchimento).join(QLatin1Char('\n')).toStdString();
}

// What the window shows while a long step runs, seen from inside the step (the window
// lets pending events through between batches).
struct rDuranteOPasso
{
    bool visto = false;
    bool painelVisivel = false;
    QString legenda;
    bool exportarHabilitado = true;
    bool barraVisivel = false;
};

void pObservarDurante(TFrmExportacao &janela, rDuranteOPasso &visto)
{
    QTimer::singleShot(0, &janela, [&janela, &visto] {
        visto.visto = true;
        visto.painelVisivel = janela.fPainel()->isVisible();
        visto.legenda = janela.fPainel()->fLegenda();
        visto.barraVisivel = janela.fPainel()->fBarra()->isVisible();
        visto.exportarHabilitado = janela.findChild<QPushButton *>(QStringLiteral("BtnExportar"))->isEnabled();
    });
}

class BancadaEnvio : public BancadaDemo
{
};

// The new client's R-1000, then its R-2010 rows of the period: the rows left ticked
// are sent and turn "Finalizado" (green) with their receipts; the one unticked stays
// as it was. The rows were added when the event was chosen.
TEST_F(BancadaEnvio, LinhasMarcadasDo2010FicamFinalizadas)
{
    TFrmExportacao janela;
    pAbrir(janela);
    pRegistrarContribuinte(janela);
    if (HasFatalFailure())
        return;

    pEscolherEvento(janela, 2010);
    const int linhas = fLinhas(janela);
    ASSERT_GE(linhas, 2) << "the period's services taken were added";
    for (int i = 0; i < linhas; ++i) {
        ASSERT_EQ(fMarca(janela, i), Qt::Checked);
        ASSERT_EQ(fCelula(janela, i, QStringLiteral("Status")).toString(), QStringLiteral("Nenhum"));
    }
    const QString fora = fCelula(janela, 0, u("Prestador do Serviço")).toString();
    pClicarMarca(janela, 0);

    rDuranteOPasso durante;
    pObservarDurante(janela, durante);
    fBotao(janela, QStringLiteral("Exportar"))->click();
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    EXPECT_TRUE(durante.visto) << "the window processed its events during the send";
    EXPECT_TRUE(durante.painelVisivel);
    EXPECT_EQ(durante.legenda, QStringLiteral("Enviando..."));
    EXPECT_TRUE(durante.barraVisivel);
    EXPECT_FALSE(durante.exportarHabilitado);
    EXPECT_FALSE(janela.fPainel()->isVisible());
    EXPECT_TRUE(fBotao(janela, QStringLiteral("Exportar"))->isEnabled());

    ASSERT_EQ(fLinhas(janela), linhas);
    int finalizadas = 0;
    for (int i = 0; i < linhas; ++i) {
        SCOPED_TRACE(i);
        const bool enviada = fCelula(janela, i, u("Prestador do Serviço")).toString() != fora;
        EXPECT_EQ(fCelula(janela, i, QStringLiteral("Status")).toString(),
                  enviada ? QStringLiteral("Finalizado") : QStringLiteral("Nenhum"));
        EXPECT_EQ(fCelula(janela, i, QStringLiteral("Fluxo")).toString(),
                  enviada ? QStringLiteral("Envio do Lote") : u("Sem operação"));
        EXPECT_EQ(fCelula(janela, i, QStringLiteral("Status"), Qt::BackgroundRole).isValid(), enviada);
        // A sent row cannot be ticked again.
        EXPECT_EQ(fMarca(janela, i), enviada ? Qt::PartiallyChecked : Qt::Checked);
        finalizadas += enviada;
    }
    EXPECT_EQ(finalizadas, linhas - 1);
    EXPECT_EQ(fContarOnde(QStringLiteral("TabRe2010"),
                          QStringLiteral("Empre_2010 = %1 AND Statu_2010 = 4 AND Recar_2010 IS NOT NULL").arg(m_empresa)),
              linhas - 1);
}

// A send that fails: the failing row's message is the engine's, the other row goes
// on, "Error ao enviar !" follows (the last send failed) and the grid shows what the
// database holds; the window is left free.
TEST_F(BancadaEnvio, EnvioQueFalhaMostraAMensagemEOsOutrosSeguem)
{
    // Another company's R-1000, after the new client's, without a certificate.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr) VALUES (9990, 'SEM CERTIFICADO', '11222333000181')")));
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2) VALUES (9990, 'S')")));
    rLinhaEncenada semCertificado;
    semCertificado.Tabela = 1000;
    semCertificado.Empre = 9990;
    semCertificado.Compe = QStringLiteral("201806");
    ASSERT_TRUE(fEncenar(semCertificado));

    TFrmExportacao janela;
    pAbrir(janela);
    pEscolherEvento(janela, 1000);
    const int cliente = fLinhaDe(janela, fStrZero(m_empresa, 4));
    const int outra = fLinhaDe(janela, QStringLiteral("9990"));
    ASSERT_GE(cliente, 0);
    ASSERT_GT(outra, cliente);
    pClicarCabecalho(janela);
    pClicarMarca(janela, cliente);
    pClicarMarca(janela, outra);
    // Another company's row ticked by hand: asked once, and "Sim" sends both.
    mensagens.pProximaResposta(true);
    fBotao(janela, QStringLiteral("Exportar"))->click();
    EXPECT_EQ(mensagens.perguntas, QStringList{QString::fromUtf8("Enviar também eventos de outras empresas?")});

    // One message of the engine for the failing row (a box or the list of unfilled
    // fields), then the window's.
    ASSERT_FALSE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    EXPECT_EQ(mensagens.textos.last(), QStringLiteral("Error ao enviar !"));
    EXPECT_EQ(mensagens.textos.size() - 1 + mensagens.errosPreenchimento.size(), 1) << fMensagens(mensagens);
    EXPECT_EQ(fCelula(janela, fLinhaDe(janela, fStrZero(m_empresa, 4)), QStringLiteral("Status")).toString(),
              QStringLiteral("Finalizado"));
    const int depois = fLinhaDe(janela, QStringLiteral("9990"));
    EXPECT_EQ(fCelula(janela, depois, QStringLiteral("Status")).toString(), QStringLiteral("Erro"));
    EXPECT_EQ(fCelula(janela, depois, QStringLiteral("Fluxo")).toString(), QStringLiteral("Envio do Lote"));
    // "Erro" without a receipt may be sent again (its box is not grey), but as another
    // company's row it comes back unticked.
    EXPECT_EQ(fMarca(janela, depois), Qt::Unchecked);
    EXPECT_FALSE(janela.fPainel()->isVisible());
    EXPECT_FALSE(janela.fOcupada());
    EXPECT_TRUE(fBotao(janela, QStringLiteral("Exportar"))->isEnabled());
    EXPECT_TRUE(janela.findChild<QComboBox *>(QStringLiteral("CmbEvento"))->isEnabled());
}

// A service that answers every post with an error: the whole send fails, every row
// sent is marked "Erro" and the window is left free.
TEST_F(BancadaEnvio, ServicoForaDoArMarcaErro)
{
    pServicoComFalha({ServicoReinf::TFalha::Http500});
    TFrmExportacao janela;
    pAbrir(janela);
    pEscolherEvento(janela, 2010);
    const int linhas = fLinhas(janela);
    ASSERT_GE(linhas, 1);
    fBotao(janela, QStringLiteral("Exportar"))->click();
    ASSERT_GE(mensagens.textos.size(), 2) << fMensagens(mensagens);
    EXPECT_EQ(mensagens.textos.last(), QStringLiteral("Error ao enviar !"));
    for (int i = 0; i < linhas; ++i)
        EXPECT_EQ(fCelula(janela, i, QStringLiteral("Status")).toString(), QStringLiteral("Erro")) << i;
    EXPECT_FALSE(janela.fOcupada());
    EXPECT_TRUE(fBotao(janela, QStringLiteral("Exportar"))->isEnabled());
}

// The closing's query against a service that answers every post with an error: the
// engine's message, then "Error ao consultar !"; the rows keep their state and the
// window is left free.
TEST_F(BancadaEnvio, ConsultaComServicoForaDoAr)
{
    pServicoComFalha({ServicoReinf::TFalha::Http500});
    rLinhaEncenada l;
    l.Tabela = 2099;
    l.Empre = m_empresa;
    l.Compe = QStringLiteral("201806");
    l.Statu = 2;
    l.Fluxo = 1;
    l.Proto = QString(QStringLiteral("1.2.201806.") + QString(38, QLatin1Char('1')));
    ASSERT_TRUE(fEncenar(l));
    ASSERT_TRUE(fAdicionarAoVisualizar(false));
    TFrmExportacao janela;
    pAbrir(janela);
    pEscolherEvento(janela, 2099);
    ASSERT_EQ(fLinhas(janela), 1);
    fBotao(janela, QStringLiteral("Consultar"))->click();
    ASSERT_EQ(mensagens.textos.size(), 2) << fMensagens(mensagens);
    EXPECT_EQ(mensagens.textos.last(), QStringLiteral("Error ao consultar !"));
    EXPECT_EQ(fCelula(janela, 0, QStringLiteral("Status")).toString(), QStringLiteral("Aguardando"));
    EXPECT_FALSE(janela.fOcupada());
    EXPECT_FALSE(janela.fPainel()->isVisible());
    EXPECT_TRUE(fBotao(janela, QStringLiteral("Consultar"))->isEnabled());
}

// The closing: sent, it waits (yellow) under its protocol; "Consultar" queries each
// protocol of the grid once (three rows share the first, one has another) and stores
// the answer with every row of that protocol.
TEST_F(BancadaEnvio, ConsultaDoFechamentoUmaVezPorProtocolo)
{
    TFrmExportacao janela;
    pAbrir(janela);
    pRegistrarContribuinte(janela);
    if (HasFatalFailure())
        return;
    pEscolherEvento(janela, 2099);
    ASSERT_EQ(fLinhas(janela), 1) << "the period's closing was added";
    EXPECT_TRUE(fBotao(janela, QStringLiteral("Consultar"))->isVisible());
    fBotao(janela, QStringLiteral("Exportar"))->click();
    ASSERT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    ASSERT_EQ(fCelula(janela, 0, QStringLiteral("Status")).toString(), QStringLiteral("Aguardando"));
    EXPECT_EQ(fCelula(janela, 0, u("Operação")).toString(), QStringLiteral("Fechamento"));
    static_cast<void>(TDm::instance().pIniciarTransacao());
    QSqlQuery q(TDm::instance().IdbCorvex());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT Proto_2099, Dtope_2099 FROM TabRe2099 WHERE Empre_2099 = %1").arg(m_empresa)));
    ASSERT_TRUE(q.next());
    const QString protocolo = q.value(0).toString().trimmed();
    const QDateTime dtope = q.value(1).toDateTime();
    q.finish();
    ASSERT_FALSE(protocolo.isEmpty());

    // Two more rows under the same protocol, one under a protocol the service never gave.
    const QString outro = QStringLiteral("1.2.201806.") + QString(38, QLatin1Char('9'));
    for (int i = 1; i <= 3; ++i) {
        rLinhaEncenada l;
        l.Tabela = 2099;
        l.Empre = m_empresa;
        l.Compe = QStringLiteral("201806");
        l.Seque = i;
        l.Opera = 1;
        l.Dtope = dtope.addSecs(60 * i);
        l.Statu = 2;
        l.Fluxo = 1;
        l.Proto = i < 3 ? protocolo : outro;
        ASSERT_TRUE(fEncenar(l));
    }
    // Enter in the closing's grid reads it again.
    janela.fGrade()->setFocus();
    QTest::keyClick(janela.fGrade(), Qt::Key_Return);
    ASSERT_EQ(fLinhas(janela), 4);

    rDuranteOPasso durante;
    pObservarDurante(janela, durante);
    fBotao(janela, QStringLiteral("Consultar"))->click();
    EXPECT_EQ(durante.legenda, QStringLiteral("Consultando..."));
    EXPECT_FALSE(durante.exportarHabilitado);
    EXPECT_EQ(janela.fPainel()->fBarra()->maximum(), 2) << "one query per protocol";
    ASSERT_EQ(fLinhas(janela), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fCelula(janela, i, QStringLiteral("Status")).toString(),
                  i < 3 ? QStringLiteral("Finalizado") : QStringLiteral("Erro"));
        EXPECT_EQ(fCelula(janela, i, QStringLiteral("Fluxo")).toString(), QStringLiteral("Retorno Eventos"));
    }
    EXPECT_FALSE(janela.fOcupada());
}

} // namespace

// On layout 2.1.2 a send only posts the batch: the rows wait ("Aguardando") with their
// protocol, are no longer offered for sending, and "Consultar", offered for every event
// on this layout, completes them with the service's answers and receipts.
TEST_F(BancadaEnvio, Leiaute212EnvioAguardaEConsultarFinaliza)
{
    ASSERT_TRUE(pGravarParametro(QStringLiteral("EXCO"), QStringLiteral("12"), QString::number(int(TVersaoReinf::v2_01_02)),
                                 QStringLiteral("0")));
    TFrmExportacao janela;
    pAbrir(janela);
    for (const int evento : {1000, 2010}) {
        SCOPED_TRACE(evento);
        pEscolherEvento(janela, evento);
        EXPECT_TRUE(fBotao(janela, QStringLiteral("Consultar"))->isVisibleTo(&janela));
        if (evento == 1000) {
            // Only the new client's registration.
            const int linha = fLinhaDe(janela, fStrZero(m_empresa, 4));
            ASSERT_GE(linha, 0);
            if (janela.fGrade()->fModelo()->fTodosSelecionados())
                pClicarCabecalho(janela);
            pClicarMarca(janela, linha);
        }
        QList<int> marcadas;
        for (int i = 0; i < fLinhas(janela); ++i)
            if (fMarca(janela, i) == Qt::Checked)
                marcadas << i;
        ASSERT_FALSE(marcadas.isEmpty());
        const QString tabela = QStringLiteral("TabRe%1").arg(evento);
        const QString daEmpresa = QStringLiteral("Empre_%1 = %2").arg(evento).arg(m_empresa);

        fBotao(janela, QStringLiteral("Exportar"))->click();
        EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
        for (const int i : marcadas) {
            EXPECT_EQ(fCelula(janela, i, QStringLiteral("Status")).toString(), QStringLiteral("Aguardando"));
            EXPECT_EQ(fMarca(janela, i), Qt::PartiallyChecked) << "a row waiting for its answer is not sent again";
        }
        EXPECT_EQ(fContarOnde(tabela, QStringLiteral("%1 AND Coalesce(Trim(Proto_%2), '') <> ''").arg(daEmpresa).arg(evento)),
                  marcadas.size());

        fBotao(janela, QStringLiteral("Consultar"))->click();
        EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
        EXPECT_TRUE(fBotao(janela, QStringLiteral("Exportar"))->isEnabled());
        for (const int i : marcadas)
            EXPECT_EQ(fCelula(janela, i, QStringLiteral("Status")).toString(), QStringLiteral("Finalizado"));
        EXPECT_EQ(fContarOnde(tabela, QStringLiteral("%1 AND Statu_%2 = 4 AND Recib_%2 IS NOT NULL").arg(daEmpresa).arg(evento)),
                  marcadas.size());
        mensagens.pLimpar();
    }
}
