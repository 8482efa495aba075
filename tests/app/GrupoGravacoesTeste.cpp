// A group of writes: one commit for many writes, each write still failing on its own.

#include "support/BancoTeste.h"
#include "support/MensagensGravadas.h"

#include "data/data_module.h"

#include <QSqlQuery>

namespace {

class TGravadorGrupo : public TCustomDAO
{
public:
    // Writes one parameter row with the write convention.
    bool fGravar(int empresa, const QString &valor) const
    {
        auto q = fCriarQuery(QStringLiteral("INSERT INTO TabReParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg)"
                                            " VALUES ('TEST', '01', ?, ?)"));
        q->addBindValue(empresa);
        q->addBindValue(valor);
        return fExecutarGravacao(*q, QStringLiteral("falhou %1").arg(empresa));
    }
};

class GrupoGravacoes : public TTesteComBanco
{
protected:
    // The rows that survive a new connection, i.e. the ones really committed.
    static QList<int> fEmpresasGravadas()
    {
        TDm &dm = TDm::instance();
        dm.pDesconectar();
        EXPECT_TRUE(TBancoTeste::instancia().fConectar());
        EXPECT_TRUE(dm.pIniciarTransacao());
        QSqlQuery q(dm.IdbCorvex());
        QList<int> empresas;
        if (q.exec(QStringLiteral("SELECT Empre_Parg FROM TabReParg ORDER BY Empre_Parg")))
            while (q.next())
                empresas << q.value(0).toInt();
        return empresas;
    }

    TMensagensGravadas mensagens;
    TGravadorGrupo dao;
    // A value longer than the column: the database refuses the write.
    const QString grandeDemais = QString(1001, QLatin1Char('x'));
};

TEST_F(GrupoGravacoes, GravaTudoNoFimEFalhaDesfazSoAPropria)
{
    {
        TGrupoGravacoes grupo;
        EXPECT_TRUE(TDm::instance().fEmGrupo());
        EXPECT_TRUE(dao.fGravar(1, QStringLiteral("a")));
        EXPECT_FALSE(dao.fGravar(2, grandeDemais));
        EXPECT_TRUE(dao.fGravar(3, QStringLiteral("c")));
        {
            TGrupoGravacoes interno; // nested: only the outermost group commits
            EXPECT_TRUE(dao.fGravar(4, QStringLiteral("d")));
        }
        EXPECT_TRUE(TDm::instance().fEmGrupo());
        EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabReParg")), 3);
    }
    EXPECT_FALSE(TDm::instance().fEmGrupo());
    EXPECT_EQ(mensagens.textos, QStringList{QStringLiteral("falhou 2")});
    EXPECT_EQ(fEmpresasGravadas(), (QList<int>{1, 3, 4}));
}

TEST_F(GrupoGravacoes, SoGravaQuandoOGrupoTermina)
{
    TGrupoGravacoes grupo;
    EXPECT_TRUE(dao.fGravar(1, QStringLiteral("a")));
    // Closing the connection before the group ends loses what the group held.
    EXPECT_TRUE(fEmpresasGravadas().isEmpty());
    EXPECT_FALSE(TDm::instance().fEmGrupo());
    EXPECT_FALSE(grupo.fConcluir()) << "the group's writes went away with the connection";
}

TEST_F(GrupoGravacoes, ConcluirGravaUmaVez)
{
    TGrupoGravacoes grupo;
    EXPECT_TRUE(dao.fGravar(1, QStringLiteral("a")));
    EXPECT_TRUE(grupo.fConcluir());
    EXPECT_TRUE(grupo.fConcluir());
    // After the group each write commits on its own again.
    EXPECT_TRUE(dao.fGravar(2, QStringLiteral("b")));
    EXPECT_EQ(fEmpresasGravadas(), (QList<int>{1, 2}));
}

TEST_F(GrupoGravacoes, SemGrupoCadaGravacaoCommitaSozinha)
{
    EXPECT_TRUE(dao.fGravar(1, QStringLiteral("a")));
    EXPECT_FALSE(dao.fGravar(2, grandeDemais));
    EXPECT_EQ(fEmpresasGravadas(), QList<int>{1});
}

} // namespace
