#pragma once

#include <QString>

// Who is logged in and what they work on. Written by the login and the work-context
// window only; read everywhere.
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

TLoginState &LoginState();
