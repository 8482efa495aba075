// Closing a period, querying its consolidated totals by protocol, reopening it and
// excluding by receipt; and the state that survives a restart of the service.
#include "ApoioServicoReinf.h"

#include "tools/reinf-service/ServicoReinfLocal.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace ApoioServico;

namespace {

// Builds an XPath that matches any element with this local name at any depth, so namespace
// prefixes in the return do not matter. Joining two results, as in xp("RTom") +
// xp("vlrTotalBaseRet"), matches the second name only below the first.
std::string xp(const std::string &nome) { return "//*[local-name()='" + nome + "']"; }

// The fixture is parameterized by layout version. Each test instance gets its own temporary
// folder, and its state file there outlives a call to fIniciar, so a second start reopens what the
// first service kept.
class ServicoReinfFechamento : public ::testing::TestWithParam<std::string>
{
protected:
    std::string Versao() const { return GetParam(); }
    // Version "1_03_00" serves both endpoints at the root. Every other version serves them under
    // "/WsREINF".
    std::string Lote() const { return Versao() == "1_03_00" ? "/RecepcaoLoteReinf.svc" : "/WsREINF/RecepcaoLoteReinf.svc"; }
    std::string Consulta() const { return Versao() == "1_03_00" ? "/ConsultasReinf.svc" : "/WsREINF/ConsultasReinf.svc"; }
    std::string Estado() const { return QString(pasta.path() + QStringLiteral("/estado.json")).toStdString(); }

    void fIniciar()
    {
        // The old service is destroyed before the new one is built over the same state file, so
        // the two never hold it at the same time.
        servico.reset();
        servico = std::make_unique<ServicoReinf::ServicoReinfLocal>(fOpcoes(Estado()));
        servico->fIniciar();
    }

    std::unique_ptr<Retorno> fEnviar(const std::vector<std::string> &eventos)
    {
        // The status check does not stop the test, so the return is still parsed. Each receipt it
        // carries must validate against the event-totals schema of the version.
        const TResposta r = fPostar(servico->fUrlBase() + Lote(), AcaoLote, fEnvelopeLote(fLote(Versao(), eventos)));
        EXPECT_EQ(r.status, 200) << r.erro << r.corpo;
        auto ret = std::make_unique<Retorno>(r.corpo, "ReceberLoteEventos");
        for (const std::string &recibo : ret->fRecibos())
            EXPECT_EQ(fErrosSchema(recibo, "retornoTotalizadorEvento-v" + Versao() + ".xsd"), "") << recibo;
        return ret;
    }

    // Queries consolidated totals by protocol for the contributor given as "1" and "11222333". The
    // answer must parse, validate against the contributor-totals schema and carry a valid
    // signature. When texto is given, the full return text is copied into it, so answers can be
    // compared across a restart.
    std::unique_ptr<Retorno> fConsultar(const std::string &protocolo, std::string *texto = nullptr)
    {
        const TResposta r = fPostar(servico->fUrlBase() + Consulta(), AcaoConsulta, fEnvelopeConsulta("1", "11222333", protocolo));
        EXPECT_EQ(r.status, 200) << r.erro << r.corpo;
        auto ret = std::make_unique<Retorno>(r.corpo, "ConsultaInformacoesConsolidadas");
        EXPECT_TRUE(ret->fLido()) << r.corpo;
        EXPECT_EQ(fErrosSchema(ret->fTexto(), "retornoTotalizadorContribuinte-v" + Versao() + ".xsd"), "") << ret->fTexto();
        EXPECT_EQ(fErrosAssinatura(ret->fTexto()), "");
        if (texto)
            *texto = ret->fTexto();
        return ret;
    }

    // Returns an empty string when there are no values, so a return without the element fails the
    // comparison instead of calling back() on an empty vector.
    static std::string fUltimo(const std::vector<std::string> &v) { return v.empty() ? std::string() : v.back(); }

    QTemporaryDir pasta;
    std::unique_ptr<ServicoReinf::ServicoReinfLocal> servico;
};

} // namespace

// Each TEST_P below runs once for each layout version.
INSTANTIATE_TEST_SUITE_P(Versoes, ServicoReinfFechamento, ::testing::Values("1_03_00", "1_03_02"));

