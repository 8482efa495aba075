/*
 * Three independent decoders of XML character references that share no state. fDecodificarRetorno
 * walks the text once with a five-name table plus hexadecimal references. fDecodificarSoap first
 * turns bytes into text, then walks once with a 32-name table, and only the '&' left by "&amp;"
 * may join a following name. fDecodificarAtributo does whole-string replacements in a fixed order.
 * Each returns its input unchanged when it holds no '&'.
 */
#include "common/EntidadesXml.h"

#include <QStringDecoder>

#include <array>
#include <cctype>
#include <utility>

namespace EntidadesXml {

QString fDecodificarRetorno(const QString &texto)
{
    // Only these five names are known here; anything else after '&', such as "&apos;" or the
    // decimal "&#65;", is copied as written.
    static const struct { const char *Entidade; QChar Caractere; } entidades[] = {
        {"&amp;", QLatin1Char('&')}, {"&lt;", QLatin1Char('<')},  {"&gt;", QLatin1Char('>')},
        {"&quot;", QLatin1Char('"')}, {"&#39;", QLatin1Char('\'')},
    };
    if (!texto.contains(QLatin1Char('&')))
        return texto;
    QString saida;
    saida.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        const QChar c = texto.at(i);
        if (c != QLatin1Char('&')) {
            saida.append(c);
            ++i;
            continue;
        }
        bool trocado = false;
        for (const auto &e : entidades) {
            const QLatin1String nome(e.Entidade);
            // None of these names is a prefix of another, so the order of the table does not
            // change which one matches.
            if (QStringView(texto).mid(i).startsWith(nome)) {
                saida.append(e.Caractere);
                i += nome.size();
                trocado = true;
                break;
            }
        }
        if (!trocado && QStringView(texto).mid(i).startsWith(QLatin1String("&#x"))) {
            // Looks for the ';' that closes a hex reference. The body must be 1 to 8 characters
            // long, so "&#x;" and over-long bodies are copied as text.
            const qsizetype fim = texto.indexOf(QLatin1Char(';'), i + 3);
            if (fim > i + 3 && fim - (i + 3) <= 8) {
                bool ok = false;
                const uint codigo = texto.mid(i + 3, fim - i - 3).toUInt(&ok, 16);
                // Requires every body character to be a hex digit by itself, whatever toUInt would
                // accept.
                const bool hexPuro = [&] {
                    for (qsizetype k = i + 3; k < fim; ++k)
                        if (!std::isxdigit(static_cast<unsigned char>(texto.at(k).toLatin1())))
                            return false;
                    return true;
                }();
                // Zero, values beyond U+10FFFF and surrogate halves are refused. For example,
                // "&#x41;" gives "A" and moves i past the ';', while "&#xD800;" stays as written.
                if (ok && hexPuro && codigo > 0 && codigo <= 0x10FFFF
                    && !(codigo >= 0xD800 && codigo <= 0xDFFF)) {
                    const char32_t ponto = codigo;
                    saida.append(QString::fromUcs4(&ponto, 1));
                    i = fim + 1;
                    trocado = true;
                }
            }
        }
        // An unrecognised '&' is copied and scanning resumes right after it, so the rest of a
        // failed reference is copied literally.
        if (!trocado) {
            saida.append(c);
            ++i;
        }
    }
    return saida;
}

