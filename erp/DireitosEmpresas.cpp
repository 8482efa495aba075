/*
 * Answers whether the logged user may work on a company and caches each answer in FPermitidas, so
 * one object asks fTemPermissao at most once per company; pAvisarRecusa shows the refusal message
 * that fFiltrar sends once per refused company.
 */
#include "erp/DireitosEmpresas.h"

#include "common/Mensagens.h"
#include "erp/Permissao.h"

bool TDireitosEmpresas::fPermitida(int empresa)
{
    // Code 0 means "all companies" to the rights check: a row always names one.
    if (empresa <= 0)
        return false;
    const auto achada = FPermitidas.constFind(empresa);
    if (achada != FPermitidas.constEnd())
        return *achada;
    // An empty tipo asks about the single company, not a group. A refusal, including a failed
    // read, is cached too and is not asked again by this object.
    const bool permitida = fTemPermissao(QString::number(empresa), QString());
    FPermitidas.insert(empresa, permitida);
    return permitida;
}

void TDireitosEmpresas::pAvisarRecusa(int empresa, const QString &acao)
{
    pMostrarErro(QStringLiteral("O usuário não tem permissão para acessar esta empresa. (empresa %1: os registros "
                                "dela não foram %2)")
                     .arg(empresa)
                     .arg(acao));
}
