/*
 * Builds the event text one piece at a time: wGrupo writes group tags and keeps the chain of open
 * groups, and wCampo turns a QVariant into the layout's text for its field type. wCampo checks the
 * length of that text against min and max, reports any breach through wAlerta, and then writes the
 * element unless SomenteValidar is set. Text content goes through fFiltrarTextoXML, which flattens
 * accents to ASCII, escapes markup, folds spaces and line breaks, and replaces characters XML
 * cannot hold. FCadeiaGrupos and FNivel only mean something when every opened group is later
 * closed by its name.
 */
#include "reinf/documents/TGerador.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Fixed warning texts; wCampo also compares against NenhumValor to decide whether the offending
// value is appended to the warning.
const QString NenhumValor = QStringLiteral("Nenhum valor informado");
const QString TamanhoMenor = QStringLiteral("Tamanho menor que o mínimo permitido");
const QString TamanhoMaior = QStringLiteral("Tamanho maior que o máximo permitido");

// The plain letter of every Windows-1252 byte from 192 to 255.
constexpr char LetrasSemAcento[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";
// One entry per byte from 192 to 255 plus the terminating null, so the index c - 0xC0 always falls
// inside the table.
static_assert(sizeof(LetrasSemAcento) == 65);

// Characters Windows-1252 holds in its bytes 128 to 159.
constexpr char16_t Cp1252Especiais[] = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

bool fBrancoOuControle(QChar c)
{
    // Space and every code below it count as blank, so tab, line feed and carriage return are
    // trimmed too.
    return c.unicode() <= 32;
}

// Trims blanks and control characters on both ends.
QString fAparar(const QString &texto)
{
    qsizetype ini = 0;
    qsizetype fim = texto.size();
    // Walks inward from both ends without crossing, so an all-blank text gives an empty result
    // instead of a negative length.
    while (ini < fim && fBrancoOuControle(texto.at(ini)))
        ++ini;
    while (fim > ini && fBrancoOuControle(texto.at(fim - 1)))
        --fim;
    return texto.mid(ini, fim - ini);
}

// The text as Windows-1252 would hold it, accented letters made plain and every byte
// outside the printable ASCII range (but backspace, line feed and carriage return)
// made a space; a character the code page cannot hold becomes "?".
QString fRetirarAcentos(const QString &texto)
{
    QString saida;
    saida.reserve(texto.size());
    // Works on code points so a character outside the BMP is one value and is not split into two
    // surrogates.
    const auto pontos = texto.toUcs4();
    for (char32_t c : pontos) {
        char letra;
        // Codes 128 to 191 fall through to the space branch, and a code above 255 becomes a space
        // only if it is in Cp1252Especiais.
        if (c < 0x80)
            letra = static_cast<char>(c);
        else if (c >= 0xC0 && c <= 0xFF)
            letra = LetrasSemAcento[c - 0xC0];
        else if (c < 0xC0)
            letra = ' ';
        else if (std::find(std::begin(Cp1252Especiais), std::end(Cp1252Especiais), c)
                 != std::end(Cp1252Especiais))
            letra = ' ';
        else
            letra = '?';
        const auto b = static_cast<unsigned char>(letra);
        // A second filter on the chosen byte: tab, DEL and other controls become spaces, and
        // backspace is left for fSomenteCaracteresXML to clear.
        if (!(b == 8 || b == 10 || b == 13 || (b >= 32 && b <= 126)))
            letra = ' ';
        saida.append(QLatin1Char(letra));
    }
    return saida;
}

QString fEscapar(const QString &texto)
{
    QString saida;
    saida.reserve(texto.size() + 16);
    for (QChar c : texto) {
        switch (c.unicode()) {
        // Only the five XML special characters are replaced; for example a&b becomes a&amp;b, and
        // every other character is copied as it is.
        case '&': saida += QLatin1String("&amp;"); break;
        case '<': saida += QLatin1String("&lt;"); break;
        case '>': saida += QLatin1String("&gt;"); break;
        case '"': saida += QLatin1String("&quot;"); break;
        case '\'': saida += QLatin1String("&#39;"); break;
        default: saida += c;
        }
    }
    return saida;
}

// XML 1.0 forbids control characters other than tab, line feed and carriage return,
// lone surrogates and U+FFFE/U+FFFF; they become spaces so no field can make the
// document unreadable (backspace passes the ASCII filter but not an XML parser).
QString fSomenteCaracteresXML(const QString &texto)
{
    QString saida = texto;
    for (qsizetype i = 0; i < saida.size(); ++i) {
        const char16_t c = saida.at(i).unicode();
        bool valido = c >= 0x20 || c == 0x09 || c == 0x0A || c == 0x0D;
        if (c == 0xFFFE || c == 0xFFFF)
            valido = false;
        // A valid high and low surrogate pair is kept and both halves are skipped; an unpaired
        // half becomes a space.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 < saida.size() && QChar::isLowSurrogate(saida.at(i + 1).unicode())) {
                ++i;
                continue;
            }
            valido = false;
        } else if (QChar::isLowSurrogate(c)) {
            valido = false;
        }
        if (!valido)
            saida[i] = QLatin1Char(' ');
    }
    return saida;
}

