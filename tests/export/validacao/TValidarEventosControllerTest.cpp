// The list of enumerated fields without a valid value: its exact text, the fields that
// are walked (declared by each class itself) and those that are not (inherited ones,
// items of lists), and the hand-over to the window of unfilled fields.
#include "export/validacao/TTraduzirMensagem.h"
#include "export/validacao/TValidarEventosController.h"

#include "support/QStringGTest.h"
#include "reinf/documents/EConversaoReinf.h"
#include "reinf/transmission/TCvxReinf.h"
#include "support/MensagensGravadas.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Cabecalho = QStringLiteral("Lista de campos não preenchidos: \r\n\r\n");

template <typename E>
E fInvalido()
{
    // Casts a number three past what fTamanhoTabela reports for E, so the field holds a value the
    // tests treat as having no valid code.
    return static_cast<E>(fTamanhoTabela<E>() + 3);
}

TEST(ValidarEventos, R1000ComSituacaoInvalidaDaOTextoExato)
{
    TCvxReinf reinf;
    // infoCadastro() is reached through a call, unlike the plain members around it.
    reinf.Eventos().ReinfEventos.R1000.Add().evtInfoContri().infoContribuinte.infoCadastro().indSitPJ =
        fInvalido<TindSitPJ>();
    TValidarEventosController validador(reinf);
    QString msg;
    EXPECT_FALSE(validador.fValidarDadosExportacao(1000, msg));
    // Each event with bad fields gets a block. The block holds its position counted from 1, then
    // one line per field as group and type names after a space, then an empty line.
    EXPECT_EQ(msg, Cabecalho + QStringLiteral("[Evento nº: 1]\r\n InfoCadastro.TindSitPJ\r\n\r\n"));
    // Tabela() reports the table number passed to the last validation.
    EXPECT_EQ(validador.Tabela(), 1000);
}

TEST(ValidarEventos, SoOTerceiroDeTresComDoisCamposInvalidos)
{
    TCvxReinf reinf;
    auto &r2099 = reinf.Eventos().ReinfEventos.R2099;
    r2099.Add();
    r2099.Add();
    // The first two events stay valid, so the block must name event 3 only.
    TevtFechaEvPer &terceiro = r2099.Add().evtFechaEvPer();
    terceiro.ideEvento.indRetif = fInvalido<TIndRetificacao>();
    terceiro.infoFech.evtCPRB = fInvalido<TtpSimNao>();
    TValidarEventosController validador(reinf);
    // The earlier text must be replaced, not appended to, as the exact comparison below requires.
    QString msg = QStringLiteral("texto anterior");
    EXPECT_FALSE(validador.fValidarDadosExportacao(2099, msg));
    // Two bad fields in one event share a single block, one line each, in the order the walk meets
    // them.
    EXPECT_EQ(msg, Cabecalho
                       + QStringLiteral("[Evento nº: 3]\r\n IdeEvento2.TIndRetificacao\r\n infoFech.TtpSimNao\r\n\r\n"));
}

TEST(ValidarEventos, TudoValidoColecaoVaziaOuEventoSemColecao)
{
    TCvxReinf reinf;
    reinf.Eventos().ReinfEventos.R1000.Add();
    reinf.Eventos().ReinfEventos.R2010.Add();
    TValidarEventosController validador(reinf);
    // Covers a valid event (1000, 2010), tables whose collections were left empty, and table 0.
    // Every case must return true and leave the message empty.
    for (const int tabela : {1000, 2010, 2020, 5001, 5011, 0}) {
        // The message is reset for each table, so an empty result proves the validator cleared it.
        QString msg = QStringLiteral("texto anterior");
        EXPECT_TRUE(validador.fValidarDadosExportacao(tabela, msg)) << tabela;
        EXPECT_TRUE(msg.isEmpty()) << tabela;
    }
}

// Each case leaves one field invalid in the first event of its collection.
struct TCasoCampo
{
    const char *nome;
    int tabela;
    // preparar gets the events of a fresh TCvxReinf and adds the first event with its one bad
    // field.
    std::function<void(TReinfEventos &)> preparar;
    // The line expected, without its CR LF; empty when the field is not walked.
    QString linha;
};

// Makes gtest print a failing case by its name instead of by the bytes of the struct.
void PrintTo(const TCasoCampo &caso, std::ostream *os) { *os << caso.nome; }

class CampoDeclarado : public ::testing::TestWithParam<TCasoCampo>
{
};

TEST_P(CampoDeclarado, EntraNaListaSoQuandoAClasseODeclara)
{
    TCvxReinf reinf;
    GetParam().preparar(reinf.Eventos().ReinfEventos);
    TValidarEventosController validador(reinf);
    QString msg;
    const bool valido = validador.fValidarDadosExportacao(GetParam().tabela, msg);
    // An empty expected line means the walk must not reach the field. The data counts as valid and
    // the message as empty, even though the field holds a bad value.
    if (GetParam().linha.isEmpty()) {
        EXPECT_TRUE(valido);
        EXPECT_EQ(msg, QString());
    } else {
        EXPECT_FALSE(valido);
        // With a single bad field, the whole message is the header, the block for event 1 and the
        // one expected line.
        EXPECT_EQ(msg, Cabecalho + QStringLiteral("[Evento nº: 1]\r\n ") + GetParam().linha + QStringLiteral("\r\n\r\n"));
    }
}

