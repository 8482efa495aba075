// The translator of failure messages: its table, the schema-message cases and the
// code-table conversion error recognised by its kind.
#include "export/validacao/TTraduzirMensagem.h"

#include "support/QStringGTest.h"
#include "reinf/documents/EConversaoReinf.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/TDFeSSL.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The version tag the schema messages put in braces before element names; the translations drop
// it.
const QString N = QStringLiteral("{http://www.reinf.esocial.gov.br/schemas/evtInfoContribuinte/v1_03_02}");
const QString Xsd = QStringLiteral("Falha na validação dos dados do evento");
const QString Xsd2 = QStringLiteral("Houve erro na validação do Lote");
// The text every code-table conversion error is translated to, whatever the event.
const QString Preencher =
    QStringLiteral("Favor preencher corretamente todos os campos obrigatórios ! Favor olhar o layout da tabela !");

struct TCasoTraducao
{
    const char *nome;
    QString mensagem;
    QString esperado;
};

// Lets gtest print a failing case by its name.
void PrintTo(const TCasoTraducao &caso, std::ostream *os) { *os << caso.nome; }

class TraducaoDeMensagem : public ::testing::TestWithParam<TCasoTraducao>
{
};

TEST_P(TraducaoDeMensagem, DaOTextoDoUsuario)
{
    const TTraduzirMensagem tradutor;
    EXPECT_EQ(tradutor.fTraduzirMsgErro(GetParam().mensagem), GetParam().esperado);
}

// A "Missing child element(s)" message with an "Expected is one of" list, built once and reused by
// the tests that pass exceptions.
QString fMsgFilhosFaltando()
{
    return Xsd + QStringLiteral(": Element '") + N + QStringLiteral("ideContri': Missing child element(s). "
                                                                      "Expected is one of ( ")
           + N + QStringLiteral("nrInsc, ") + N + QStringLiteral("tpInsc ).");
}

