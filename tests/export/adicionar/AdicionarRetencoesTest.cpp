#include "AdicionarBancoTeste.h"

#include "common/IProgresso.h"
#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"
#include "export/componente/ConfiguracoesExportacao.h"

namespace {

const QString P = QStringLiteral("202405");
const QList<int> Retencoes = {4010, 4020, 4040, 4080, 4099};

using AdicionarRetencoes = TTesteAdicionar;

// Head office 1 with establishment 7: an individual, a company, a payment to no one
// named and a receipt, each in May 2024.
[[nodiscard]] bool fUmDeCada()
{
    using T = TTesteAdicionar;
    return T::fMatriz(1) && T::fFilial(7, 1) && T::fBeneficiario(100, QStringLiteral("12345678909"))
           && T::fBeneficiario(200, QStringLiteral("11222333000181")) && T::fPagamento(7, P, 100)
           && T::fPagamento(1, P, 200) && T::fPagamento(7, P, 0) && T::fRecebimento(7, P, 200);
}

[[nodiscard]] QList<int> fAdicionarTodos(QDate hoje)
{
    TProgressoNulo progresso;
    TBaseAddDadosExportacaoDAO dao(hoje);
    QList<int> adicionadas;
    for (const int evento : Retencoes)
        adicionadas << dao.pAddDadoTab(progresso, evento);
    return adicionadas;
}

TEST_F(AdicionarRetencoes, CincoEventosNoLeiaute212EUmaSegundaVezNada)
{
    ASSERT_TRUE(fUmDeCada());
    EXPECT_EQ(fAdicionarTodos(fHoje()), (QList<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(fAdicionadas(4010), QStringList{QStringLiteral("1/7/100/202405/2")});
    EXPECT_EQ(fAdicionadas(4020), QStringList{QStringLiteral("1/1/200/202405/2")});
    EXPECT_EQ(fAdicionadas(4040), QStringList{QStringLiteral("1/7/202405/2")});
    EXPECT_EQ(fAdicionadas(4080), QStringList{QStringLiteral("1/7/200/202405/2")});
    EXPECT_EQ(fAdicionadas(4099), QStringList{QStringLiteral("1/202405/N/2")});
    // The row of 4040 names no one.
    const QList<QVariantMap> linhas = LinhasStagingTeste::fLinhas(4040);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas.first().value(QStringLiteral("CODIG")).isNull());

    EXPECT_EQ(fAdicionarTodos(fHoje().addDays(1)), (QList<int>{0, 0, 0, 0, 0}));
    for (const int evento : Retencoes)
        EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabRe%1").arg(evento)), 1) << evento;
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

// The events do not exist before layout 2.1.2: on 1.03.02 (setting "2") nothing is staged.
TEST_F(AdicionarRetencoes, LeiauteAnteriorNadaAdiciona)
{
    ASSERT_TRUE(fUmDeCada());
    ASSERT_TRUE(fParametro(QStringLiteral("EXCO"), fCodigoConfigCert(TConfigCert::VersaoLayout), 0, QStringLiteral("2")));
    EXPECT_EQ(fAdicionarTodos(fHoje()), (QList<int>{0, 0, 0, 0, 0}));
    for (const int evento : Retencoes)
        EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabRe%1").arg(evento)), 0) << evento;
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

// A beneficiary without CODIG (4040) must still be held to one added row per
// establishment and period by the database itself, not only by the pass's reading.
TEST_F(AdicionarRetencoes, IndiceDeIdentidadeValeTambemSemBeneficiario)
{
    ASSERT_TRUE(fLinhaExistente(4040, 1, P, 2, 0, 0, 7));
    TDm &dm = TDm::instance();
    ASSERT_TRUE(dm.pIniciarTransacao());
    QSqlQuery segunda(dm.IdbCorvex());
    EXPECT_FALSE(segunda.exec(QStringLiteral("INSERT INTO TabRe4040 (Empre_4040, Compe_4040, Dtope_4040, Ambie_4040,"
                                             " Opera_4040, Seque_4040, Filia_4040)"
                                             " VALUES (1, '202405', CURRENT_DATE, 2, 0, 0, 7)")));
    dm.pRollback();
    // Another establishment, the other environment and an alteration are rows of their own.
    EXPECT_TRUE(fLinhaExistente(4040, 1, P, 2, 0, 0, 8));
    EXPECT_TRUE(fLinhaExistente(4040, 1, P, 1, 0, 0, 7));
    EXPECT_TRUE(fLinhaExistente(4040, 1, P, 2, 3, 1, 7));
}

} // namespace
