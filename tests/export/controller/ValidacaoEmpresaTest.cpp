// The company check shared by the export screens, the command line and the proxy
// certificate window, over a real Firebird database: each refusal in its order, and a
// company without a row of the obligation table.
#include "common/QStringGTest.h"
#include "erp/ErpBancoTeste.h"
#include "export/controller/ValidacaoEmpresaExportacao.h"

#include <gtest/gtest.h>

using namespace ValidacaoEmpresaExportacao;

namespace {

constexpr int Empresa = 12;

struct TCasoEmpresa
{
    const char *nome;
    int codigo;
    const char *esocial;  // Esoci_Emp2 of the company; nullptr: no row in TabGrEmp2
    bool somenteObrigadas; // parameter "AMBI"/"01" of company 0: "1" or "2"
    bool comPermissao;     // ANA's access list holds the company (else only another one)
    TRecusaEmpresa recusa;
    const char *mensagem;
};

void PrintTo(const TCasoEmpresa &caso, std::ostream *saida) { *saida << caso.nome; }

class ConferenciaEmpresa : public TTesteErp, public ::testing::WithParamInterface<TCasoEmpresa>
{
protected:
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        const TCasoEmpresa &caso = GetParam();
        ASSERT_TRUE(fEmpresa(Empresa, QStringLiteral("Padaria D'Ávila"), QStringLiteral("45997418000153")));
        ASSERT_TRUE(fEmpresa(20, QStringLiteral("Outra")));
        // A company that is not there has an obliged row of its own: existence is told first.
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2) VALUES (13, 'N')")));
        if (caso.esocial) {
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2) VALUES (?, ?)"),
                                  {Empresa, QString::fromLatin1(caso.esocial)}));
        }
        ASSERT_TRUE(fParametro(QStringLiteral("AMBI"), QStringLiteral("01"), 0,
                               caso.somenteObrigadas ? QStringLiteral("1") : QStringLiteral("2")));
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabREEusu (Usuar_Eusu, Empre_Eusu) VALUES ('ANA', 20)")));
        if (caso.comPermissao) {
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabREEusu (Usuar_Eusu, Empre_Eusu) VALUES ('ANA', ?)"),
                                  {Empresa}));
        }
    }
};

TEST_P(ConferenciaEmpresa, RecusaNaOrdemEComAMensagemDasTelas)
{
    const TCasoEmpresa &caso = GetParam();
    QString razao;
    EXPECT_EQ(fConferirEmpresa(caso.codigo, &razao), caso.recusa);
    // The name is given whenever the company exists, refused or not.
    EXPECT_EQ(razao, caso.codigo == Empresa ? QStringLiteral("Padaria D'Ávila") : QString());

    QString erro;
    EXPECT_EQ(fValidarEmpresa(caso.codigo, &erro), caso.recusa == TRecusaEmpresa::Nenhuma);
    EXPECT_EQ(erro, QString::fromUtf8(caso.mensagem));
    EXPECT_EQ(fMensagemRecusa(caso.recusa), QString::fromUtf8(caso.mensagem));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

const char *const SemObrigacao = "Empresa não contém obrigatoriedade para o Reinf !";

INSTANTIATE_TEST_SUITE_P(
    Casos, ConferenciaEmpresa,
    ::testing::Values(
        TCasoEmpresa{"CodigoZero", 0, "S", true, true, TRecusaEmpresa::CodigoObrigatorio,
                     "Código da empresa obrigatório !"},
        TCasoEmpresa{"NaoCadastradaAntesDaObrigacao", 13, "S", true, true, TRecusaEmpresa::NaoCadastrada,
                     "Empresa não cadastrada !"},
        TCasoEmpresa{"SemLinhaDeObrigacaoERecusada", Empresa, nullptr, true, true, TRecusaEmpresa::SemObrigatoriedade,
                     SemObrigacao},
        TCasoEmpresa{"SemLinhaDeObrigacaoSemExigencia", Empresa, nullptr, false, true, TRecusaEmpresa::Nenhuma, ""},
        TCasoEmpresa{"NaoObrigada", Empresa, "N", true, true, TRecusaEmpresa::SemObrigatoriedade, SemObrigacao},
        TCasoEmpresa{"NaoObrigadaSemExigencia", Empresa, "N", false, true, TRecusaEmpresa::Nenhuma, ""},
        TCasoEmpresa{"ObrigadaEmMinuscula", Empresa, "s", true, true, TRecusaEmpresa::Nenhuma, ""},
        TCasoEmpresa{"SemPermissao", Empresa, "S", true, false, TRecusaEmpresa::SemPermissao,
                     "O usuário não tem permissão para acessar esta empresa."},
        TCasoEmpresa{"Aceita", Empresa, "S", true, true, TRecusaEmpresa::Nenhuma, ""}),
    [](const ::testing::TestParamInfo<TCasoEmpresa> &info) { return std::string(info.param.nome); });

} // namespace
