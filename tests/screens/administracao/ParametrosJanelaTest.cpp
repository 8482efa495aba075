// The parameters window over the run's database: the tree, the options and sizes of
// each node, the value shown (stored or default) and the value stored by "Gravar".
#include "ApoioAdministracao.h"

#include "erp/Parametros.h"
#include "screens/administracao/TFrmParam.h"
#include "support/QStringGTest.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// One node of the tree per case: the key given to fSelecionar, the captions expected visible in
// "Opções" in their on-screen order, and the caption expected checked when no value is stored,
// where "" means none is checked.
struct CasoNo
{
    const char *chave;
    QStringList opcoes;      // captions; empty: the options are hidden
    const char *marcada;     // option checked with nothing stored (empty: none)
};

// GoogleTest calls this overload to name a failing case by its key rather than printing the raw
// bytes of the struct.
void PrintTo(const CasoNo &caso, std::ostream *saida) { *saida << caso.chave; }

// Each helper finds its control by accessible name through fControle, which records a failure and
// returns null when no control matches; that is why the tests ASSERT_NE before using a result.
class JanelaParametros : public TTesteJanelaAdministracao
{
protected:
    QTreeWidget *arvore(TFrmParam &j) { return fControle<QTreeWidget>(&j, QStringLiteral("Parâmetros")); }
    QPushButton *gravar(TFrmParam &j) { return fControle<QPushButton>(&j, QStringLiteral("Gravar")); }
    QGroupBox *grupo(TFrmParam &j) { return fControle<QGroupBox>(&j, QStringLiteral("Opções")); }
    // Hidden buttons are skipped, so spare radio buttons can stay in the group unseen; the order
    // is findChildren's, and the comparison with caso.opcoes depends on that order.
    QStringList visiveis(TFrmParam &j)
    {
        QStringList textos;
        for (QRadioButton *r : grupo(j)->findChildren<QRadioButton *>())
            if (!r->isHidden())
                textos << r->text();
        return textos;
    }
    // The first visible checked button wins; with none checked the result is an empty string,
    // which compares equal to the "" in the cases.
    QString marcada(TFrmParam &j)
    {
        for (QRadioButton *r : grupo(j)->findChildren<QRadioButton *>())
            if (!r->isHidden() && r->isChecked())
                return r->text();
        return QString();
    }
};

// The tree has two top-level nodes, one child under "2", and under "3.1" three grandchildren in
// key order.
TEST_F(JanelaParametros, ArvoreEmTresNiveisNaOrdemDosParametros)
{
    TFrmParam janela;
    pMostrar(&janela);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Parâmetros do Sistema"));
    QTreeWidget *t = arvore(janela);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->topLevelItemCount(), 2);
    const QTreeWidgetItem *ambiente = t->topLevelItem(0);
    const QTreeWidgetItem *exportacoes = t->topLevelItem(1);
    EXPECT_EQ(ambiente->text(0), QStringLiteral("2 - Ambiente de Testes"));
    ASSERT_EQ(ambiente->childCount(), 1);
    EXPECT_EQ(ambiente->child(0)->text(0), QStringLiteral("2.1 - Somente empresas com obrigatoriedade para o eSocial"));
    EXPECT_EQ(exportacoes->text(0), QStringLiteral("3 - Exportações"));
    ASSERT_EQ(exportacoes->childCount(), 1);
    const QTreeWidgetItem *xml = exportacoes->child(0);
    EXPECT_EQ(xml->text(0), QStringLiteral("3.1 - Exportação em XML"));
    ASSERT_EQ(xml->childCount(), 3);
    EXPECT_EQ(xml->child(0)->text(0), QStringLiteral("3.1.1 - Exibir apenas o estado atual do registro"));
    EXPECT_EQ(xml->child(1)->text(0), QStringLiteral("3.1.2 - Adicionar dados na tela de exportação"));
    EXPECT_EQ(xml->child(2)->text(0), QStringLiteral("3.1.3 - Enviar eventos que não passam nas regras do leiaute"));
    // Every description is read whole.
    EXPECT_LE(static_cast<QAbstractItemView *>(t)->sizeHintForColumn(0), t->viewport()->width());
    // Nothing selected yet: no options; the window at the one height it keeps.
    EXPECT_TRUE(grupo(janela)->isHidden());
    // The height checked here is the same constant every node case checks, so selecting a node
    // never resizes the window.
    EXPECT_EQ(janela.height(), TFrmParam::AlturaFixa);
    pConferirNomes(&janela);
}

class NosDosParametros : public JanelaParametros, public ::testing::WithParamInterface<CasoNo>
{
};

