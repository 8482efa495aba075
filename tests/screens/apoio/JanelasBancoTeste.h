#pragma once

#include "common/SegredosSistema.h"
#include "data/data_module.h"
#include "data/login_state.h"
#include "erp/Embaralhar.h"
#include "screens/login/TConfiguracoesConexao.h"
#include "support/BancoTeste.h"
#include "support/MensagensGravadas.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDate>
#include <QSqlQuery>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <optional>

// Windows over the run's Firebird database: empty tables, a blank login state in
// place, messages recorded (no box waits for a click), and settings files of the
// test's own (user and system scope) that point the login at the test database.
class TTesteJanelas : public TTesteComBanco
{
protected:
    void SetUp() override
    {
        TTesteComBanco::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_configuracao.isValid());
        // Keys the program keeps in the user's configuration folder go there too.
        m_xdgAnterior = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_configuracao.filePath(QStringLiteral("xdg")).toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_configuracao.filePath(QStringLiteral("usuario")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_configuracao.filePath(QStringLiteral("sistema")));
        TConfiguracoesConexao::pDefinirPastaPadrao(QString());
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::ChaveEmbaralhamento, QStringLiteral("QWERTYUIOP")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::TokenLancamento, QString()));
        m_contexto.emplace();
    }
    void TearDown() override
    {
        m_contexto.reset();
        if (m_xdgAnterior.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_xdgAnterior);
    }

    TLoginState &estado() { return m_contexto->Estado(); }

    // A value of the connection settings in the user's or the system's file.
    static void pConfigurar(QSettings::Scope escopo, const QString &nome, const QString &valor)
    {
        QSettings s(QSettings::IniFormat, escopo, QStringLiteral("CorvexReinf"), QStringLiteral("CorvexReinf"));
        s.setValue(QStringLiteral("VaZevo/") + nome, valor);
    }
    static QString fConfiguracao(const QString &nome)
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("CorvexReinf"), QStringLiteral("CorvexReinf"));
        return s.value(QStringLiteral("VaZevo/") + nome).toString();
    }
    // The login finds the test database in "LOCAL" mode.
    static void pApontarBancoTeste()
    {
        pConfigurar(QSettings::UserScope, QStringLiteral("QdDrive"), TBancoTeste::instancia().fPasta());
        pConfigurar(QSettings::UserScope, QStringLiteral("QdLocal"), QStringLiteral("LOCAL"));
    }

    static bool fExecutar(const QString &sql, const QVariantList &valores = {})
    {
        return TBancoTeste::instancia().fExecutar(sql, valores);
    }
    // A user with its password scrambled as the users' window stores it.
    static bool fUsuario(const QString &nome, const QString &senha, const QString &acesso, const QString &processamento,
                         int empresa, const QString &competencia, const QString &ambiente = QStringLiteral("2"))
    {
        return fExecutar(QStringLiteral("INSERT INTO TabReUser (Descr_User, Senha_User, Acess_User, Proce_User,"
                                        " Empre_User, Compe_User, Pagto_User, Impre_User, Logon_User)"
                                        " VALUES (?, ?, ?, ?, ?, ?, 0, ?, 'N')"),
                         {nome, fEmbaralhar(senha), acesso, processamento, empresa, competencia, ambiente});
    }
    static bool fEmpresa(int codigo, const QString &razao, const QString &cnpj, const QString &esocial = QStringLiteral("S"),
                         bool encerrada = false)
    {
        return fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, FiMat_Empr)"
                                        " VALUES (?, ?, ?, ?)"),
                         {codigo, razao, cnpj, encerrada ? QVariant(QDate(2020, 1, 31)) : QVariant(QMetaType(QMetaType::QDate))})
               && fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2) VALUES (?, ?)"),
                            {codigo, esocial});
    }
    static bool fAcesso(const QString &usuario, int empresa)
    {
        return fExecutar(QStringLiteral("INSERT INTO TabREEusu (Usuar_Eusu, Empre_Eusu) VALUES (?, ?)"), {usuario, empresa});
    }
    static QString fColunaUsuario(const QString &usuario, const QString &coluna)
    {
        QSqlQuery q(TDm::instance().IdbCorvex());
        static_cast<void>(TDm::instance().pIniciarTransacao());
        // The column name comes from the test itself.
        if (!q.prepare(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM TabReUser WHERE Descr_User = ?")))
            return QStringLiteral("<erro>");
        q.addBindValue(usuario);
        if (!q.exec() || !q.next())
            return QStringLiteral("<sem linha>");
        return q.value(0).toString().trimmed();
    }

    // The control of the window whose accessible name is the given one.
    template<typename T>
    static T *fControle(QWidget *janela, const QString &nome)
    {
        const auto controles = janela->findChildren<T *>();
        for (T *c : controles)
            if (c->accessibleName() == nome)
                return c;
        ADD_FAILURE() << "sem controle " << nome.toStdString();
        return nullptr;
    }
    // Every control a person can reach carries an accessible name.
    static void pConferirNomesAcessiveis(QWidget *janela)
    {
        const auto controles = janela->findChildren<QWidget *>();
        for (QWidget *c : controles) {
            if (c->focusPolicy() == Qt::NoFocus || !c->isVisibleTo(janela) || c->inherits("QScrollBar"))
                continue;
            if (qobject_cast<QAbstractScrollArea *>(c->parentWidget()))
                continue; // a view's viewport speaks through its view
            EXPECT_FALSE(c->accessibleName().isEmpty())
                << janela->objectName().toStdString() << ": " << c->metaObject()->className() << " "
                << c->objectName().toStdString();
        }
    }

    TMensagensGravadas mensagens;

private:
    QTemporaryDir m_configuracao;
    QByteArray m_xdgAnterior;
    std::optional<TContextoLogin> m_contexto;
};
