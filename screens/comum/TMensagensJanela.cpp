/*
 * Provides the desktop interface's message boxes. Each kind maps to an icon and a title, and boxes
 * are modal and parented to the active modal widget or active window. Buttons are standard ones
 * relabelled in Portuguese. Yes/No questions return true only when "Sim" was clicked, and the
 * three-way question defaults and escapes to "Cancelar". Filling errors go to a handler set
 * through pDefinirJanelaErros, kept in a static shared by all instances, or to a plain read-only
 * text dialog when none is set.
 */
#include "screens/comum/TMensagensJanela.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TMensagensJanela::TExibirErros &fJanelaErros()
{
    // Empty until pDefinirJanelaErros sets it; setting an empty function brings back the plain
    // dialog.
    static TMensagensJanela::TExibirErros exibir;
    return exibir;
}

QMessageBox::Icon fIcone(TTipoMensagem tipo)
{
    switch (tipo) {
    case TTipoMensagem::Informacao:
        return QMessageBox::Information;
    case TTipoMensagem::Aviso:
        return QMessageBox::Warning;
    case TTipoMensagem::Erro:
        return QMessageBox::Critical;
    case TTipoMensagem::Confirmacao:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the four listed kinds.
    return QMessageBox::NoIcon;
}

// The window in front, so a box opened from a child window stays over it.
QWidget *fPai()
{
    // The active modal widget comes first, so a box opened while a dialog is modal sits over that
    // dialog rather than the main window.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QPushButton *fBotao(QMessageBox &caixa, QMessageBox::StandardButton botao, const QString &texto)
{
    // Adding a standard button keeps its role (accept, reject, yes, no), so Escape and the default
    // behave as for that button; only the caption and accessible name change.
    QPushButton *b = caixa.addButton(botao);
    b->setText(texto);
    b->setAccessibleName(texto);
    return b;
}

} // namespace

QString TMensagensJanela::fTitulo(TTipoMensagem tipo)
{
    switch (tipo) {
    case TTipoMensagem::Informacao:
        return QStringLiteral("Informação");
    case TTipoMensagem::Aviso:
        return QStringLiteral("Atenção");
    case TTipoMensagem::Erro:
        return QStringLiteral("Erro");
    case TTipoMensagem::Confirmacao:
        return QStringLiteral("Confirmação");
    }
    return QString();
}

void TMensagensJanela::pMostrar(TTipoMensagem tipo, const QString &texto)
{
    QMessageBox caixa(fIcone(tipo), fTitulo(tipo), texto, QMessageBox::NoButton, fPai());
    caixa.setDefaultButton(fBotao(caixa, QMessageBox::Ok, QStringLiteral("OK")));
    caixa.exec();
}

bool TMensagensJanela::fPerguntar(TTipoMensagem tipo, const QString &pergunta)
{
    // The title is always "Confirmação", whatever the kind; only the icon follows the kind.
    QMessageBox caixa(fIcone(tipo), fTitulo(TTipoMensagem::Confirmacao), pergunta, QMessageBox::NoButton, fPai());
    QPushButton *sim = fBotao(caixa, QMessageBox::Yes, QStringLiteral("Sim"));
    caixa.setDefaultButton(fBotao(caixa, QMessageBox::No, QStringLiteral("Não")));
    caixa.exec();
    // Any way out other than "Sim" ("Não", Escape, the title-bar close) gives false.
    return caixa.clickedButton() == sim;
}

void TMensagensJanela::pExibirErrosPreenchimento(const QString &msgErro)
{
    if (fJanelaErros())
        fJanelaErros()(msgErro);
    else
        pExibirErrosSimples(msgErro);
}

void TMensagensJanela::pDefinirJanelaErros(TExibirErros exibir)
{
    fJanelaErros() = std::move(exibir);
}

void TMensagensJanela::pExibirErrosSimples(const QString &msgErro)
{
    // Stack-allocated dialog: the layout, text box and buttons are its children and are freed when
    // the function returns.
    QDialog janela(fPai());
    janela.setWindowTitle(QStringLiteral("Erros de preenchimento"));
    auto *layout = new QVBoxLayout(&janela);
    auto *texto = new QPlainTextEdit(msgErro);
    texto->setReadOnly(true);
    texto->setAccessibleName(QStringLiteral("Erros de preenchimento"));
    layout->addWidget(texto);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Close);
    botoes->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    // The Close button has the reject role, so pressing it emits rejected and ends exec.
    QObject::connect(botoes, &QDialogButtonBox::rejected, &janela, &QDialog::reject);
    layout->addWidget(botoes);
    janela.resize(560, 360);
    janela.exec();
}

TResposta fPerguntarComCancelar(QWidget *pai, const QString &pergunta)
{
    QMessageBox caixa(QMessageBox::Question, TMensagensJanela::fTitulo(TTipoMensagem::Confirmacao), pergunta,
                      QMessageBox::NoButton, pai ? pai : fPai());
    QPushButton *sim = fBotao(caixa, QMessageBox::Yes, QStringLiteral("Sim"));
    QPushButton *nao = fBotao(caixa, QMessageBox::No, QStringLiteral("Não"));
    QPushButton *cancelar = fBotao(caixa, QMessageBox::Cancel, QStringLiteral("Cancelar"));
    caixa.setDefaultButton(cancelar);
    caixa.setEscapeButton(cancelar);
    caixa.exec();
    // Anything but "Sim" or "Não", Escape included, counts as "Cancelar".
    if (caixa.clickedButton() == sim)
        return TResposta::Sim;
    if (caixa.clickedButton() == nao)
        return TResposta::Nao;
    return TResposta::Cancelar;
}
