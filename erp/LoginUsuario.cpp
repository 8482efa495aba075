#include "erp/LoginUsuario.h"

#include "erp/CamposConsulta.h"
#include "erp/Embaralhar.h"
#include "erp/TErpDAO.h"

#include <QDate>

namespace {

void pFalha(QString *erro, const QString &mensagem)
{
    if (erro)
        *erro = mensagem;
}

// Whether the selectable procedure returns a row for the code.
bool fExisteRegistro(const QString &procedimento, int codigo)
{
    TErpDAO dao;
    auto q = dao.fCriarQuery();
    return dao.fAbrir(*q, QStringLiteral("SELECT 1 FROM ") + procedimento + QStringLiteral("(?)"), {codigo}) && q->next();
}

} // namespace

QString TLoginUsuario::fCompetenciaSalva(const QString &salva, const QDate &hoje)
{
    const QString periodo = salva.trimmed();
    const QDate primeiro = QDate::fromString(periodo + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    if (periodo.size() == 6 && primeiro.isValid())
        return periodo;
    return hoje.toString(QStringLiteral("yyyyMM"));
}

bool TLoginUsuario::fEntrar(const QString &usuario, const QString &senha, TLoginState &estado, QString *erro)
{
    const QString nome = usuario.trimmed().toUpper();
    if (nome.isEmpty()) {
        pFalha(erro, QStringLiteral("Informe o usuário !"));
        return false;
    }
    // The name is read through a parameter of its column's size: a longer one is no
    // user's, and the database would answer it with an error text, not a refusal.
    constexpr qsizetype TamanhoMaximoUsuario = 10;
    if (nome.size() > TamanhoMaximoUsuario) {
        pFalha(erro, QStringLiteral("Usuário não cadastrado ! (o nome do usuário tem até %1 caracteres)")
                         .arg(TamanhoMaximoUsuario));
        return false;
    }
    if (senha.size() != 6) {
        pFalha(erro, QStringLiteral("Informe a senha com 6 caracteres !"));
        return false;
    }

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
    const QString guardada = fTexto(*q, QStringLiteral("SENHA_USER"));
    const QString digitada = fEmbaralhar(senha.toUpper());
    // A null scramble (no key configured) never matches, even a blank stored password.
    if (digitada.isNull() || digitada != guardada) {
        pFalha(erro, QStringLiteral("Senha Inválida !"));
        return false;
    }

    TLoginState novo = estado;
    novo.UsuarioLogado = nome;
    novo.AcessoTotal = fTexto(*q, QStringLiteral("ACESS_USER")).trimmed() == QStringLiteral("S");
    novo.CompetenciaAtual = fCompetenciaSalva(fTexto(*q, QStringLiteral("COMPE_USER")), QDate::currentDate());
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
    bool encontrado = true;
    if (novo.TipoProcessamento == 1)
        encontrado = fExisteRegistro(QStringLiteral("SpGrEmpr_Uni"), novo.EmpresaAtual);
    else if (novo.TipoProcessamento == 3)
        encontrado = fExisteRegistro(QStringLiteral("SpFiGruc_Uni"), novo.EmpresaAtual);
    if (novo.TipoProcessamento == 5 || (!encontrado && novo.AcessoTotal)) {
        novo.TipoProcessamento = 5;
        novo.EmpresaAtual = 0;
    } else if (!encontrado) {
        novo.SemEmpresaLiberada = true;
    }
    estado = novo;
    return true;
}