// The expected texts show that "one of" adds "(esperado um valor)". Listed items are joined by
// "\r\n", and the second keeps its leading blank.
INSTANTIATE_TEST_SUITE_P(
    Tabela, TraducaoDeMensagem,
    ::testing::Values(
        TCasoTraducao{"FilhosFaltandoEsperadoUmValor", fMsgFilhosFaltando(),
                      QStringLiteral("Os itens do elemento \"ideContri\" não foram encontrados (esperado um valor):"
                                     "\r\n\r\nnrInsc\r\n tpInsc")},
        // Line breaks, doubled blanks and quotes are evened out before the patterns run.
        TCasoTraducao{"FilhosFaltandoEmVariasLinhas",
                      Xsd + QStringLiteral("\r\nElement  '") + N
                          + QStringLiteral("ideContri':  Missing child element(s).\r\nExpected is one of  ( ") + N
                          + QStringLiteral("nrInsc, ") + N + QStringLiteral("tpInsc ).\r\n"),
                      QStringLiteral("Os itens do elemento \"ideContri\" não foram encontrados (esperado um valor):"
                                     "\r\n\r\nnrInsc\r\n tpInsc")},
        TCasoTraducao{"FilhoFaltandoSemUmaLista",
                      Xsd2 + QStringLiteral(" Element ") + N + QStringLiteral("infoCadastro: Missing child element(s). "
                                                                            "Expected is ( ")
                          + N + QStringLiteral("classTrib )."),
                      QStringLiteral("Os itens do elemento \"infoCadastro\" não foram encontrados:\r\n\r\nclassTrib")},
        TCasoTraducao{"ElementoNaoPrevisto",
                      Xsd + QStringLiteral(" Element ") + N + QStringLiteral("indSitPJ: This element is not expected. "
                                                                           "Expected is ( ")
                          + N + QStringLiteral("nrInsc )."),
                      QStringLiteral("O elemento \"indSitPJ\" contém itens não previstos:\r\n\r\nnrInsc")},
        TCasoTraducao{"ValorNaoPermitido",
                      Xsd + QStringLiteral(" Element '") + N + QStringLiteral("classTrib': '55' is not a valid value of "
                                                                            "the local atomic type."),
                      QStringLiteral("O elemento \"classTrib\" contém um valor não permitido !")},
        // The set of allowed values has braces of its own: the element is still the
        // text after the version tag.
        TCasoTraducao{"ValorForaDoConjunto",
                      Xsd + QStringLiteral(": Element '") + N
                          + QStringLiteral("classTrib': [facet 'enumeration'] The value '55' is not an element of the "
                                           "set {'01', '02'}.\nElement '")
                          + N + QStringLiteral("classTrib': '55' is not a valid value of the local atomic type."),
                      QStringLiteral("O elemento \"classTrib\" contém um valor não permitido !")},
        TCasoTraducao{"FilhosFaltandoSemVersaoFicaComoVeio",
                      Xsd + QStringLiteral(" Element 'ideContri': Missing child element(s). Expected is one of "
                                           "( nrInsc, tpInsc )."),
                      Xsd + QStringLiteral(" Element 'ideContri': Missing child element(s). Expected is one of "
                                           "( nrInsc, tpInsc ).")},
        // "Missing child element(s)" without a version tag stops there, even when a
        // later case would apply.
        TCasoTraducao{"FilhosFaltandoSemVersaoNaoTentaOsOutros",
                      Xsd + QStringLiteral(" Element x: Missing child element(s). is not a valid value of the local "
                                           "atomic type"),
                      Xsd + QStringLiteral(" Element x: Missing child element(s). is not a valid value of the local "
                                           "atomic type")},
        TCasoTraducao{"SchemaSemCasoConhecido", Xsd + QStringLiteral(": documento vazio"),
                      Xsd + QStringLiteral(": documento vazio")},
        TCasoTraducao{"Conexao", QStringLiteral("Erro 12007: O nome do servidor não pode ser resolvido"),
                      QStringLiteral("Falha ao se comunicar com o servidor do Reinf !")},
        TCasoTraducao{"ConexaoAntesDeInativo",
                      QStringLiteral("O nome do servidor não pode ser resolvido; Inativo ou Inoperante tente novamente"),
                      QStringLiteral("Falha ao se comunicar com o servidor do Reinf !")},
        TCasoTraducao{"WebServiceInativo", QStringLiteral("Serviço Inativo ou Inoperante tente novamente mais tarde"),
                      QStringLiteral("Servidor do Reinf fora do ar!")},
        TCasoTraducao{"Dll", QStringLiteral("Erro: Classe não registrada (CAPICOM)"),
                      QStringLiteral("DLL não registrada !")},
        // Substring tests are case-sensitive.
        TCasoTraducao{"MinusculasFicamComoVieram",
                      QStringLiteral("falha na validação dos dados do evento; classe não registrada; inativo ou "
                                     "inoperante tente novamente"),
                      QStringLiteral("falha na validação dos dados do evento; classe não registrada; inativo ou "
                                     "inoperante tente novamente")},
        TCasoTraducao{"Desconhecida", QStringLiteral("Certificado vencido"), QStringLiteral("Certificado vencido")},
        TCasoTraducao{"Vazia", QString(), QString()}),
    [](const ::testing::TestParamInfo<TCasoTraducao> &info) { return std::string(info.param.nome); });

// A conversion error is recognised by its type, so tables 1000, 2010 and 5001 all get the same
// text.
TEST(TraducaoComEvento, ErroDeTabelaDeCodigosPedeOPreenchimento)
{
    const TTraduzirMensagem tradutor;
    // Built from the name of a code table and an ERP value without a Reinf value.
    const EConversaoReinf erro(QStringLiteral("TindSitPJ"), 9);
    for (const int tabela : {1000, 2010, 5001})
        EXPECT_EQ(tradutor.fTraduzirMsgErro(erro, tabela), Preencher);
    // Its message alone is only looked up in the table.
    EXPECT_EQ(tradutor.fTraduzirMsgErro(erro.Mensagem()), erro.Mensagem());
}

