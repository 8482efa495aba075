#include "export/controller/ValidacaoEmpresaExportacao.h"

#include "erp/Ambiente.h"
#include "erp/Permissao.h"
#include "erp/TErpDAO.h"

namespace ValidacaoEmpresaExportacao {

TRecusaEmpresa fConferirEmpresa(int empresa, QString *razao)
{
    if (empresa == 0)
        return TRecusaEmpresa::CodigoObrigatorio;
    TErpDAO dao;
    // A company that does not exist is told so first: the obligation is asked only of a
    // company that is there. A failed read was shown to the user and refuses.
    auto q = dao.fCriarQuery();
    if (!dao.fAbrir(*q, QStringLiteral("SELECT Razao_Empr FROM SpGrEmpr_Uni(?)"), {empresa}) || !q->next())
        return TRecusaEmpresa::NaoCadastrada;
    if (razao)
        *razao = q->value(0).toString().trimmed();
    q.reset();
    if (fSomenteObrigadas()) {
        // No row of the obligation table is no obligation.
        auto obrigacao = dao.fCriarQuery();
        const bool lido = dao.fAbrir(*obrigacao, QStringLiteral("SELECT Esoci_Emp2 FROM SpGrEmp2_Uni(?)"), {empresa});
        if (!lido || !obrigacao->next()
            || obrigacao->value(0).toString().trimmed().toUpper() != QStringLiteral("S"))
            return TRecusaEmpresa::SemObrigatoriedade;
    }
    if (!fTemPermissao(QString::number(empresa), QString()))
        return TRecusaEmpresa::SemPermissao;
    return TRecusaEmpresa::Nenhuma;
}

QString fMensagemRecusa(TRecusaEmpresa recusa)
{
    switch (recusa) {
    case TRecusaEmpresa::Nenhuma:
        return QString();
    case TRecusaEmpresa::CodigoObrigatorio:
        return QStringLiteral("Código da empresa obrigatório !");
    case TRecusaEmpresa::NaoCadastrada:
        return QStringLiteral("Empresa não cadastrada !");
    case TRecusaEmpresa::SemObrigatoriedade:
        return QStringLiteral("Empresa não contém obrigatoriedade para o Reinf !");
    case TRecusaEmpresa::SemPermissao:
        return QStringLiteral("O usuário não tem permissão para acessar esta empresa.");
    }
    return QString();
}

bool fValidarEmpresa(int empresa, QString *erro, QString *razao)
{
    const TRecusaEmpresa recusa = fConferirEmpresa(empresa, razao);
    if (recusa == TRecusaEmpresa::Nenhuma)
        return true;
    if (erro)
        *erro = fMensagemRecusa(recusa);
    return false;
}

} // namespace ValidacaoEmpresaExportacao
