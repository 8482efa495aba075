/*
 * Splits a batch text by event by scanning its tags. fProximaMarca yields one tag at a time, and
 * the constructor walks them to find the first list element and to record each top-level evento's
 * span and id. fParte then pastes the text before the first event and after the last around one
 * chosen span. Only offsets into the stored copy are kept, so every part is cut from the original
 * characters.
 */
#include "export/controller/TDivisaoLoteEventos.h"

namespace {

// One tag of the text, as the scanner sees it.
struct TMarca
{
    enum TTipo { Abertura, Fechamento, Vazia, Outra } Tipo = Outra;
    QStringView Nome; // local name (without prefix)
    qsizetype Inicio = 0;
    qsizetype Fim = 0; // one past '>'
};

QStringView fNomeLocal(QStringView nome)
{
    // Drops any namespace prefix: for ds:Signature the name is Signature.
    const qsizetype doisPontos = nome.lastIndexOf(QLatin1Char(':'));
    return doisPontos >= 0 ? nome.mid(doisPontos + 1) : nome;
}

bool fFimDeNome(QChar c)
{
    return c.isSpace() || c == QLatin1Char('>') || c == QLatin1Char('/');
}

// The next tag at or after `de`; false at the end of the text or in a tag left open.
bool fProximaMarca(QStringView texto, qsizetype de, TMarca &marca)
{
    const qsizetype n = texto.size();
    qsizetype p = texto.indexOf(QLatin1Char('<'), de);
    if (p < 0)
        return false;
    marca = TMarca();
    marca.Inicio = p;
    const QStringView resto = texto.mid(p);
    const auto pular = [&](QLatin1StringView fim) {
        const qsizetype f = texto.indexOf(fim, p);
        if (f < 0)
            return false;
        marca.Fim = f + fim.size();
        return true;
    };
    // Comments, CDATA sections and processing instructions end at their own closer, so a '>' or
    // '<' inside them is not taken as a tag. These tests come before the plain "<!" one, which
    // would otherwise catch them.
    if (resto.startsWith(QLatin1String("<!--")))
        return pular(QLatin1StringView("-->"));
    if (resto.startsWith(QLatin1String("<![CDATA[")))
        return pular(QLatin1StringView("]]>"));
    if (resto.startsWith(QLatin1String("<?")))
        return pular(QLatin1StringView("?>"));
    if (resto.startsWith(QLatin1String("<!")))
        return pular(QLatin1StringView(">"));
    qsizetype i = p + 1;
    const bool fechamento = i < n && texto.at(i) == QLatin1Char('/');
    if (fechamento)
        ++i;
    const qsizetype inicioNome = i;
    while (i < n && !fFimDeNome(texto.at(i)))
        ++i;
    marca.Nome = fNomeLocal(texto.mid(inicioNome, i - inicioNome));
    // Up to the '>' that closes the tag, skipping quoted attribute values.
    QChar aspas;
    // A '>' inside a quoted attribute value, such as a='x>y', does not end the tag.
    for (; i < n; ++i) {
        const QChar c = texto.at(i);
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspas = c;
        } else if (c == QLatin1Char('>')) {
            break;
        }
    }
    // A tag with no closing '>' ends the scan as cut off.
    if (i >= n)
        return false;
    marca.Fim = i + 1;
    if (fechamento)
        marca.Tipo = TMarca::Fechamento;
    else if (texto.at(i - 1) == QLatin1Char('/'))
        marca.Tipo = TMarca::Vazia;
    else
        marca.Tipo = TMarca::Abertura;
    return true;
}

// The value of the attribute id (or Id) of a start tag.
QString fAtributoId(QStringView marca)
{
    // Lowercase id is looked for first, then Id. A match counts only when whitespace comes before
    // it and an '=' and a quote follow it, so <evento Id="ID1"> gives ID1 and a name such as Xid
    // is skipped.
    for (const QLatin1StringView nome : {QLatin1StringView("id"), QLatin1StringView("Id")}) {
        qsizetype de = 0;
        for (;;) {
            const qsizetype p = marca.indexOf(nome, de);
            if (p < 0)
                break;
            de = p + 1;
            if (p == 0 || !marca.at(p - 1).isSpace())
                continue;
            qsizetype i = p + nome.size();
            while (i < marca.size() && marca.at(i).isSpace())
                ++i;
            if (i >= marca.size() || marca.at(i) != QLatin1Char('='))
                continue;
            ++i;
            while (i < marca.size() && marca.at(i).isSpace())
                ++i;
            // Nothing after the '=' ends the search for this name.
            if (i >= marca.size())
                break;
            const QChar aspas = marca.at(i);
            if (aspas != QLatin1Char('"') && aspas != QLatin1Char('\''))
                continue;
            const qsizetype fim = marca.indexOf(aspas, i + 1);
            if (fim < 0)
                break;
            return marca.mid(i + 1, fim - i - 1).toString();
        }
    }
    return QString();
}

