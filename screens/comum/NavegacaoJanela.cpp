/*
 * Applies keyboard and accessibility habits to a window by walking its child widgets. An event
 * filter turns Enter into a move to the next focusable control. Item views stop using Tab,
 * controls without an accessible name get one from their label, hint or caption, and a window can
 * be centred. Each routine acts only on the children that exist when it runs, so a control added
 * later gets none of this unless the routine is called again. pInstalarEnterComoTab shares one
 * filter object, owned by the window, among all its focusable children.
 */
#include "screens/comum/NavegacaoJanela.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace {

class TFiltroEnterComoTab final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        // Only key presses are handled; returning false lets every other event reach the control
        // unchanged.
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            return false;
        // Any modifier other than the keypad flag (Shift, Ctrl, Alt) leaves the key alone, so
        // Ctrl+Enter keeps whatever meaning the control gives it, while keypad Enter, which
        // carries KeypadModifier, still counts.
        if (tecla->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *controle = qobject_cast<QWidget *>(alvo);
        // Enter on a focused button presses it, default button or not.
        if (auto *botao = qobject_cast<QAbstractButton *>(controle)) {
            // A disabled button lets the key pass instead of swallowing it.
            if (!botao->isEnabled())
                return false;
            botao->click();
            return true;
        }
        // Multi-line text edits keep Enter for the new line, and a target that is not a widget is
        // left alone.
        if (!controle || qobject_cast<QTextEdit *>(controle)
            || qobject_cast<QPlainTextEdit *>(controle))
            return false;
        // A control that wants Enter for itself (a line edit with its own returnPressed
        // handler asks for it with this property) keeps it.
        if (controle->property("corvexEnterProprio").toBool())
            return false;
        // Walks the focus chain to the first widget that accepts Tab focus and is visible and
        // enabled; stopping when the chain returns to the control prevents an endless loop when no
        // other control qualifies.
        QWidget *proximo = controle->nextInFocusChain();
        while (proximo && proximo != controle
               && (!(proximo->focusPolicy() & Qt::TabFocus) || !proximo->isVisible() || !proximo->isEnabled()))
            proximo = proximo->nextInFocusChain();
        if (proximo && proximo != controle)
            proximo->setFocus(Qt::TabFocusReason);
        // The key is consumed even when no next control was found, so neither the control nor its
        // parent dialog sees this Enter.
        return true;
    }
};

} // namespace

void pTabSaiDasGrades(QWidget *janela)
{
    // findChildren searches recursively, so views inside tabs or group boxes are included.
    const auto grades = janela->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *grade : grades)
        grade->setTabKeyNavigation(false);
}

void pInstalarEnterComoTab(QWidget *janela)
{
    pTabSaiDasGrades(janela);
    // Parented to the window, the filter is deleted with it.
    auto *filtro = new TFiltroEnterComoTab(janela);
    const auto controles = janela->findChildren<QWidget *>();
    for (QWidget *controle : controles) {
        // Controls that never take focus receive no key presses, so they get no filter.
        if (controle->focusPolicy() != Qt::NoFocus)
            controle->installEventFilter(filtro);
    }
}

void pNomearControles(QWidget *janela)
{
    const auto rotulos = janela->findChildren<QLabel *>();
    for (QLabel *rotulo : rotulos) {
        QWidget *dono = rotulo->buddy();
        // A name already set by hand is kept over the label's text.
        if (dono && dono->accessibleName().isEmpty()) {
            QString texto = rotulo->text();
            // Dropping '&' and ':' turns a label such as "&Código:" into "Código".
            texto.remove(QLatin1Char('&'));
            texto.remove(QLatin1Char(':'));
            dono->setAccessibleName(texto.trimmed());
        }
    }
    // Runs after the label pass, so controls named by their buddy are skipped here; the hint is
    // preferred over a button's caption.
    const auto controles = janela->findChildren<QWidget *>();
    for (QWidget *controle : controles) {
        if (!controle->accessibleName().isEmpty())
            continue;
        if (!controle->toolTip().isEmpty()) {
            controle->setAccessibleName(controle->toolTip());
        } else if (auto *botao = qobject_cast<QAbstractButton *>(controle); botao && !botao->text().isEmpty()) {
            QString texto = botao->text();
            texto.remove(QLatin1Char('&'));
            botao->setAccessibleName(texto);
        }
    }
}

void pCentralizarJanela(QWidget *janela)
{
    QRect area;
    // The parent window is used only while it is visible; otherwise the screen's available area is
    // used.
    if (QWidget *pai = janela->parentWidget(); pai && pai->window()->isVisible())
        area = pai->window()->frameGeometry();
    else if (QScreen *tela = janela->screen())
        area = tela->availableGeometry();
    // With no usable parent and no screen the rectangle stays invalid and the window is not moved.
    if (!area.isValid())
        return;
    // The frame rectangle includes the title bar, so the whole window, not just its client area,
    // is centred.
    QRect quadro = janela->frameGeometry();
    quadro.moveCenter(area.center());
    janela->move(quadro.topLeft());
}
