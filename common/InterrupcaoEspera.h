#pragma once

// A termination asked for (SIGTERM, SIGINT) while the engine waits on the tax authority
// (a 423/429 asking for a pause): the wait ends at once, the rows are stored as waiting,
// and only then does the process end. Outside such a wait the signals keep their own
// action.
namespace InterrupcaoEspera {

// While an object lives, SIGTERM and SIGINT are caught and only recorded; the actions in
// force before come back when it ends.
class TCaptura
{
public:
    TCaptura();
    ~TCaptura();
    TCaptura(const TCaptura &) = delete;
    TCaptura &operator=(const TCaptura &) = delete;
};

// Whether a termination was asked for during a wait.
[[nodiscard]] bool fPedida();
// Ends the process with the signal that was caught (its default action), when one was;
// called once what the send or the query had to store is stored.
void pEncerrarSePedida();

} // namespace InterrupcaoEspera