// The last argument names each instance after nome, so names must be unique and usable as test
// names.
INSTANTIATE_TEST_SUITE_P(
    Eventos, CampoDeclarado,
    ::testing::Values(
        TCasoCampo{"R1000Operacao", 1000,
                   [](TReinfEventos &e) { e.R1000.Add().evtInfoContri().ModoLancamento = fInvalido<TTipoOperacao>(); },
                   QStringLiteral("evtInfoContri.TTipoOperacao")},
        TCasoCampo{"R1000Ambiente", 1000,
                   [](TReinfEventos &e) { e.R1000.Add().evtInfoContri().ideEvento.TpAmb = fInvalido<TtpAmb>(); },
                   QStringLiteral("IdeEvento.TtpAmb")},
        TCasoCampo{"R1000ClassificacaoTributaria", 1000,
                   [](TReinfEventos &e) {
                       e.R1000.Add().evtInfoContri().infoContribuinte.infoCadastro().ClassTrib = fInvalido<TpClassTrib>();
                   },
                   QStringLiteral("InfoCadastro.TpClassTrib")},
        TCasoCampo{"R1000EnteFederativo", 1000,
                   [](TReinfEventos &e) {
                       e.R1000.Add().evtInfoContri().infoContribuinte.infoCadastro().infoEFR.ideEFR = fInvalido<TtpSimNao>();
                   },
                   QStringLiteral("infoEFR.TtpSimNao")},
        TCasoCampo{"R1070Autoria", 1070,
                   [](TReinfEventos &e) {
                       e.R1070.Add().evtTabProcesso().infoProcesso.ideProcesso.indAutoria = fInvalido<TindAutoria>();
                   },
                   QStringLiteral("ideProcesso.TindAutoria")},
        TCasoCampo{"R2010Obra", 2010,
                   [](TReinfEventos &e) { e.R2010.Add().evtServTom().infoServTom.ideEstabObra.indObra = fInvalido<TpindObra>(); },
                   QStringLiteral("ideEstabObra.TpindObra")},
        TCasoCampo{"R2010Cprb", 2010,
                   [](TReinfEventos &e) {
                       e.R2010.Add().evtServTom().infoServTom.ideEstabObra.idePrestServ.indCPRB = fInvalido<TpindCPRB>();
                   },
                   QStringLiteral("idePrestServ.TpindCPRB")},
        TCasoCampo{"R2020Tomador", 2020,
                   [](TReinfEventos &e) {
                       e.R2020.Add().evtServPrest().infoServPrest.ideEstabPrest.ideTomador.tpInscTomador = fInvalido<TtpInsc>();
                   },
                   QStringLiteral("ideTomador.TtpInsc")},
        TCasoCampo{"R2060Estabelecimento", 2060,
                   [](TReinfEventos &e) { e.R2060.Add().evtCPRB().infoCPRB.ideEstab.tpInscEstab = fInvalido<TtpInsc>(); },
                   QStringLiteral("ideEstab.TtpInsc")},
        TCasoCampo{"R2070NifNoExterior", 2070,
                   [](TReinfEventos &e) {
                       e.R2070.Add().evtPgtosDivs().ideBenef.infoResidExt.infoFiscal.indNIF = fInvalido<TpindNIF>();
                   },
                   QStringLiteral("infoFiscal.TpindNIF")},
        TCasoCampo{"R2098Retificacao", 2098,
                   [](TReinfEventos &e) { e.R2098.Add().evtReabreEvPer().ideEvento.indRetif = fInvalido<TIndRetificacao>(); },
                   QStringLiteral("IdeEvento2.TIndRetificacao")},
        TCasoCampo{"R9000Processo", 9000,
                   [](TReinfEventos &e) { e.R9000.Add().evtExclusao().ideEvento.ProcEmi = fInvalido<TprocEmi>(); },
                   QStringLiteral("IdeEvento.TprocEmi")},
        // Inherited fields are not walked: the environment of a periodic event's
        // identification and the registration type of the contributor.
        TCasoCampo{"R2010AmbienteHerdado", 2010,
                   [](TReinfEventos &e) { e.R2010.Add().evtServTom().ideEvento.TpAmb = fInvalido<TtpAmb>(); }, QString()},
        TCasoCampo{"R1000InscricaoHerdada", 1000,
                   [](TReinfEventos &e) { e.R1000.Add().evtInfoContri().ideContri.TpInsc = fInvalido<TtpInsc>(); },
                   QString()},
        // Items of lists are reached only by index.
        TCasoCampo{"R1070ItemDeSuspensao", 1070,
                   [](TReinfEventos &e) {
                       // The field sits in an item added to a list, which the walk does not index,
                       // so no line is expected.
                       e.R1070.Add().evtTabProcesso().infoProcesso.ideProcesso.infoSusp.Add().indSusp = fInvalido<TindSusp>();
                   },
                   QString()},
        TCasoCampo{"R2060ItemDeAjuste", 2060,
                   [](TReinfEventos &e) {
                       // Two nested list levels are both passed over.
                       e.R2060.Add().evtCPRB().infoCPRB.ideEstab.tipoCod.Add().tipoAjuste.Add().tpAjuste = fInvalido<TtpAjuste>();
                   },
                   QString()},
        TCasoCampo{"R2020ItemDeProcesso", 2020,
                   [](TReinfEventos &e) {
                       e.R2020.Add().evtServPrest().infoServPrest.ideEstabPrest.ideTomador.infoProcRetPr.Add().tpProcRetPrinc =
                           fInvalido<TtpProc>();
                   },
                   QString()}),
    [](const ::testing::TestParamInfo<TCasoCampo> &info) { return std::string(info.param.nome); });

