/*
 * Checks that a payment event with only its identification filled produces a fixed frame. Defaults
 * supply indRetif, the inscription types, indNIF and an empty beneficiary address and payment, and
 * the expected document is compared whole.
 */
#include "ComponenteArvore.h"

#include "reinf/documents/TevtPgtosDivs.h"

#include <gtest/gtest.h>

// What the export engine sends: only the identification filled in.
TEST(TevtPgtosDivs, TheFrameWithItsInitialBeneficiaryIsSignedButNeverSchemaChecked)
{
    TComponenteArvore c;
    TevtPgtosDivs e(c);
    e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("Corvex 2.650");
    e.ideEvento.perApur = QStringLiteral("2018-05");
    e.Sequencial = 7;
    ASSERT_TRUE(e.GerarXML());
    // Id must equal the id attribute written into the event element.
    EXPECT_EQ(e.Id, QStringLiteral("ID2000000000000002018053114050900007"));
    EXPECT_EQ(e.Gerador.ArquivoFormatoXML,
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf xmlns=\"http://www.reinf.esocial.gov.br/"
                             "schemas/evtPgtosDivs/v1_03_02\"><evtPgtosDivs id=\"ID2000000000000002018053114050900007\">"
                             "<ideEvento><indRetif>1</indRetif><perApur>2018-05</perApur><tpAmb>2</tpAmb>"
                             "<procEmi>1</procEmi><verProc>Corvex 2.650</verProc></ideEvento>"
                             "<ideContri><tpInsc>1</tpInsc><nrInsc/></ideContri>"
                             "<ideBenef><codPgto/><tpInscBenef>1</tpInscBenef><nmRazaoBenef/>"
                             "<infoResidExt><infoEnder><paisResid/><dscLograd/></infoEnder>"
                             "<infoFiscal><indNIF>1</indNIF></infoFiscal></infoResidExt><infoPgto></infoPgto></ideBenef>"
                             "</evtPgtosDivs></Reinf>"));
    // No schema path is recorded for this event, yet XML() still returns a non-empty document
    // after generation.
    EXPECT_TRUE(c.SchemasValidados.isEmpty());
    EXPECT_FALSE(e.XML().isEmpty());
}