QDate fData(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::QDate: return valor.toDate();
    case QMetaType::QDateTime: return valor.toDateTime().date();
    case QMetaType::QString: {
        const QString s = valor.toString().trimmed();
        // Only the first ten characters are read as an ISO date, so "2024-05-01T10:00" still gives
        // a date. Any other type gives an invalid date, which wCampo treats as empty.
        QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        return d;
    }
    default: return QDate();
    }
}

QTime fHora(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().time();
    if (valor.typeId() == QMetaType::QString) {
        // Without a parsable date-time, or for a QDate, the time is midnight.
        const QDateTime dh = QDateTime::fromString(valor.toString().trimmed(), Qt::ISODate);
        if (dh.isValid())
            return dh.time();
    }
    return QTime(0, 0);
}

// The zero date of the model (30 December 1899) or no date at all.
bool fDataVazia(const QDate &d)
{
    return !d.isValid() || d == QDate(1899, 12, 30);
}

QString fFormatarData(const QDate &d)
{
    // Fixed zero-padded yyyy-MM-dd, independent of locale; for example year 5, month 3, day 9
    // gives 0005-03-09.
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

int fCasasDecimais(TpcnTipoCampo tipo)
{
    switch (tipo) {
    case TpcnTipoCampo::tcDe2: return 2;
    case TpcnTipoCampo::tcDe3: return 3;
    case TpcnTipoCampo::tcDe4: return 4;
    case TpcnTipoCampo::tcDe6: return 6;
    case TpcnTipoCampo::tcDe10: return 10;
    // Only the decimal field types reach here from wCampo, so the -1 is never used there.
    default: return -1;
    }
}

QString fPreencherEsquerda(const QString &texto, int tamanho)
{
    if (texto.size() >= tamanho)
        return texto;
    // The zero padding goes after the minus sign: "-7" padded to 3 gives "-07", and "7" gives
    // "007".
    if (texto.startsWith(QLatin1Char('-')))
        return QLatin1Char('-') + texto.mid(1).rightJustified(tamanho - 1, QLatin1Char('0'));
    return texto.rightJustified(tamanho, QLatin1Char('0'));
}

} // namespace

QString TGerador::fFiltrarTextoXML(const QString &texto, bool retirarAcentos, bool retirarEspacos)
{
    // Escaping comes after accent removal, so the entities it adds are plain ASCII and pass the
    // later filters unchanged.
    QString s = retirarAcentos ? fRetirarAcentos(texto) : texto;
    s = fEscapar(s);
    if (retirarEspacos) {
        // Repeated until no double space is left, so a run of any length folds to one space.
        while (s.contains(QLatin1String("  ")))
            s.replace(QLatin1String("  "), QLatin1String(" "));
    }
    // Each CRLF, CR or LF becomes ";", so "a\r\nb" gives "a;b". A blank text keeps its breaks,
    // which fAparar then trims away.
    if (!s.trimmed().isEmpty()) {
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        s.replace(QLatin1Char('\n'), QLatin1Char(';'));
    }
    return fSomenteCaracteresXML(fAparar(s));
}

