// Every file that holds a secret or a key, and its folder, is closed to other users
// from the moment it exists: the mode it is created with, not only the mode it ends with.
#include "common/SegredosSistema.h"
#include "erp/TProtecaoDados.h"

#include "ConfiguracaoTemporaria.h"
#include "ModosCriacao.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TCasoSegredo
{
    const char *nome;
    std::function<QString(const QString &pasta)> arquivo;  // points the secret under `pasta`
    std::function<bool()> gravar;
};

void PrintTo(const TCasoSegredo &c, std::ostream *os) { *os << c.nome; }

class SegredosFechados : public ::testing::TestWithParam<TCasoSegredo>
{
protected:
    ConfiguracaoTemporaria configuracao;
};

TEST_P(SegredosFechados, ArquivoEPastaNascemSoDoDono)
{
    const TCasoSegredo &c = GetParam();
    const QString arquivo = c.arquivo(configuracao.pasta());
    const QString pasta = QFileInfo(arquivo).absolutePath();
    ASSERT_FALSE(QFileInfo::exists(pasta));
    std::vector<ModosCriacao::TCriacao> criacoes;
    {
        ModosCriacao modos(configuracao.pasta() + QLatin1Char('/'));
        ASSERT_TRUE(c.gravar());
        criacoes = modos.fCriacoes();
    }
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    bool viuPasta = false;
    bool viuArquivo = false;
    for (const auto &criado : criacoes) {
        SCOPED_TRACE(criado.caminho.toStdString());
        // The settings writer's empty lock file holds nothing; it lies in the closed folder.
        if (criado.caminho.endsWith(QStringLiteral(".lock")))
            continue;
        EXPECT_EQ(criado.modo & 077u, 0u) << "criado com o modo " << std::oct << criado.modo;
        if (criado.pasta) {
            EXPECT_EQ(criado.modo, 0700u);
        }
        viuPasta |= criado.pasta && criado.caminho == pasta;
        viuArquivo |= !criado.pasta;
    }
    EXPECT_TRUE(viuPasta);
    EXPECT_TRUE(viuArquivo);
}

INSTANTIATE_TEST_SUITE_P(
    Segredos, SegredosFechados,
    ::testing::Values(
        TCasoSegredo{"arquivo de segredos",
                     [](const QString &pasta) {
                         const QString arquivo = pasta + QStringLiteral("/CorvexReinf/segredos.ini");
                         qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(arquivo));
                         return arquivo;
                     },
                     [] { return SegredosSistema::fGravar(SegredosSistema::SenhaAdministradorPadrao, QStringLiteral("s3nh@")); }},
        TCasoSegredo{"chave de proteção dos dados",
                     [](const QString &) { return TProtecaoDados::fArquivoChave(); },
                     [] { return TProtecaoDados::fProteger(QStringLiteral("1234")).has_value(); }}),
    [](const auto &info) { return std::to_string(info.index); });

} // namespace
