// corvex-reinf-cli takes as --evento exactly the events the engine stages: each of them
// passes the option's check on every command that takes it (the run goes on to the
// database, missing here), and any other value is refused naming them.
#include "ApoioCli.h"

#include "export/staging/DescricaoEventos.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace ApoioCli;

namespace {

const char *const Comandos[] = {"listar", "exportar", "consultar-protocolos", "adicionar"};

class EventosCli : public testing::TestWithParam<const char *>
{
protected:
    TSaidaCli fComEvento(const QString &evento) const
    {
        const QString banco = m_pasta.filePath(QStringLiteral("KEMPA.GDB"));
        return fExecutarCli({QString::fromLatin1(GetParam()), QStringLiteral("--banco"), banco, QStringLiteral("--usuario"),
                             QStringLiteral("SUPERVISOR"), QStringLiteral("--evento"), evento});
    }

    QTemporaryDir m_pasta;
};

TEST_P(EventosCli, AceitaOsEventosDescritosEOutrosNao)
{
    ASSERT_TRUE(m_pasta.isValid());
    const QList<int> descritos = DescricaoEventos::fNumeros();
    // The staged events as the users know them, in the workbench's order.
    ASSERT_EQ(descritos, (QList<int>{1000, 1070, 2010, 2020, 2060, 2099}));
    for (const int n : descritos) {
        const TSaidaCli s = fComEvento(QString::number(n));
        EXPECT_EQ(s.Codigo, 1) << n;
        // Past the event's check: stopped by the missing database.
        EXPECT_FALSE(s.Erro.contains(QStringLiteral("Evento inválido"))) << n << s.Erro.toStdString();
        EXPECT_TRUE(s.Erro.contains(QStringLiteral("Banco não encontrado"))) << n << s.Erro.toStdString();
    }
    // Known to the layout but not staged (R-2030, the reopening R-2098, R-9000), or not
    // a number at all.
    for (const QString &outro : {QStringLiteral("2030"), QStringLiteral("2098"), QStringLiteral("9000"),
                                 QStringLiteral("0"), QStringLiteral("R-1000"), QStringLiteral("20100")}) {
        const TSaidaCli s = fComEvento(outro);
        EXPECT_EQ(s.Codigo, 1) << outro.toStdString();
        EXPECT_TRUE(s.Erro.contains(QStringLiteral("Evento inválido: %1 (use 1000, 1070, 2010, 2020, 2060 ou 2099)")
                                        .arg(outro)))
            << s.Erro.toStdString();
        EXPECT_FALSE(s.Erro.contains(QStringLiteral("Banco não encontrado"))) << s.Erro.toStdString();
        EXPECT_TRUE(s.Saida.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Comandos, EventosCli, testing::ValuesIn(Comandos),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string nome = info.param;
                             std::erase(nome, '-');
                             return nome;
                         });

} // namespace
