/*
 * Checks the fields of a receipt-query key and joins them into the path of that query. A static
 * table lists, for each accepted event code, which fields form its path and in what order.
 * fCaminho walks that list, checking or normalizing each field before appending it. It raises
 * ECvxReinfException through pRecusar on the first bad field. fNumero and fCodigo are the shared
 * checks for numbers and fixed codes. fEventosAceitos derives the readable event list from the
 * same table.
 */
#include "reinf/transmission/TChaveEventoReinf.h"

#include "reinf/documents/ECvxReinfException.h"

#include <QRegularExpression>

#include <vector>

namespace {

// One segment of the path. The order of these values in a TFormaChave's list is the order of the
// segments.
enum class TParte { TpInsc, NrInsc, PerApur, DtApur, TpInscEstab, NrInscEstab, CnpjPrestador, TpInscTomador, NrInscTomador };

struct TFormaChave
{
    const char *Evento;
    std::vector<TParte> Partes;
};

// The addresses of the query, per event (the developer manual's table of endpoints).
const std::vector<TFormaChave> &fFormas()
{
    using P = TParte;
    // Built once, on first use. Each event code appears once, without its hyphen, which is the
    // form fCaminho compares against.
    static const std::vector<TFormaChave> formas{
        {"R1000", {P::TpInsc, P::NrInsc}},
        {"R1050", {P::TpInsc, P::NrInsc}},
        {"R1070", {P::TpInsc, P::NrInsc}},
        {"R2010", {P::TpInsc, P::NrInsc, P::PerApur, P::TpInscEstab, P::NrInscEstab, P::CnpjPrestador}},
        {"R2020", {P::TpInsc, P::NrInsc, P::PerApur, P::NrInscEstab, P::TpInscTomador, P::NrInscTomador}},
        {"R2030", {P::TpInsc, P::NrInsc, P::PerApur, P::NrInscEstab}},
        {"R2040", {P::TpInsc, P::NrInsc, P::PerApur, P::NrInscEstab}},
        {"R2050", {P::TpInsc, P::NrInsc, P::PerApur, P::NrInscEstab}},
        {"R2060", {P::TpInsc, P::NrInsc, P::PerApur, P::TpInscEstab, P::NrInscEstab}},
        {"R2098", {P::TpInsc, P::NrInsc, P::PerApur}},
        {"R2099", {P::TpInsc, P::NrInsc, P::PerApur}},
        {"R3010", {P::TpInsc, P::NrInsc, P::DtApur, P::NrInscEstab}},
        {"R4010", {P::TpInsc, P::NrInsc, P::PerApur, P::TpInscEstab, P::NrInscEstab}},
        {"R4020", {P::TpInsc, P::NrInsc, P::PerApur, P::TpInscEstab, P::NrInscEstab}},
        {"R4040", {P::TpInsc, P::NrInsc, P::PerApur, P::TpInscEstab, P::NrInscEstab}},
        {"R4080", {P::TpInsc, P::NrInsc, P::PerApur, P::TpInscEstab, P::NrInscEstab}},
        {"R4099", {P::TpInsc, P::NrInsc, P::PerApur}},
    };
    return formas;
}

[[noreturn]] void pRecusar(const QString &campo, const QString &valor, const QString &esperado)
{
    // Only the first 40 characters of the refused value go into the message, which keeps it short.
    throw ECvxReinfException(QStringLiteral("Chave do evento inválida: %1 \"%2\" (%3)").arg(campo, valor.left(40), esperado));
}

// Digits (or capital letters, for the alphanumeric CNPJ) only: nothing that could change
// the address the query goes to.
QString fNumero(const QString &campo, const QString &valor, int largura14 = 0)
{
    static const QRegularExpression formato(QStringLiteral("^[0-9A-Z]{1,14}$"));
    // Example: " 11.222.333/0001-81 " becomes "11222333000181". Dots, slashes and hyphens are
    // dropped before the pattern runs, so lowercase letters or any other character are refused.
    QString n = valor.trimmed();
    n.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    if (!formato.match(n).hasMatch())
        pRecusar(campo, valor, QStringLiteral("números, até 14"));
    // With a width, "123" becomes "00000000000123". Without one, the length is left for the caller
    // to check.
    if (largura14)
        n = n.rightJustified(largura14, QLatin1Char('0'));
    return n;
}

QString fCodigo(const QString &campo, const QString &valor, const QStringList &aceitos)
{
    // The value is trimmed both for the check and for the returned text, so " 1 " passes and
    // yields "1".
    if (!aceitos.contains(valor.trimmed()))
        pRecusar(campo, valor, aceitos.join(QLatin1String(" ou ")));
    return valor.trimmed();
}

} // namespace

