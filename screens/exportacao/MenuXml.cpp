/*
 * Helpers for an XML memo: its context menu, in-place formatting, choosing an .xml file to save
 * and writing the memo's text to it.
 */
#include "screens/exportacao/MenuXml.h"

#include "common/Mensagens.h"
#include "common/RotinasXmlTexto.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>

void pFormatarXmlMemo(QPlainTextEdit *memo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The whole text is replaced by its formatted form.
    memo->setPlainText(fFormatarXML(memo->toPlainText()));
    QApplication::restoreOverrideCursor();
}

void pInstalarMenuXml(QPlainTextEdit *memo, std::function<void()> salvar)
{
    // The menu is a child of the memo, so it is built once and destroyed with the memo.
    auto *menu = new QMenu(memo);
    menu->setObjectName(QStringLiteral("PopupXml"));
    // With the memo as context, each action's connection ends when the memo is destroyed.
    menu->addAction(QStringLiteral("Formatar XML"), memo, [memo] { pFormatarXmlMemo(memo); });
    menu->addAction(QStringLiteral("Selecionar tudo"), memo, [memo] { memo->selectAll(); });
    menu->addAction(QStringLiteral("Salvar arquivo XML"), memo, std::move(salvar));
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(memo, &QWidget::customContextMenuRequested, memo,
                     [memo, menu](const QPoint &ponto) { menu->popup(memo->viewport()->mapToGlobal(ponto)); });
}

QString fEscolherArquivoXml(QWidget *pai, const QString &sugerido)
{
    return fEscolherArquivoSalvar(pai, sugerido, QStringLiteral("XML (*.xml);;Todos os arquivos (*)"));
}

bool fGravarLinhasMemo(const QPlainTextEdit *memo, const QString &arquivo)
{
    return fGravarTextoEscolhido(arquivo, memo->toPlainText());
}
