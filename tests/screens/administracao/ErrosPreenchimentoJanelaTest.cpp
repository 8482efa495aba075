// The window of unfilled fields: the text shown, "Selecionar tudo", and "Salvar arquivo"
// writing Lista_de_Erros.txt in the folder chosen (the folder dialog replaced by an
// answer given by the test).
#include "ApoioAdministracao.h"

#include "screens/administracao/TFrmErrosPreenchimento.h"
#include "support/QStringGTest.h"

#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

// Decodes UTF-8 literals so accented texts compare equal to the window's QStrings.
QString u(const char *t) { return QString::fromUtf8(t); }

// A list with a newline-separated layout and a non-ASCII character; the saved file must hold
// exactly this plus one trailing newline.
const QString Lista = u("Lista de campos não preenchidos: \n\n[Evento nº: 1]\n InfoCadastro.TindSitPJ");

// A plain gtest fixture with no database; its own TMensagensGravadas member records the messages
// raised.
class JanelaErros : public ::testing::Test
{
protected:
    // The file choice is a static hook, so it is cleared after each test; otherwise a later window
    // would call a lambda holding this destroyed fixture.
    void TearDown() override { TFrmErrosPreenchimento::pDefinirEscolhaArquivo({}); }
    // The file the user names; the name the window suggested is kept in `sugerido`.
    void pArquivo(const QString &arquivo)
    {
        // The replacement records the name the window suggests and answers with the given path; an
        // empty path stands for a cancelled choice.
        TFrmErrosPreenchimento::pDefinirEscolhaArquivo([this, arquivo](QWidget *, const QString &nome) {
            sugerido = nome;
            return arquivo;
        });
    }
    QString sugerido;
    // The item of the window's first QMenu with that text; ADD_FAILURE does not stop the test, so
    // callers ASSERT on the nullptr it returns.
    static QAction *fItem(TFrmErrosPreenchimento &janela, const QString &texto)
    {
        const auto itens = janela.findChild<QMenu *>()->actions();
        for (QAction *item : itens)
            if (item->text() == texto)
                return item;
        ADD_FAILURE() << "no menu item " << texto.toStdString();
        return nullptr;
    }
    static QString fLer(const QString &caminho)
    {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            return QStringLiteral("<sem arquivo>");
        // Read as UTF-8, so the non-ASCII text of the list compares equal to Lista.
        return QString::fromUtf8(arquivo.readAll());
    }
    TMensagensGravadas mensagens;
};

TEST_F(JanelaErros, MostraOTextoSomenteLeituraNoTamanhoDaJanela)
{
    TFrmErrosPreenchimento janela;
    janela.pDefinirTexto(Lista);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), u("Erros de preenchimento"));
    EXPECT_EQ(janela.size(), QSize(324, 318));
    auto *memo = janela.findChild<QPlainTextEdit *>();
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->accessibleName(), u("Erros de preenchimento"));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), Lista);
    // The text box's geometry equals the whole client area of the window.
    EXPECT_EQ(memo->geometry(), janela.rect()) << "the list fills the window";

    QAction *selecionar = fItem(janela, u("Selecionar tudo"));
    ASSERT_NE(selecionar, nullptr);
    selecionar->trigger();
    // "Selecionar tudo" selects the whole text: the selection is as long as Lista.
    EXPECT_EQ(memo->textCursor().selectedText().size(), Lista.size());
}

TEST_F(JanelaErros, SalvarArquivoGravaAListaNoArquivoEscolhidoSubstituindoOAnterior)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(u("erros de junho.txt"));
    {
        // An older, longer file is written first, so finding exactly the new list afterwards
        // proves the file is replaced rather than overwritten in place with the old tail left.
        QFile antiga(caminho);
        ASSERT_TRUE(antiga.open(QIODevice::WriteOnly));
        antiga.write("lista antiga, bem mais longa que a nova ......................................................"
                     "..................................................................................");
    }
    pArquivo(caminho);
    TFrmErrosPreenchimento janela;
    janela.pDefinirTexto(Lista);
    QAction *salvar = fItem(janela, u("Salvar arquivo"));
    ASSERT_NE(salvar, nullptr);
    salvar->trigger();
    // The window suggests this file name to the choice, whatever path is answered.
    EXPECT_EQ(sugerido, u("Lista_de_Erros.txt"));
    EXPECT_EQ(fLer(caminho), Lista + u("\n"));
    EXPECT_EQ(mensagens.textos, QStringList{u("Arquivo salvo com sucesso em %1 !").arg(caminho)});
    EXPECT_EQ(mensagens.tipos, QList<TTipoMensagem>{TTipoMensagem::Informacao});
}

TEST_F(JanelaErros, EscolhaCanceladaNaoFazNada)
{
    pArquivo(QString());
    TFrmErrosPreenchimento janela;
    janela.pDefinirTexto(Lista);
    // fSalvarArquivo returns false on a cancelled choice and raises no message.
    EXPECT_FALSE(janela.fSalvarArquivo());
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

TEST_F(JanelaErros, PastaQueNaoAceitaOArquivoMostraOErroDoSistema)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // A path under folders that do not exist: the save fails with one error starting with the
    // path, and neither the folders nor the file are created.
    const QString inexistente = pasta.filePath(u("nao/existe/Lista_de_Erros.txt"));
    pArquivo(inexistente);
    TFrmErrosPreenchimento janela;
    janela.pDefinirTexto(Lista);
    EXPECT_FALSE(janela.fSalvarArquivo());
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_EQ(mensagens.tipos.first(), TTipoMensagem::Erro);
    EXPECT_TRUE(mensagens.textos.first().startsWith(u("Não foi possível gravar o arquivo ") + inexistente))
        << mensagens.textos.first().toStdString();
    EXPECT_FALSE(QFile::exists(inexistente));
}

} // namespace