QStringList TChaveEventoReinf::fEventosAceitos()
{
    QStringList lista;
    for (const TFormaChave &f : fFormas()) {
        QString nome = QString::fromLatin1(f.Evento);
        nome.insert(1, QLatin1Char('-'));
        lista << nome;
    }
    return lista;
}

QString TChaveEventoReinf::fCaminho() const
{
    // Example: " r-2010 " becomes "R2010", the form stored in the table.
    const QString evento = Evento.trimmed().toUpper().remove(QLatin1Char('-'));
    const TFormaChave *forma = nullptr;
    for (const TFormaChave &f : fFormas())
        if (evento == QLatin1String(f.Evento))
            forma = &f;
    if (!forma)
        throw ECvxReinfException(QStringLiteral("A consulta de recibos não atende ao evento \"%1\"; eventos aceitos: %2")
                                     .arg(Evento.left(20), fEventosAceitos().join(QLatin1String(", "))));
    // Years 2000 to 2099, months 01 to 12 and, for the date, days 01 to 31.
    static const QRegularExpression periodo(QStringLiteral("^20[0-9]{2}-(0[1-9]|1[0-2])$"));
    static const QRegularExpression data(QStringLiteral("^20[0-9]{2}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$"));
    QStringList partes{evento};
    for (const TParte p : forma->Partes) {
        switch (p) {
        case TParte::TpInsc:
            partes << fCodigo(QStringLiteral("tpInsc"), TpInsc, {QStringLiteral("1"), QStringLiteral("2")});
            break;
        case TParte::NrInsc: {
            QString n = fNumero(QStringLiteral("nrInsc"), NrInsc);
            // With tpInsc 1, a 14-character CNPJ is cut to its 8-character root unless
            // InscricaoCompleta is set. TpInsc has already been checked here, since every form
            // lists it before NrInsc.
            if (TpInsc.trimmed() == QLatin1String("1") && n.size() == 14 && !InscricaoCompleta)
                n = n.left(8);
            // After the cut, type 1 accepts 8 or 14 characters and type 2 only 11, so a
            // 12-character value is refused either way.
            const bool ok = TpInsc.trimmed() == QLatin1String("1") ? (n.size() == 8 || n.size() == 14) : n.size() == 11;
            if (!ok)
                pRecusar(QStringLiteral("nrInsc"), NrInsc, QStringLiteral("raiz do CNPJ com 8 dígitos, CNPJ com 14 ou CPF com 11"));
            partes << n;
            break;
        }
        case TParte::PerApur:
            if (!periodo.match(PerApur.trimmed()).hasMatch())
                pRecusar(QStringLiteral("perApur"), PerApur, QStringLiteral("AAAA-MM"));
            partes << PerApur.trimmed();
            break;
        case TParte::DtApur:
            if (!data.match(DtApur.trimmed()).hasMatch())
                pRecusar(QStringLiteral("dtApur"), DtApur, QStringLiteral("AAAA-MM-DD"));
            partes << DtApur.trimmed();
            break;
        case TParte::TpInscEstab:
            partes << fCodigo(QStringLiteral("tpInscEstab"), TpInscEstab, {QStringLiteral("1"), QStringLiteral("4")});
            break;
        case TParte::NrInscEstab:
            partes << fNumero(QStringLiteral("nrInscEstab"), NrInscEstab, 14);
            break;
        case TParte::CnpjPrestador:
            partes << fNumero(QStringLiteral("cnpjPrestador"), CnpjPrestador, 14);
            break;
        case TParte::TpInscTomador:
            partes << fCodigo(QStringLiteral("tpInscTomador"), TpInscTomador, {QStringLiteral("1"), QStringLiteral("4")});
            break;
        case TParte::NrInscTomador:
            partes << fNumero(QStringLiteral("nrInscTomador"), NrInscTomador, 14);
            break;
        }
    }
    // Example: R2010 with tpInsc 1, nrInsc "11222333000181", perApur "2018-05" and tpInscEstab 1
    // gives "R2010/1/11222333/2018-05/1/", followed by the two 14-character numbers.
    return partes.join(QLatin1Char('/'));
}
