/*
 * Exercises TProtecaoDados round trips. fProteger turns text into a string that starts with
 * fPrefixo() and does not contain the plain text, and fDesproteger gives the original back. The
 * first fProteger creates the key file named by fArquivoChave() inside the fixture's temporary
 * configuration folder, with owner-only permissions. Values without the prefix pass through
 * fDesproteger unchanged, and no key is created for them. Altered values, and values protected
 * under a replaced key, are rejected with an empty optional.
 */
#include "erp/TProtecaoDados.h"

#include "ConfiguracaoTemporaria.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class ProtecaoDados : public ::testing::Test
{
protected:
    ConfiguracaoTemporaria configuracao;
};

TEST_F(ProtecaoDados, ValorProtegidoVoltaEmClaroENaoMostraOTexto)
{
    const QString senha = QStringLiteral("Pin#1234 ção");
    const auto protegido = TProtecaoDados::fProteger(senha);
    ASSERT_TRUE(protegido.has_value());
    EXPECT_TRUE(protegido->startsWith(TProtecaoDados::fPrefixo()));
    EXPECT_FALSE(protegido->contains(QStringLiteral("1234")));
    const auto claro = TProtecaoDados::fDesproteger(*protegido);
    ASSERT_TRUE(claro.has_value());
    EXPECT_EQ(*claro, senha);
}

// Protecting the same text twice must give two different strings, so the output is not a fixed
// function of the text.
TEST_F(ProtecaoDados, MesmoTextoProtegidoDuasVezesDaValoresDiferentes)
{
    const auto a = TProtecaoDados::fProteger(QStringLiteral("1234"));
    const auto b = TProtecaoDados::fProteger(QStringLiteral("1234"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
}

// The key must exist only after the first protection, sit under the temporary folder, have mode
// 0600 and be exactly 32 bytes long.
TEST_F(ProtecaoDados, ChaveCriadaSoPodeSerLidaPeloDono)
{
    ASSERT_FALSE(QFile::exists(TProtecaoDados::fArquivoChave()));
    ASSERT_TRUE(TProtecaoDados::fProteger(QStringLiteral("x")).has_value());
    const QString arquivo = TProtecaoDados::fArquivoChave();
    EXPECT_TRUE(arquivo.startsWith(configuracao.pasta()));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(QFileInfo(arquivo).size(), 32);
}

// After the key is opened up to 0644, the next fProteger call must bring it back to 0600 before
// using it.
TEST_F(ProtecaoDados, ChaveComPermissoesAbertasEFechadaDeNovo)
{
    ASSERT_TRUE(TProtecaoDados::fProteger(QStringLiteral("x")).has_value());
    const QByteArray arquivo = QFile::encodeName(TProtecaoDados::fArquivoChave());
    ASSERT_EQ(::chmod(arquivo.constData(), 0644), 0);
    ASSERT_TRUE(TProtecaoDados::fProteger(QStringLiteral("y")).has_value());
    struct stat info {};
    ASSERT_EQ(::stat(arquivo.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Values stored before protection existed, and values that only look alike.
class ValorSemPrefixo : public ProtecaoDados, public ::testing::WithParamInterface<const char16_t *>
{
};

// A value without the exact prefix, the empty string included, comes back as it is. Reading it
// must not create a key file.
TEST_P(ValorSemPrefixo, ELidoComoEsta)
{
    const QString valor = QString::fromUtf16(GetParam());
    const auto lido = TProtecaoDados::fDesproteger(valor);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(*lido, valor);
    EXPECT_FALSE(QFile::exists(TProtecaoDados::fArquivoChave()));
}

INSTANTIATE_TEST_SUITE_P(Legados, ValorSemPrefixo,
                         ::testing::Values(u"senha123", u"", u"cvxprot1:abc", u" CVXPROT1:abc"));

TEST_F(ProtecaoDados, ValorAlteradoOuDeOutraChaveNaoELido)
{
    const auto protegido = TProtecaoDados::fProteger(QStringLiteral("1234"));
    ASSERT_TRUE(protegido.has_value());

    QString alterado = *protegido;
    // One character 20 positions past the prefix is toggled between 'A' and 'B', so the value
    // always changes whatever was there.
    const qsizetype meio = TProtecaoDados::fPrefixo().size() + 20;
    alterado[meio] = alterado[meio] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(TProtecaoDados::fDesproteger(alterado).has_value());
    // A body that cannot be decoded, and the bare prefix with nothing after it, are both refused
    // rather than read as empty text.
    EXPECT_FALSE(TProtecaoDados::fDesproteger(TProtecaoDados::fPrefixo() + QStringLiteral("@@@"))
                     .has_value());
    EXPECT_FALSE(TProtecaoDados::fDesproteger(TProtecaoDados::fPrefixo()).has_value());

    // Another user's key (here: the key replaced) cannot read the value.
    ASSERT_TRUE(QFile::remove(TProtecaoDados::fArquivoChave()));
    // Protecting again after the removal creates a new key. The value protected under the old key
    // must then fail to read.
    ASSERT_TRUE(TProtecaoDados::fProteger(QStringLiteral("outra")).has_value());
    EXPECT_FALSE(TProtecaoDados::fDesproteger(*protegido).has_value());
}

} // namespace
