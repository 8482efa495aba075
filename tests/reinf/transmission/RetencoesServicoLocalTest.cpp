#include "support/QStringGTest.h"

#include "ApoioTransmissao.h"

#include "reinf/documents/ResumoRetorno.h"
#include "reinf/transmission/TLoteAssincrono.h"
#include "support/AssinaturaTeste.h"
#include "support/ServicoReinfTeste.h"
#include "tools/reinf-service/CatalogoSchemas.h"
#include "tools/reinf-service/XmlSeguro.h"

#include <gtest/gtest.h>

#include <stdexcept>

// The withholdings family through the engine's REST path to the local Reinf service over
// HTTPS: R-4020 signed by the engine, answered by R-9005 with its taxes per revenue code
// and nature; the closing R-4099 answered by R-9015 with the period's totals; a closed
// period refuses the family until R-4099 reopens it. Every answer is checked against its
// official schema and its signature.

namespace {

const QString Cnpj = QStringLiteral("11222333000181");

// Signs events with the A1 test certificate in layout 2.1.2.
class TFabrica
{
public:
    TFabrica()
    {
        AssinaturaTeste::pConfigurarSoAssinar(FReinf, TVersaoReinf::v2_01_02);
        FReinf.pFixarAgora(QDateTime(QDate(2026, 6, 10), QTime(9, 30, 0)));
    }

    template <typename TEvento>
    void pIdentificar(TEvento &e, const char *perApur)
    {
        e.Sequencial = ++FSequencia;
        e.ideEvento.perApur = QString::fromLatin1(perApur);
        e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
        e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
        e.ideEvento.VerProc = QStringLiteral("Corvex 2.1");
        e.ideContri.NrInsc = Cnpj;
    }

    QByteArray fR1000()
    {
        TevtInfoContri &c = FReinf.Eventos().ReinfEventos.R1000.Add().evtInfoContri();
        c.Sequencial = ++FSequencia;
        c.ModoLancamento = TTipoOperacao::toInclusao;
        c.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
        c.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
        c.ideEvento.VerProc = QStringLiteral("Corvex 2.1");
        c.ideContri.NrInsc = Cnpj;
        c.infoContribuinte.idePeriodo.IniValid = QStringLiteral("2026-01");
        TInfoCadastro &cad = c.infoContribuinte.infoCadastro();
        cad.ClassTrib = TpClassTrib::ct99;
        cad.indEscrituracao = TindEscrituracao::ieObrig;
        cad.Contato.NmCtt = QStringLiteral("Maria da Silva");
        cad.Contato.CpfCtt = QStringLiteral("11144477735");
        cad.Contato.FoneFixo = QStringLiteral("1133334444");
        return fAssinado(c);
    }

    // Two payments of nature 15002 to one supplier, with income tax and the three contributions.
    QByteArray fR4020(const char *perApur, double bruto)
    {
        TevtRetPJ &e = FReinf.Eventos().ReinfEventos.R4020.Add().evtRetPJ();
        pIdentificar(e, perApur);
        e.ideEstab.nrInscEstab = Cnpj;
        e.ideBenef.cnpjBenef = QStringLiteral("45763012000106");
        TidePgtoRetCollectionItem &n = e.idePgto.Add();
        n.natRend = QStringLiteral("15002");
        for (int dia : {10, 20}) {
            TinfoPgtoRetCollectionItem &p = n.infoPgto.Add();
            p.dtFG = QDate::fromString(QString::fromLatin1(perApur) + QStringLiteral("-%1").arg(dia), Qt::ISODate);
            p.vlrBruto = p.vlrBaseIR = p.vlrBaseCSLL = p.vlrBaseCofins = p.vlrBasePP = bruto;
            p.vlrIR = bruto * 0.015;
            p.vlrCSLL = bruto * 0.01;
            p.vlrCofins = bruto * 0.03;
            p.vlrPP = bruto * 0.0065;
        }
        return fAssinado(e);
    }

    QByteArray fR4099(const char *perApur, TfechRet fechRet)
    {
        TevtFech &e = FReinf.Eventos().ReinfEventos.R4099.Add().evtFech();
        pIdentificar(e, perApur);
        e.ideRespInf.nmResp = QStringLiteral("Ana Souza");
        e.ideRespInf.cpfResp = QStringLiteral("11144477735");
        e.fechRet = fechRet;
        return fAssinado(e);
    }

private:
    QByteArray fAssinado(TReinfEvento &e)
    {
        if (!e.GerarXML())
            throw std::runtime_error("evento não gerado");
        return e.XML();
    }

