// The lookup window over a real database: the company code with four digits, Esc
// and an empty list give nothing, the search text bound as typed.

#include "screens/apoio/JanelasBancoTeste.h"

#include "screens/comum/TFrmConsuReinf.h"
#include "support/QStringGTest.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// Turns UTF-8 literals into QString, for the expected texts that carry accented letters.
QString u(const char *t) { return QString::fromUtf8(t); }

// Fixture over TTesteJanelas that writes two companies and two users before each test, so every
// lookup sees the same rows.
class Consulta : public TTesteJanelas
{
protected:
    void SetUp() override
    {
        TTesteJanelas::SetUp();
        // Skips the seeding when the base setup already failed fatally, so the inserts are not
        // attempted after that.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fEmpresa(12, QStringLiteral("ACME LTDA"), QStringLiteral("12345678000195")));
        // A company name with an apostrophe, used to check that quotes in the search text are
        // matched as typed.
        ASSERT_TRUE(fEmpresa(13, QStringLiteral("O'BRIEN SERVICOS"), QStringLiteral("11222333000181")));
        ASSERT_TRUE(fUsuario(QStringLiteral("ANA"), QStringLiteral("ABC123"), QStringLiteral("N"), QStringLiteral("1"), 12,
                             QStringLiteral("202405")));
        // Only ANA is marked logged on, so the users grid shows SIM in her row and NÃO in BETO's.
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabReUser SET Logon_User = 'S' WHERE Descr_User = 'ANA'")));
        ASSERT_TRUE(fUsuario(QStringLiteral("BETO"), QStringLiteral("ABC123"), QStringLiteral("N"), QStringLiteral("1"), 12,
                             QStringLiteral("202405")));
    }
    // Opens the lookup for the given table and waits until it is exposed and active so key clicks
    // reach it. It then types the search text into the box named Pesquisar and calls
    // pAtualizarConsulta, so the grid already reflects that text when the test reads it.
    std::unique_ptr<TFrmConsuReinf> fAbrir(const QString &tabela, const QString &pesquisa)
    {
        auto janela = std::make_unique<TFrmConsuReinf>(tabela);
        janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        QLineEdit *caixa = fControle<QLineEdit>(janela.get(), QStringLiteral("Pesquisar"));
        caixa->setText(pesquisa);
        janela->pAtualizarConsulta();
        return janela;
    }
    // Finds the result grid by its accessible name, the same way the other controls are found.
    static QTableView *fGrade(QWidget *janela) { return fControle<QTableView>(janela, QStringLiteral("Resultado da consulta")); }
};

TEST_F(Consulta, EmpresaPesquisadaVoltaComQuatroDigitos)
{
    auto janela = fAbrir(QStringLiteral("TABGREMPR"), QStringLiteral("acme"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Consulta de Empresas"));
    EXPECT_EQ(janela->size(), QSize(460, 348));
    pConferirNomesAcessiveis(janela.get());
    QTableView *grade = fGrade(janela.get());
    ASSERT_EQ(grade->model()->rowCount(), 1);
    grade->setFocus();
    // Return on the only row closes the window and hands back that company's code: company 12
    // comes back as "0012", padded to four digits.
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->fResultado(), QVariant(QStringLiteral("0012")));
}

TEST_F(Consulta, PesquisaComAspasEncontraOQueDiz)
{
    auto janela = fAbrir(QStringLiteral("TABGREMPR"), QStringLiteral("o'brien"));
    ASSERT_EQ(fGrade(janela.get())->model()->rowCount(), 1);
    EXPECT_EQ(fGrade(janela.get())->model()->index(0, 0).data().toString(), QStringLiteral("13"));
    // A string that would widen the match if pasted into SQL; bound as typed, it matches no
    // company name, so the grid ends empty.
    fControle<QLineEdit>(janela.get(), QStringLiteral("Pesquisar"))->setText(QStringLiteral("' OR '1'='1"));
    janela->pAtualizarConsulta();
    EXPECT_EQ(fGrade(janela.get())->model()->rowCount(), 0);
}

TEST_F(Consulta, UsuariosMostramSeEstaoLogadosEEscNaoDevolveNada)
{
    // An empty search lists every user, which here means the two seeded ones.
    auto janela = fAbrir(QStringLiteral("TABREUSER"), QString());
    EXPECT_EQ(janela->windowTitle(), u("Consulta de Usuários"));
    QTableView *grade = fGrade(janela.get());
    ASSERT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(grade->model()->index(0, 1).data().toString(), QStringLiteral("SIM"));
    EXPECT_EQ(grade->model()->index(1, 1).data().toString(), u("NÃO"));
    QLineEdit *caixa = fControle<QLineEdit>(janela.get(), QStringLiteral("Pesquisar"));
    caixa->setFocus();
    // Esc from the search box closes the window with a null result even though the grid has rows.
    QTest::keyClick(caixa, Qt::Key_Escape);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(janela->fResultado().isNull());
}

TEST_F(Consulta, EnterNaListaVaziaNaoDevolveNada)
{
    auto janela = fAbrir(QStringLiteral("TABREUSER"), QStringLiteral("NINGUEM"));
    QTableView *grade = fGrade(janela.get());
    ASSERT_EQ(grade->model()->rowCount(), 0);
    EXPECT_TRUE(fControle<QWidget>(janela.get(), QStringLiteral("Nenhum Dado Encontrado"))->isVisible());
    QLineEdit *caixa = fControle<QLineEdit>(janela.get(), QStringLiteral("Pesquisar"));
    caixa->setFocus();
    // Up in the search box moves focus to the grid.
    QTest::keyClick(caixa, Qt::Key_Up);
    EXPECT_TRUE(grade->hasFocus());
    // Return on an empty grid still closes the window, but the result stays null.
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(janela->fResultado().isNull());
}

} // namespace
