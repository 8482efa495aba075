// Deleting a staged row over a real Firebird database: a row that was answered (it has
// a receipt) or is waiting for its answer or a query (status 2 or more) is kept by the
// staging itself, whoever asks, and the rule the windows ask before offering the
// deletion is the same one.
#include "LinhasStagingTeste.h"

#include "common/StatusExportacao.h"
#include "export/staging/TBaseExportacaoDAO.h"
#include "export/staging/rTransmissao.h"
#include "support/BancoTeste.h"
#include "support/MensagensGravadas.h"

#include <gtest/gtest.h>

#include <optional>

using namespace LinhasStagingTeste;

namespace {

struct CasoExclusao
{
    const char *nome;
    int tabela;
    std::optional<int> status; // nullopt: the column left NULL
    const char *recibo;        // nullptr: the column left NULL
    bool deletada;
};

class ExclusaoDeLinha : public TTesteComBanco, public testing::WithParamInterface<CasoExclusao>
{
};

TEST_P(ExclusaoDeLinha, SoALinhaSemRespostaNemEsperaSaiDoBanco)
{
    const CasoExclusao &caso = GetParam();
    const int n = caso.tabela;
    TMensagensGravadas mensagens;
    const rExportacao linha = fLinhaBase();
    // An alteration of the same row, never sent: it must stay whatever happens.
    rExportacao vizinha = linha;
    vizinha.Opera = 1;
    vizinha.Seque = 7;
    ASSERT_TRUE(fInserir(n, linha));
    ASSERT_TRUE(fInserir(n, vizinha));
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("UPDATE TabRe%1 SET Statu_%1 = ?, Recib_%1 = ? WHERE Opera_%1 = 0").arg(n),
        {caso.status ? QVariant(*caso.status) : QVariant(QMetaType(QMetaType::Int)),
         caso.recibo ? QVariant(QString::fromUtf8(caso.recibo)) : QVariant(QMetaType(QMetaType::QString))}));

    const int statusLido = caso.status.value_or(0);
    const QString reciboLido = caso.recibo ? QString::fromUtf8(caso.recibo) : QString();
    EXPECT_EQ(TBaseExportacaoDAO::fDeletavel(reciboLido, statusLido), caso.deletada);

    rTransmissao transmissao;
    transmissao.nTabela = n;
    transmissao.Exportacao = linha;
    EXPECT_EQ(TBaseExportacaoDAO().pDeletarRegistroDoBanco(transmissao), caso.deletada);

    const QList<QVariantMap> restantes = fLinhas(n);
    ASSERT_EQ(restantes.size(), caso.deletada ? 1 : 2);
    EXPECT_EQ(restantes.first().value(QStringLiteral("OPERA")).toInt(), caso.deletada ? 1 : 0);
    EXPECT_EQ(restantes.last().value(QStringLiteral("SEQUE")).toInt(), vizinha.Seque);
    // A row kept by the rule is not a failure: nothing is shown.
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

constexpr int Erro = int(TStatusExportacao::Erro);
constexpr int Aguardando = int(TStatusExportacao::Aguardando);
constexpr int Consultar = int(TStatusExportacao::Consultar);
constexpr int Finalizado = int(TStatusExportacao::Finalizado);

INSTANTIATE_TEST_SUITE_P(
    Estados, ExclusaoDeLinha,
    testing::Values(CasoExclusao{"NuncaEnviada", 2010, std::nullopt, nullptr, true},
                    CasoExclusao{"Nenhum", 1000, 0, "", true},
                    CasoExclusao{"ErroSemRecibo", 2099, Erro, nullptr, true},
                    CasoExclusao{"ReciboEmBranco", 1070, Erro, "   ", true},
                    CasoExclusao{"Aguardando", 2010, Aguardando, nullptr, false},
                    CasoExclusao{"AguardandoConsulta", 2020, Consultar, "", false},
                    CasoExclusao{"Finalizado", 2060, Finalizado, "1-00-1234-1234-1", false},
                    CasoExclusao{"ErroComRecibo", 1070, Erro, "1-00-1234-1234-2", false},
                    CasoExclusao{"NenhumComRecibo", 2099, std::nullopt, "1-00-1234-1234-3", false}),
    [](const testing::TestParamInfo<CasoExclusao> &info) { return std::string(info.param.nome); });

} // namespace