QString TGerador::fIdentacao() const
{
    // TamanhoIdentacao spaces for each open level; with the default 3 and two open groups, six
    // spaces.
    return QString(Opcoes.TamanhoIdentacao * FNivel, QLatin1Char(' '));
}

void TGerador::wGrupo(const QString &TAG, const QString &ID, bool Identar)
{
    Q_UNUSED(ID);
    // FCadeiaGrupos gains "<TAG>" when a group opens and loses the first matching "<name>" when it
    // closes. It feeds %TAGNIVEL% in warnings and is not written into the document.
    const bool fechamento = TAG.startsWith(QLatin1Char('/'));
    if (fechamento) {
        const QString abertura = QLatin1Char('<') + TAG.mid(1) + QLatin1Char('>');
        const qsizetype pos = FCadeiaGrupos.indexOf(abertura);
        if (pos >= 0)
            FCadeiaGrupos.remove(pos, abertura.size());
    } else {
        FCadeiaGrupos += QLatin1Char('<') + TAG + QLatin1Char('>');
    }

    if (Opcoes.IdentarXML) {
        // The level drops before a closing tag is written and rises after an opening one, so a
        // group's tags line up and its fields sit one level deeper.
        if (fechamento && Identar && FNivel > 0)
            --FNivel;
        ArquivoFormatoXML += fIdentacao() + QLatin1Char('<') + TAG + QLatin1String(">\r\n");
        if (!fechamento && Identar)
            ++FNivel;
        return;
    }
    ArquivoFormatoXML += QLatin1Char('<') + TAG + QLatin1Char('>');
}

