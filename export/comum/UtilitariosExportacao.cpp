/*
 * Maps a staged row's numbers to the component's enumerations and gives the fixed event-frame
 * values and the period text. There is no shared state: each function reads only its argument,
 * except fPeriodoDeTrabalho, which reads the login state.
 */
#include "export/comum/UtilitariosExportacao.h"

#include "common/RotinasTexto.h"
#include "data/login_state.h"

namespace UtilitariosExportacao {

TtpAmb GetTpAmb(int ambiente)
{
    switch (ambiente) {
    case 1:
        return TtpAmb::taProducao;
    case 2:
        return TtpAmb::taProducaoRestritaDadosReais;
    default:
        return TtpAmb::taNenhum;
    }
}

TprocEmi GetProcEmi()
{
    return TprocEmi::peAplicEmpregador;
}

QString GetVerProc()
{
    return QStringLiteral("1.0");
}

TTipoOperacao GetTipoOperacao(int operacao)
{
    switch (operacao) {
    case 1:
        return TTipoOperacao::toAlteracao;
    case 2:
        return TTipoOperacao::toExclusao;
    default:
        return TTipoOperacao::toInclusao;
    }
}

QString fCompeFormatada(const QString &competencia)
{
    // Splits after the fourth character without checking the input, so an empty period gives "-".
    return competencia.left(4) + QLatin1Char('-') + competencia.mid(4);
}

bool fConsultarPorCompetencia(int tabela)
{
    return tabela != 1000 && tabela != 1070 && tabela != 9000;
}

bool fPesquisarDadoComEmpresa(int tabela)
{
    return tabela != 1000 && tabela != 2060;
}

QString fPeriodoDeTrabalho()
{
    const TLoginState &login = LoginState();
    // Year and month are joined with no separator, so "2018" and "06" give "201806".
    if (fPreenchido(login.AnoCompetencia) && fPreenchido(login.MesCompetencia))
        return login.AnoCompetencia + login.MesCompetencia;
    return login.CompetenciaAtual;
}

} // namespace UtilitariosExportacao