TEST(TraducaoComEvento, OutrasFalhasPassamPelaTabela)
{
    const TTraduzirMensagem tradutor;
    // An exception of another kind is translated by its message, the same as the string overload
    // would do.
    EXPECT_EQ(tradutor.fTraduzirMsgErro(ECvxReinfException(fMsgFilhosFaltando()), 1000),
              tradutor.fTraduzirMsgErro(fMsgFilhosFaltando()));
    EXPECT_EQ(tradutor.fTraduzirMsgErro(ECvxDFeException(QStringLiteral("Classe não registrada")), 2010),
              QStringLiteral("DLL não registrada !"));
    // A std::runtime_error whose text matches no case passes through unchanged.
    EXPECT_EQ(tradutor.fTraduzirMsgErro(std::runtime_error("Valor fora da tabela"), 2010),
              QStringLiteral("Valor fora da tabela"));
    // A message that names a code table is not taken for a conversion error: only the kind says so.
    EXPECT_EQ(tradutor.fTraduzirMsgErro(ECvxReinfException(EConversaoReinf(QStringLiteral("TtpInsc"), 7).Mensagem()),
                                        2010),
              EConversaoReinf(QStringLiteral("TtpInsc"), 7).Mensagem());
}

} // namespace

namespace {

// The report of the real schema check of an event, as the document layer raises it.
QString fFalhaDoSchema(const QString &corpoIdeContri)
{
    // The namespace of the schema file validated below, so the element names carry its version
    // tag.
    const QString ns = QStringLiteral("http://www.reinf.esocial.gov.br/schemas/evtReabreEvPer/v1_03_02");
    // Only the body of ideContri changes between tests; the event, the header and the signature
    // block stay the same.
    const QString documento =
        QStringLiteral("<Reinf xmlns=\"") + ns
        + QStringLiteral("\"><evtReabreEvPer id=\"ID1112223330001812024050112000000001\"><ideEvento>"
                         "<perApur>2024-05</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>2.650</verProc>"
                         "</ideEvento><ideContri>")
        + corpoIdeContri
        + QStringLiteral("</ideContri></evtReabreEvPer><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
                         "<SignedInfo><CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                         "<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>"
                         "<Reference URI=\"#ID1112223330001812024050112000000001\"><Transforms><Transform "
                         "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
                         "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
                         "Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/><DigestValue>AA==</DigestValue>"
                         "</Reference></SignedInfo><SignatureValue>AA==</SignatureValue><KeyInfo><X509Data>"
                         "<X509Certificate>AA==</X509Certificate></X509Data></KeyInfo></Signature></Reinf>");
    QString msgErro;
    TDFeSSL ssl;
    // Validates against the schema file in the source tree. A valid document returns an empty
    // string, so the test's expectation fails with the empty text shown.
    if (ssl.Validar(documento, QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas/evtReabreEvPer-v1_03_02.xsd"),
                    msgErro))
        return QString();
    // Adds the header the document layer puts before the validator's message, as the translator
    // expects.
    return QStringLiteral("Falha na validação dos dados do evento: evtReabreEvPer-v1_03_02\r\n\r\n") + msgErro;
}

TEST(TraducaoDoValidador, FilhoFaltando)
{
    // nrInsc is missing and the message lists it without "one of", so no "(esperado um valor)"
    // appears.
    const QString falha = fFalhaDoSchema(QStringLiteral("<tpInsc>1</tpInsc>"));
    EXPECT_EQ(TTraduzirMensagem().fTraduzirMsgErro(falha),
              QStringLiteral("Os itens do elemento \"ideContri\" não foram encontrados:\r\n\r\nnrInsc"))
        << falha.toStdString();
}

TEST(TraducaoDoValidador, ElementoNaoPrevistoSemListaDeEsperados)
{
    // The extra element obs comes with no list of expected items, so the translation ends right
    // after its line breaks.
    const QString falha = fFalhaDoSchema(QStringLiteral("<tpInsc>1</tpInsc><nrInsc>11222333</nrInsc><obs>x</obs>"));
    EXPECT_EQ(TTraduzirMensagem().fTraduzirMsgErro(falha),
              QStringLiteral("O elemento \"obs\" contém itens não previstos:\r\n\r\n"))
        << falha.toStdString();
}

// The check reports the first fault only: a pattern facet, which no case names.
TEST(TraducaoDoValidador, FacetaDePadraoFicaComoVeio)
{
    const QString falha = fFalhaDoSchema(QStringLiteral("<tpInsc>7</tpInsc><nrInsc>11222333</nrInsc>"));
    // Confirms the message really is a pattern facet, so the equality below tests the pass-through
    // and not a different fault.
    ASSERT_TRUE(falha.contains(QStringLiteral("[facet 'pattern']")));
    EXPECT_EQ(TTraduzirMensagem().fTraduzirMsgErro(falha), falha);
}

} // namespace
