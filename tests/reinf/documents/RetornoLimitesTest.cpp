// Answers beyond what the layout allows (more events than a batch holds, a text longer
// than any field) are refused with their message before anything is built from them.
#include "RetornoFixtures.h"
#include "support/RetornoLoteSintetico.h"

#include "reinf/documents/LimitesRetorno.h"
#include "reinf/documents/TRetConsulta.h"
#include "reinf/documents/TRetEnvioLote.h"

#include <gtest/gtest.h>

namespace {

// One answer to read, which reader takes it, and the expected refusal text.
struct TCasoLimite
{
    const char *nome;
    bool lote;         // batch answer; else query answer
    QString texto;
    const char *recusa;  // part of the message; empty when the answer is within bounds
};

void PrintTo(const TCasoLimite &c, std::ostream *os) { *os << c.nome; }

// replace changes every perApur, putting `tamanho` nines before each value. For example, Maior *
// 10 makes one unmarked run ten times the limit.
QString fConsultaComTexto(qsizetype tamanho)
{
    QString c = RetornoFixtures::fLer(QStringLiteral("consulta-1_03_02.xml"));
    return c.replace(QStringLiteral("<perApur>"), QStringLiteral("<perApur>") + QString(tamanho, QLatin1Char('9')));
}

class RetornoForaDosLimites : public ::testing::TestWithParam<TCasoLimite>
{
};

TEST_P(RetornoForaDosLimites, ForaDosLimitesRecusadoAntesDeLer)
{
    const TCasoLimite &c = GetParam();
    TRetEnvioLote lote;
    TRetConsulta consulta;
    // Both readers are built but only one is fed. The other stays empty, so the checks on
    // lote.evento and consulta.XML hold for either kind.
    TLeitor &leitor = c.lote ? lote.Leitor : consulta.Leitor;
    leitor.CarregarArquivo(c.texto);
    const bool lido = c.lote ? lote.LerXml() : consulta.LerXml();
    // An empty refusal text marks a case that is within bounds and must be read.
    if (!*c.recusa) {
        EXPECT_TRUE(lido);
        EXPECT_TRUE(leitor.Recusa().isEmpty()) << leitor.Recusa().toStdString();
        return;
    }
    EXPECT_FALSE(lido);
    EXPECT_TRUE(leitor.Recusa().contains(QString::fromUtf8(c.recusa))) << leitor.Recusa().toStdString();
    EXPECT_EQ(lote.evento.Count(), 0);
    EXPECT_TRUE(consulta.XML.isEmpty());
    // Refused input is not kept in Leitor either.
    EXPECT_TRUE(leitor.Arquivo.isEmpty()) << "the refused text is not kept";
}

// The longest unmarked stretch allowed. The cases test exactly this length and one past it.
const qsizetype Maior = LimitesRetorno::MaiorTrecho;

// 100 events pass and 101 fail. Empty <evento/> elements still count, and a prefixed r:evento
// counts as the 101st. CDATA three times the limit and a query text ten times the limit are both
// refused as unmarked characters.
INSTANTIATE_TEST_SUITE_P(
    Respostas, RetornoForaDosLimites,
    ::testing::Values(
        TCasoLimite{"cemEventos", true, fRetornoLoteSintetico(100), ""},
        TCasoLimite{"centoEUmEventos", true, fRetornoLoteSintetico(101), "101 eventos; um lote tem no máximo 100"},
        TCasoLimite{"cemMilEventosVazios", true,
                    QStringLiteral("<retornoLoteEventos><retornoEventos>") + QStringLiteral("<evento/>").repeated(100000)
                        + QStringLiteral("</retornoEventos></retornoLoteEventos>"),
                    "100000 eventos"},
        TCasoLimite{"eventoComPrefixo", true,
                    fRetornoLoteSintetico(100).replace(QStringLiteral("</retornoEventos>"),
                                                       QStringLiteral("<r:evento id=\"x\"></r:evento></retornoEventos>")),
                    "101 eventos"},
        TCasoLimite{"textoNoLimite", true, fRetornoLoteSintetico(1, Maior), ""},
        TCasoLimite{"textoAlemDoLimite", true, fRetornoLoteSintetico(1, Maior + 1), "caracteres sem marcação"},
        TCasoLimite{"cdataEnorme", true,
                    fRetornoLoteSintetico(1).replace(QStringLiteral("Sucesso."),
                                                     QStringLiteral("<![CDATA[") + QString(Maior * 3, QLatin1Char('a'))
                                                         + QStringLiteral("]]>")),
                    "caracteres sem marcação"},
        TCasoLimite{"consultaComTextoEnorme", false, fConsultaComTexto(Maior * 10), "caracteres sem marcação"}),
    [](const auto &info) { return std::string(info.param.nome); });

} // namespace
