// The texts the export grid shows for a staged row's operation, flow and status, read
// from the master data set of each event.
#include "export/controller/TextosGradeExportacao.h"

#include "support/QStringGTest.h"

#include <gtest/gtest.h>

namespace {

// One row of one event: tabela gives the suffix of the column names, the four values fill that
// row, and the last three fields are the texts expected.
struct TCasoTexto
{
    const char *nome;
    int tabela;
    QVariant opera, reabe, fluxo, statu;
    const char *operacao, *textoFluxo, *status;
};

void PrintTo(const TCasoTexto &c, std::ostream *os) { *os << c.nome; }

// An invalid QVariant, standing for a column with no value.
const QVariant Nulo;

const TCasoTexto Casos[] = {
    {"NuncaEnviada", 2010, 0, Nulo, Nulo, Nulo, "Inclusão", "Sem operação", "Nenhum"},
    {"TudoVazio", 1000, Nulo, Nulo, QStringLiteral(""), QStringLiteral(" "), "", "Sem operação", "Nenhum"},
    {"LoteComErro", 1070, 0, Nulo, 1, 1, "Inclusão", "Envio do Lote", "Erro"},
    {"AlteracaoAguardando", 2020, 1, Nulo, 1, 2, "Alteração", "Envio do Lote", "Aguardando"},
    {"ExclusaoConsultar", 2060, 2, Nulo, 2, 3, "Exclusão", "Retorno Eventos", "Consultar"},
    {"CancelarFinalizado", 1000, 3, Nulo, 2, 4, "Cancelar", "Retorno Eventos", "Finalizado"},
    // Values outside the lists are shown as they are.
    {"ForaDasListas", 2010, 7, Nulo, 9, 12, "7", "9", "12"},
    // For 2099 the column shows the reopening flag, whatever the operation.
    {"Reabertura", 2099, 1, QStringLiteral("S"), 1, 4, "Reabertura", "Envio do Lote", "Finalizado"},
    {"Fechamento", 2099, 0, QStringLiteral("N"), 2, 4, "Fechamento", "Retorno Eventos", "Finalizado"},
    {"FechamentoSemFlag", 2099, 0, Nulo, Nulo, Nulo, "Fechamento", "Sem operação", "Nenhum"},
};

class TextosGrade : public ::testing::TestWithParam<TCasoTexto>
{
};

TEST_P(TextosGrade, DaLinhaDoConjuntoDeDados)
{
    const TCasoTexto &c = GetParam();
    // The table number makes the column names, such as OPERA_2010 for table 2010.
    const QString n = QString::number(c.tabela);
    TConjuntoDados dados;
    dados.pDefinirColunas({{QStringLiteral("OPERA_") + n, QMetaType::Int, 0},
                           {QStringLiteral("FLUXO_") + n, QMetaType::Int, 0},
                           {QStringLiteral("STATU_") + n, QMetaType::Int, 0},
                           {QStringLiteral("REABE_") + n, QMetaType::QString, 1}});
    // The values follow the order of the columns defined above, not the order of the struct's
    // fields.
    dados.pAdicionarLinha({c.opera, c.fluxo, c.statu, c.reabe});
    const TextosGradeExportacao::rTextosLinha textos = TextosGradeExportacao::fTextosDaLinha(dados, 0, c.tabela);
    EXPECT_EQ(textos.Operacao, QString::fromUtf8(c.operacao));
    EXPECT_EQ(textos.Fluxo, QString::fromUtf8(c.textoFluxo));
    EXPECT_EQ(textos.Status, QString::fromUtf8(c.status));
}

// Each generated test takes its case's name, so the names must be distinct.
INSTANTIATE_TEST_SUITE_P(Casos, TextosGrade, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<TCasoTexto> &i) { return std::string(i.param.nome); });

} // namespace
