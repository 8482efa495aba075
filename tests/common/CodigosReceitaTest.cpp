#include "common/CodigosReceita.h"

#include <gtest/gtest.h>

// The revenue codes of the withholdings: the tax each code of an answer collects, and the
// code a nature and a tax are collected under (what the local service answers with).

TEST(CodigosReceita, TributoDeCadaCodigo)
{
    const std::pair<const char *, const char *> casos[] = {
        {"598701", "CSLL"},      {"5960", "COFINS"}, {"597901", "PIS/Pasep"},
        {"595201", "CSRF (CSLL, COFINS e PIS/Pasep)"},
        {"619001", "IR, CSLL, COFINS e PIS/Pasep (órgão federal)"},
        {"170801", "IRRF"},      {"184101", "IRRF"}, {" 0588 ", "IRRF"}, {"", ""}};
    for (const auto &[cr, tributo] : casos)
        EXPECT_EQ(CodigosReceita::fTributo(QString::fromLatin1(cr)), QString::fromUtf8(tributo)) << cr;
}

TEST(CodigosReceita, CodigoDeCadaNaturezaETributo)
{
    struct Caso { const char *Natureza; const char *Tributo; const char *CR; };
    for (const Caso &c : {Caso{"15002", "IR", "170801"}, Caso{"15002", "CSLL", "598701"}, Caso{"15002", "COFINS", "596001"},
                          Caso{"15002", "PP", "597901"}, Caso{"15002", "Agreg", "595201"}, Caso{"17099", "Agreg", "619001"},
                          Caso{"12001", "IR", "184101"}, Caso{"12016", "IR", "570601"}, Caso{"10001", "IR", "056101"},
                          Caso{"10002", "IR", "058801"}, Caso{"19009", "IR", "521701"}, Caso{"20001", "IR", "804501"}}) {
        const QString cr = CodigosReceita::fCodigo(QString::fromLatin1(c.Natureza), QString::fromLatin1(c.Tributo));
        EXPECT_EQ(cr, QString::fromLatin1(c.CR)) << c.Natureza << " " << c.Tributo;
        // Every code given is one whose tax the answers' readers name.
        EXPECT_FALSE(CodigosReceita::fTributo(cr).isEmpty());
    }
}
