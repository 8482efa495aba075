/*
 * Drives pLerEventosJson against the event lists of a real TCvxReinf. One test reads the example
 * input file whole and counts the events it produced by type. A parameterized suite writes each
 * bad text to a temporary file and expects an EEntradaJson whose message holds given fragments.
 * Each test builds its own TCvxReinf, so no event list is shared between cases.
 */
#include "app/json/EntradaEventosJson.h"
#include "app/json/TObjetoJson.h"
#include "reinf/transmission/TCvxReinf.h"
#include "support/QStringGTest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

// The JSON reader of the command line, linked as the command line links it: the example
// of the README read whole, and each bad input refused with a message naming its place.

namespace {

// Writes the text to eventos.json in the temporary folder, truncating earlier content, and returns
// its path. An empty path means the file could not be opened, and the caller turns that into a
// fatal assertion.
QString fGravar(const QTemporaryDir &pasta, const QByteArray &texto)
{
    const QString arquivo = pasta.filePath(QStringLiteral("eventos.json"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    f.write(texto);
    return arquivo;
}

TEST(EntradaEventosJson, LeOExemploInteiroComUmEventoPorEntrada)
{
    TCvxReinf reinf;
    TEventos &eventos = reinf.Eventos();
    // CORVEX_TEST_DATA_DIR is a string literal joined with the relative path at compile time.
    pLerEventosJson(QStringLiteral(CORVEX_TEST_DATA_DIR "/entradas/eventos-exemplo.json"), eventos.ReinfEventos);
    EXPECT_EQ(eventos.ReinfEventos.Count(), 12);
    // ASSERT rather than EXPECT, so that Items(0) below never runs on an empty R-1000 list.
    ASSERT_EQ(eventos.ReinfEventos.R1000.Count(), 3);
    EXPECT_EQ(eventos.ReinfEventos.R1070.Count(), 3);
    EXPECT_EQ(eventos.ReinfEventos.R9000.Count(), 1);
    EXPECT_EQ(eventos.ReinfEventos.R1000.Items(0).evtInfoContri().Sequencial, 1);
    EXPECT_EQ(eventos.ReinfEventos.R1000.Items(0).evtInfoContri().ideContri.NrInsc, QStringLiteral("11222333000181"));
}

struct rEntradaRecusada
{
    const char *nome;
    QByteArray texto;
    QStringList trechos; // what the message must name
};

class EntradaRecusada : public testing::TestWithParam<rEntradaRecusada>
{
};

TEST_P(EntradaRecusada, RecusaNomeandoOLugar)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = fGravar(pasta, GetParam().texto);
    ASSERT_FALSE(arquivo.isEmpty());
    TCvxReinf reinf;
    TEventos &eventos = reinf.Eventos();
    // An exception other than EEntradaJson is not caught here, and gtest reports it as a failure.
    // Reaching FAIL means the reader accepted bad input.
    try {
        pLerEventosJson(arquivo, eventos.ReinfEventos);
        FAIL() << "entrada aceita";
    } catch (const EEntradaJson &e) {
        const QString mensagem = QString::fromStdString(e.what());
        // Each fragment is checked on its own, so a failing case reports every missing fragment
        // alongside the full message.
        for (const QString &trecho : GetParam().trechos)
            EXPECT_TRUE(mensagem.contains(trecho)) << mensagem.toStdString() << " sem " << trecho.toStdString();
    }
}

// The expected messages locate the error. In TipoDesconhecido the unknown type is in the second
// entry, so the path is eventos[1].tipo. SequencialGrande uses 100000, which has six digits. The
// lambda turns nome into the test name.
INSTANTIATE_TEST_SUITE_P(
    Entradas, EntradaRecusada,
    testing::Values(
        rEntradaRecusada{"JsonCortado", "{\"eventos\": [", {QStringLiteral("JSON inválido")}},
        rEntradaRecusada{"ListaNaRaiz", "[1, 2]", {QStringLiteral("{\"eventos\": [...]} esperado")}},
        rEntradaRecusada{"SemEventos", "{}", {QStringLiteral("Informe a lista \"eventos\"")}},
        rEntradaRecusada{"ListaVazia", "{\"eventos\": []}", {QStringLiteral("Nenhum evento")}},
        rEntradaRecusada{"TipoDesconhecido",
                         "{\"eventos\": [{\"tipo\": \"R-1000\", \"evtInfoContri\": {}}, {\"tipo\": \"R-1234\"}]}",
                         {QStringLiteral("eventos[1].tipo"), QStringLiteral("\"R-1234\"")}},
        rEntradaRecusada{"ChaveDesconhecida",
                         "{\"eventos\": [{\"tipo\": \"R-1000\", \"evtInfoContri\": {\"ideContri\": {\"NrInscr\": \"1\"}}}]}",
                         {QStringLiteral("eventos[0].evtInfoContri.ideContri.NrInscr")}},
        rEntradaRecusada{"MembroDesconhecido",
                         "{\"eventos\": [{\"tipo\": \"R-1000\", \"evtInfoContri\": {\"ideContri\": {\"TpInsc\": \"tiCNPX\"}}}]}",
                         {QStringLiteral("eventos[0].evtInfoContri.ideContri.TpInsc"), QStringLiteral("\"tiCNPX\"")}},
        rEntradaRecusada{"SequencialGrande",
                         "{\"eventos\": [{\"tipo\": \"R-1000\", \"Sequencial\": 100000, \"evtInfoContri\": {}}]}",
                         {QStringLiteral("eventos[0].Sequencial"), QStringLiteral("cinco dígitos")}}),
    [](const testing::TestParamInfo<rEntradaRecusada> &info) { return std::string(info.param.nome); });

} // namespace
