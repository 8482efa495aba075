/*
 * Checks the R-1000 contributor-registration event. pPreencher fills every group once, and a
 * parameterised suite sets the operation mode and compares the infoContri element, cut out with
 * fEntre, against expected text. Further tests cover the federative-entity group, the default
 * values and the software-house limit. CadastroPreenchido is the infoCadastro text that
 * pPreencher's data must produce, shared by every case that writes a registration. Each case
 * builds its own TComponenteArvore and event, so recorded schemas and warnings never mix between
 * cases.
 */
#include "ComponenteArvore.h"

#include "reinf/documents/TevtInfoContri.h"

#include <gtest/gtest.h>

namespace {

// Same extraction as in the other test files: from the first de through the first ate at or after
// it, tags included, or a null QString when either is missing.
QString fEntre(const QString &texto, const QString &de, const QString &ate)
{
    const qsizetype a = texto.indexOf(de);
    const qsizetype b = a < 0 ? -1 : texto.indexOf(ate, a);
    return (a < 0 || b < 0) ? QString() : texto.mid(a, b + ate.size() - a);
}

// A registration with every group filled.
void pPreencher(TevtInfoContri &e)
{
    e.ideEvento.VerProc = QStringLiteral("Corvex 1.0");
    e.ideContri.NrInsc = QStringLiteral("12345678000195");
    e.infoContribuinte.idePeriodo.IniValid = QStringLiteral("2018-05");
    // infoCadastro() hands back a reference to the group, and every field below is written through
    // it.
    TInfoCadastro &cad = e.infoContribuinte.infoCadastro();
    cad.ClassTrib = TpClassTrib::ct99;
    cad.indEscrituracao = TindEscrituracao::ieObrig;
    cad.indDesoneracao = TindDesoneracao::idAplic;
    cad.indAcordoIsenMulta = TindAcordoIsenMulta::aiComAcordo;
    cad.indSitPJ = TindSitPJ::spCisao;
    // The expected output in CadastroPreenchido holds this name with its accent removed.
    cad.Contato.NmCtt = QStringLiteral("José da Silva");
    cad.Contato.CpfCtt = QStringLiteral("12345678909");
    cad.Contato.FoneFixo = QStringLiteral("1133334444");
    cad.Contato.Email = QStringLiteral("jose@exemplo.com.br");
    TSoftwareHouseCollectionItem &sh = cad.SoftwareHouse.Add();
    sh.CnpjSoftHouse = QStringLiteral("11222333000181");
    sh.NmRazao = QStringLiteral("Corvex Sistemas");
    sh.NmCont = QStringLiteral("Maria");
    sh.Telefone = QStringLiteral("1144445555");
    // infoEFR is filled here but appears in the output only for a public body, as the
    // federative-entity test shows.
    cad.infoEFR.ideEFR = TtpSimNao::tpNao;
    cad.infoEFR.cnpjEFR = QStringLiteral("11222333000181");
}

// Holds no infoEFR, so it matches only where the component's contributor kind leaves that group
// out. The enum values are written as their codes, for example ct99 as 99 and spCisao as 3.
const QString CadastroPreenchido = QStringLiteral(
    "<infoCadastro><classTrib>99</classTrib><indEscrituracao>1</indEscrituracao><indDesoneracao>1</indDesoneracao>"
    "<indAcordoIsenMulta>1</indAcordoIsenMulta><indSitPJ>3</indSitPJ>"
    "<contato><nmCtt>Jose da Silva</nmCtt><cpfCtt>12345678909</cpfCtt><foneFixo>1133334444</foneFixo>"
    "<email>jose@exemplo.com.br</email></contato>"
    "<softHouse><cnpjSoftHouse>11222333000181</cnpjSoftHouse><nmRazao>Corvex Sistemas</nmRazao><nmCont>Maria</nmCont>"
    "<telefone>1144445555</telefone></softHouse></infoCadastro>");

// One row of the parameterised suite. Nome also names the generated test, Modo is the operation
// written, LeNovaValidade says whether the test touches novaValidade(), and InfoContri is the
// whole expected infoContri element.
struct CasoForma
{
    const char *Nome;
    TTipoOperacao Modo;
    bool LeNovaValidade;
    QString InfoContri;
};

// Lets gtest print a failing parameter by its name instead of as a dump of the struct's bytes.
void PrintTo(const CasoForma &c, std::ostream *os) { *os << c.Nome; }

class FormaR1000 : public ::testing::TestWithParam<CasoForma>
{
};

TEST_P(FormaR1000, WritesTheOperationGroupWithItsContent)
{
    const CasoForma &c = GetParam();
    TComponenteArvore comp;
    TevtInfoContri e(comp);
    pPreencher(e);
    e.ModoLancamento = c.Modo;
    // An exclusion is expected with fimValid, so the end date is set only for that mode; the other
    // modes leave it empty and expect no fimValid.
    if (c.Modo == TTipoOperacao::toExclusao)
        e.infoContribuinte.idePeriodo.FimValid = QStringLiteral("2018-12");
    // Reading novaValidade() and giving it a start date is enough for an alteration to write the
    // group. The inclusion and exclusion cases show that the same call leaves their output
    // unchanged.
    if (c.LeNovaValidade)
        e.infoContribuinte.novaValidade().IniValid = QStringLiteral("2018-06");
    ASSERT_TRUE(e.GerarXML());
    const QString xml = e.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(fEntre(xml, QStringLiteral("<infoContri>"), QStringLiteral("</infoContri>")), c.InfoContri);
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</infoContri></evtInfoContri></Reinf>")));
    // Every mode, the out-of-range one included, must record exactly this schema path and raise no
    // warning.
    EXPECT_EQ(comp.SchemasValidados, QStringList{QStringLiteral("/schemas/evtInfoContribuinte-v1_03_02.xsd")});
    EXPECT_TRUE(e.Gerador.ListaDeAlertas.isEmpty()) << e.Gerador.ListaDeAlertas.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    R1000, FormaR1000,
    ::testing::Values(
        CasoForma{"inclusao", TTipoOperacao::toInclusao, false,
                  QStringLiteral("<infoContri><inclusao><idePeriodo><iniValid>2018-05</iniValid></idePeriodo>")
                      + CadastroPreenchido + QStringLiteral("</inclusao></infoContri>")},
        // Only an alteration carries the new validity, and only once it was read.
        CasoForma{"inclusaoComNovaValidadeLida", TTipoOperacao::toInclusao, true,
                  QStringLiteral("<infoContri><inclusao><idePeriodo><iniValid>2018-05</iniValid></idePeriodo>")
                      + CadastroPreenchido + QStringLiteral("</inclusao></infoContri>")},
        CasoForma{"alteracaoSemNovaValidade", TTipoOperacao::toAlteracao, false,
                  QStringLiteral("<infoContri><alteracao><idePeriodo><iniValid>2018-05</iniValid></idePeriodo>")
                      + CadastroPreenchido + QStringLiteral("</alteracao></infoContri>")},
        CasoForma{"alteracaoComNovaValidade", TTipoOperacao::toAlteracao, true,
                  QStringLiteral("<infoContri><alteracao><idePeriodo><iniValid>2018-05</iniValid></idePeriodo>")
                      + CadastroPreenchido
                      + QStringLiteral("<novaValidade><iniValid>2018-06</iniValid></novaValidade></alteracao></infoContri>")},
        CasoForma{"exclusao", TTipoOperacao::toExclusao, true,
                  QStringLiteral("<infoContri><exclusao><idePeriodo><iniValid>2018-05</iniValid>"
                                 "<fimValid>2018-12</fimValid></idePeriodo></exclusao></infoContri>")},
        // Any other value opens and closes "inclusao".
        CasoForma{"operacaoForaDaTabela", static_cast<TTipoOperacao>(7), false,
                  QStringLiteral("<infoContri><inclusao><idePeriodo><iniValid>2018-05</iniValid></idePeriodo>")
                      + CadastroPreenchido + QStringLiteral("</inclusao></infoContri>")}),
    [](const testing::TestParamInfo<CasoForma> &i) { return std::string(i.param.Nome); });

TEST(TevtInfoContri, OnlyAPublicBodyDeclaresItsFederativeEntity)
{
    struct Caso { TContribuinte Contribuinte; const char *Fim; };
    for (const Caso &c : {Caso{TContribuinte::tcPessoaJuridica, "</softHouse></infoCadastro>"},
                          Caso{TContribuinte::tcPessoaFisica, "</softHouse></infoCadastro>"},
                          Caso{TContribuinte::tcOrgaoPublico,
                               "</softHouse><infoEFR><ideEFR>N</ideEFR><cnpjEFR>11222333000181</cnpjEFR></infoEFR>"
                               "</infoCadastro>"}}) {
        TComponenteArvore comp;
        // The contributor kind is set on the component before the event is built from it.
        comp.Contribuinte = c.Contribuinte;
        TevtInfoContri e(comp);
        pPreencher(e);
        ASSERT_TRUE(e.GerarXML());
        const QString cadastro = fEntre(e.Gerador.ArquivoFormatoXML, QStringLiteral("<infoCadastro>"),
                                        QStringLiteral("</infoCadastro>"));
        EXPECT_TRUE(cadastro.endsWith(QLatin1String(c.Fim))) << qPrintable(cadastro);
        // The situation code is written for all three kinds, a natural person included.
        EXPECT_TRUE(cadastro.contains(QStringLiteral("<indSitPJ>3</indSitPJ>")));
    }
}

TEST(TevtInfoContri, AnUntouchedRegistrationIsWrittenWithItsInitialValues)
{
    TComponenteArvore comp;
    comp.Contribuinte = TContribuinte::tcPessoaFisica;
    TevtInfoContri e(comp);
    // Only the start of validity is set and no software house is added, so no softHouse element is
    // expected.
    e.infoContribuinte.idePeriodo.IniValid = QStringLiteral("2018-05");
    ASSERT_TRUE(e.GerarXML());
    // Classification "00", situation "0" even for a person, and a contact with its two
    // required fields only.
    EXPECT_EQ(fEntre(e.Gerador.ArquivoFormatoXML, QStringLiteral("<infoCadastro>"), QStringLiteral("</infoCadastro>")),
              QStringLiteral("<infoCadastro><classTrib>00</classTrib><indEscrituracao>0</indEscrituracao>"
                             "<indDesoneracao>0</indDesoneracao><indAcordoIsenMulta>0</indAcordoIsenMulta>"
                             "<indSitPJ>0</indSitPJ><contato><nmCtt/><cpfCtt/></contato></infoCadastro>"));
}

TEST(TevtInfoContri, SoftwareHousesBeyondTheLimitAreWrittenWithOneWarning)
{
    // 99 is the last count allowed and 100 the first one over the limit.
    for (int quantidade : {99, 100}) {
        TComponenteArvore comp;
        TevtInfoContri e(comp);
        pPreencher(e);
        TSoftwareHouseCollection &lista = e.infoContribuinte.infoCadastro().SoftwareHouse;
        // pPreencher already added one item, so the loop copies it until the count is reached: 98
        // copies for 99 items, 99 copies for 100.
        while (lista.Count() < quantidade)
            lista.Add() = lista[0];
        ASSERT_TRUE(e.GerarXML());
        // Items beyond the limit are still written, so 100 items give 100 softHouse elements.
        EXPECT_EQ(e.Gerador.ArquivoFormatoXML.count(QStringLiteral("<softHouse>")), quantidade);
        if (quantidade < 100) {
            EXPECT_TRUE(e.Gerador.ListaDeAlertas.isEmpty());
            continue;
        }
        ASSERT_EQ(e.Gerador.ListaDeAlertas.size(), 1);
        // The tail of the single alert names the parent group, the list and the limit of 99.
        EXPECT_TRUE(e.Gerador.ListaDeAlertas[0].endsWith(QStringLiteral(
            "<infoCadastro> ID:/softHouse(Lista de Software House) - Número de ocorrências maior que o máximo "
            "permitido - Máximo 99.")))
            << e.Gerador.ListaDeAlertas[0].toStdString();
    }
}

} // namespace
