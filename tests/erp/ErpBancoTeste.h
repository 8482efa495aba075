#pragma once

#include "data/login_state.h"
#include "support/BancoTeste.h"
#include "support/MensagensGravadas.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

#include <optional>

// Tests of the ERP data over the run's Firebird database: empty tables, a logged
// user "ANA" without rights of a supervisor working on May 2024, messages recorded.
// Each test has a login context of its own.
class TTesteErp : public TTesteComBanco
{
protected:
    void SetUp() override
    {
        TTesteComBanco::SetUp();
        if (HasFatalFailure())
            return;
        m_contexto.emplace();
        TLoginState &login = m_contexto->Estado();
        login.UsuarioLogado = QStringLiteral("ANA");
        login.AcessoTotal = false;
        login.ModuloSistema = QStringLiteral("RE");
        login.FiltroEmpresas = QStringLiteral(" <> 0 ");
        login.CompetenciaAtual = QStringLiteral("202405");
    }
    void TearDown() override { m_contexto.reset(); }

    // The test's own login state, which the engine reads through LoginState().
    TLoginState &login() { return m_contexto->Estado(); }

    static bool fExecutar(const QString &sql, const QVariantList &valores = {})
    {
        return TBancoTeste::instancia().fExecutar(sql, valores);
    }
    static bool fEmpresa(int codigo, const QString &razao, const QString &cnpj = QString(),
                         const QString &cpf = QString())
    {
        return fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Nocpf_Empr)"
                                        " VALUES (?, ?, ?, ?)"),
                         {codigo, razao, cnpj, cpf});
    }
    static bool fParametro(const QString &modulo, const QString &codigo, int empresa, const QString &valor)
    {
        return fExecutar(QStringLiteral("INSERT INTO TabReParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg)"
                                        " VALUES (?, ?, ?, ?)"),
                         {modulo, codigo, empresa, valor});
    }

    TMensagensGravadas mensagens;

private:
    std::optional<TContextoLogin> m_contexto;
};
