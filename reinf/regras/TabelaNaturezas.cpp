/*
 * Loads the natures of income from a built-in resource file once, into a hash that keys each
 * trimmed five-character code to all of its validity lines, and answers queries by code and
 * period. fLerLinha turns one text line into an rNatureza, fTabela builds the hash lazily on first
 * use, and fNaturezaNoPeriodo picks the line in force for a period. fNatureza converts a date into
 * that period, and fMotivoRecusa chains the existence, validity and event checks into a user
 * message that is empty when the nature is accepted.
 */
#include "reinf/regras/TabelaNaturezas.h"

#include "reinf/regras/TConferenciaRegras.h"

#include <QFile>
#include <QHash>

namespace TabelaNaturezas {

namespace {

// Columns after the description, at the end of a line: the description itself may hold ';'.
constexpr int ColunasFinais = 10;

std::optional<TEventoNatureza> fEvento(QStringView texto)
{
    if (texto == u"4010") return TEventoNatureza::R4010;
    if (texto == u"4020") return TEventoNatureza::R4020;
    if (texto == u"4040") return TEventoNatureza::R4040;
    if (texto == u"4080") return TEventoNatureza::R4080;
    return std::nullopt;
}

// Counts the ten fixed columns from the end, so the description in between may hold ';'. With 13
// fields, fim is 3 and fields 1 and 2 are joined back with ';' as the description. The minimum is
// 12 fields: the code, one description field and the ten final columns.
std::optional<rNatureza> fLerLinha(const QString &linha)
{
    const QStringList campos = linha.split(QLatin1Char(';'));
    if (campos.size() < ColunasFinais + 2)
        return std::nullopt;
    const qsizetype fim = campos.size() - ColunasFinais;
    rNatureza n;
    n.Codigo = campos[0].trimmed();
    n.Descricao = campos.mid(1, fim - 1).join(QLatin1Char(';')).trimmed();
    n.Fci = campos[fim];
    n.DecimoTerceiro = campos[fim + 1];
    n.Rra = campos[fim + 2];
    n.PaisExteriorPF = campos[fim + 3];
    n.PaisExteriorPJ = campos[fim + 4];
    n.Declarante = campos[fim + 5];
    // Taxes are separated by spaces and events by commas. An event text other than the four known
    // ones is dropped without failing the line.
    n.Tributos = campos[fim + 6].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &e : campos[fim + 7].split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const auto evento = fEvento(e.trimmed()))
            n.Eventos << *evento;
    const std::optional<int> inicio = RegrasComuns::fPeriodo(campos[fim + 8]);
    // A line is kept only when the code has exactly five characters and its start period reads. An
    // end that is absent or malformed becomes 0, which fVigente treats as still in force.
    if (n.Codigo.size() != 5 || !inicio)
        return std::nullopt; // a line that does not read is no code: never a code accepted by mistake
    n.Inicio = *inicio;
    n.Fim = RegrasComuns::fPeriodo(campos[fim + 9]).value_or(0);
    return n;
}

const QHash<QString, QList<rNatureza>> &fTabela()
{
    // The static local is initialised once, on the first call. Lines of the same code are appended
    // in file order, and that order decides which line fNaturezaNoPeriodo returns when validities
    // overlap.
    static const QHash<QString, QList<rNatureza>> tabela = [] {
        QHash<QString, QList<rNatureza>> t;
        QFile arquivo(QStringLiteral(":/regras/tabela01-naturezas-rendimento.txt"));
        if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
            return t; // a table not built in refuses every code
        while (!arquivo.atEnd()) {
            const QString linha = QString::fromUtf8(arquivo.readLine()).trimmed();
            if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
                continue;
            if (const std::optional<rNatureza> n = fLerLinha(linha))
                t[n->Codigo] << *n;
        }
        return t;
    }();
    return tabela;
}

} // namespace

std::optional<rNatureza> fNaturezaNoPeriodo(const QString &codigo, int periodo)
{
    const auto it = fTabela().constFind(codigo.trimmed());
    if (it == fTabela().constEnd())
        return std::nullopt;
    for (const rNatureza &n : *it)
        if (n.fVigente(periodo))
            return n;
    return std::nullopt;
}

std::optional<rNatureza> fNatureza(const QString &codigo, const QDate &data)
{
    if (!data.isValid())
        return std::nullopt;
    // 15/03/2024 becomes 202403, the same yyyy*100+mm form as Inicio and Fim.
    return fNaturezaNoPeriodo(codigo, data.year() * 100 + data.month());
}

bool fExiste(const QString &codigo)
{
    return fTabela().contains(codigo.trimmed());
}

QString fNomeEvento(TEventoNatureza evento)
{
    switch (evento) {
    case TEventoNatureza::R4010: return QStringLiteral("R-4010");
    case TEventoNatureza::R4020: return QStringLiteral("R-4020");
    case TEventoNatureza::R4040: return QStringLiteral("R-4040");
    case TEventoNatureza::R4080: return QStringLiteral("R-4080");
    }
    // Reached only for a value outside the four enumerators.
    return QString();
}

// The checks run in order: empty, unknown in every period, not in force, not allowed in the event.
// An invalid date falls into the not-in-force message with "(data inválida)", because fNatureza
// returns nothing for it.
QString fMotivoRecusa(const QString &codigo, const QDate &data, TEventoNatureza evento)
{
    const QString nome = codigo.trimmed();
    if (nome.isEmpty())
        return QStringLiteral("A natureza de rendimento não foi informada.");
    if (!fExiste(nome))
        return QStringLiteral("A natureza de rendimento %1 não existe na Tabela 01.").arg(nome);
    const std::optional<rNatureza> n = fNatureza(nome, data);
    if (!n)
        return QStringLiteral("A natureza de rendimento %1 não está em vigor em %2.")
            .arg(nome, data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("(data inválida)"));
    if (!n->fDoEvento(evento))
        return QStringLiteral("A natureza de rendimento %1 não pode ser informada no evento %2.")
            .arg(nome, fNomeEvento(evento));
    return QString();
}

} // namespace TabelaNaturezas
