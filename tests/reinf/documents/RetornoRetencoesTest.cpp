/*
 * Parses fixed R-9005 and R-9015 answers with TRetornoEventoReinf::LerXml and checks the rows of
 * totals it builds from their groups. It then checks the text ResumoRetorno::fEvento writes from
 * those rows, including how the closing's copy for the DCTFWeb is kept apart from the worked-out
 * totals. Each test reads into a fresh TRetornoEventoReinf.
 */
#include "reinf/documents/ResumoRetorno.h"
#include "reinf/documents/TRetornoEventoReinf.h"

#include <gtest/gtest.h>

// The answers to the withholdings: R-9005 per event and R-9015 of the closing, read into
// the answer's totals (code, nature, base, value) and told per inscription and tax.

namespace {

// One establishment with three totals: two monthly and one half-month total (perApurQui 2). The
// second monthly total has no calculated value, and all amounts use comma decimals.
QString fR9005()
{
    return QStringLiteral(
        "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtRet/v2_01_02\"><evtRet id=\"ID1112223330000002026061010000000001\">"
        "<ideEvento><perApur>2026-05</perApur></ideEvento><ideContri><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideContri>"
        "<ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno><descRetorno>SUCESSO</descRetorno></ideStatus></ideRecRetorno>"
        "<infoRecEv><nrRecArqBase>1.4.202605.0000001</nrRecArqBase><nrProtLote>2.202606.1</nrProtLote>"
        "<dhRecepcao>2026-06-10T10:00:00</dhRecepcao><dhProcess>2026-06-10T10:00:05</dhProcess><tpEv>4020</tpEv>"
        "<idEv>ID1112223330000002026061009000000007</idEv><hash>abc=</hash></infoRecEv>"
        "<infoTotal><ideEstab><tpInsc>1</tpInsc><nrInsc>11222333000181</nrInsc><nrInscBenef>45763012000106</nrInscBenef>"
        "<totApurMen><CRMen>170801</CRMen><vlrBaseCRMen>3500,00</vlrBaseCRMen><natRend>17099</natRend>"
        "<totApurTribMen><vlrCRMenInf>43,50</vlrCRMenInf><vlrCRMenCalc>43,50</vlrCRMenCalc></totApurTribMen></totApurMen>"
        "<totApurMen><CRMen>598701</CRMen><vlrBaseCRMen>3000,00</vlrBaseCRMen><natRend>17099</natRend>"
        "<totApurTribMen><vlrCRMenInf>30,00</vlrCRMenInf></totApurTribMen></totApurMen>"
        "<totApurQui><perApurQui>2</perApurQui><CRQui>596001</CRQui><vlrBaseCRQui>3000,00</vlrBaseCRQui>"
        "<natRend>17099</natRend><totApurTribQui><vlrCRQuiInf>90,00</vlrCRQuiInf></totApurTribQui></totApurQui>"
        "</ideEstab></infoTotal></evtRet></Reinf>");
}

// Two worked-out totals sit inside infoCR_CNR and one more under infoTotalCR. That last one is the
// copy the reader marks as TotalDCTF.
QString fR9015()
{
    return QStringLiteral(
        "<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtRetCons/v2_01_02\"><evtRetCons id=\"ID1112223330000002026061010000000002\">"
        "<ideEvento><perApur>2026-05</perApur></ideEvento><ideContri><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideContri>"
        "<ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno><descRetorno>SUCESSO</descRetorno></ideStatus></ideRecRetorno>"
        "<infoRecEv><nrRecArqBase>1.4.202605.0000009</nrRecArqBase><nrProtLote>2.202606.2</nrProtLote>"
        "<dhRecepcao>2026-06-10T11:00:00</dhRecepcao><dhProcess>2026-06-10T11:00:05</dhProcess><tpEv>4099</tpEv>"
        "<idEv>ID1112223330000002026061011000000009</idEv><hash>abc=</hash><fechRet>0</fechRet></infoRecEv>"
        "<infoCR_CNR><indExistInfo>1</indExistInfo><identEscritDCTF>202605001</identEscritDCTF>"
        "<totApurMen><CRMen>170801</CRMen><vlrCRMenInf>43,50</vlrCRMenInf><vlrCRMenCalc>43,50</vlrCRMenCalc>"
        "<natRend>17099</natRend></totApurMen>"
        "<totApurMen><CRMen>184101</CRMen><vlrCRMenInf>8000,00</vlrCRMenInf><natRend>12001</natRend></totApurMen>"
        "</infoCR_CNR>"
        "<infoTotalCR><totApurMen><CRMen>170801</CRMen><vlrCRMenDCTF>43,50</vlrCRMenDCTF></totApurMen></infoTotalCR>"
        "</evtRetCons></Reinf>");
}

} // namespace

