/*
 * Reads the tax authority's answers by string search, not by XML parsing. CarregarArquivo checks
 * the text against LimitesRetorno and resets the reading state. rExtrai then cuts groups level by
 * level, storing each level as an offset and length into FTexto together with a generation number.
 * rCampo and rAtributo read from Grupo, the text of the last group cut. A per-level cursor lets
 * consecutive items of a list continue from where the previous search stopped. Dates, integers and
 * decimals are converted here, and malformed dates or out-of-range integers raise ELeitorRetorno.
 */
#include "reinf/documents/TLeitor.h"

#include "reinf/documents/LimitesRetorno.h"

#include "reinf/documents/ELeitorRetorno.h"

#include "common/EntidadesXml.h"

#include <QDateTime>
#include <QIODevice>
#include <QLocale>

#include <cmath>
#include <limits>

namespace {

QString fAbertura(const QString &tag) { return QLatin1Char('<') + tag + QLatin1Char('>'); }
QString fFechamento(const QString &tag) { return QLatin1String("</") + tag + QLatin1Char('>'); }

// Position just past the next closing tag of `tag` from `inicio`: "</tag>" or, when
// there is none, "</tag:". -1 when neither is there.
qsizetype fFimDoFechamento(QStringView texto, const QString &tag, qsizetype inicio)
{
    const QString fecha = fFechamento(tag);
    qsizetype p = texto.indexOf(fecha, inicio);
    if (p >= 0)
        return p + fecha.size();
    const QString fechaPrefixo = QLatin1String("</") + tag + QLatin1Char(':');
    p = texto.indexOf(fechaPrefixo, inicio);
    return p >= 0 ? p + fechaPrefixo.size() : -1;
}

int fDigito(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : -1;
}

// Reads the number at 1-based characters [de, de+qtde) of `s`. Characters past the end
// give `ausente`; anything else than digits is malformed.
int fNumeroNaPosicao(const QString &s, int de, int qtde, int ausente, const QString &original)
{
    // A string shorter than de means the whole part is absent. For example, "2018-05-01" has 10
    // characters, so the hour at position 12 gives ausente. A part that starts but is cut short,
    // as in "2018-05-01T1", throws.
    if (s.size() < de)
        return ausente;
    int valor = 0;
    for (int i = de - 1; i < de - 1 + qtde; ++i) {
        const int d = i < s.size() ? fDigito(s.at(i)) : -1;
        if (d < 0)
            throw ELeitorRetorno(QStringLiteral("Data inválida: %1").arg(original));
        valor = valor * 10 + d;
    }
    return valor;
}

QDate fLerData(const QString &s)
{
    // The positions fit "yyyy-MM-dd": year at 1-4, month at 6-7, day at 9-10. The separators are
    // not checked, so "2018/05/01" reads too. A short text such as "2018" gives -1 for the month
    // and throws below.
    const int ano = fNumeroNaPosicao(s, 1, 4, -1, s);
    const int mes = fNumeroNaPosicao(s, 6, 2, -1, s);
    const int dia = fNumeroNaPosicao(s, 9, 2, -1, s);
    const QDate data(ano, mes, dia);
    // QDate rejects impossible days such as 2018-02-30, so those throw as well.
    if (ano < 0 || mes < 0 || dia < 0 || !data.isValid())
        throw ELeitorRetorno(QStringLiteral("Data inválida: %1").arg(s));
    return data;
}

// A date with or without its time: the 1_03_00 totals carry dhProcess as a plain
// date, which reads as midnight of that day.
QDateTime fLerDataHora(const QString &s)
{
    const QDate data = fLerData(s);
    // The time parts follow at 12, 15 and 18. A part that is absent reads as 0, so
    // "2018-05-01T10:30" gives 10:30:00. Anything after position 19, such as fractions or a zone,
    // is ignored, and the result takes no offset from the text.
    const int hora = fNumeroNaPosicao(s, 12, 2, 0, s);
    const int minuto = fNumeroNaPosicao(s, 15, 2, 0, s);
    const int segundo = fNumeroNaPosicao(s, 18, 2, 0, s);
    const QTime tempo(hora, minuto, segundo);
    if (!tempo.isValid())
        throw ELeitorRetorno(QStringLiteral("Hora inválida: %1").arg(s));
    return QDateTime(data, tempo);
}

int fLerInteiro(const QString &s)
{
    // Only digits are kept, so signs and separators are dropped: "-12" reads 12 and "1.234" reads
    // 1234. A text with no digits reads 0.
    QString digitos;
    for (const QChar c : s)
        if (fDigito(c) >= 0)
            digitos.append(c);
    if (digitos.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong valor = digitos.toLongLong(&ok);
    // !ok catches digit runs too long for a long long. Any value above INT_MAX throws as well.
    if (!ok || valor > std::numeric_limits<int>::max())
        throw ELeitorRetorno(QStringLiteral("Número fora do limite: %1").arg(s));
    return static_cast<int>(valor);
}

// Both "." and "," are taken as the decimal separator; anything unreadable is 0.
double fLerDecimal(const QString &s)
{
    if (s.isEmpty())
        return 0.0;
    QString t = s;
    // Only commas are replaced. A text with both separators, such as "1.234,56", becomes
    // "1.234.56", which the C locale rejects, so it reads 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = QLocale::c().toDouble(t, &ok);
    return (ok && std::isfinite(valor)) ? valor : 0.0;
}

} // namespace

void TLeitor::CarregarArquivo(QIODevice &fluxo)
{
    CarregarArquivo(QString::fromUtf8(fluxo.readAll()));
}

void TLeitor::CarregarArquivo(const QString &texto)
{
    // A refused text leaves Arquivo empty, so every later rExtrai finds nothing. Grupo and the
    // incomplete flag are reset for the new answer.
    FRecusa = LimitesRetorno::fRecusa(texto);
    Arquivo = FRecusa.isEmpty() ? texto : QString();
    Grupo.clear();
    FGrupoIncompleto = false;
}

void TLeitor::pSincronizarNivelZero()
{
    // Level 0 is cut again when Arquivo no longer shares FTexto's buffer or length, or on first
    // use (generation 0). Cutting it again gives it a new generation, which invalidates the
    // level-1 cursors tied to the old one.
    if (FTexto.constData() != Arquivo.constData() || FTexto.size() != Arquivo.size() || FGeracao[0] == 0) {
        FTexto = Arquivo;
        pGuardarNivel(0, FTexto);
    }
}

void TLeitor::pGuardarNivel(int nivel, QStringView trecho)
{
    // trecho must be a view into FTexto itself, because the offset is measured from FTexto's
    // start. Each store takes a fresh number from the running generation counter.
    FNiveis[static_cast<std::size_t>(nivel)] = TTrecho{trecho.data() - FTexto.constData(), trecho.size()};
    FGeracao[static_cast<std::size_t>(nivel)] = FProximaGeracao++;
}

QString TLeitor::rExtrai(int nivel, const QString &TagInicio, const QString &TagFim, int item)
{
    pSincronizarNivelZero();
    Grupo.clear();
    // Grupo is cleared before anything else, so a failed cut leaves nothing to read. Usable levels
    // run from 1 to NiveisLeitor-1, because level 0 only serves as a parent.
    if (nivel < 1 || nivel >= NiveisLeitor || TagInicio.isEmpty())
        return QString();
    const QString tagFim = TagFim.trimmed().isEmpty() ? TagInicio : TagFim;
    const auto pai = static_cast<std::size_t>(nivel - 1);
    // The search covers only the group last stored at nivel-1. A level that was never cut has the
    // default range 0..0, so nothing is found in it.
    const QStringView texto = QStringView(FTexto).sliced(FNiveis[pai].Inicio, FNiveis[pai].Tamanho);
    const QString fecha = fFechamento(tagFim);
    if (item < 1)
        item = 1;

    // Items are counted by skipping closing tags in document order.
    TCursor &cursor = FCursores[static_cast<std::size_t>(nivel)];
    qsizetype inicio = 0;
    int pulados = 0;
    // The cursor is reused only when the parent is the same cut (same generation), the closing tag
    // is the same, and the requested item is not before the stored one. For example, after item 3,
    // asking for item 4 skips one closing tag from the stored position, while asking for item 2
    // starts again from 0.
    if (cursor.Valido && cursor.GeracaoPai == FGeracao[pai] && cursor.TagFim == tagFim
        && cursor.Item <= item) {
        inicio = cursor.Inicio;
        pulados = cursor.Item - 1;
    }
    // Skipping item-1 closing tags places the search just after the previous item. If there are
    // too few closing tags, the item does not exist.
    for (; pulados < item - 1; ++pulados) {
        const qsizetype p = texto.indexOf(fecha, inicio);
        if (p < 0)
            return QString();
        inicio = p + fecha.size();
    }
    cursor = TCursor{FGeracao[pai], tagFim, item, inicio, true};

    // The item's window ends at the next closing tag, so its opening tag must come before that
    // point and cannot be taken from a later sibling.
    const qsizetype corte = fFimDoFechamento(texto, tagFim, inicio);
    const QStringView resto = corte >= 0 ? texto.mid(inicio, corte - inicio) : texto.mid(inicio);

    // The opening tag is accepted as "<tag>", as "<tag " followed by attributes, or as "<tag:".
    qsizetype a = resto.indexOf(fAbertura(TagInicio));
    if (a < 0)
        a = resto.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char(' ')));
    if (a < 0)
        a = resto.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char(':')));
    if (a < 0)
        return QString();

    const qsizetype b = fFimDoFechamento(resto, tagFim, a);
    // An opening tag with no closing tag sets FGrupoIncompleto, which the caller checks after
    // reading the whole answer.
    if (b < 0) {
        FGrupoIncompleto = true;
        return QString();
    }
    const QStringView trecho = resto.mid(a, b - a).trimmed();
    pGuardarNivel(nivel, trecho);
    Grupo = trecho.toString();
    return Grupo;
}

