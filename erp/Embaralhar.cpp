/*
 * Scrambles text by exclusive-or against a key, either given or read from the secrets settings.
 * Without a configured key the keyed form shows an error and returns a null text.
 */
#include "erp/Embaralhar.h"

#include "common/Mensagens.h"
#include "common/SegredosSistema.h"

QString fEmbaralhar(const QString &texto, const QString &chave)
{
    QString resultado = texto;
    // Each pass exclusive-ors every character with one key character, so all the passes together
    // act as one exclusive-or with the key's characters folded together.
    for (const QChar k : chave) {
        for (QChar &c : resultado)
            c = QChar(static_cast<char16_t>(c.unicode() ^ k.unicode()));
    }
    return resultado;
}

QString fEmbaralhar(const QString &texto)
{
    const QString chave = SegredosSistema::fValor(SegredosSistema::ChaveEmbaralhamento);
    if (chave.isEmpty()) {
        pMostrarErro(QStringLiteral("A chave de embaralhamento das senhas não está configurada (%1).")
                         .arg(SegredosSistema::fArquivo()));
        // A null text, not an empty one: callers test isNull to refuse storing or matching.
        return QString();
    }
    return fEmbaralhar(texto, chave);
}
