#include "common/QStringGTest.h"
#include "reinf/transmission/TCvxReinf.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TCvxReinf, StatusChangeIsRaisedOnlyOnARealChange)
{
    TCvxReinf reinf;
    std::vector<TStatusReinf> vistos;
    reinf.OnStatusChange = [&vistos](TCvxReinf &r) { vistos.push_back(r.Status()); };
    EXPECT_EQ(reinf.Status(), TStatusReinf::stIdle);
    for (TStatusReinf s : {TStatusReinf::stIdle, TStatusReinf::stEnvLoteEventos, TStatusReinf::stEnvLoteEventos,
                           TStatusReinf::stIdle, TStatusReinf::stConsultaLote})
        reinf.SetStatus(s);
    EXPECT_EQ(vistos, (std::vector<TStatusReinf>{TStatusReinf::stEnvLoteEventos, TStatusReinf::stIdle,
                                                  TStatusReinf::stConsultaLote}));
}

TEST(TCvxReinf, DocumentsReadTheSettingsTreeAndTheFixableClock)
{
    TCvxReinf reinf;
    IReinfComponente &componente = reinf;
    TConfiguracoesReinf &conf = reinf.Configuracoes();
    conf.Geral().SetVersaoDF(TVersaoReinf::v1_03_02);
    conf.Geral().SetTipoContribuinte(TContribuinte::tcOrgaoPublico);
    conf.Geral().SetExibirErroSchema(false);
    conf.Arquivos().SetPathSchemas(QStringLiteral(" /s"));
    conf.Arquivos().SetPathSalvar(QStringLiteral("/d "));
    EXPECT_EQ(componente.fVersaoDF(), TVersaoReinf::v1_03_02);
    EXPECT_EQ(componente.fTipoContribuinte(), TContribuinte::tcOrgaoPublico);
    EXPECT_FALSE(componente.fExibirErroSchema());
    EXPECT_EQ(componente.fPathSchemas(), QStringLiteral("/s/"));
    EXPECT_EQ(componente.fPathSalvar(), QStringLiteral("/d/"));

    const QDateTime fixo(QDate(2019, 2, 3), QTime(4, 5, 6));
    reinf.pFixarAgora(fixo);
    EXPECT_EQ(componente.fAgora(), fixo);
    reinf.pFixarAgora(QDateTime());
    EXPECT_LE(qAbs(componente.fAgora().secsTo(QDateTime::currentDateTime())), 5);
}
