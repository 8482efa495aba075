/*
 * Screens an answer's raw text in one character pass, before any XML parsing. fRecusa measures the
 * longest run of text between '<' and '>' marks and counts tags whose local name is exactly
 * "evento", using fAbreEvento to read each tag name. Tags are recognised by text alone, so the
 * count does not depend on comments or CDATA. The run limit is tested first, so a text that breaks
 * both bounds gets the run message.
 */
#include "reinf/documents/LimitesRetorno.h"

namespace LimitesRetorno {

namespace {

bool fNomeDelimitado(QChar c)
{
    return c == QLatin1Char('>') || c == QLatin1Char('/') || c.isSpace();
}

// Whether the tag that starts at `texto[i]` ('<') opens an "evento" element, with or
// without a namespace prefix.
bool fAbreEvento(QStringView texto, qsizetype i)
{
    static const QString Nome = QStringLiteral("evento");
    qsizetype inicio = i + 1;
    qsizetype fim = inicio;
    // The name ends at '>', '/', whitespace or another '<', and each ':' moves its start past it:
    // "<ns1:evento Id=" gives "evento", "</evento>" gives an empty name and "<eventos>" gives
    // "eventos", so only opening tags named exactly "evento" count.
    while (fim < texto.size() && !fNomeDelimitado(texto[fim]) && texto[fim] != QLatin1Char('<')) {
        if (texto[fim] == QLatin1Char(':'))
            inicio = fim + 1;
        ++fim;
    }
    // A name that runs to the end of the text without a delimiter does not count.
    return fim < texto.size() && texto.sliced(inicio, fim - inicio) == Nome;
}

} // namespace

QString fRecusa(QStringView texto)
{
    qsizetype eventos = 0;
    qsizetype ultimaMarca = -1;
    qsizetype maiorTrecho = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c != QLatin1Char('<') && c != QLatin1Char('>'))
            continue;
        // The run since the previous mark. ultimaMarca starts at -1, so leading text is measured
        // from index 0: for "ab<c>" the runs are 2 and 1, and then 0 after the loop.
        maiorTrecho = qMax(maiorTrecho, i - ultimaMarca - 1);
        ultimaMarca = i;
        if (c == QLatin1Char('<') && fAbreEvento(texto, i))
            ++eventos;
    }
    // The trailing run after the last mark is measured too. An empty text gives 0 and passes.
    maiorTrecho = qMax(maiorTrecho, texto.size() - ultimaMarca - 1);
    if (maiorTrecho > MaiorTrecho)
        return QStringLiteral("O retorno tem um trecho de %1 caracteres sem marcação, além do tamanho dos campos do "
                              "leiaute (até %2); não foi lido.")
            .arg(maiorTrecho)
            .arg(MaiorTrecho);
    if (eventos > MaximoEventosLote)
        return QStringLiteral("O retorno tem %1 eventos; um lote tem no máximo %2. O retorno não foi lido.")
            .arg(eventos)
            .arg(MaximoEventosLote);
    return {};
}

} // namespace LimitesRetorno
