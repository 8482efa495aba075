#include "data/login_state.h"

namespace {
// The engine is single-threaded: one context in place for the process at a time.
const TContextoLogin *g_contextoAtual = nullptr;
}

TContextoLogin::TContextoLogin(TLoginState estado)
    : m_estado(std::move(estado)), m_anterior(g_contextoAtual)
{
    g_contextoAtual = this;
}

TContextoLogin::~TContextoLogin()
{
    // Contexts live on their owners' stacks, so they end in the reverse order of
    // their start.
    if (g_contextoAtual == this)
        g_contextoAtual = m_anterior;
}

const TLoginState &LoginState()
{
    static const TLoginState nenhum;
    return g_contextoAtual ? g_contextoAtual->Estado() : nenhum;
}
