// Whether a company's period stands open or closed, read from the staged rows of its
// closing event in a real Firebird database: the closing of the periodic events and a
// table kept the same way for another family's closing (made by the test).
#include "common/QStringGTest.h"
#include "erp/ErpBancoTeste.h"
#include "export/controller/SituacaoFechamentoPeriodo.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <tuple>

using namespace SituacaoFechamentoPeriodo;

namespace {

constexpr int Empresa = 12;
constexpr int Ambiente = 2;
const QString Competencia = QStringLiteral("202405");

// Reception times of the rows, in the order the tax authority received them.
QDateTime fHora(int minuto) { return QDateTime(QDate(2024, 6, 5), QTime(10, minuto)); }

struct rLinha
{
    int seque;
    const char *reabe;
    QVariant statu;
    QDateTime dtrec = {};
};

struct TCaso
{
    const char *nome;
    std::vector<rLinha> linhas;
    TSituacao situacao;
    const char *texto;
};

void PrintTo(const TCaso &c, std::ostream *os) { *os << c.nome; }

const QVariant Nulo;
constexpr int Nenhum = 0, Erro = 1, Aguardando = 2, Consultar = 3, Finalizado = 4;

const TCaso Casos[] = {
    {"SemLinhas", {}, TSituacao::SemFechamento, "Período 05/2024 da empresa 0012: aberto (sem fechamento)"},
    {"FechamentoNuncaEnviado", {{0, "N", Nenhum}}, TSituacao::SemFechamento,
     "Período 05/2024 da empresa 0012: aberto (sem fechamento)"},
    {"FechamentoSemStatus", {{0, "N", Nulo}}, TSituacao::SemFechamento,
     "Período 05/2024 da empresa 0012: aberto (sem fechamento)"},
    {"FechamentoRecusado", {{0, "N", Erro, fHora(1)}}, TSituacao::SemFechamento,
     "Período 05/2024 da empresa 0012: aberto (sem fechamento)"},
    {"FechamentoAguardando", {{0, "N", Aguardando, fHora(1)}}, TSituacao::AguardandoFechamento,
     "Período 05/2024 da empresa 0012: aguardando resposta do fechamento"},
    {"FechamentoAConsultar", {{0, "N", Consultar}}, TSituacao::AguardandoFechamento,
     "Período 05/2024 da empresa 0012: aguardando resposta do fechamento"},
    {"FechamentoFinalizado", {{0, "N", Finalizado, fHora(1)}}, TSituacao::Fechado,
     "Período 05/2024 da empresa 0012: fechado"},
    {"FechamentoSemFlagFinalizado", {{0, "", Finalizado, fHora(1)}}, TSituacao::Fechado,
     "Período 05/2024 da empresa 0012: fechado"},
    {"Reaberto", {{0, "N", Finalizado, fHora(1)}, {1, "S", Finalizado, fHora(2)}}, TSituacao::Reaberto,
     "Período 05/2024 da empresa 0012: aberto (reaberto)"},
    {"ReaberturaAguardando", {{0, "N", Finalizado, fHora(1)}, {1, "S", Aguardando, fHora(2)}},
     TSituacao::AguardandoReabertura, "Período 05/2024 da empresa 0012: aguardando resposta da reabertura"},
    {"ReaberturaRecusadaContinuaFechado", {{0, "N", Finalizado, fHora(1)}, {1, "S", Erro, fHora(2)}},
     TSituacao::Fechado, "Período 05/2024 da empresa 0012: fechado"},
    // The closing sent after a reopening shares its sequence: it is the newer one.
    {"FechadoNovamente",
     {{0, "N", Finalizado, fHora(1)}, {1, "S", Finalizado, fHora(2)}, {1, "N", Finalizado, fHora(3)}},
     TSituacao::Fechado, "Período 05/2024 da empresa 0012: fechado"},
    {"FechadoNovamenteSemRecepcao", {{0, "N", Finalizado}, {1, "N", Finalizado}, {1, "S", Finalizado}},
     TSituacao::Fechado, "Período 05/2024 da empresa 0012: fechado"},
    {"NovoFechamentoAguardandoSemRecepcao",
     {{0, "N", Finalizado, fHora(1)}, {1, "S", Finalizado, fHora(2)}, {1, "N", Consultar}},
     TSituacao::AguardandoFechamento, "Período 05/2024 da empresa 0012: aguardando resposta do fechamento"},
    {"NovoFechamentoRecusadoContinuaAberto",
     {{0, "N", Finalizado, fHora(1)}, {1, "S", Finalizado, fHora(2)}, {1, "N", Erro, fHora(3)}},
     TSituacao::Reaberto, "Período 05/2024 da empresa 0012: aberto (reaberto)"},
    // Within one sequence the reception decides, whatever the flag.
    {"RecepcaoDecideNaMesmaSequencia",
     {{0, "N", Finalizado, fHora(1)}, {1, "N", Finalizado, fHora(2)}, {1, "S", Finalizado, fHora(3)}},
     TSituacao::Reaberto, "Período 05/2024 da empresa 0012: aberto (reaberto)"},
    {"SegundaReabertura",
     {{2, "S", Finalizado, fHora(4)}, {0, "N", Finalizado, fHora(1)}, {1, "N", Finalizado, fHora(3)},
      {1, "S", Finalizado, fHora(2)}},
     TSituacao::Reaberto, "Período 05/2024 da empresa 0012: aberto (reaberto)"},
    {"SegundaReaberturaFechada",
     {{2, "N", Finalizado, fHora(5)}, {2, "S", Finalizado, fHora(4)}, {0, "N", Finalizado, fHora(1)},
      {1, "N", Finalizado, fHora(3)}, {1, "S", Finalizado, fHora(2)}},
     TSituacao::Fechado, "Período 05/2024 da empresa 0012: fechado"},
    // A status outside the list says nothing of the period.
    {"StatusDesconhecidoIgnorado", {{0, "N", Finalizado, fHora(1)}, {1, "S", 9, fHora(2)}}, TSituacao::Fechado,
     "Período 05/2024 da empresa 0012: fechado"},
};

// Each case on the closing of the periodic events (2099) and on the closing of the
// withholdings (4099), whose table has the same shape.
class SituacaoPeriodo : public TTesteErp, public ::testing::WithParamInterface<std::tuple<TCaso, int>>
{
protected:
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        if (fTabela() == 4099) {
            ASSERT_TRUE(fExecutar(QStringLiteral("DELETE FROM TABRE4099")));
        }
    }
    void TearDown() override
    {
        if (fTabela() == 4099) {
            EXPECT_TRUE(fExecutar(QStringLiteral("DELETE FROM TABRE4099")));
        }
        TTesteErp::TearDown();
    }
    static int fTabela() { return std::get<1>(GetParam()); }

