/*
 * Checks each Reinf code mapping in one parameterised table. Every mapping turns an ERP code into
 * an enum value, and fMapa wraps it with fCodigo so that mappings of different enum types share
 * the table. A case either expects the XML code or expects EConversaoReinf to be thrown. The cases
 * show that unknown codes fall back to a default in some tables (tpInscEstab, indObra, indCPRB)
 * and are refused in others (tpAjuste, codAjuste).
 */
#include "export/fontes/MapeamentosReinf.h"

#include "reinf/documents/EConversaoReinf.h"

#include <gtest/gtest.h>

#include <functional>

using namespace MapeamentosReinf;

namespace {

// The XML code a mapping writes for an ERP code, or nullptr when the code has no
// valid value and the writer must refuse the field with a conversion error.
struct TCasoMapeamento
{
    // Used only in the trace message of a failure.
    const char *Tabela;
    std::function<QString(const QString &)> Codigo;
    const char *Erp;
    // nullptr makes the test expect EConversaoReinf instead of a value.
    const char *Xml;
};

// Adapts a mapping that returns any enum E to one common signature, applying fCodigo to its
// result.
template <typename E>
std::function<QString(const QString &)> fMapa(E (*mapa)(const QString &))
{
    return [mapa](const QString &erp) -> QString { return fCodigo(mapa(erp)); };
}

const TCasoMapeamento CasosMapeamento[] = {
    {"tpInscEstab", fMapa(fTipoInscricaoEstab), "1", "1"},
    {"tpInscEstab", fMapa(fTipoInscricaoEstab), "2", "2"},
    {"tpInscEstab", fMapa(fTipoInscricaoEstab), "3", "4"},
    {"tpInscEstab", fMapa(fTipoInscricaoEstab), "9", "1"},
    {"tpInscEstab", fMapa(fTipoInscricaoEstab), "", "1"},
    {"tpInscCPRB", fMapa(fTipoInscricaoCPRB), "1", "1"},
    {"tpInscCPRB", fMapa(fTipoInscricaoCPRB), "3", "2"},
    {"indObra", fMapa(fIndicadorObra), "0", "0"},
    {"indObra", fMapa(fIndicadorObra), "1", "1"},
    {"indObra", fMapa(fIndicadorObra), "2", "2"},
    {"indObra", fMapa(fIndicadorObra), "7", "0"},
    {"indCPRB", fMapa(fIndicadorCPRB), "N", "0"},
    {"indCPRB", fMapa(fIndicadorCPRB), "n", "0"},
    {"indCPRB", fMapa(fIndicadorCPRB), "S", "1"},
    {"indCPRB", fMapa(fIndicadorCPRB), "", "1"},
    {"tpAjuste", fMapa(fTipoAjuste), "0", "0"},
    {"tpAjuste", fMapa(fTipoAjuste), "1", "1"},
    {"tpAjuste", fMapa(fTipoAjuste), "2", nullptr},
    {"tpAjuste", fMapa(fTipoAjuste), "", nullptr},
    {"codAjuste", fMapa(fCodigoAjuste), "6", "6"},
    {"codAjuste", fMapa(fCodigoAjuste), "11", "11"},
    {"codAjuste", fMapa(fCodigoAjuste), "1", nullptr},
    {"codAjuste", fMapa(fCodigoAjuste), "", nullptr},
};

} // namespace

class TMapeamentosReinf : public ::testing::TestWithParam<TCasoMapeamento>
{
};

TEST_P(TMapeamentosReinf, MapsTheErpCodeOrLeavesNoValidValue)
{
    const TCasoMapeamento &c = GetParam();
    // The suite has no name generator and its tests are numbered, so the table and the ERP code
    // are attached to any failure.
    SCOPED_TRACE(std::string(c.Tabela) + " <- '" + c.Erp + "'");
    if (c.Xml)
        EXPECT_EQ(c.Codigo(QString::fromLatin1(c.Erp)), QString::fromLatin1(c.Xml));
    else
        EXPECT_THROW((void)c.Codigo(QString::fromLatin1(c.Erp)), EConversaoReinf);
}

INSTANTIATE_TEST_SUITE_P(Casos, TMapeamentosReinf, ::testing::ValuesIn(CasosMapeamento));