void TGerador::wCampo(TpcnTipoCampo Tipo, const QString &ID, const QString &TAG, int min, int max,
                      int ocorrencias, const QVariant &valor, const QString &Descricao,
                      bool ParseTextoXML, const QString &Atributo)
{
    const QString id = ID.trimmed();
    const QString tag = TAG.trimmed();
    const QString atributo = Atributo.trimmed();

    QString texto;
    bool vazio = false;
    switch (Tipo) {
    case TpcnTipoCampo::tcInt: {
        bool ok = false;
        // A value that does not convert counts as 0; a zero in an optional field makes the element
        // empty, so it is left out.
        qlonglong n = valor.toLongLong(&ok);
        if (!ok)
            n = 0;
        texto = fPreencherEsquerda(QString::number(n), min);
        vazio = n == 0 && ocorrencias == 0;
        break;
    }
    case TpcnTipoCampo::tcDat:
    case TpcnTipoCampo::tcDatHor: {
        const QDate d = fData(valor);
        // An invalid date or the model's zero date counts as empty whether the field is required
        // or not.
        vazio = fDataVazia(d);
        if (!vazio) {
            texto = fFormatarData(d);
            if (Tipo == TpcnTipoCampo::tcDatHor)
                texto += QLatin1Char('T') + fHora(valor).toString(QStringLiteral("HH:mm:ss"));
        }
        break;
    }
    case TpcnTipoCampo::tcDe2:
    case TpcnTipoCampo::tcDe3:
    case TpcnTipoCampo::tcDe4:
    case TpcnTipoCampo::tcDe6:
    case TpcnTipoCampo::tcDe10: {
        const int casas = fCasasDecimais(Tipo);
        bool ok = false;
        double v = valor.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            v = 0;
        texto = QString::number(v, 'f', casas);
        // Removing "-", "." and "0" leaves nothing only for a value that rounds to zero, such as
        // -0.001 with two places, which prints "-0.00".
        if (texto.startsWith(QLatin1Char('-'))
            && QString(texto).remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('0')).isEmpty())
            texto.remove(0, 1); // a tiny negative rounds to 0,00, not -0,00
        if (Opcoes.SuprimirDecimais) {
            // With two places, "12.00" becomes "12", while "12.50" keeps its decimals.
            if (texto.endsWith(QLatin1Char('.') + QString(casas, QLatin1Char('0'))))
                texto.chop(casas + 1);
        } else {
            // Without suppression the length limits count the decimal separator too, so a tcDe2
            // field with max 14 accepts 15 characters.
            ++min;
            ++max;
        }
        texto.replace(QLatin1Char('.'), Opcoes.DecimalChar);
        texto = fPreencherEsquerda(texto, min);
        // Compares the number before rounding, so 0.001 in an optional field is still written, as
        // 0.00.
        vazio = v == 0 && ocorrencias == 0;
        break;
    }
    default:
        texto = fAparar(valor.toString());
        vazio = texto.isEmpty();
        // Any other type is its trimmed text, and it is empty only when no text remains, whether
        // the field is optional or required.
        break;
    }

    const qsizetype tamanho = texto.size();
    QString alerta;
    // A length of 0 or 1 never raises the too-short warning, and the too-long check runs last, so
    // it replaces either earlier warning.
    if (ocorrencias == 1 && vazio && min > 0)
        alerta = NenhumValor;
    else if (tamanho < min && tamanho > 1)
        alerta = TamanhoMenor;
    if (tamanho > max)
        alerta = TamanhoMaior;
    if (!alerta.isEmpty() && alerta != NenhumValor && !vazio)
        alerta += QStringLiteral(" [") + valor.toString() + QLatin1Char(']');
    wAlerta(id, tag, Descricao, alerta);

    // Validation-only mode still records the warnings but writes nothing.
    if (Opcoes.SomenteValidar)
        return;

    // The attribute text goes only into the opening tag; the closing tag uses the bare name.
    const QString nome = atributo.isEmpty() ? tag : tag + QLatin1Char(' ') + atributo;
    QString elemento;
    // A required empty field is written as an empty element, either <tag/> or <tag></tag> by
    // option. An optional empty field is skipped entirely.
    if (ocorrencias == 1 && vazio) {
        elemento = Opcoes.TagVaziaNoFormatoResumido
                       ? QString(QLatin1Char('<') + nome + QLatin1String("/>"))
                       : QString(QLatin1Char('<') + nome + QLatin1String("></") + tag + QLatin1Char('>'));
    } else if (ocorrencias == 1 || !vazio) {
        // With ParseTextoXML false the formatted text is written without filtering or escaping.
        const QString conteudo = ParseTextoXML
                                     ? fFiltrarTextoXML(texto, Opcoes.RetirarAcentos, Opcoes.RetirarEspacos)
                                     : texto;
        elemento = QLatin1Char('<') + nome + QLatin1Char('>') + conteudo + QLatin1String("</") + tag
                   + QLatin1Char('>');
    } else {
        return;
    }
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += fIdentacao() + elemento + QLatin1String("\r\n");
    else
        ArquivoFormatoXML += elemento;
}

void TGerador::wAlerta(const QString &ID, const QString &TAG, const QString &Descricao,
                       const QString &Alerta)
{
    if (Alerta.trimmed().isEmpty())
        return;
    // One pass over the format, so a value that looks like a placeholder stays as it is.
    const std::pair<QLatin1String, QString> trocas[] = {
        {QLatin1String("%TAGNIVEL%"), FCadeiaGrupos}, {QLatin1String("%TAG%"), TAG},
        {QLatin1String("%ID%"), ID}, {QLatin1String("%MSG%"), Alerta},
        {QLatin1String("%DESCRICAO%"), Descricao.trimmed()}};
    const QString &formato = Opcoes.FormatoAlerta;
    QString linha;
    // Scans the format once from left to right and places each value without rescanning it. A
    // Descricao or message that contains "%TAG%" therefore appears literally.
    for (qsizetype i = 0; i < formato.size();) {
        bool trocou = false;
        for (const auto &[marca, valor] : trocas) {
            if (formato.mid(i, marca.size()) == marca) {
                linha += valor;
                i += marca.size();
                trocou = true;
                break;
            }
        }
        if (!trocou)
            linha += formato.at(i++);
    }
    ListaDeAlertas.append(linha);
}
