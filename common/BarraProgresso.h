#pragma once

// The progress of a long operation of the engine (sends, queries): a window shows it
// as a bar and keeps itself alive in pProcessarEventos; the default shows nothing.
class IBarraProgresso
{
public:
    virtual ~IBarraProgresso() = default;
    virtual void pMaximo([[maybe_unused]] int maximo) {}
    virtual void pPosicao([[maybe_unused]] int posicao) {}
    virtual void pAvancar() {}
    // Lets the screen repaint and handle its pending messages between steps.
    virtual void pProcessarEventos() {}
};

// A bar that shows nothing (shared, stateless).
inline IBarraProgresso &fBarraProgressoNula()
{
    static IBarraProgresso nula;
    return nula;
}
