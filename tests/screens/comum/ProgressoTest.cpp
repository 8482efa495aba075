// The progress window: one at a time, the bar never past its maximum, the company
// and period lines, and the engine's steps through the progress interface.

#include "screens/comum/TFrmProgressDev.h"

#include "common/IProgresso.h"
#include "support/QStringGTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

// Finds a label by its accessible name, returning nullptr when none matches, which the ASSERT_NE
// checks below catch.
QLabel *fControle(QWidget *janela, const QString &nome)
{
    const auto rotulos = janela->findChildren<QLabel *>();
    for (QLabel *r : rotulos)
        if (r->accessibleName() == nome)
            return r;
    return nullptr;
}

// A long operation of the engine: it knows only the progress interface.
void pPassosDoMotor(IProgresso &progresso, int passos)
{
    // The maximum is set before any position, and events are processed after each step, as a long
    // engine operation would do.
    progresso.pMaximo(passos);
    for (int i = 1; i <= passos; ++i) {
        progresso.pPosicao(i);
        progresso.pProcessarEventos();
    }
}

TEST(Progresso, BarraNaoPassaDoMaximoELinhasDeEmpresaECompetencia)
{
    // Executar keeps a single window: a second call returns the same pointer and only replaces its
    // message.
    TFrmProgressDev *janela = TFrmProgressDev::Executar(QStringLiteral("Atualizando dados"));
    ASSERT_NE(janela, nullptr);
    // The QPointer turns null once the window is destroyed, which lets the test wait for
    // Encerrar's teardown.
    QPointer<TFrmProgressDev> guarda(janela);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Processando"));
    EXPECT_TRUE(janela->windowFlags() & Qt::WindowStaysOnTopHint);
    // With no override cursor set, the arrow is compared instead, so the check fails rather than
    // dereferencing null.
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor, Qt::WaitCursor);
    EXPECT_EQ(TFrmProgressDev::Executar(QStringLiteral("Outra")), janela) << "one window at a time";
    EXPECT_EQ(janela->fMensagem(), QStringLiteral("Outra"));

    janela->IniciarProgresso(2);
    // Three increments against a maximum of 2 leave the position clamped at 2.
    for (int i = 0; i < 3; ++i)
        janela->IncrementarProgresso();
    EXPECT_EQ(janela->fPosicao(), 2) << "past the maximum the bar stays full";

    auto *empresa = fControle(janela, QStringLiteral("Empresa"));
    ASSERT_NE(empresa, nullptr);
    // The company and period labels stay hidden until EmpresaCompetencia fills them, after which
    // the window must be at least 118 pixels tall.
    EXPECT_FALSE(empresa->isVisible());
    janela->EmpresaCompetencia(QStringLiteral("0012"), QStringLiteral("05/2024"));
    EXPECT_TRUE(empresa->isVisible());
    EXPECT_EQ(empresa->text(), QStringLiteral("Empresa: 0012"));
    EXPECT_EQ(fControle(janela, u("Competência"))->text(), u("Competência: 05/2024"));
    EXPECT_GE(janela->height(), 118);

    // Drives the window only through IProgresso: 6 steps leave both the maximum and the position
    // at 6.
    pPassosDoMotor(*janela, 6);
    EXPECT_EQ(janela->fMaximo(), 6);
    EXPECT_EQ(janela->fPosicao(), 6);

    TFrmProgressDev::Encerrar();
    EXPECT_EQ(TFrmProgressDev::fInstancia(), nullptr);
    // Spins the event loop until the window is actually destroyed, which need not happen inside
    // Encerrar itself.
    QTRY_VERIFY(guarda.isNull());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "closing gives the pointer back";
    // A window opened after closing starts from position 0, not from the old 6.
    TFrmProgressDev *nova = TFrmProgressDev::Executar(QStringLiteral("De novo"));
    EXPECT_EQ(nova->fPosicao(), 0);
    TFrmProgressDev::Encerrar();
}

} // namespace
