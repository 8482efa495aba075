#include "erp/LoginUsuario.h"

#include "common/Mensagens.h"
#include "common/RotinasNumeroData.h"
#include "erp/CamposConsulta.h"
#include "erp/Embaralhar.h"
#include "erp/TErpDAO.h"

#include <QDate>

#include <algorithm>

namespace {

void pFalha(QString *erro, const QString &mensagem)
{
    if (erro)
        *erro = mensagem;
}

// Both ways in: the name checked, the row read, the password compared unless it is a
// login again, the state filled.
bool fLogin(const QString &usuario, const QString *senha, TLoginState &estado, QString *erro,
            TContextoSalvo *contexto)
{
    if (TLoginUsuario::fConferirEntrada(usuario, senha, erro) != TLoginUsuario::TCampo::Nenhum)
        return false;
    const QString nome = usuario.trimmed().toUpper();

    TErpDAO dao;
    auto q = dao.fCriarQuery();
    if (!dao.fAbrir(*q, QStringLiteral("SELECT * FROM SpReUser_Uni(?)"), {nome})) {
        pFalha(erro, QStringLiteral("Não foi possível ler o usuário."));
        return false;
    }
    if (!q->next()) {
        pFalha(erro, QStringLiteral("Usuário não cadastrado !"));
        return false;
    }
    using namespace CamposConsulta;
    if (senha) {
        const QString guardada = fTexto(*q, QStringLiteral("SENHA_USER"));
        const QString digitada = fEmbaralhar(senha->toUpper());
        // A null scramble (no key configured) never matches, even a blank stored password.
        if (digitada.isNull() || digitada != guardada) {
            pFalha(erro, QStringLiteral("Senha Inválida !"));
            return false;
        }
    }

    TLoginState novo = estado;
    novo.UsuarioLogado = nome;
    novo.AcessoTotal = fTexto(*q, QStringLiteral("ACESS_USER")).trimmed() == QStringLiteral("S");
    bool periodoRecusado = false;
    novo.CompetenciaAtual = TLoginUsuario::fCompetenciaSalva(fTexto(*q, QStringLiteral("COMPE_USER")),
                                                             QDate::currentDate(), &periodoRecusado);
    novo.AnoCompetencia = novo.CompetenciaAtual.left(4);
    novo.MesCompetencia = novo.CompetenciaAtual.mid(4, 2);
    bool ok = false;
    const int tipo = fTexto(*q, QStringLiteral("PROCE_USER")).trimmed().left(1).toInt(&ok);
    novo.TipoProcessamento = ok && (tipo == 1 || tipo == 3 || tipo == 5) ? tipo : 5;
    novo.EmpresaAtual = fInteiro(*q, QStringLiteral("EMPRE_USER"));
    const int pagamento = fInteiro(*q, QStringLiteral("PAGTO_USER"));
    novo.TipoPagamento = pagamento == 0 ? 2 : pagamento;
    novo.SemEmpresaLiberada = false;
    q.reset();

    // The saved company or group must still exist: a supervisor falls back to all
    // companies, anyone else keeps the code and has no company released.
    TContextoSalvo salvo;
    if (novo.TipoProcessamento != 5)
        salvo.Encontrado = fLerContextoTrabalho(novo.TipoProcessamento, novo.EmpresaAtual, salvo);
    if (novo.TipoProcessamento == 5 || (!salvo.Encontrado && novo.AcessoTotal)) {
        novo.TipoProcessamento = 5;
        novo.EmpresaAtual = 0;
        salvo = TContextoSalvo();
    } else if (!salvo.Encontrado) {
        novo.SemEmpresaLiberada = true;
    }
    estado = novo;
    if (contexto)
        *contexto = salvo;
    // The user is in, on this month: the saved period that is no month is told, so
    // that a valid one is chosen.
    if (periodoRecusado)
        pMostrarAviso(QStringLiteral("Informe uma competência válida!"));
    return true;
}

} // namespace

TLoginUsuario::TCampo TLoginUsuario::fConferirEntrada(const QString &usuario, const QString *senha, QString *erro)
{
    const QString nome = usuario.trimmed();
    if (nome.isEmpty()) {
        pFalha(erro, QStringLiteral("Informe o usuário !"));
        return TCampo::Usuario;
    }
    // The name is read through a parameter of its column's size: a longer one is no
    // user's, and the database would answer it with an error text, not a refusal.
    constexpr qsizetype TamanhoMaximoUsuario = 10;
    if (nome.size() > TamanhoMaximoUsuario) {
        pFalha(erro, QStringLiteral("Usuário não cadastrado ! (o nome do usuário tem até %1 caracteres)")
                         .arg(TamanhoMaximoUsuario));
        return TCampo::Usuario;
    }
    if (senha && senha->size() != 6) {
        pFalha(erro, QStringLiteral("Informe a senha com 6 caracteres !"));
        return TCampo::Senha;
    }
    return TCampo::Nenhum;
}

bool fLerContextoTrabalho(int processamento, int codigo, TContextoSalvo &contexto)
{
    TErpDAO dao;
    auto q = dao.fCriarQuery();
    if (processamento == 1) {
        if (!dao.fAbrir(*q, QStringLiteral("SELECT Razao_Empr, NoCgc_Empr, NoCei_Empr FROM SpGrEmpr_Uni(?)"),
                        {codigo})
            || !q->next())
            return false;
        contexto.Razao = q->value(0).toString().trimmed();
        contexto.Cnpj = q->value(1).toString().trimmed();
        contexto.Cei = q->value(2).toString().trimmed();
        return true;
    }
    if (!dao.fAbrir(*q, QStringLiteral("SELECT Descr_Gruc FROM SpFiGruc_Uni(?)"), {codigo}) || !q->next())
        return false;
    contexto.DescricaoGrupo = q->value(0).toString().trimmed();
    return true;
}

QString TLoginUsuario::fCompetenciaSalva(const QString &salva, const QDate &hoje, bool *recusada)
{
    const QString periodo = salva.trimmed();
    const bool digitos = std::all_of(periodo.cbegin(), periodo.cend(),
                                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    const bool valida = periodo.size() == 6 && digitos
                        && fDataValida(QStringLiteral("01/") + periodo.mid(4, 2) + QLatin1Char('/') + periodo.left(4));
    if (recusada)
        *recusada = !periodo.isEmpty() && !valida;
    return valida ? periodo : hoje.toString(QStringLiteral("yyyyMM"));
}

bool TLoginUsuario::fEntrar(const QString &usuario, const QString &senha, TLoginState &estado, QString *erro,
                            TContextoSalvo *contexto)
{
    return fLogin(usuario, &senha, estado, erro, contexto);
}

bool TLoginUsuario::fReentrar(const QString &usuario, TLoginState &estado, QString *erro, TContextoSalvo *contexto)
{
    return fLogin(usuario, nullptr, estado, erro, contexto);
}
