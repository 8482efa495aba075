/*
 * Shows a block of fill-in errors in a fixed-size, read-only text window, opened modally through
 * pExibirErros or the free function pMostrarErrosPreenchimento. Its context menu selects all the
 * text or saves it to a file. The save dialog comes from one function shared by every window,
 * which pDefinirEscolhaArquivo can replace.
 */
#include "screens/administracao/TFrmErrosPreenchimento.h"

#include "common/Mensagens.h"
#include "screens/comum/NavegacaoJanela.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

QString fEscolherArquivoTexto(QWidget *janela, const QString &sugerido)
{
    return fEscolherArquivoSalvar(janela, sugerido, QStringLiteral("Texto (*.txt);;Todos os arquivos (*)"));
}

// A function-local static, so the default is set on first use and a replacement holds for every
// window until it is reset.
TEscolherArquivo &fEscolhaArquivo()
{
    static TEscolherArquivo escolha = fEscolherArquivoTexto;
    return escolha;
}

} // namespace

TFrmErrosPreenchimento::TFrmErrosPreenchimento(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmErrosPreenchimento"));
    setWindowTitle(QStringLiteral("Erros de preenchimento"));
    // A fixed frame with only the system menu: nothing to maximise or minimise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // The font is fixed in pixels, so the text keeps its layout inside the fixed 324 by 318 size
    // on any display setting.
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(11);
    setFont(fonte);
    setWindowIcon(QApplication::windowIcon());

    MmErros = new QPlainTextEdit(this);
    MmErros->setObjectName(QStringLiteral("MmErros"));
    MmErros->setReadOnly(true);
    MmErros->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmErros->setAccessibleName(QStringLiteral("Erros de preenchimento"));
    MmErros->setContextMenuPolicy(Qt::CustomContextMenu);

    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PmErros"));
    QAction *selecionar = menu->addAction(QStringLiteral("Selecionar tudo"));
    QAction *salvar = menu->addAction(QStringLiteral("Salvar arquivo"));
    selecionar->setObjectName(QStringLiteral("MnSelecionarTudo"));
    salvar->setObjectName(QStringLiteral("MnSalvarArquivo"));
    connect(selecionar, &QAction::triggered, MmErros, &QPlainTextEdit::selectAll);
    // The menu has no use for the result; fSalvarArquivo returns it for callers that do.
    connect(salvar, &QAction::triggered, this, [this] { static_cast<void>(fSalvarArquivo()); });
    connect(MmErros, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &ponto) { menu->popup(MmErros->viewport()->mapToGlobal(ponto)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MmErros);
    setFixedSize(324, 318);
    pNomearControles(this);
}

void TFrmErrosPreenchimento::pDefinirTexto(const QString &texto)
{
    MmErros->setPlainText(texto);
}

QString TFrmErrosPreenchimento::fTexto() const
{
    return MmErros->toPlainText();
}

void TFrmErrosPreenchimento::pDefinirEscolhaArquivo(TEscolherArquivo escolha)
{
    // Passing an empty function restores the default text-file dialog.
    fEscolhaArquivo() = escolha ? std::move(escolha) : TEscolherArquivo(fEscolherArquivoTexto);
}

bool TFrmErrosPreenchimento::fSalvarArquivo()
{
    // An empty path means the choice was cancelled, and nothing is written.
    const QString arquivo = fEscolhaArquivo()(this, fNomeArquivo());
    if (arquivo.isEmpty())
        return false;
    // Written beside and renamed over an existing list, so a failed write never leaves
    // half a list behind.
    return fGravarTextoEscolhido(arquivo, MmErros->toPlainText());
}

void TFrmErrosPreenchimento::pExibirErros(const QString &MsgErro, QWidget *pai)
{
    TFrmErrosPreenchimento janela(pai);
    janela.pDefinirTexto(MsgErro);
    pCentralizarJanela(&janela);
    // exec blocks until the window closes, and the window, being a local, is destroyed when the
    // call returns.
    janela.exec();
}

void pMostrarErrosPreenchimento(const QString &texto, QWidget *pai)
{
    TFrmErrosPreenchimento::pExibirErros(texto, pai);
}
