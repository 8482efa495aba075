// Each staged event's description against the parts of the engine it stands for, over a
// real Firebird database: its staging table exists, the adding step has a pass for it,
// and the master data set loaded for it has the columns the description names (the
// grid's first column and the ordering column).
#include "../LinhasStagingTeste.h"

#include "common/QStringGTest.h"
#include "erp/ErpBancoTeste.h"
#include "export/adicionar/TAddDadosExportacaoTabEventosDAO.h"
#include "export/controller/ExecucaoExportacao.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/staging/DescricaoEventos.h"
#include "export/staging/TBaseExportacaoDAO.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace LinhasStagingTeste;

namespace {

using DescricaoEventos::rDescricaoEvento;

class DescricaoDoEvento : public TTesteErp, public testing::WithParamInterface<rDescricaoEvento>
{
};

TEST_P(DescricaoDoEvento, TabelaPassoDeAdicaoEColunasDaCargaExistem)
{
    const rDescricaoEvento &e = GetParam();
    EXPECT_TRUE(e.fTitulo().startsWith(QStringLiteral("R-%1 ").arg(e.Numero))) << e.fTitulo().toStdString();
    EXPECT_TRUE(TBaseExportacaoDAO().fExisteTabelaNoBanco(e.fTabela())) << e.fTabela().toStdString();
    EXPECT_NE(TAddDadosExportacaoTabEventosDAO::fOperacao(QStringLiteral("pR%1").arg(e.Numero)), nullptr);

    // One row of the company, so the columns filled per row are there too.
    ASSERT_TRUE(fEmpresa(12, QStringLiteral("Empresa Teste"), QStringLiteral("45997418000153")));
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2) VALUES (12, 'S')")));
    ASSERT_TRUE(fInserir(e.Numero, fLinhaBase()));
    TBaseExportacaoController controller;
    const TConjuntoDados &dados = controller.fObterDados(2, e.Numero, 12);
    ASSERT_EQ(dados.fQuantidade(), 1);
    EXPECT_GE(dados.fIndice(QString::fromLatin1(e.Coluna.Campo)), 0) << e.Coluna.Campo;
    EXPECT_GE(dados.fIndice(TBaseExportacaoController::getNomeCampoIndexFieldName(e.Numero)), 0);
    EXPECT_TRUE(ExecucaoExportacao::fConsultaPermitida(e.Numero));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Eventos, DescricaoDoEvento, testing::ValuesIn(DescricaoEventos::fEventos()),
                         [](const testing::TestParamInfo<rDescricaoEvento> &info) {
                             return "R" + std::to_string(info.param.Numero);
                         });

// What each event's description says of how it is sent and shown, in the terms the users
// know it by; and a number not staged is no event of the engine.
TEST(DescricaoEventos, ComoCadaEventoEhEnviadoEMostrado)
{
    QSet<int> linhaALinha;
    QSet<int> deTabela;
    QSet<int> vistos;
    for (const rDescricaoEvento &e : DescricaoEventos::fEventos()) {
        EXPECT_FALSE(vistos.contains(e.Numero)) << "repeated " << e.Numero;
        vistos.insert(e.Numero);
        if (e.LinhaALinha)
            linhaALinha.insert(e.Numero);
        if (e.DeTabela)
            deTabela.insert(e.Numero);
        EXPECT_EQ(DescricaoEventos::fEvento(e.Numero), &e);
    }
    EXPECT_EQ(linhaALinha, (QSet<int>{1000, 2060}));
    EXPECT_EQ(deTabela, (QSet<int>{1000, 1070}));
    for (const int outro : {0, 2030, 2098, 5001, 9000}) {
        EXPECT_EQ(DescricaoEventos::fEvento(outro), nullptr) << outro;
        EXPECT_FALSE(DescricaoEventos::fLinhaALinha(outro)) << outro;
        EXPECT_FALSE(ExecucaoExportacao::fConsultaPermitida(outro)) << outro;
    }
    // Every event staged today exists on both layouts.
    EXPECT_EQ(DescricaoEventos::fNumerosDoLeiaute(false), DescricaoEventos::fNumeros());
    EXPECT_EQ(DescricaoEventos::fNumerosDoLeiaute(true), DescricaoEventos::fNumeros());
    EXPECT_EQ(DescricaoEventos::fListaNumeros(QStringLiteral("ou")),
              QStringLiteral("1000, 1070, 2010, 2020, 2060 ou 2099"));
}

} // namespace