namespace {

using TEntidade = std::pair<QLatin1String, QChar>;

// In the order the names have always been replaced, "&amp;" first.
const std::array<TEntidade, 32> &fEntidadesSoap()
{
    static const std::array<TEntidade, 32> entidades{{
        {QLatin1String("&amp;"), QChar(u'&')},    {QLatin1String("&lt;"), QChar(u'<')},
        {QLatin1String("&gt;"), QChar(u'>')},     {QLatin1String("&quot;"), QChar(u'"')},
        {QLatin1String("&#39;"), QChar(u'\'')},   {QLatin1String("&aacute;"), QChar(u'á')},
        {QLatin1String("&Aacute;"), QChar(u'Á')}, {QLatin1String("&acirc;"), QChar(u'â')},
        {QLatin1String("&Acirc;"), QChar(u'Â')},  {QLatin1String("&atilde;"), QChar(u'ã')},
        {QLatin1String("&Atilde;"), QChar(u'Ã')}, {QLatin1String("&agrave;"), QChar(u'à')},
        {QLatin1String("&Agrave;"), QChar(u'À')}, {QLatin1String("&eacute;"), QChar(u'é')},
        {QLatin1String("&Eacute;"), QChar(u'É')}, {QLatin1String("&ecirc;"), QChar(u'ê')},
        {QLatin1String("&Ecirc;"), QChar(u'Ê')},  {QLatin1String("&iacute;"), QChar(u'í')},
        {QLatin1String("&Iacute;"), QChar(u'Í')}, {QLatin1String("&oacute;"), QChar(u'ó')},
        {QLatin1String("&Oacute;"), QChar(u'Ó')}, {QLatin1String("&otilde;"), QChar(u'õ')},
        {QLatin1String("&Otilde;"), QChar(u'Õ')}, {QLatin1String("&ocirc;"), QChar(u'ô')},
        {QLatin1String("&Ocirc;"), QChar(u'Ô')},  {QLatin1String("&uacute;"), QChar(u'ú')},
        {QLatin1String("&Uacute;"), QChar(u'Ú')}, {QLatin1String("&uuml;"), QChar(u'ü')},
        {QLatin1String("&Uuml;"), QChar(u'Ü')},   {QLatin1String("&ccedil;"), QChar(u'ç')},
        {QLatin1String("&Ccedil;"), QChar(u'Ç')}, {QLatin1String("&apos;"), QChar(u'\'')},
    }};
    return entidades;
}

// The name at the start of `texto`, looked for from position `aPartirDe` of the list.
const TEntidade *fEntidadeEm(QStringView texto, std::size_t aPartirDe)
{
    const auto &entidades = fEntidadesSoap();
    for (std::size_t k = aPartirDe; k < entidades.size(); ++k)
        if (texto.startsWith(entidades[k].first))
            return &entidades[k];
    return nullptr;
}

} // namespace

// One pass, with the result of replacing each name over the whole text one name after
// the other: names never overlap and a replacement never yields a name, except the "&"
// of "&amp;", which every later name (all but "&amp;" itself) may still complete
// ("&amp;lt;" gives "<", "&amp;amp;" gives "&amp;").
QString fDecodificarSoap(const QByteArray &texto)
{
    // The decoder is stateless, so each call starts fresh. Invalid UTF-8, or bytes that decode to
    // nothing, are read as Latin-1 instead, one character per byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString r = utf8.decode(texto);
    if (utf8.hasError() || (r.isEmpty() && !texto.isEmpty()))
        r = QString::fromLatin1(texto);
    if (!r.contains(QLatin1Char('&')))
        return r;

    const QStringView v(r);
    QString saida;
    saida.reserve(r.size());
    qsizetype i = 0;
    while (i < v.size()) {
        const qsizetype e = v.indexOf(QLatin1Char('&'), i);
        if (e < 0) {
            saida += v.mid(i);
            break;
        }
        saida += v.mid(i, e - i);
        const TEntidade *entidade = fEntidadeEm(v.mid(e), 0);
        if (!entidade) {
            saida += QLatin1Char('&');
            i = e + 1;
            continue;
        }
        i = e + entidade->first.size();
        // Any name other than "&amp;" yields its character at once, and that character is never
        // read again.
        if (entidade != &fEntidadesSoap().front()) {
            saida += entidade->second;
            continue;
        }
        // "&amp;": its "&" with the text after it may form a later name.
        const QString junto = QLatin1Char('&') + v.mid(i, 9);
        if (const TEntidade *seguinte = fEntidadeEm(junto, 1)) {
            saida += seguinte->second;
            i += seguinte->first.size() - 1;
        } else {
            saida += QLatin1Char('&');
        }
    }
    return saida;
}

QString fDecodificarAtributo(QString valor)
{
    if (!valor.contains(QLatin1Char('&')))
        return valor;
    // Each replace scans the whole value. A "&lt;" written in the value is decoded, but the "&lt;"
    // produced by "&amp;lt;" is not, since "&amp;" runs last. Numeric references are left as
    // written.
    valor.replace(QLatin1String("&lt;"), QLatin1String("<"));
    valor.replace(QLatin1String("&gt;"), QLatin1String(">"));
    valor.replace(QLatin1String("&quot;"), QLatin1String("\""));
    valor.replace(QLatin1String("&apos;"), QLatin1String("'"));
    valor.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return valor;
}

} // namespace EntidadesXml
