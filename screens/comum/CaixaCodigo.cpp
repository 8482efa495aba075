/*
 * Makes a QLineEdit accept a fixed-length numeric code. A validator allows 0 to `digitos` digits,
 * and an event filter owned by the box selects all on focus and shifts digits in when the box is
 * full.
 */
#include "screens/comum/CaixaCodigo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

class TFiltroCaixaCodigo final : public QObject
{
public:
    TFiltroCaixaCodigo(QLineEdit *caixa, int digitos) : QObject(caixa), m_caixa(caixa), m_digitos(digitos) {}

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret.
            QTimer::singleShot(0, m_caixa, [caixa = m_caixa] { caixa->selectAll(); });
            return false;
        }
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString texto = tecla->text();
        // Other keys go through unchanged, as do modified keys, keys with text selected, a box not
        // yet full and a read-only box. For those, the validator and maxLength apply.
        if (texto.size() != 1 || !texto.at(0).isDigit() || (tecla->modifiers() & ~Qt::KeypadModifier)
            || m_caixa->hasSelectedText() || m_caixa->text().size() < m_digitos || m_caixa->isReadOnly())
            return false;
        // With 4 digits and "0004", typing 5 keeps "004" and appends "5", giving "0045" with the
        // caret at the end.
        m_caixa->setText(m_caixa->text().right(m_digitos - 1) + texto);
        m_caixa->setCursorPosition(m_digitos);
        return true;
    }

private:
    QLineEdit *m_caixa;
    int m_digitos;
};

} // namespace

void pCaixaCodigo(QLineEdit *caixa, int digitos)
{
    caixa->setInputMask(QString());
    caixa->setMaxLength(digitos);
    caixa->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digitos)), caixa));
    caixa->installEventFilter(new TFiltroCaixaCodigo(caixa, digitos));
}