TEST(RetornoRetencoes, R9005ReadWithCodeNatureAndPeriodOfEachTotal)
{
    TRetornoEventoReinf r;
    ASSERT_TRUE(r.LerXml(fR9005())) << r.Erro().toStdString();
    EXPECT_EQ(r.Tipo, TTipoRetornoEvento::R9005);
    EXPECT_EQ(r.NrRecArqBase, QStringLiteral("1.4.202605.0000001"));
    EXPECT_EQ(r.NrProtEntr, QStringLiteral("2.202606.1"));
    // Each totApurMen and totApurQui gives one row, in document order.
    ASSERT_EQ(r.Totais.size(), 3u);
    struct Esperado { const char *CR; const char *Nat; const char *Periodo; double Base; double Valor; };
    // An empty Periodo marks a monthly row, and the half-month row carries "2". Comma amounts
    // become doubles, so 3500,00 gives 3500.0.
    const Esperado esperados[] = {{"170801", "17099", "", 3500.0, 43.5}, {"598701", "17099", "", 3000.0, 30.0},
                                  {"596001", "17099", "2", 3000.0, 90.0}};
    for (std::size_t i = 0; i < 3; ++i) {
        const TTotalRetornoReinf &t = r.Totais[i];
        EXPECT_EQ(t.CR, QLatin1String(esperados[i].CR));
        EXPECT_EQ(t.NatRend, QLatin1String(esperados[i].Nat));
        EXPECT_EQ(t.Periodo, QLatin1String(esperados[i].Periodo));
        // Every row takes the establishment and beneficiary inscriptions from its enclosing
        // ideEstab.
        EXPECT_EQ(t.NrInscEstab, QStringLiteral("11222333000181"));
        EXPECT_EQ(t.Identificacao, QStringLiteral("45763012000106"));
        EXPECT_DOUBLE_EQ(t.VlrBase, esperados[i].Base);
        EXPECT_DOUBLE_EQ(t.VlrCR, esperados[i].Valor);
        EXPECT_FALSE(t.TotalDCTF);
    }
}

// The closing's totals were read as one empty row before: the groups that hold them are
// containers, each code inside is a total.
TEST(RetornoRetencoes, R9015ReadWorkedOutAndDctfTotalsApart)
{
    TRetornoEventoReinf r;
    ASSERT_TRUE(r.LerXml(fR9015())) << r.Erro().toStdString();
    EXPECT_EQ(r.Tipo, TTipoRetornoEvento::R9015);
    EXPECT_EQ(r.FechRet, QStringLiteral("0"));
    EXPECT_EQ(r.IndExistInfo, QStringLiteral("1"));
    EXPECT_EQ(r.IdentEscritDCTF, QStringLiteral("202605001"));
    // The rows are the two infoCR_CNR totals followed by the single infoTotalCR total.
    ASSERT_EQ(r.Totais.size(), 3u);
    EXPECT_EQ(r.Totais[0].CR, QStringLiteral("170801"));
    EXPECT_DOUBLE_EQ(r.Totais[0].VlrCR, 43.5);
    EXPECT_EQ(r.Totais[1].NatRend, QStringLiteral("12001"));
    EXPECT_DOUBLE_EQ(r.Totais[1].VlrCR, 8000.0);
    EXPECT_FALSE(r.Totais[1].TotalDCTF);
    // Only the infoTotalCR row is flagged, and its vlrCRMenDCTF lands in VlrCR.
    EXPECT_TRUE(r.Totais[2].TotalDCTF);
    EXPECT_DOUBLE_EQ(r.Totais[2].VlrCR, 43.5);
}

TEST(RetornoRetencoes, ResumoPorInscricaoETributo)
{
    TRetornoEventoReinf r;
    ASSERT_TRUE(r.LerXml(fR9005()));
    const QString resumo = ResumoRetorno::fEvento(r);
    // The comparison starts at the withholdings heading; the lines before it are checked with
    // contains below.
    const QString tabela = resumo.mid(resumo.indexOf(QStringLiteral("Retenções na fonte")));
    // Rows come out as COFINS, CSLL, IRRF rather than in document order. Amounts use Brazilian
    // formatting, so 3500.0 prints as 3.500,00.
    EXPECT_EQ(tabela,
              QStringLiteral(
                  "Retenções na fonte por código de receita:\n"
                  "  Estabelecimento 11222333000181, beneficiário 45763012000106:\n"
                  "    Tributo                 CR      Natureza  Apuração                  Base           Valor        Suspenso\n"
                  "    COFINS                  596001  17099     2ª quinzena           3.000,00           90,00            0,00\n"
                  "    CSLL                    598701  17099     mensal                3.000,00           30,00            0,00\n"
                  "    IRRF                    170801  17099     mensal                3.500,00           43,50            0,00\n"
                  "Total por tributo:\n"
                  "  COFINS                             90,00\n"
                  "  CSLL                               30,00\n"
                  "  IRRF                               43,50"))
        << resumo.toStdString();
    // The header names the answer kind and the original event type, with tpEv 4020 shown as
    // R-4020.
    EXPECT_TRUE(resumo.contains(QStringLiteral("Retorno: R-9005 do evento R-4020")));

    TRetornoEventoReinf fechamento;
    ASSERT_TRUE(fechamento.LerXml(fR9015()));
    const QString texto = ResumoRetorno::fEvento(fechamento);
    EXPECT_TRUE(texto.contains(QStringLiteral("Movimento: fechado"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("  Contribuinte 11222333 (apurado no fechamento):\n"))) << texto.toStdString();
    // 8.043,50 is 43,50 plus 8.000,00 from the two infoCR_CNR rows. Counting the DCTF row's 43,50
    // again would give 8.087,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("  Contribuinte 11222333 (enviado à DCTFWeb):\n"))) << texto.toStdString();
    // The DCTFWeb's copy is shown but not added to the worked-out totals again.
    EXPECT_TRUE(texto.endsWith(QStringLiteral("Total por tributo:\n"
                                              "  IRRF                            8.043,50")))
        << texto.toStdString();
}
