// A return that cannot be read in full says why: the readers keep the reason of a
// refused, cut-off or unreadable answer instead of a bare false.
#include "RetornoFixtures.h"
#include "support/RetornoLoteSintetico.h"

#include "reinf/documents/TRetConsulta.h"
#include "reinf/documents/TRetEnvioLote.h"

#include <gtest/gtest.h>

namespace {

struct TCasoErro
{
    const char *nome;
    bool lote;          // batch answer; else query answer
    QString texto;
    const char *motivo; // part of Erro(); empty when the answer reads in full
};

void PrintTo(const TCasoErro &c, std::ostream *os) { *os << c.nome; }

QString fTrocar(const char *arquivo, const char *de, const char *para)
{
    return RetornoFixtures::fLer(QString::fromUtf8(arquivo)).replace(QString::fromUtf8(de), QString::fromUtf8(para));
}

QString fLoteCortado()
{
    const QString lote = fRetornoLoteSintetico(3);
    return lote.left(lote.indexOf(QStringLiteral("</evento>")) + 20);
}

class RetornoErro : public ::testing::TestWithParam<TCasoErro>
{
};

TEST_P(RetornoErro, MotivoGuardado)
{
    const TCasoErro &c = GetParam();
    TRetEnvioLote lote;
    TRetConsulta consulta;
    // A reader that failed before starts the next read without the old reason.
    (c.lote ? lote.Leitor : consulta.Leitor).CarregarArquivo(fRetornoLoteSintetico(101));
    ASSERT_FALSE(c.lote ? lote.LerXml() : consulta.LerXml());
    ASSERT_FALSE((c.lote ? lote.Erro() : consulta.Erro()).isEmpty());

    (c.lote ? lote.Leitor : consulta.Leitor).CarregarArquivo(c.texto);
    const bool lido = c.lote ? lote.LerXml() : consulta.LerXml();
    const QString erro = c.lote ? lote.Erro() : consulta.Erro();
    if (!*c.motivo) {
        EXPECT_TRUE(lido);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        return;
    }
    EXPECT_FALSE(lido);
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Respostas, RetornoErro,
    ::testing::Values(
        TCasoErro{"loteLido", true, RetornoFixtures::fLer(QStringLiteral("lote-processado-1_03_02.xml")), ""},
        TCasoErro{"consultaLida", false, RetornoFixtures::fLer(QStringLiteral("consulta-1_03_02.xml")), ""},
        TCasoErro{"loteAlemDosLimites", true, fRetornoLoteSintetico(101), "um lote tem no máximo 100"},
        TCasoErro{"semRetornoDeLote", true, QStringLiteral("<Reinf><outro/></Reinf>"), "não tem retornoLoteEventos"},
        TCasoErro{"loteCortado", true, fLoteCortado(), "termina antes"},
        TCasoErro{"numeroForaDoLimite", true,
                  fTrocar("lote-processado-1_03_02.xml", "<cdStatus>2</cdStatus>", "<cdStatus>99999999999</cdStatus>"),
                  "Número fora do limite: 99999999999"},
        TCasoErro{"dataInvalida", false,
                  fTrocar("consulta-1_03_02.xml", "<dhProcess>2018-06-15T14:00:00", "<dhProcess>2018-13-45T14:00:00"),
                  "Data inválida: 2018-13-45T14:00:00"}),
    [](const ::testing::TestParamInfo<TCasoErro> &info) { return std::string(info.param.nome); });

} // namespace
