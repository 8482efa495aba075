#include "export/controller/ValidacaoEmpresaExportacao.h"

#include "erp/Ambiente.h"
#include "erp/Permissao.h"
#include "erp/TErpDAO.h"

namespace {

bool fFalha(QString *erro, const QString &mensagem)
{
    if (erro)
        *erro = mensagem;
    return false;
}

} // namespace

namespace ValidacaoEmpresaExportacao {

bool fValidarEmpresa(int empresa, QString *erro, QString *razao)
{
    if (empresa == 0)
        return fFalha(erro, QStringLiteral("Código da empresa obrigatório !"));
    TErpDAO dao;
    // A company that does not exist is told so first: the obligation is asked only of a
    // company that is there.
    auto q = dao.fCriarQuery();
    if (!dao.fAbrir(*q, QStringLiteral("SELECT Razao_Empr FROM SpGrEmpr_Uni(?)"), {empresa}) || !q->next())
        return fFalha(erro, QStringLiteral("Empresa não cadastrada !"));
    if (razao)
        *razao = q->value(0).toString().trimmed();
    q.reset();
    if (fSomenteObrigadas()) {
        auto obrigacao = dao.fCriarQuery();
        const bool lido = dao.fAbrir(*obrigacao, QStringLiteral("SELECT Esoci_Emp2 FROM SpGrEmp2_Uni(?)"), {empresa});
        if (!lido || !obrigacao->next() || obrigacao->value(0).toString().trimmed() != QStringLiteral("S"))
            return fFalha(erro, QStringLiteral("Empresa não contém obrigatoriedade para o Reinf !"));
    }
    if (!fTemPermissao(QString::number(empresa), QString()))
        return fFalha(erro, QStringLiteral("O usuário não tem permissão para acessar esta empresa."));
    return true;
}

} // namespace ValidacaoEmpresaExportacao
