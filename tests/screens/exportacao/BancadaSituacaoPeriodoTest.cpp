// The closing's page of the export workbench tells whether the work context's period
// is open or closed: before the closing is sent, while it waits, once it is answered,
// and after a reopening and a new closing sent from the real details window against the
// local Reinf service.
#include "screens/exportacao/BancadaTeste.h"

#include "screens/exportacao/TFrmDetalhesDados.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

class BancadaSituacaoPeriodo : public BancadaDemo
{
protected:
    QLabel *fSituacao(TFrmExportacao &janela) { return fControle<QLabel>(&janela, u("Situação do período")); }
    QString fEsperado(const char *estado) const
    {
        return u("Período 06/2018 da empresa %1: %2").arg(fStrZero(m_empresa, 4), u(estado));
    }
    std::string fMensagens() const { return mensagens.textos.join(QLatin1Char('\n')).toStdString(); }

    // Opens the details of the grid's row as a person does (a double click, or Ctrl+Enter
    // on the row from the keyboard) and, in the modal window, presses its button once the
    // question is answered "Sim", then closes the window with Esc. The workbench reads its
    // rows again.
    enum class TAbertura { DuploClique, Teclado };
    void pNosDetalhes(TFrmExportacao &janela, int linha, TFrmDetalhesDados::TBotao botao, const QString &legenda,
                      TAbertura abertura)
    {
        bool feito = false;
        std::function<void()> agir;
        agir = [&] {
            auto *detalhes = qobject_cast<TFrmDetalhesDados *>(QApplication::activeModalWidget());
            if (!detalhes) {
                QTimer::singleShot(20, &janela, agir);
                return;
            }
            QPushButton *b = detalhes->fBotao(botao);
            EXPECT_TRUE(b->isVisible() && b->isEnabled()) << legenda.toStdString();
            EXPECT_EQ(b->text().remove(QLatin1Char('&')), legenda);
            mensagens.pProximaResposta(true);
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::keyClick(detalhes, Qt::Key_Escape);
            feito = true;
        };
        QTimer::singleShot(0, &janela, agir);
        TGradeExportacao *grade = janela.fGrade();
        const QModelIndex celula = grade->fModelo()->index(linha, 1);
        grade->scrollTo(celula);
        if (abertura == TAbertura::DuploClique) {
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
        } else {
            // From the first row, the arrows to the row; Enter alone would read the event again.
            grade->setFocus(Qt::TabFocusReason);
            QTest::keyClick(grade, Qt::Key_Home, Qt::ControlModifier);
            for (int i = 0; i < linha; ++i)
                QTest::keyClick(grade, Qt::Key_Down);
            EXPECT_EQ(grade->currentIndex().row(), linha);
            QTest::keyClick(grade, Qt::Key_Return, Qt::ControlModifier);
        }
        ASSERT_TRUE(feito);
    }
    // The grid's row of the operation ("Fechamento", "Reabertura") with the status.
    static int fLinhaDaOperacao(TFrmExportacao &janela, const QString &operacao, const QString &status)
    {
        for (int i = 0; i < fLinhas(janela); ++i)
            if (fCelula(janela, i, u("Operação")).toString() == operacao
                && fCelula(janela, i, QStringLiteral("Status")).toString() == status)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(BancadaSituacaoPeriodo, AbertoFechadoReabertoEFechadoNovamente)
{
    TFrmExportacao janela;
    pAbrir(janela);
    pRegistrarContribuinte(janela);
    if (HasFatalFailure())
        return;
    QLabel *situacao = fSituacao(janela);
    ASSERT_NE(situacao, nullptr);
    EXPECT_FALSE(situacao->isVisible()) << "only the closing's page tells the period's situation";

    pEscolherEvento(janela, 2099);
    ASSERT_EQ(fLinhas(janela), 1) << "the period's closing was added";
    EXPECT_TRUE(situacao->isVisible());
    EXPECT_EQ(situacao->text(), fEsperado("aberto (sem fechamento)"));

    fBotao(janela, QStringLiteral("Exportar"))->click();
    ASSERT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
    ASSERT_EQ(fCelula(janela, 0, QStringLiteral("Status")).toString(), QStringLiteral("Aguardando"));
    EXPECT_EQ(situacao->text(), fEsperado("aguardando resposta do fechamento"));

    fBotao(janela, QStringLiteral("Consultar"))->click();
    ASSERT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
    ASSERT_EQ(fCelula(janela, 0, QStringLiteral("Status")).toString(), QStringLiteral("Finalizado"));
    EXPECT_EQ(situacao->text(), fEsperado("fechado"));

    // "Reabrir" in the details of the closing: the reopening is answered, the period open.
    pNosDetalhes(janela, 0, TFrmDetalhesDados::TBotao::Reabrir, QStringLiteral("Reabrir"), TAbertura::DuploClique);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(mensagens.perguntas, QStringList{u("Reabrir o período 06/2018 da empresa %1?").arg(fStrZero(m_empresa, 4))});
    ASSERT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
    ASSERT_EQ(fLinhas(janela), 2) << "read again after the details";
    const int reabertura = fLinhaDaOperacao(janela, QStringLiteral("Reabertura"), QStringLiteral("Finalizado"));
    ASSERT_GE(reabertura, 0);
    EXPECT_EQ(situacao->text(), fEsperado("aberto (reaberto)"));

    // "Fechar Novamente" in the details of the reopening, opened from the keyboard: closed again.
    mensagens.pLimpar();
    pNosDetalhes(janela, reabertura, TFrmDetalhesDados::TBotao::Reabrir, QStringLiteral("Fechar Novamente"),
                 TAbertura::Teclado);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
    ASSERT_EQ(fLinhas(janela), 3);
    EXPECT_EQ(situacao->text(), fEsperado("fechado"));

    // Another event's page says nothing of the period; back on the closing it is told again.
    pEscolherEvento(janela, 2010);
    EXPECT_FALSE(situacao->isVisible());
    pEscolherEvento(janela, 2099);
    EXPECT_TRUE(situacao->isVisible());
    EXPECT_EQ(situacao->text(), fEsperado("fechado"));
}

namespace {

class BancadaListaEventos : public BancadaJanela
{
protected:
    void SetUp() override
    {
        BancadaJanela::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fCadastros());
        ASSERT_TRUE(fUsuarioNoAmbiente(QStringLiteral("2")));
        ASSERT_TRUE(fAdicionarAoVisualizar(false));
    }
};

} // namespace

// Alt+V and the arrows walk the event list one event after another: each is read as it
// is reached and the focus stays in the list; Tab then goes on to the grid.
TEST_F(BancadaListaEventos, SetasPercorremALista)
{
    TFrmExportacao janela;
    pAbrir(janela);
    auto *lista = janela.findChild<QComboBox *>(QStringLiteral("CmbEvento"));
    ASSERT_NE(lista, nullptr);
    QTest::keyClick(&janela, Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(lista->hasFocus());
    for (const int tabela : {1070, 2010, 2020, 2060, 2099}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(janela.fTabela(), tabela);
        EXPECT_TRUE(lista->hasFocus()) << tabela;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(janela.fTabela(), 2060);
}