QVariant TLeitor::rCampo(TpcnTipoCampo Tipo, const QString &TAG, const QString &TAGparada)
{
    QString conteudo;
    const QString abre = fAbertura(TAG);
    // Tags match without regard to case, and only the first opening in Grupo counts. If TAGparada
    // opens earlier than that, the field counts as absent.
    qsizetype p = Grupo.indexOf(abre, 0, Qt::CaseInsensitive);
    if (p >= 0 && !TAGparada.isEmpty()) {
        const qsizetype parada = Grupo.indexOf(fAbertura(TAGparada), 0, Qt::CaseInsensitive);
        if (parada >= 0 && p > parada)
            p = -1;
    }
    if (p >= 0) {
        const qsizetype inicio = p + abre.size();
        // If the closing tag is missing, the content stays empty.
        const qsizetype fim = Grupo.indexOf(fFechamento(TAG), inicio, Qt::CaseInsensitive);
        if (fim >= 0)
            conteudo = Grupo.mid(inicio, fim - inicio).trimmed();
    }

    // Empty content gives 0, 0.0 or an invalid date or time, depending on the type. Only nonempty
    // malformed dates and times and out-of-range integers throw. Every other type returns the text
    // with its entities decoded.
    switch (Tipo) {
    case TpcnTipoCampo::tcInt:
        return fLerInteiro(conteudo);
    case TpcnTipoCampo::tcDatHor:
    case TpcnTipoCampo::tcDatHorCFe:
        return conteudo.isEmpty() ? QDateTime() : fLerDataHora(conteudo);
    case TpcnTipoCampo::tcDat:
    case TpcnTipoCampo::tcDatCFe:
    case TpcnTipoCampo::tcDatVcto:
        return conteudo.isEmpty() ? QDate() : fLerData(conteudo);
    case TpcnTipoCampo::tcDe2:
    case TpcnTipoCampo::tcDe3:
    case TpcnTipoCampo::tcDe4:
    case TpcnTipoCampo::tcDe6:
    case TpcnTipoCampo::tcDe10:
        return fLerDecimal(conteudo);
    default:
        return fDecodificarEntidades(conteudo).trimmed();
    }
}

