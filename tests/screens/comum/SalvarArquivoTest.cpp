// "Salvar" through the real save dialog, as a person uses it: the dialog is a save
// dialog suggesting a name, a name that does not exist yet is accepted, that file is
// written, and the message says where it went.

#include "screens/administracao/TFrmErrosPreenchimento.h"
#include "screens/exportacao/MenuXml.h"
#include "support/MensagensGravadas.h"
#include "support/QStringGTest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

// What the dialog showed, and the file name typed into it.
struct rDialogo
{
    bool aberto = false;
    bool salvar = false;
    QString sugerido;
};

// Runs `acao` (which opens a file dialog) while a watcher types `arquivo` into the
// dialog's name box and presses Enter. A dialog that does not accept the name is
// cancelled after two seconds, so a fault fails the test instead of hanging it.
rDialogo fSalvarPeloDialogo(const QString &arquivo, const std::function<void()> &acao)
{
    rDialogo visto;
    int voltas = 0;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialogo = qobject_cast<QFileDialog *>(modal);
        if (!visto.aberto) {
            if (!dialogo)
                return;
            visto.aberto = true;
            visto.salvar = dialogo->acceptMode() == QFileDialog::AcceptSave;
            auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!nome) {
                dialogo->reject();
                return;
            }
            visto.sugerido = nome->text();
            nome->setFocus();
            nome->selectAll();
            QTest::keyClicks(nome, arquivo);
            // The name box's completion list may have opened on the typed path: closed
            // first, so that Enter reaches the dialog's button.
            if (QCompleter *completar = nome->completer(); completar && completar->popup())
                completar->popup()->hide();
            QTest::keyClick(nome, Qt::Key_Return);
            return;
        }
        // Still open: a box the dialog raised over itself ("file not found") goes
        // first, then the dialog.
        // The dialog's button ("Salvar"), as a click on it does, while the dialog
        // is still reading its folder.
        if (dialogo && voltas % 10 == 5)
            QMetaObject::invokeMethod(dialogo, "accept");
        if (++voltas > 100 && modal) {
            if (auto *caixa = qobject_cast<QDialog *>(modal))
                caixa->reject();
            else
                modal->hide();
        }
    });
    vigia.start();
    acao();
    vigia.stop();
    return visto;
}

class SalvarArquivo : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
    void TearDown() override { TFrmErrosPreenchimento::pDefinirEscolhaArquivo({}); }
    static QString fLer(const QString &caminho)
    {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            return QStringLiteral("<sem arquivo>");
        return QString::fromUtf8(arquivo.readAll());
    }
    QTemporaryDir pasta;
    TMensagensGravadas mensagens;
};

// The error list's "Salvar arquivo": a new name in a folder of the user's choice.
TEST_F(SalvarArquivo, ListaDeErrosGravaONomeDigitado)
{
    TFrmErrosPreenchimento janela;
    janela.pDefinirTexto(u("[Evento nº: 1] InfoCadastro.TindSitPJ"));
    janela.show();
    const QString arquivo = pasta.filePath(u("erros de junho.txt"));
    bool salvo = false;
    const rDialogo visto = fSalvarPeloDialogo(arquivo, [&] { salvo = janela.fSalvarArquivo(); });
    ASSERT_TRUE(visto.aberto);
    EXPECT_TRUE(visto.salvar) << "an open-file dialog refuses a new name";
    EXPECT_EQ(visto.sugerido, u("Lista_de_Erros.txt"));
    EXPECT_TRUE(salvo);
    EXPECT_EQ(fLer(arquivo), u("[Evento nº: 1] InfoCadastro.TindSitPJ\n"));
    EXPECT_EQ(mensagens.textos, QStringList{u("Arquivo salvo com sucesso em %1 !").arg(arquivo)});
}

// The XML memo's "Salvar arquivo XML" (the details and the protocol query windows): the
// suggested name, a new file written under the name typed, and the place told.
TEST_F(SalvarArquivo, MenuXmlGravaONomeDigitado)
{
    QPlainTextEdit memo;
    memo.setPlainText(u("<Reinf><evtInfoContri/></Reinf>"));
    const QString arquivo = pasta.filePath(u("R1000 de junho.xml"));
    pInstalarMenuXml(&memo, [&memo] {
        const QString escolhido = fEscolherArquivoXml(&memo, u("R1000_0004_201806.xml"));
        if (!escolhido.isEmpty())
            static_cast<void>(fGravarLinhasMemo(&memo, escolhido));
    });
    memo.show();
    QAction *salvar = nullptr;
    for (QAction *acao : memo.findChild<QMenu *>(QStringLiteral("PopupXml"))->actions())
        if (acao->text() == u("Salvar arquivo XML"))
            salvar = acao;
    ASSERT_NE(salvar, nullptr);
    const rDialogo visto = fSalvarPeloDialogo(arquivo, [salvar] { salvar->trigger(); });
    ASSERT_TRUE(visto.aberto);
    EXPECT_TRUE(visto.salvar);
    EXPECT_EQ(visto.sugerido, u("R1000_0004_201806.xml"));
    EXPECT_EQ(fLer(arquivo), u("<Reinf><evtInfoContri/></Reinf>\n"));
    EXPECT_EQ(mensagens.textos, QStringList{u("Arquivo salvo com sucesso em %1 !").arg(arquivo)});
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{u("R1000 de junho.xml")})
        << "no file under a fixed name beside it";
}

} // namespace
