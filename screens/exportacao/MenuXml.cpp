#include "screens/exportacao/MenuXml.h"

#include "common/Mensagens.h"
#include "common/RotinasXmlTexto.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>

void pFormatarXmlMemo(QPlainTextEdit *memo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setPlainText(fFormatarXML(memo->toPlainText()));
    QApplication::restoreOverrideCursor();
}

void pInstalarMenuXml(QPlainTextEdit *memo, std::function<void()> salvar)
{
    auto *menu = new QMenu(memo);
    menu->setObjectName(QStringLiteral("PopupXml"));
    menu->addAction(QStringLiteral("Formatar XML"), memo, [memo] { pFormatarXmlMemo(memo); });
    menu->addAction(QStringLiteral("Selecionar tudo"), memo, [memo] { memo->selectAll(); });
    menu->addAction(QStringLiteral("Salvar arquivo XML"), memo, std::move(salvar));
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(memo, &QWidget::customContextMenuRequested, memo,
                     [memo, menu](const QPoint &ponto) { menu->popup(memo->viewport()->mapToGlobal(ponto)); });
}

QString fEscolherArquivoXml(QWidget *pai)
{
    return QFileDialog::getOpenFileName(pai, QString(), QStringLiteral("XML"), QStringLiteral("XML (*.*)"));
}

bool fGravarLinhasMemo(const QPlainTextEdit *memo, const QString &arquivo)
{
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Text)) {
        pMostrarAviso(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
        return false;
    }
    QString texto = memo->toPlainText();
    if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n')))
        texto += QLatin1Char('\n');
    saida.write(texto.toUtf8());
    if (!saida.commit()) {
        pMostrarAviso(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
        return false;
    }
    return true;
}