TEST_P(ServicoReinfFechamento, FechamentoConsultadoPeloProtocoloReabertoEExclusaoPorRecibo)
{
    fIniciar();
    FabricaEventos f(Versao());
    const auto lote = fEnviar({f.fR1000(), f.fR2010("2018-05", "22333444000150", "1000,00", "110,00"),
                               f.fR2010("2018-05", "33444555000161", "2000,00", "220,00"),
                               f.fR2020("2018-05", "99888777000166", "5000,00", "550,00"), f.fR2060("2018-05", "300,00", "0,00"),
                               f.fR2010("2018-05", "22333444000150", "500,00", "55,00")});
    // cdStatus "0" means the whole batch was accepted. The six receipts follow the event order, so
    // recibos[1] is the first R-2010 and recibos[2] the one of provider 33444555000161.
    ASSERT_EQ(lote->fValor(xp("cdStatus")), "0") << lote->fTexto();
    const auto recibos = lote->fValores(xp("nrRecArqBase"));
    ASSERT_EQ(recibos.size(), 6u);

    // The second provider's invoice is excluded by its receipt; an exclusion of the
    // same receipt again finds nothing to exclude.
    EXPECT_EQ(fUltimo(fEnviar({f.fR9000("R-2010", recibos[2], "2018-05")})->fValores(xp("cdRetorno"))), "0");
    EXPECT_EQ(fUltimo(fEnviar({f.fR9000("R-2010", recibos[2], "2018-05")})->fValores(xp("codResp"))), "MS0008");

    const auto fechamento = fEnviar({f.fR2099("2018-05")});
    // The closing is answered with cdRetorno "2". Its totals come from the query by protocol, not
    // from this return.
    EXPECT_EQ(fechamento->fValor(xp("cdRetorno")), "2") << "o fechamento espera a consulta dos totais";
    const std::string protocolo = fechamento->fValor(xp("nrProtEntr"));
    const std::string reciboFechamento = fechamento->fValor(xp("nrRecArqBase"));
    // 49 characters is also the length of the invented protocol below: "1.2.201805." has 11
    // characters, plus 38 nines.
    ASSERT_EQ(protocolo.size(), 49u);

    const auto totais = fConsultar(protocolo);
    const bool nova = Versao() == "1_03_02";
    // Provider 22333444000150 sums 1000,00 + 500,00 = 1500,00 of base and 110,00 + 55,00 = 165,00
    // retained. The excluded 2000,00 invoice adds nothing. In 1_03_02 the retained amount sits in
    // VlrCRTom and the CPRB in vlrCRCPRB. In 1_03_00 they sit in vlrTotalRetPrinc and
    // vlrCPApurTotal.
    const std::vector<std::pair<std::string, std::vector<std::string>>> esperado{
        {xp("cdRetorno"), {"0"}},
        {xp("nrProtEntr"), {protocolo}},
        {xp("nrRecArqBase"), {reciboFechamento}},
        {xp("perApur"), {"2018-05"}},
        {xp("indExistInfo"), {"1"}},
        {xp("tpEv"), {"R-2099"}},
        // Both invoices of the first provider, none of the excluded one.
        {xp("cnpjPrestador"), {"22333444000150"}},
        {xp("RTom") + xp("vlrTotalBaseRet"), {"1500,00"}},
        {nova ? xp("VlrCRTom") : xp("RTom") + xp("vlrTotalRetPrinc"), {"165,00"}},
        {xp("RPrest") + xp("vlrTotalRetPrinc"), {"550,00"}},
        {nova ? xp("vlrCRCPRB") : xp("RCPRB") + xp("vlrCPApurTotal"), {"300,00"}},
    };
    // fValores returns every match, so comparing with a one-element vector also checks that the
    // element appears only once.
    for (const auto &[caminho, valores] : esperado)
        EXPECT_EQ(totais->fValores(caminho), valores) << caminho << "\n" << totais->fTexto();

    // Closed: no periodic event, no second closing, no exclusion in the period.
    EXPECT_EQ(fUltimo(fEnviar({f.fR2010("2018-05", "22333444000150", "1,00", "0,11")})->fValores(xp("codResp"))), "MS0006");
    EXPECT_EQ(fUltimo(fEnviar({f.fR2099("2018-05")})->fValores(xp("codResp"))), "MS0006");
    // recibos[1] is a valid receipt that was never excluded. So MS0006 here comes from the closed
    // period, not from an unknown receipt (MS0008).
    EXPECT_EQ(fUltimo(fEnviar({f.fR9000("R-2010", recibos[1], "2018-05")})->fValores(xp("codResp"))), "MS0006");
    // Another period stays open.
    EXPECT_EQ(fEnviar({f.fR2010("2018-06", "22333444000150", "1,00", "0,11")})->fValor(xp("cdRetorno")), "0");

    // Reopened, the period takes events again; the closing's totals stay queryable.
    EXPECT_EQ(fEnviar({f.fR2098("2018-05")})->fValor(xp("cdRetorno")), "0");
    // After the R-2098 reopening, the same event that got MS0006 above is accepted.
    EXPECT_EQ(fEnviar({f.fR2010("2018-05", "22333444000150", "1,00", "0,11")})->fValor(xp("cdRetorno")), "0");
    EXPECT_EQ(fConsultar(protocolo)->fValor(xp("nrProtEntr")), protocolo);

    // A protocol the service never gave is answered with an occurrence.
    const auto desconhecido = fConsultar("1.2.201805." + std::string(38, '9'));
    // The unknown protocol still gets a signed, schema-valid return. Its status is cdRetorno "1"
    // with occurrence MS0011.
    EXPECT_EQ(desconhecido->fValor(xp("cdRetorno")), "1");
    EXPECT_EQ(desconhecido->fValor(xp("codResp")), "MS0011");
}