    static bool fInserir(int empresa, const QString &competencia, int ambiente, const rLinha &l)
    {
        const int t = fTabela();
        return fExecutar(QStringLiteral("INSERT INTO TabRe%1 (Empre_%1, Compe_%1, Dtope_%1, Ambie_%1, Opera_%1, Seque_%1,"
                                        " Reabe_%1, Statu_%1, Dtrec_%1) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)")
                             .arg(t),
                         {empresa, competencia, QDateTime(QDate(2024, 6, 1), QTime(0, 0)), ambiente, l.seque,
                          QString::fromLatin1(l.reabe), l.statu,
                          l.dtrec.isValid() ? QVariant(l.dtrec) : QVariant(QMetaType(QMetaType::QDateTime))});
    }
};

} // namespace

TEST_P(SituacaoPeriodo, PelaUltimaLinhaQueChegouAReceita)
{
    const TCaso &c = std::get<0>(GetParam());
    for (const rLinha &l : c.linhas)
        ASSERT_TRUE(fInserir(Empresa, Competencia, Ambiente, l));
    // Rows of another company, another period and the other environment, each a newer
    // reopening waiting for its answer: none of them is the period's.
    const rLinha alheia{9, "S", Aguardando, fHora(50)};
    ASSERT_TRUE(fInserir(Empresa + 1, Competencia, Ambiente, alheia));
    ASSERT_TRUE(fInserir(Empresa, QStringLiteral("202406"), Ambiente, alheia));
    ASSERT_TRUE(fInserir(Empresa, Competencia, 1, alheia));

    const TSituacao situacao = fSituacaoDoPeriodo(fTabela(), Empresa, Competencia, Ambiente);
    EXPECT_EQ(situacao, c.situacao);
    EXPECT_EQ(fTexto(situacao, Empresa, Competencia), QString::fromUtf8(c.texto));
}

INSTANTIATE_TEST_SUITE_P(Casos, SituacaoPeriodo, ::testing::Combine(::testing::ValuesIn(Casos), ::testing::Values(2099, 4099)),
                         [](const ::testing::TestParamInfo<std::tuple<TCaso, int>> &i) {
                             return std::string(std::get<0>(i.param).nome) + "_" + std::to_string(std::get<1>(i.param));
                         });

namespace {

class SituacaoPeriodoSemTabela : public TTesteErp
{
};

} // namespace

// A database without the closing's table: the period is told as unread, not as open,
// and the connection goes on serving the next read.
TEST_F(SituacaoPeriodoSemTabela, NaoLidaEOBancoSegueUsavel)
{
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabRe2099 (Empre_2099, Compe_2099, Ambie_2099, Opera_2099, Seque_2099,"
                                         " Reabe_2099, Statu_2099) VALUES (?, ?, ?, 0, 0, 'N', 4)"),
                          {Empresa, Competencia, Ambiente}));
    const TSituacao situacao = fSituacaoDoPeriodo(2098, Empresa, Competencia, Ambiente);
    EXPECT_EQ(situacao, TSituacao::NaoLida);
    EXPECT_EQ(fTexto(situacao, Empresa, Competencia),
              QStringLiteral("Período 05/2024 da empresa 0012: situação não pôde ser lida do banco de dados"));
    EXPECT_EQ(fSituacaoDoPeriodo(2099, Empresa, Competencia, Ambiente), TSituacao::Fechado);
}