bool fNomeDaLista(QStringView nome)
{
    return nome == QLatin1String("loteEventos") || nome == QLatin1String("retornoEventos");
}

} // namespace

TDivisaoLoteEventos::TDivisaoLoteEventos(const QString &xml)
    : FXml(xml)
{
    const QStringView texto(FXml);
    TMarca marca;
    qsizetype p = 0;
    // The list: the first loteEventos or retornoEventos element.
    for (;;) {
        if (!fProximaMarca(texto, p, marca))
            return;
        p = marca.Fim;
        if (marca.Tipo == TMarca::Abertura && fNomeDaLista(marca.Nome))
            break;
    }
    // Kept for an empty list, whose head and tail meet at this point.
    const qsizetype inicioConteudo = p;
    // Its children: depth 0 is the list's content; an evento opened there is one event.
    int profundidade = 0;
    TTrecho atual;
    bool emEvento = false;
    for (;;) {
        if (!fProximaMarca(texto, p, marca))
            return; // cut off: no list to split
        p = marca.Fim;
        if (marca.Tipo == TMarca::Abertura) {
            // Only evento elements directly inside the list count; deeper ones just change the
            // depth.
            if (profundidade == 0 && marca.Nome == QLatin1String("evento")) {
                emEvento = true;
                atual = TTrecho();
                atual.Inicio = marca.Inicio;
                atual.Id = fAtributoId(texto.mid(marca.Inicio, marca.Fim - marca.Inicio));
            }
            ++profundidade;
        } else if (marca.Tipo == TMarca::Vazia) {
            if (profundidade == 0 && marca.Nome == QLatin1String("evento")) {
                TTrecho vazio;
                vazio.Inicio = marca.Inicio;
                vazio.Fim = marca.Fim;
                vazio.Id = fAtributoId(texto.mid(marca.Inicio, marca.Fim - marca.Inicio));
                FEventos.append(vazio);
            }
        } else if (marca.Tipo == TMarca::Fechamento) {
            // Any closing tag at depth 0 ends the list, whatever its name, and the events found so
            // far are kept.
            if (profundidade == 0)
                break; // the list closes
            --profundidade;
            if (profundidade == 0 && emEvento) {
                emEvento = false;
                atual.Fim = marca.Fim;
                FEventos.append(atual);
            }
        }
    }
    FTemLista = true;
    // Blank ids are not indexed, and for a repeated id the first event keeps its index.
    for (qsizetype i = 0; i < FEventos.size(); ++i)
        if (!FEventos.at(i).Id.isEmpty() && !FPorId.contains(FEventos.at(i).Id))
            FPorId.insert(FEventos.at(i).Id, i);
    if (FEventos.isEmpty()) {
        FInicioLista = inicioConteudo;
        FFimLista = inicioConteudo;
    } else {
        // Anything between the events, such as whitespace, falls outside both head and tail.
        FInicioLista = FEventos.first().Inicio;
        FFimLista = FEventos.last().Fim;
    }
}

QString TDivisaoLoteEventos::fParte(qsizetype i) const
{
    if (!FTemLista)
        return FXml;
    const QStringView texto(FXml);
    const QStringView cabeca = texto.left(FInicioLista);
    const QStringView cauda = texto.mid(FFimLista);
    QString parte;
    // For <x><loteEventos><evento>A</evento><evento>B</evento></loteEventos></x>, part 1 is
    // <x><loteEventos><evento>B</evento></loteEventos></x>, and an index out of range gives
    // <x><loteEventos></loteEventos></x>.
    if (i < 0 || i >= FEventos.size()) {
        parte.reserve(cabeca.size() + cauda.size());
        parte.append(cabeca).append(cauda);
        return parte;
    }
    const TTrecho &e = FEventos.at(i);
    const QStringView evento = texto.mid(e.Inicio, e.Fim - e.Inicio);
    parte.reserve(cabeca.size() + evento.size() + cauda.size());
    parte.append(cabeca).append(evento).append(cauda);
    return parte;
}

QString TDivisaoLoteEventos::fId(qsizetype i) const
{
    return i >= 0 && i < FEventos.size() ? FEventos.at(i).Id : QString();
}

qsizetype TDivisaoLoteEventos::fIndiceDoId(const QString &id) const
{
    // Only the blank test trims; the lookup itself needs the id exactly as stored.
    if (id.trimmed().isEmpty())
        return -1;
    return FPorId.value(id, -1);
}
