/*
 * Stores the proxy certificate of a company as parameter rows of module "CERT", one per code, and
 * manages the model column of every company. fGravar writes all codes inside one transaction,
 * rolling back on the first failure and committing only when every row is in.
 */
#include "erp/TCertificadoProcuradorDao.h"

#include "data/data_module.h"
#include "erp/TProtecaoDados.h"

#include <QList>

#include <utility>

bool TCertificadoProcuradorDao::AlterarModeloCertificadoTodasEmpresas(TTipoCertificado Modelo) const
{
    auto q = fCriarQuery();
    // Has no WHERE, so every company's row takes the model.
    if (!fPreparar(*q, QStringLiteral("UPDATE TabGrEmp2 SET Modct_Emp2 = ?"),
                   {static_cast<int>(Modelo)}))
        return false;
    return fExecutarGravacao(*q);
}

bool TCertificadoProcuradorDao::fExisteRegistroParametro(int AEmpresa) const
{
    auto q = fCriarQuery();
    // Only whether a first row exists matters, so the query is read forward once.
    q->setForwardOnly(true);
    if (!fPreparar(*q,
                   QStringLiteral("SELECT FIRST 1 1 FROM TabReParg"
                                  " WHERE Modul_Parg = 'CERT' AND Empre_Parg = ?"),
                   {AEmpresa})
        || !q->exec())
        return false;
    return q->next();
}

bool TCertificadoProcuradorDao::fExcluirParametro(int AEmpresa) const
{
    auto q = fCriarQuery();
    if (!fPreparar(*q,
                   QStringLiteral("DELETE FROM TabReParg WHERE Modul_Parg = 'CERT'"
                                  " AND Empre_Parg = ?"),
                   {AEmpresa}))
        return false;
    return fExecutarGravacao(*q);
}

bool TCertificadoProcuradorDao::fGravar(int AEmpresa, const rCertificados &certificado) const
{
    // Fails before the transaction starts, so nothing is written when the password cannot be
    // protected.
    const auto senha = TProtecaoDados::fProteger(certificado.cSenha);
    if (!senha)
        return false;
    const QList<std::pair<QString, QString>> valores = {
        {QStringLiteral("00"), QString::number(certificado.nTipoCertificado)},
        {QStringLiteral("01"), certificado.cArquivoPFX},
        {QStringLiteral("02"), certificado.cNumeroSerie},
        {QStringLiteral("03"), *senha},
        {QStringLiteral("04"), certificado.cNumeroInscricao},
    };
    // The five rows go in one transaction: a certificate half written (a new model
    // with the old password) would sign with the wrong key.
    TDm &dm = TDm::instance();
    if (!dm.pIniciarTransacao())
        return false;
    // The MATCHING key makes each code replace its existing row, so saving twice leaves one row
    // per code.
    for (const auto &[codigo, valor] : valores) {
        auto q = fCriarQuery();
        if (!fPreparar(*q,
                       QStringLiteral("UPDATE OR INSERT INTO TabReParg"
                                      " (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg)"
                                      " VALUES ('CERT', ?, ?, ?)"
                                      " MATCHING (Modul_Parg, Codig_Parg, Empre_Parg)"),
                       {codigo, AEmpresa, valor.trimmed()})
            || !q->exec()) {
            // Undoes the codes already written in this call.
            dm.pRollback();
            return false;
        }
    }
    return dm.pCommit();
}
