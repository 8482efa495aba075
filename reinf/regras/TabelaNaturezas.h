#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The natures of income (Tabela 01 of Annex I) from the data file built into the library
// (resources/regras/tabela01-naturezas-rendimento.txt), read once on first use. A code may
// have several lines, each with its validity; the line in force at a date answers for it.
namespace TabelaNaturezas {

// The family event a nature is reported in.
enum class TEventoNatureza { R4010, R4020, R4040, R4080 };

struct rNatureza
{
    QString Codigo;
    QString Descricao;
    QString Fci;       // "S", "N" or empty where the table has no such column
    QString DecimoTerceiro;
    QString Rra;
    QString PaisExteriorPF; // "F" optional, "O" required, "N" refused, "N/A"
    QString PaisExteriorPJ;
    QString Declarante;     // "PJ", "PF", "PJ/PF"
    QStringList Tributos;   // "IR", "CSLL", "COFINS", "PP", "Agreg"
    QList<TEventoNatureza> Eventos;
    int Inicio = 0; // yyyy*100+mm
    int Fim = 0;    // 0: in force

    [[nodiscard]] bool fVigente(int periodo) const { return periodo >= Inicio && (Fim == 0 || periodo <= Fim); }
    [[nodiscard]] bool fAdmite(const QString &tributo) const { return Tributos.contains(tributo); }
    [[nodiscard]] bool fDoEvento(TEventoNatureza evento) const { return Eventos.contains(evento); }
};

// The line of `codigo` in force at `data`; nothing when the code is unknown or not in force then.
[[nodiscard]] std::optional<rNatureza> fNatureza(const QString &codigo, const QDate &data);
// The same for a period (yyyy*100+mm).
[[nodiscard]] std::optional<rNatureza> fNaturezaNoPeriodo(const QString &codigo, int periodo);
// Whether the code exists at all (in any period).
[[nodiscard]] bool fExiste(const QString &codigo);
// "R-4010" for each event.
[[nodiscard]] QString fNomeEvento(TEventoNatureza evento);

// Why a nature cannot be reported at a date in an event, in the user's words ("A natureza de
// rendimento 15001 não existe na Tabela 01."); empty when it can.
[[nodiscard]] QString fMotivoRecusa(const QString &codigo, const QDate &data, TEventoNatureza evento);

} // namespace TabelaNaturezas
