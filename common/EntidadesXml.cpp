#include "common/EntidadesXml.h"

#include <QStringDecoder>

#include <array>
#include <cctype>
#include <utility>

namespace EntidadesXml {

QString fDecodificarRetorno(const QString &texto)
{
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
            if (QStringView(texto).mid(i).startsWith(nome)) {
                saida.append(e.Caractere);
                i += nome.size();
                trocado = true;
                break;
            }
        }
        if (!trocado && QStringView(texto).mid(i).startsWith(QLatin1String("&#x"))) {
            const qsizetype fim = texto.indexOf(QLatin1Char(';'), i + 3);
            if (fim > i + 3 && fim - (i + 3) <= 8) {
                bool ok = false;
                const uint codigo = texto.mid(i + 3, fim - i - 3).toUInt(&ok, 16);
                const bool hexPuro = [&] {
                    for (qsizetype k = i + 3; k < fim; ++k)
                        if (!std::isxdigit(static_cast<unsigned char>(texto.at(k).toLatin1())))
                            return false;
                    return true;
                }();
                if (ok && hexPuro && codigo > 0 && codigo <= 0x10FFFF
                    && !(codigo >= 0xD800 && codigo <= 0xDFFF)) {
                    const char32_t ponto = codigo;
                    saida.append(QString::fromUcs4(&ponto, 1));
                    i = fim + 1;
                    trocado = true;
                }
            }
        }
        if (!trocado) {
            saida.append(c);
            ++i;
        }
    }
    return saida;
}

QString fDecodificarSoap(const QByteArray &texto)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString r = utf8.decode(texto);
    if (utf8.hasError() || (r.isEmpty() && !texto.isEmpty()))
        r = QString::fromLatin1(texto);

    static const std::array<std::pair<const char *, const char16_t *>, 32> Entidades{{
        {"&amp;", u"&"}, {"&lt;", u"<"}, {"&gt;", u">"}, {"&quot;", u"\""}, {"&#39;", u"'"},
        {"&aacute;", u"á"}, {"&Aacute;", u"Á"}, {"&acirc;", u"â"}, {"&Acirc;", u"Â"},
        {"&atilde;", u"ã"}, {"&Atilde;", u"Ã"}, {"&agrave;", u"à"}, {"&Agrave;", u"À"},
        {"&eacute;", u"é"}, {"&Eacute;", u"É"}, {"&ecirc;", u"ê"}, {"&Ecirc;", u"Ê"},
        {"&iacute;", u"í"}, {"&Iacute;", u"Í"}, {"&oacute;", u"ó"}, {"&Oacute;", u"Ó"},
        {"&otilde;", u"õ"}, {"&Otilde;", u"Õ"}, {"&ocirc;", u"ô"}, {"&Ocirc;", u"Ô"},
        {"&uacute;", u"ú"}, {"&Uacute;", u"Ú"}, {"&uuml;", u"ü"}, {"&Uuml;", u"Ü"},
        {"&ccedil;", u"ç"}, {"&Ccedil;", u"Ç"}, {"&apos;", u"'"}}};
    for (const auto &[entidade, letra] : Entidades)
        r.replace(QLatin1String(entidade), QString::fromUtf16(letra));
    return r;
}

QString fDecodificarAtributo(QString valor)
{
    if (!valor.contains(QLatin1Char('&')))
        return valor;
    valor.replace(QLatin1String("&lt;"), QLatin1String("<"));
    valor.replace(QLatin1String("&gt;"), QLatin1String(">"));
    valor.replace(QLatin1String("&quot;"), QLatin1String("\""));
    valor.replace(QLatin1String("&apos;"), QLatin1String("'"));
    valor.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return valor;
}

} // namespace EntidadesXml
