// The engine's messages as message boxes: titles, Portuguese buttons, "Não" as the
// default of a question, and the list of unfilled fields handed to its window.

#include "screens/comum/TMensagensJanela.h"

#include "support/QStringGTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

// Snapshot of a message box taken while it is open, compared only after the blocking call has
// returned.
struct TCaixaVista
{
    QString titulo;
    QString texto;
    QStringList botoes;
    QString padrao;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
};

// When the box is up: reads it, then presses the key given (Enter takes the default).
void pAoAbrir(TCaixaVista *vista, Qt::Key tecla)
{
    // A zero-delay timer fires only when an event loop runs, which here is the modal box's own
    // loop, so the box is up by then.
    QTimer::singleShot(0, [vista, tecla] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no modal box found, a failure is recorded and the lambda returns without pressing
        // anything.
        if (!caixa) {
            ADD_FAILURE() << "no box";
            return;
        }
        vista->titulo = caixa->windowTitle();
        vista->texto = caixa->text();
        vista->icone = caixa->icon();
        for (QAbstractButton *b : caixa->buttons())
            vista->botoes << b->text();
        // Button texts are sorted so the comparisons do not depend on the order in which the box
        // lays its buttons out.
        vista->botoes.sort();
        // Left empty when the box has no default button.
        vista->padrao = caixa->defaultButton() ? caixa->defaultButton()->text() : QString();
        // The key is sent straight to the box: Return triggers its default button and Escape its
        // escape button.
        QKeyEvent pressionada(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(caixa, &pressionada);
    });
}

TEST(MensagensJanela, PerguntaTemSimENaoComNaoComoPadrao)
{
    TMensagensJanela mensagens;
    TCaixaVista vista;
    // Return takes the default, Não, so fPerguntar must return false.
    pAoAbrir(&vista, Qt::Key_Return);
    EXPECT_FALSE(mensagens.fPerguntar(TTipoMensagem::Confirmacao, u("Deseja realmente adicionar dados?")));
    EXPECT_EQ(vista.titulo, u("Confirmação"));
    EXPECT_EQ(vista.texto, u("Deseja realmente adicionar dados?"));
    EXPECT_EQ(vista.botoes, (QStringList{u("Não"), QStringLiteral("Sim")}));
    EXPECT_EQ(vista.padrao, u("Não"));
    EXPECT_EQ(vista.icone, QMessageBox::Question);
}

TEST(MensagensJanela, AvisoComTituloEOk)
{
    TMensagensJanela mensagens;
    TCaixaVista vista;
    pAoAbrir(&vista, Qt::Key_Return);
    mensagens.pMostrar(TTipoMensagem::Aviso, u("Senha Inválida !"));
    EXPECT_EQ(vista.titulo, u("Atenção"));
    EXPECT_EQ(vista.botoes, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(vista.icone, QMessageBox::Warning);
}

TEST(MensagensJanela, PerguntaComCancelarTemCancelarComoPadrao)
{
    TCaixaVista vista;
    pAoAbrir(&vista, Qt::Key_Escape);
    // Escape answers Cancelar; nullptr is passed as the parent.
    EXPECT_EQ(fPerguntarComCancelar(nullptr, u("Salvar?")), TResposta::Cancelar);
    EXPECT_EQ(vista.botoes, (QStringList{QStringLiteral("Cancelar"), u("Não"), QStringLiteral("Sim")}));
    EXPECT_EQ(vista.padrao, QStringLiteral("Cancelar"));
}

TEST(MensagensJanela, ListaDeErrosVaiParaAJanelaInstalada)
{
    TMensagensJanela mensagens;
    QStringList recebidas;
    // Installed through the class rather than the instance, so it is cleared right after use to
    // keep it from reaching other tests.
    TMensagensJanela::pDefinirJanelaErros([&recebidas](const QString &texto) { recebidas << texto; });
    mensagens.pExibirErrosPreenchimento(u("R-2010: campo indRetif não preenchido"));
    TMensagensJanela::pDefinirJanelaErros({});
    EXPECT_EQ(recebidas, QStringList{u("R-2010: campo indRetif não preenchido")});
}

} // namespace