    TCvxReinf FReinf;
    int FSequencia = 0;
};

// Posts one batch and waits for its answer; the answer of its only event.
TRetornoEventoReinf fEnviar(ApoioTransmissao::TClienteServicoLocal &c, const QByteArray &evento)
{
    TLoteAssincrono lote(TtpInsc::tiCNPJ, Cnpj.left(8));
    lote.Adicionar(evento);
    const TRespostaEnvioRest envio = c.Cliente->fEnviarLote(lote.fXML());
    EXPECT_TRUE(envio.Ok) << envio.Mensagem.toStdString();
    const TRespostaConsultaLote consulta = c.Cliente->fConsultarLote(envio.Protocolo);
    EXPECT_TRUE(consulta.Ok) << consulta.Mensagem.toStdString();
    if (consulta.Retorno.Eventos.size() != 1) {
        ADD_FAILURE() << "respostas: " << consulta.Retorno.Eventos.size();
        return {};
    }
    return consulta.Retorno.Eventos.front().Retorno;
}

// The answer is valid against its official schema (mended as the service mends it) and
// signed by the service.
void pConferirRetorno(const TRetornoEventoReinf &r, const char *elemento)
{
    static const ServicoReinf::CatalogoSchemas schemas(CORVEX_SCHEMAS_SOURCE_DIR);
    std::string erro;
    ServicoReinf::TDocXml doc = ServicoReinf::fLerXml(r.XML.toStdString(), erro);
    ASSERT_TRUE(doc) << erro;
    EXPECT_TRUE(schemas.fValidar(xmlDocGetRootElement(doc.get()), erro)) << erro << "\n" << r.XML.toStdString();
    const auto v = ApoioTransmissao::fVerificarComXmlsec1(r.XML, QLatin1String(elemento));
    EXPECT_TRUE(v.ok) << v.saida.toStdString();
}

const TTotalRetornoReinf *fTotal(const TRetornoEventoReinf &r, const char *cr, bool dctf = false)
{
    for (const TTotalRetornoReinf &t : r.Totais)
        if (t.CR == QLatin1String(cr) && t.TotalDCTF == dctf)
            return &t;
    return nullptr;
}

} // namespace