TEST_P(ServicoReinfFechamento, EstadoSobreviveAoReinicio)
{
    fIniciar();
    FabricaEventos f(Versao());
    const std::string r2010 = f.fR2010("2018-05", "22333444000150", "1000,00", "110,00");
    const auto primeiro = fEnviar({f.fR1000(), r2010, f.fR2099("2018-05")});
    ASSERT_EQ(primeiro->fValor(xp("cdStatus")), "0") << primeiro->fTexto();
    // The batch yields one protocol per event. The last one belongs to the R-2099 closing, which
    // is the one the totals are queried by.
    const std::string protocolo = primeiro->fValores(xp("nrProtEntr")).back();
    std::string antes;
    fConsultar(protocolo, &antes);

    fIniciar();  // a new service over the same state file
    std::string depois;
    fConsultar(protocolo, &depois);
    // The whole text must be identical, so the restarted service must rebuild the same answer from
    // its state file alone.
    EXPECT_EQ(depois, antes);
    // The same signed R-2010 is sent again. Its identifier was kept across the restart, so it is
    // refused with MS0004 (identifier already received).
    EXPECT_EQ(fUltimo(fEnviar({r2010})->fValores(xp("codResp"))), "MS0004") << "identificador já recebido";
    // The closing of 2018-05 also survived the restart, so a new event for that period gets
    // MS0006.
    EXPECT_EQ(fUltimo(fEnviar({f.fR2010("2018-05", "22333444000150", "1,00", "0,11")})->fValores(xp("codResp"))), "MS0006");
    EXPECT_EQ(fEnviar({f.fR2010("2018-06", "22333444000150", "1,00", "0,11")})->fValor(xp("cdRetorno")), "0")
        << "o cadastro do contribuinte continua";
}

// Building the service alone must throw std::runtime_error when the state file cannot be used. No
// start is attempted.
TEST(ServicoReinfEstado, ArquivoCorrompidoImpedeOInicio)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/estado.json");
    // Three contents are tried: JSON cut off inside an array, a top-level array instead of an
    // object, and an object whose "versao" is 7.
    for (const QByteArray &conteudo : {QByteArray("{\"versao\": 1, \"recibos\": ["), QByteArray("[1, 2]"), QByteArray("{\"versao\": 7}")}) {
        QFile f(arquivo);
        // Truncate makes each content fully replace the previous one, so no leftover bytes mix
        // with it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        EXPECT_THROW(ServicoReinf::ServicoReinfLocal(fOpcoes(arquivo.toStdString())), std::runtime_error) << conteudo.constData();
    }
}