QVariant TLeitor::rAtributo(const QString &Atributo, const QString &Tag)
{
    if (Atributo.isEmpty())
        return QString();
    // The attribute name is found by a plain, case-sensitive substring search. When Tag is given
    // and appears after that first match, the search starts again from the tag.
    qsizetype p = Grupo.indexOf(Atributo);
    if (p >= 0 && !Tag.isEmpty()) {
        const qsizetype t = Grupo.indexOf(Tag);
        if (t >= 0 && p < t)
            p = Grupo.indexOf(Atributo, t);
    }
    if (p < 0)
        return QString();
    const qsizetype depois = p + Atributo.size();
    const qsizetype dupla = Grupo.indexOf(QLatin1Char('"'), depois);
    const qsizetype simples = Grupo.indexOf(QLatin1Char('\''), depois);
    qsizetype abre = dupla;
    // Whichever quote comes first opens the value, and the same character closes it. A value in
    // single quotes can therefore contain double quotes, and the other way round.
    if (abre < 0 || (simples >= 0 && simples < abre))
        abre = simples;
    if (abre < 0)
        return QString();
    const qsizetype fecha = Grupo.indexOf(Grupo.at(abre), abre + 1);
    if (fecha < 0)
        return QString();
    return fDecodificarEntidades(Grupo.mid(abre + 1, fecha - abre - 1)).trimmed();
}

QString TLeitor::fDecodificarEntidades(const QString &texto)
{
    return EntidadesXml::fDecodificarRetorno(texto);
}
