#pragma once

#include <QList>
#include <QString>

// The events the system stages, sends and follows up, each described once: every front
// end (the workbench's list and grids, the adding step, the command line's options) and
// the engine's per-event choices read this list, so a new event is one more entry here
// plus its staging table, its adding pass and its data source.
namespace DescricaoEventos {

// The layouts an event exists on: some events (the R-4000 family) are sent only on the
// layout with the asynchronous reception.
enum class TLeiautes { Todos, SomenteAssincrono };

// The grid's first column: what the rows of the event are about (a column of the master
// data set filled by the loading of the event's rows).
struct rColunaPrincipal
{
    const char *Titulo;
    const char *Campo;
    int Largura;
};

struct rDescricaoEvento
{
    int Numero;           // 2010
    const char *Titulo;   // the workbench's entry: "R-2010 - ..."
    rColunaPrincipal Coluna;
    const char *ColunaOperacao; // what "Operação" shows; nullptr: the row's operation
    const char *ColunaIndice; // the master data set is ordered by it first
    bool DeTabela;        // a table event (R-1000, R-1070): altered, excluded and included again
    bool LinhaALinha;     // each row goes in a send of its own instead of in batches
    TLeiautes Leiautes;

    // "TabRe2010"
    [[nodiscard]] QString fTabela() const;
    [[nodiscard]] QString fTitulo() const { return QString::fromUtf8(Titulo); }
    [[nodiscard]] bool fExisteNoLeiaute(bool assincrono) const
    {
        return Leiautes == TLeiautes::Todos || assincrono;
    }
};

// Every staged event, in the workbench's order.
[[nodiscard]] const QList<rDescricaoEvento> &fEventos();
// The events of the layout in force (`assincrono`: 2.1.2 or later), in order.
[[nodiscard]] QList<rDescricaoEvento> fEventosDoLeiaute(bool assincrono);
// The numbers of every staged event / of those of the layout in force.
[[nodiscard]] QList<int> fNumeros();
[[nodiscard]] QList<int> fNumerosDoLeiaute(bool assincrono);
// The description of the event; nullptr for a number the system does not stage.
[[nodiscard]] const rDescricaoEvento *fEvento(int numero);
// Whether the event is a table event (false for a number not staged).
[[nodiscard]] bool fDeTabela(int numero);
// Whether each row of the event goes in a send of its own (false for a number not staged).
[[nodiscard]] bool fLinhaALinha(int numero);
// "1000, 1070, 2010, 2020, 2060, 2099", or with `ultimo` before the last number
// ("1000, ... 2060 ou 2099").
[[nodiscard]] QString fListaNumeros(const QString &ultimo = QString());

} // namespace DescricaoEventos
