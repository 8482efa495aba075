#pragma once

// Progress of a long operation, for whoever shows it: the progress window of the
// desktop, the command line, a test. The engine sets the number of steps, moves
// to a step, and lets the interface process pending events between steps.
class IProgresso
{
public:
    virtual ~IProgresso() = default;
    virtual void pMaximo(int maximo) = 0;
    virtual void pPosicao(int posicao) = 0;
    virtual void pProcessarEventos() = 0;
};

// Progress that nobody watches.
class TProgressoNulo final : public IProgresso
{
public:
    void pMaximo(int) override {}
    void pPosicao(int) override {}
    void pProcessarEventos() override {}
};

// The shared progress that nobody watches, for callers given none.
inline IProgresso &fProgressoNulo()
{
    static TProgressoNulo nulo;
    return nulo;
}