// The walk must only read. Any optional group it created would change the event being exported.
TEST(ValidarEventos, OPercursoNaoCriaGruposOpcionais)
{
    TCvxReinf reinf;
    // Only the event is added, so infoContribuinte's validity group is never touched by the test
    // itself.
    TevtInfoContri &evento = reinf.Eventos().ReinfEventos.R1000.Add().evtInfoContri();
    TValidarEventosController validador(reinf);
    QString msg;
    EXPECT_TRUE(validador.fValidarDadosExportacao(1000, msg));
    // A validity read by the walk would be written into the next XML.
    EXPECT_FALSE(evento.infoContribuinte.fPossuiNovaValidade());
}

TEST(ValidarEventos, AJanelaRecebeAListaAparada)
{
    // Constructed before the validator runs, so it captures what fValidarEExibirErros hands to the
    // window.
    TMensagensGravadas mensagens;
    TCvxReinf reinf;
    reinf.Eventos().ReinfEventos.R1000.Add();
    TValidarEventosController validador(reinf);
    EXPECT_TRUE(validador.fValidarEExibirErros(1000));
    // With valid data no window list is recorded.
    EXPECT_TRUE(mensagens.errosPreenchimento.isEmpty());

    // A second event is added with the bad field, so the list names event 2. The first event stays
    // valid.
    reinf.Eventos().ReinfEventos.R1000.Add().evtInfoContri().infoContribuinte.infoCadastro().indSitPJ =
        fInvalido<TindSitPJ>();
    EXPECT_FALSE(validador.fValidarEExibirErros(1000));
    ASSERT_EQ(mensagens.errosPreenchimento.size(), 1);
    EXPECT_EQ(mensagens.errosPreenchimento.first(),
              QStringLiteral("Lista de campos não preenchidos: \r\n\r\n[Evento nº: 2]\r\n InfoCadastro.TindSitPJ"));
    // The error goes only to the list of unfilled fields, never as a plain text message.
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

// The road of a batch that fails on an enumerated field: the writer raises the
// conversion error, the translator asks for the fields and the validator lists them.
TEST(ValidarEventos, FalhaDoGeradorTraduzidaEListada)
{
    TCvxReinf reinf;
    TevtInfoContri &evento = reinf.Eventos().ReinfEventos.R1000.Add().evtInfoContri();
    // Registration number and start of validity are filled, so the enumerated field is the value
    // the test leaves wrong.
    evento.ideContri.NrInsc = QStringLiteral("11222333000181");
    evento.infoContribuinte.idePeriodo.IniValid = QStringLiteral("2024-05");
    evento.infoContribuinte.infoCadastro().indSitPJ = fInvalido<TindSitPJ>();
    QString traduzida;
    try {
        reinf.Eventos().GerarXMLs();
        // Reached only if generation did not throw. The test then fails, but still checks the
        // validator's list below.
        ADD_FAILURE() << "the writer accepted a value outside its code table";
    } catch (const std::exception &e) {
        // The translator receives the caught exception and the table number. The expected text is
        // the generic request to fill the mandatory fields.
        traduzida = TTraduzirMensagem().fTraduzirMsgErro(e, 1000);
    }
    EXPECT_EQ(traduzida, QStringLiteral("Favor preencher corretamente todos os campos obrigatórios ! "
                                        "Favor olhar o layout da tabela !"));
    QString msg;
    EXPECT_FALSE(TValidarEventosController(reinf).fValidarDadosExportacao(1000, msg));
    // Only the end is checked, since the header and event block format are covered by the first
    // test.
    EXPECT_TRUE(msg.endsWith(QStringLiteral("InfoCadastro.TindSitPJ\r\n\r\n")));
}

} // namespace
