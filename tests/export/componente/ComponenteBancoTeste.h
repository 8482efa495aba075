/*
 * Helpers that write the rows the component set-up reads into the run's database, through
 * TTesteErp's fExecutar and fParametro. They cover a company's certificate record, a proxy
 * certificate kept as parameters, the export settings of company 0 and the fixture user's
 * environment. Each helper returns true only when every write it makes succeeds, so tests wrap
 * them in ASSERT_TRUE.
 */
#pragma once

#include "erp/ErpBancoTeste.h"

#include <QString>

// Tests of the component set-up over the run's database: the ERP fixture (user "ANA",
// May 2024, messages recorded) plus the rows the set-up reads.
class TTesteComponente : public TTesteErp
{
protected:
    static bool fCertificadoEmpresa(int empresa, int modelo, const QString &pfx, const QString &serie,
                                    const QString &senha)
    {
        // Values bind by position, so the list must follow the column order: company, model, PFX
        // path, serial, password.
        return fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Modct_Emp2, Pfxct_Emp2, Certi_Emp2,"
                                        " Pasct_Emp2) VALUES (?, ?, ?, ?, ?)"),
                         {empresa, modelo, pfx, serie, senha});
    }
    // The proxy certificate of a company (0: every company).
    static bool fCertificadoProcurador(int empresa, int modelo, const QString &pfx, const QString &serie,
                                       const QString &senha, const QString &inscricao)
    {
        // Codes "00" to "04" hold model, PFX, serial, password and registration. The && stops at
        // the first failed write, and the parameters already written stay in place.
        return fParametro(QStringLiteral("CERT"), QStringLiteral("00"), empresa, QString::number(modelo))
               && fParametro(QStringLiteral("CERT"), QStringLiteral("01"), empresa, pfx)
               && fParametro(QStringLiteral("CERT"), QStringLiteral("02"), empresa, serie)
               && fParametro(QStringLiteral("CERT"), QStringLiteral("03"), empresa, senha)
               && fParametro(QStringLiteral("CERT"), QStringLiteral("04"), empresa, inscricao);
    }
    static bool fConfig(const QString &codigo, const QString &valor)
    {
        // Company 0 is the one the settings reader uses. A row stored under another company is
        // ignored.
        return fParametro(QStringLiteral("EXCO"), codigo, 0, valor);
    }
    static bool fAmbiente(const QString &ambiente)
    {
        // UPDATE OR INSERT lets a test set the environment whether or not the user row exists yet.
        return fExecutar(QStringLiteral("UPDATE OR INSERT INTO TabReUser (Descr_User, Impre_User) VALUES ('ANA', ?)"),
                         {ambiente});
    }
};
