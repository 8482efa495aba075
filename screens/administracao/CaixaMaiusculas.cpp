/*
 * Raises typed text to upper case on each user edit and puts the cursor back; setText does not
 * emit textEdited, so this never loops.
 */
#include "screens/administracao/CaixaMaiusculas.h"

#include <QLineEdit>

void pForcarMaiusculas(QLineEdit *caixa)
{
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString &texto) {
        const QString maiusculo = texto.toUpper();
        if (maiusculo == texto)
            return;
        const int cursor = caixa->cursorPosition();
        caixa->setText(maiusculo);
        caixa->setCursorPosition(cursor);
    });
}