TEST(RetencoesServicoLocal, R4020AnsweredByR9005AndTheClosingByR9015)
{
    TServicoReinfTeste servico({}, 15000, 0);
    ApoioTransmissao::TClienteServicoLocal c(servico);
    TFabrica fabrica;
    ASSERT_TRUE(fEnviar(c, fabrica.fR1000()).fAceito());

    const TRetornoEventoReinf r9005 = fEnviar(c, fabrica.fR4020("2026-05", 1000.0));
    ASSERT_EQ(r9005.Tipo, TTipoRetornoEvento::R9005) << r9005.XML.toStdString();
    ASSERT_TRUE(r9005.fAceito()) << r9005.XML.toStdString();
    EXPECT_FALSE(r9005.NrRecArqBase.isEmpty());
    pConferirRetorno(r9005, "evtRet");
    // Two payments of 1 000,00: the base and each tax summed per code, with the nature.
    struct Esperado { const char *CR; double Valor; };
    for (const Esperado &e : {Esperado{"170801", 30.0}, Esperado{"598701", 20.0}, Esperado{"596001", 60.0},
                              Esperado{"597901", 13.0}}) {
        const TTotalRetornoReinf *t = fTotal(r9005, e.CR);
        ASSERT_TRUE(t) << e.CR << "\n" << r9005.XML.toStdString();
        EXPECT_DOUBLE_EQ(t->VlrBase, 2000.0) << e.CR;
        EXPECT_DOUBLE_EQ(t->VlrCR, e.Valor) << e.CR;
        EXPECT_EQ(t->NatRend, QStringLiteral("15002"));
        EXPECT_EQ(t->NrInscEstab, Cnpj);
        EXPECT_EQ(t->Identificacao, QStringLiteral("45763012000106"));
    }

    // A closing without any withholding in its period is refused.
    const TRetornoEventoReinf vazio = fEnviar(c, fabrica.fR4099("2026-04", TfechRet::frFechamento));
    EXPECT_EQ(vazio.Tipo, TTipoRetornoEvento::R9015);
    EXPECT_FALSE(vazio.fAceito());
    EXPECT_TRUE(vazio.fTemOcorrencia(QStringLiteral("MS0013"))) << vazio.XML.toStdString();
    pConferirRetorno(vazio, "evtRetCons");

    const TRetornoEventoReinf r9015 = fEnviar(c, fabrica.fR4099("2026-05", TfechRet::frFechamento));
    ASSERT_EQ(r9015.Tipo, TTipoRetornoEvento::R9015) << r9015.XML.toStdString();
    ASSERT_TRUE(r9015.fAceito()) << r9015.XML.toStdString();
    pConferirRetorno(r9015, "evtRetCons");
    EXPECT_EQ(r9015.FechRet, QStringLiteral("0"));
    EXPECT_EQ(r9015.IndExistInfo, QStringLiteral("1"));
    const TTotalRetornoReinf *ir = fTotal(r9015, "170801");
    ASSERT_TRUE(ir);
    EXPECT_DOUBLE_EQ(ir->VlrCR, 30.0);
    EXPECT_EQ(ir->NatRend, QStringLiteral("15002"));
    const TTotalRetornoReinf *dctf = fTotal(r9015, "596001", true);
    ASSERT_TRUE(dctf);
    EXPECT_DOUBLE_EQ(dctf->VlrCR, 60.0);
    const QString resumo = ResumoRetorno::fEvento(r9015);
    EXPECT_TRUE(resumo.contains(QStringLiteral("Movimento: fechado"))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Total por tributo:"))) << resumo.toStdString();

    // The closed period takes no withholding and no second closing until it is reopened.
    const TRetornoEventoReinf fechado = fEnviar(c, fabrica.fR4020("2026-05", 500.0));
    EXPECT_EQ(fechado.Tipo, TTipoRetornoEvento::R9005);
    EXPECT_TRUE(fechado.fTemOcorrencia(QStringLiteral("MS0006"))) << fechado.XML.toStdString();
    pConferirRetorno(fechado, "evtRet");
    EXPECT_TRUE(fEnviar(c, fabrica.fR4099("2026-05", TfechRet::frFechamento)).fTemOcorrencia(QStringLiteral("MS0006")));

    const TRetornoEventoReinf reabertura = fEnviar(c, fabrica.fR4099("2026-05", TfechRet::frReabertura));
    ASSERT_TRUE(reabertura.fAceito()) << reabertura.XML.toStdString();
    EXPECT_EQ(reabertura.FechRet, QStringLiteral("1"));
    EXPECT_TRUE(reabertura.Totais.empty());
    pConferirRetorno(reabertura, "evtRetCons");
    // A reopening of an open period is refused; the reopened period takes the family again.
    EXPECT_TRUE(fEnviar(c, fabrica.fR4099("2026-05", TfechRet::frReabertura)).fTemOcorrencia(QStringLiteral("MS0007")));
    const TRetornoEventoReinf depois = fEnviar(c, fabrica.fR4020("2026-05", 500.0));
    EXPECT_TRUE(depois.fAceito()) << depois.XML.toStdString();

    // Closed again: the totals hold both events.
    const TRetornoEventoReinf outra = fEnviar(c, fabrica.fR4099("2026-05", TfechRet::frFechamento));
    ASSERT_TRUE(outra.fAceito()) << outra.XML.toStdString();
    const TTotalRetornoReinf *irTotal = fTotal(outra, "170801");
    ASSERT_TRUE(irTotal);
    EXPECT_DOUBLE_EQ(irTotal->VlrCR, 45.0);
}

// The service checks the layout's rules on the family: a nature of another event is refused.
TEST(RetencoesServicoLocal, ANatureOfAnotherEventIsRefused)
{
    TServicoReinfTeste servico({}, 15000, 0);
    ApoioTransmissao::TClienteServicoLocal c(servico);
    TFabrica fabrica;
    ASSERT_TRUE(fEnviar(c, fabrica.fR1000()).fAceito());
    // Nature 10001 (work) in R-4020, signed again as the engine signs.
    TCvxReinf reinf;
    AssinaturaTeste::pConfigurarSoAssinar(reinf, TVersaoReinf::v2_01_02);
    TevtRetPJ &e = reinf.Eventos().ReinfEventos.R4020.Add().evtRetPJ();
    fabrica.pIdentificar(e, "2026-05");
    e.ideEstab.nrInscEstab = Cnpj;
    e.ideBenef.cnpjBenef = QStringLiteral("45763012000106");
    TidePgtoRetCollectionItem &n = e.idePgto.Add();
    n.natRend = QStringLiteral("10001");
    TinfoPgtoRetCollectionItem &p = n.infoPgto.Add();
    p.dtFG = QDate(2026, 5, 4);
    p.vlrBruto = p.vlrBaseIR = 100.0;
    p.vlrIR = 1.5;
    ASSERT_TRUE(e.GerarXML());
    const TRetornoEventoReinf r = fEnviar(c, e.XML());
    EXPECT_FALSE(r.fAceito());
    EXPECT_TRUE(r.fTemOcorrencia(QStringLiteral("MS0030"))) << r.XML.toStdString();
    bool natureza = false;
    for (const TOcorrenciaEventoReinf &o : r.Ocorrencias)
        natureza = natureza || o.dscResp.contains(QStringLiteral("não pode ser informada no evento R-4020"));
    EXPECT_TRUE(natureza) << r.XML.toStdString();
    pConferirRetorno(r, "evtRet");
}