TEST_P(NosDosParametros, OpcoesTamanhosEValorPadrao)
{
    const CasoNo &caso = GetParam();
    TFrmParam janela;
    pMostrar(&janela);
    // fSelecionar reports whether the key was found; ASSERT stops this case before it reads
    // controls of a node that is not selected.
    ASSERT_TRUE(janela.fSelecionar(QString::fromLatin1(caso.chave)));
    EXPECT_EQ(visiveis(janela), caso.opcoes);
    QGroupBox *g = grupo(janela);
    QPushButton *b = gravar(janela);
    // The group's height follows the option count: 53 pixels for two options and 67 for three, 14
    // more for the extra button; any other count fails the case.
    switch (caso.opcoes.size()) {
    case 0:
        EXPECT_TRUE(g->isHidden());
        break;
    case 2:
        EXPECT_FALSE(g->isHidden());
        EXPECT_EQ(g->height(), 53);
        break;
    case 3:
        EXPECT_EQ(g->height(), 67);
        break;
    default:
        FAIL() << "unexpected number of options";
    }
    EXPECT_EQ(janela.height(), TFrmParam::AlturaFixa) << "the height changed with the node";
    // Nothing clipped: the button and the options lie inside the window.
    EXPECT_LE(b->geometry().bottom(), janela.height());
    // Strictly less: the group must end above the top of "Gravar", not touch it.
    if (!g->isHidden()) {
        EXPECT_LT(g->geometry().bottom(), b->y());
    }
    // A visible caption narrower than its size hint would be cut, so each button's width must
    // reach its sizeHint width.
    for (QRadioButton *r : g->findChildren<QRadioButton *>()) {
        if (!r->isHidden()) {
            EXPECT_LE(r->sizeHint().width(), r->width()) << r->text().toStdString() << " is cut";
        }
    }
    EXPECT_EQ(marcada(janela), QString::fromUtf8(caso.marcada));
}

// Captions shared by every yes/no node.
const QStringList SimNao = {QStringLiteral("Sim"), QStringLiteral("Não")};

// AMBI00, EXPO01 and EXML00 are headers with no options; AMBI01 defaults to "Sim", EXML01 and
// EXML03 to "Não", and EXML02 offers three options with the second checked by default.
INSTANTIATE_TEST_SUITE_P(
    Nos, NosDosParametros,
    ::testing::Values(
        CasoNo{"AMBI00", {}, ""}, CasoNo{"AMBI01", SimNao, "Sim"}, CasoNo{"EXPO01", {}, ""},
        CasoNo{"EXML00", {}, ""}, CasoNo{"EXML01", SimNao, "Não"},
        CasoNo{"EXML02",
               {QStringLiteral("Adicionar dados de TODOS os eventos antes de abrir a tela de exportação"),
                QStringLiteral("Adicionar dados do evento ao visualizá-lo na tela de exportação"),
                QStringLiteral("Não adicionar dados na tela de exportação")},
               "Adicionar dados do evento ao visualizá-lo na tela de exportação"},
        CasoNo{"EXML03", SimNao, "Não"}));

TEST_F(JanelaParametros, ValorGuardadoMarcadoEGravarGuardaAOpcaoParaTodasAsEmpresas)
{
    // Stored value "1" at company 0 shows as "Sim", the first option; with the "3" stored below
    // for the third option, the value is the option's 1-based position.
    ASSERT_TRUE(fParametro(QStringLiteral("EXML"), QStringLiteral("01"), 0, QStringLiteral("1")));
    // A value outside the options checks none of them.
    ASSERT_TRUE(fParametro(QStringLiteral("AMBI"), QStringLiteral("01"), 0, QStringLiteral("7")));
    TFrmParam janela;
    pMostrar(&janela);
    ASSERT_TRUE(janela.fSelecionar(QStringLiteral("EXML01")));
    EXPECT_EQ(marcada(janela), QStringLiteral("Sim"));
    ASSERT_TRUE(janela.fSelecionar(QStringLiteral("AMBI01")));
    EXPECT_EQ(marcada(janela), QString());

    // Clicking the third option and then "Gravar" should store "3" for EXML02.
    ASSERT_TRUE(janela.fSelecionar(QStringLiteral("EXML02")));
    QRadioButton *terceira = fControle<QRadioButton>(&janela, QStringLiteral("Não adicionar dados na tela de exportação"));
    ASSERT_NE(terceira, nullptr);
    QTest::mouseClick(terceira, Qt::LeftButton);
    QTest::mouseClick(gravar(janela), Qt::LeftButton);
    EXPECT_EQ(fObterParametro(QStringLiteral("EXML"), QStringLiteral("02"), QStringLiteral("0")), QStringLiteral("3"));
    // After saving, focus returns to the tree, so the keyboard can move on to the next node at
    // once.
    EXPECT_TRUE(arvore(janela)->hasFocus()) << "the tree keeps the focus after saving";

    // Back on the node, the stored value is shown.
    ASSERT_TRUE(janela.fSelecionar(QStringLiteral("EXML01")));
    // Moving to another node and back makes the window read the value again instead of keeping the
    // button that was clicked.
    ASSERT_TRUE(janela.fSelecionar(QStringLiteral("EXML02")));
    EXPECT_EQ(marcada(janela), QStringLiteral("Não adicionar dados na tela de exportação"));
    // A save that succeeds shows no message at all.
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(JanelaParametros, CabecalhoSemOpcoesGravaValorVazio)
{
    // A value already stored on a header node, so the test can see that "Gravar" replaces it.
    ASSERT_TRUE(fParametro(QStringLiteral("EXPO"), QStringLiteral("01"), 0, QStringLiteral("2")));
    TFrmParam janela;
    pMostrar(&janela);
    ASSERT_TRUE(janela.fSelecionar(QStringLiteral("EXPO01")));
    QTest::mouseClick(gravar(janela), Qt::LeftButton);
    // The company-0 row for EXPO01 must now hold a blank value, whether stored as null or as
    // spaces.
    EXPECT_EQ(fLinhas(QStringLiteral("SELECT COUNT(*) FROM TabReParg WHERE Modul_Parg = 'EXPO' AND Codig_Parg = '01'"
                                     " AND Empre_Parg = 0 AND COALESCE(TRIM(Valor_Parg), '') = ''")),
              1);
    // The old "2" was replaced, not joined by a second row: the table still has exactly one row.
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabReParg")), 1);
}

} // namespace
