#pragma once

#include <QString>

// Who is logged in and what they work on.
struct TLoginState
{
    QString UsuarioLogado;
    QString ModuloSistema = QStringLiteral("RE");
    bool AcessoTotal = false;
    QString FiltroEmpresas = QStringLiteral(" <> 0 ");
    QString CaminhoAplicacao;
    QString AnoCompetencia;
    QString MesCompetencia;
    QString CompetenciaAtual;
    int EmpresaAtual = 0;
    int TipoProcessamento = 1;
    QString VersaoSistema = QStringLiteral("02.650");
    bool SemEmpresaLiberada = false;
    int TipoPagamento = 2;
};

// The login state the engine reads. Only its owner writes it: the program's login and
// work-context window, the command line for one run, a test for one case. The engine
// reads it through LoginState() and never changes it.
class TContextoLogin
{
public:
    // Puts this context in place until it is destroyed; the one in place before comes
    // back then, so contexts nest.
    explicit TContextoLogin(TLoginState estado = {});
    ~TContextoLogin();
    TContextoLogin(const TContextoLogin &) = delete;
    TContextoLogin &operator=(const TContextoLogin &) = delete;

    // For the owner: the state to fill in.
    TLoginState &Estado() { return m_estado; }
    const TLoginState &Estado() const { return m_estado; }

private:
    TLoginState m_estado;
    const TContextoLogin *m_anterior = nullptr;
};

// The login state in place: the innermost live TContextoLogin, or a blank state (no one
// logged in) when there is none.
const TLoginState &LoginState();
