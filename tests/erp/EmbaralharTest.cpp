/*
 * Checks fEmbaralhar against hand-worked vectors, plus two properties: the result keeps the text's
 * length, and scrambling it again with the same key gives the text back. It also checks the
 * one-argument form, which takes its key from the secrets file under a temporary configuration
 * folder. With no key stored there, that form returns a null string and raises one message.
 */
#include "erp/Embaralhar.h"

#include "ConfiguracaoTemporaria.h"
#include "common/SegredosSistema.h"
#include "support/MensagensGravadas.h"

#include <gtest/gtest.h>

namespace {

// One vector: the plain text, the key and the expected scrambled text, all as UTF-16.
struct Vetor
{
    const char16_t *texto;
    const char16_t *chave;
    const char16_t *embaralhado;
};

class EmbaralharVetores : public ::testing::TestWithParam<Vetor>
{
};

// Worked by hand: "ABCDEFGHIJ" folds to 0x0B, so "1" (0x31) becomes ":" (0x3A) and so
// on; "AB" folds to 0x03.
TEST_P(EmbaralharVetores, DaOResultadoConhecidoEVoltaAoTexto)
{
    const Vetor &v = GetParam();
    const QString texto = QString::fromUtf16(v.texto);
    const QString chave = QString::fromUtf16(v.chave);
    const QString embaralhado = fEmbaralhar(texto, chave);
    EXPECT_EQ(embaralhado, QString::fromUtf16(v.embaralhado));
    EXPECT_EQ(embaralhado.size(), texto.size());
    // Applying the same key twice must restore the text, so one function serves both to scramble
    // and to unscramble.
    EXPECT_EQ(fEmbaralhar(embaralhado, chave), texto);
}

INSTANTIATE_TEST_SUITE_P(Casos, EmbaralharVetores,
                         ::testing::Values(Vetor{u"123456", u"ABCDEFGHIJ", u":98?>="},
                                           Vetor{u"ABC", u"AB", u"BA@"},
                                           Vetor{u"", u"ABCDEFGHIJ", u""},
                                           // An empty key leaves the text as it is.
                                           Vetor{u"SENHA1", u"", u"SENHA1"},
                                           // 16-bit codes: non-Latin-1 text survives.
                                           Vetor{u"ção€", u"AB", u"\u00e4\u00e0\u006c\u20af"}));

TEST(EmbaralharComAChaveConfigurada, UsaAChaveDoArquivoDeSegredos)
{
    // Keeps the secrets file in a temporary folder, so the key written below is the only one
    // there.
    ConfiguracaoTemporaria configuracao;
    ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::ChaveEmbaralhamento,
                                         QStringLiteral("ABCDEFGHIJ")));
    // Same result as the first vector, so the stored key is used exactly as the explicit one.
    EXPECT_EQ(fEmbaralhar(QStringLiteral("123456")), QStringLiteral(":98?>="));
}

TEST(EmbaralharComAChaveConfigurada, SemChaveAvisaENaoDevolveASenhaEmClaro)
{
    // The fresh folder holds no secrets file, so no key is configured.
    ConfiguracaoTemporaria configuracao;
    TMensagensGravadas mensagens;
    const QString resultado = fEmbaralhar(QStringLiteral("123456"));
    EXPECT_TRUE(resultado.isNull());
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_TRUE(mensagens.textos.first().contains(QStringLiteral("chave de embaralhamento")));
}

} // namespace
