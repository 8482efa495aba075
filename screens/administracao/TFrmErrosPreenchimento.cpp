#include "screens/administracao/TFrmErrosPreenchimento.h"

#include "common/Mensagens.h"
#include "screens/comum/NavegacaoJanela.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

TFrmErrosPreenchimento::TEscolherPasta &fEscolhaPasta()
{
    static TFrmErrosPreenchimento::TEscolherPasta escolha = [](QWidget *janela) {
        return QFileDialog::getExistingDirectory(janela, QStringLiteral("Salvar arquivo"), QDir::homePath());
    };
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

void TFrmErrosPreenchimento::pDefinirEscolhaPasta(TEscolherPasta escolha)
{
    if (escolha)
        fEscolhaPasta() = std::move(escolha);
    else
        fEscolhaPasta() = [](QWidget *janela) {
            return QFileDialog::getExistingDirectory(janela, QStringLiteral("Salvar arquivo"), QDir::homePath());
        };
}

bool TFrmErrosPreenchimento::fSalvarArquivo()
{
    const QString pasta = fEscolhaPasta()(this);
    if (pasta.isEmpty())
        return false;
    const QString caminho = QDir(pasta).filePath(fNomeArquivo());
    // Written beside and renamed over an existing list, so a failed write never leaves
    // half a list behind.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Text)) {
        pMostrarErro(caminho + QStringLiteral(": ") + arquivo.errorString());
        return false;
    }
    QString linhas = MmErros->toPlainText();
    if (!linhas.isEmpty() && !linhas.endsWith(QLatin1Char('\n')))
        linhas += QLatin1Char('\n');
    arquivo.write(linhas.toUtf8());
    if (!arquivo.commit()) {
        pMostrarErro(caminho + QStringLiteral(": ") + arquivo.errorString());
        return false;
    }
    pMostrarInformacao(QStringLiteral("Arquivo salvo com sucesso !"));
    return true;
}

void TFrmErrosPreenchimento::pExibirErros(const QString &MsgErro, QWidget *pai)
{
    TFrmErrosPreenchimento janela(pai);
    janela.pDefinirTexto(MsgErro);
    pCentralizarJanela(&janela);
    janela.exec();
}

void pMostrarErrosPreenchimento(const QString &texto, QWidget *pai)
{
    TFrmErrosPreenchimento::pExibirErros(texto, pai);
}
