/*
 * Builds one statement that joins a company's general row, its supplementary row and its fiscal
 * row for the current work period, then copies the columns into a TTabGrEmpr and its two parts.
 * The column lists feed fSelecao, and pLerEmpresa and pLerEmp2 read the same names back from the
 * single result row, so a list and its reader must change together. Obter binds the work period
 * before the company code because that placeholder comes first in the text, and completes the open
 * WHERE clause with the logged user's company filter.
 */
#include "erp/T1000DAO.h"

#include "data/login_state.h"
#include "erp/CamposConsulta.h"

#include <QStringList>

#include <cmath>

using namespace CamposConsulta;

namespace {

// Columns of TabGrEmpr (alias A); each name here must also be read by pLerEmpresa, which looks it
// up without the prefix.
const QStringList ColunasEmpresa = {
    QStringLiteral("INIAT_EMPR"), QStringLiteral("FIMAT_EMPR"), QStringLiteral("NMTIT_EMPR"),
    QStringLiteral("NOCPF_EMPR"), QStringLiteral("NODDD_EMPR"), QStringLiteral("NOTEL_EMPR"),
    QStringLiteral("EMAIL_EMPR"), QStringLiteral("NONAT_EMPR"), QStringLiteral("CODIG_EMPR"),
    QStringLiteral("RAZAO_EMPR"), QStringLiteral("NOCGC_EMPR"), QStringLiteral("PEFPA_EMPR"),
    QStringLiteral("PETER_EMPR"), QStringLiteral("CDFPA_EMPR"), QStringLiteral("CDTER_EMPR"),
    QStringLiteral("CDATI_EMPR")};

// Columns of TabGrEmp2 (alias B); each name here must also be read by pLerEmp2.
const QStringList ColunasEmp2 = {
    QStringLiteral("NTEL2_EMP2"), QStringLiteral("NDDD2_EMP2"), QStringLiteral("NOMCT_EMP2"),
    QStringLiteral("CPFCT_EMP2"), QStringLiteral("FIXCT_EMP2"), QStringLiteral("EMACT_EMP2"),
    QStringLiteral("CELCT_EMP2"), QStringLiteral("SIAFI_EMP2"), QStringLiteral("CONST_EMP2"),
    QStringLiteral("COOPE_EMP2"), QStringLiteral("REGIS_EMP2"), QStringLiteral("DARFP_EMP2"),
    QStringLiteral("CLTRI_EMP2"), QStringLiteral("VSUEF_EMP2"), QStringLiteral("SITPF_EMP2"),
    QStringLiteral("ISORG_EMP2"), QStringLiteral("ISCER_EMP2"), QStringLiteral("ISEMI_EMP2"),
    QStringLiteral("ISVCT_EMP2"), QStringLiteral("ISPRO_EMP2"), QStringLiteral("ISDPR_EMP2"),
    QStringLiteral("ISDDU_EMP2"), QStringLiteral("ISNDU_EMP2"), QStringLiteral("NOMEF_EMP2"),
    QStringLiteral("MUNEF_EMP2"), QStringLiteral("SITPJ_EMP2"), QStringLiteral("CNPEF_EMP2"),
    QStringLiteral("RPPEF_EMP2"), QStringLiteral("PSUEF_EMP2"), QStringLiteral("MODCT_EMP2"),
    QStringLiteral("PFXCT_EMP2"), QStringLiteral("CERTI_EMP2"), QStringLiteral("PASCT_EMP2"),
    QStringLiteral("REGPT_EMP2"), QStringLiteral("CONAP_EMP2"), QStringLiteral("INTAP_EMP2"),
    QStringLiteral("PROAP_EMP2"), QStringLiteral("PATRO_EMP2"), QStringLiteral("CONDF_EMP2"),
    QStringLiteral("PRODF_EMP2"), QStringLiteral("ENTED_EMP2"), QStringLiteral("ACINT_EMP2")};

// Prefixes each listed column with its table alias and adds the two fiscal columns, giving "SELECT
// A.INIAT_EMPR, …, B.NTEL2_EMP2, …, C.PCFAP_EMPR, C.PESAT_EMPR AS FI_PESAT_EMPR FROM …".
QString fSelecao()
{
    QStringList colunas;
    for (const QString &c : ColunasEmpresa)
        colunas << QStringLiteral("A.") + c;
    for (const QString &c : ColunasEmp2)
        colunas << QStringLiteral("B.") + c;
    // Both tables also have PESAT_EMPR: the fiscal one is read under its own name.
    colunas << QStringLiteral("C.PCFAP_EMPR") << QStringLiteral("C.PESAT_EMPR AS FI_PESAT_EMPR");
    // Both joins are LEFT so a company without a supplementary or fiscal row still yields a row,
    // and the period condition sits in the ON clause so it cannot drop the company itself; the
    // text ends at "AND A.Codig_Empr " for the caller to append the company filter.
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
           + QStringLiteral(" FROM TabGrEmpr A"
                            " LEFT JOIN TabGrEmp2 B ON B.Codig_Emp2 = A.Codig_Empr"
                            " LEFT JOIN TabFiEmpr C ON C.Codig_Empr = A.Codig_Empr"
                            " AND C.Compe_Empr = ?"
                            " WHERE A.Codig_Empr = ? AND A.Codig_Empr ");
}

// Copies the general columns from the current row into the record, choosing date, text, integer or
// real per column.
void pLerEmpresa(const TLinhaConsulta &q, TTabGrEmpr &e)
{
    e.INIAT_EMPR = fData(q, QStringLiteral("INIAT_EMPR"));
    e.FIMAT_EMPR = fData(q, QStringLiteral("FIMAT_EMPR"));
    e.NMTIT_EMPR = fTexto(q, QStringLiteral("NMTIT_EMPR"));
    e.NOCPF_EMPR = fTexto(q, QStringLiteral("NOCPF_EMPR"));
    e.NODDD_EMPR = fTexto(q, QStringLiteral("NODDD_EMPR"));
    e.NOTEL_EMPR = fTexto(q, QStringLiteral("NOTEL_EMPR"));
    e.EMAIL_EMPR = fTexto(q, QStringLiteral("EMAIL_EMPR"));
    e.NONAT_EMPR = fTexto(q, QStringLiteral("NONAT_EMPR"));
    e.CODIG_EMPR = fInteiro(q, QStringLiteral("CODIG_EMPR"));
    e.RAZAO_EMPR = fTexto(q, QStringLiteral("RAZAO_EMPR"));
    e.NOCGC_EMPR = fTexto(q, QStringLiteral("NOCGC_EMPR"));
    e.PEFPA_EMPR = fReal(q, QStringLiteral("PEFPA_EMPR"));
    e.PETER_EMPR = fReal(q, QStringLiteral("PETER_EMPR"));
    e.CDFPA_EMPR = fTexto(q, QStringLiteral("CDFPA_EMPR"));
    e.CDTER_EMPR = fTexto(q, QStringLiteral("CDTER_EMPR"));
    e.CDATI_EMPR = fTexto(q, QStringLiteral("CDATI_EMPR"));
}

// Copies the supplementary columns into the record's second part, with the same per-column choice
// of type.
void pLerEmp2(const TLinhaConsulta &q, TTabGrEmp2 &b)
{
    b.NTEL2_EMP2 = fTexto(q, QStringLiteral("NTEL2_EMP2"));
    b.NDDD2_EMP2 = fTexto(q, QStringLiteral("NDDD2_EMP2"));
    b.NOMCT_EMP2 = fTexto(q, QStringLiteral("NOMCT_EMP2"));
    b.CPFCT_EMP2 = fTexto(q, QStringLiteral("CPFCT_EMP2"));
    b.FIXCT_EMP2 = fTexto(q, QStringLiteral("FIXCT_EMP2"));
    b.EMACT_EMP2 = fTexto(q, QStringLiteral("EMACT_EMP2"));
    b.CELCT_EMP2 = fTexto(q, QStringLiteral("CELCT_EMP2"));
    b.SIAFI_EMP2 = fTexto(q, QStringLiteral("SIAFI_EMP2"));
    b.CONST_EMP2 = fInteiro(q, QStringLiteral("CONST_EMP2"));
    b.COOPE_EMP2 = fInteiro(q, QStringLiteral("COOPE_EMP2"));
    b.REGIS_EMP2 = fInteiro(q, QStringLiteral("REGIS_EMP2"));
    b.DARFP_EMP2 = fInteiro(q, QStringLiteral("DARFP_EMP2"));
    b.CLTRI_EMP2 = fInteiro(q, QStringLiteral("CLTRI_EMP2"));
    b.VSUEF_EMP2 = fReal(q, QStringLiteral("VSUEF_EMP2"));
    b.SITPF_EMP2 = fInteiro(q, QStringLiteral("SITPF_EMP2"));
    b.ISORG_EMP2 = fTexto(q, QStringLiteral("ISORG_EMP2"));
    b.ISCER_EMP2 = fTexto(q, QStringLiteral("ISCER_EMP2"));
    b.ISEMI_EMP2 = fData(q, QStringLiteral("ISEMI_EMP2"));
    b.ISVCT_EMP2 = fData(q, QStringLiteral("ISVCT_EMP2"));
    b.ISPRO_EMP2 = fTexto(q, QStringLiteral("ISPRO_EMP2"));
    b.ISDPR_EMP2 = fData(q, QStringLiteral("ISDPR_EMP2"));
    b.ISDDU_EMP2 = fData(q, QStringLiteral("ISDDU_EMP2"));
    b.ISNDU_EMP2 = fInteiro(q, QStringLiteral("ISNDU_EMP2"));
    b.NOMEF_EMP2 = fTexto(q, QStringLiteral("NOMEF_EMP2"));
    b.MUNEF_EMP2 = fInteiro(q, QStringLiteral("MUNEF_EMP2"));
    b.SITPJ_EMP2 = fInteiro(q, QStringLiteral("SITPJ_EMP2"));
    b.CNPEF_EMP2 = fTexto(q, QStringLiteral("CNPEF_EMP2"));
    b.RPPEF_EMP2 = fTexto(q, QStringLiteral("RPPEF_EMP2"));
    b.PSUEF_EMP2 = fInteiro(q, QStringLiteral("PSUEF_EMP2"));
    b.MODCT_EMP2 = fInteiro(q, QStringLiteral("MODCT_EMP2"));
    b.PFXCT_EMP2 = fTexto(q, QStringLiteral("PFXCT_EMP2"));
    b.CERTI_EMP2 = fTexto(q, QStringLiteral("CERTI_EMP2"));
    b.PASCT_EMP2 = fTexto(q, QStringLiteral("PASCT_EMP2"));
    // Empty means "not informed" for these three, which the events tell apart from 0.
    b.REGPT_EMP2 = fInteiroOuMenosUm(q, QStringLiteral("REGPT_EMP2"));
    b.CONAP_EMP2 = fInteiroOuMenosUm(q, QStringLiteral("CONAP_EMP2"));
    b.INTAP_EMP2 = fTexto(q, QStringLiteral("INTAP_EMP2"));
    b.PROAP_EMP2 = fTexto(q, QStringLiteral("PROAP_EMP2"));
    b.PATRO_EMP2 = fInteiro(q, QStringLiteral("PATRO_EMP2"));
    b.CONDF_EMP2 = fInteiroOuMenosUm(q, QStringLiteral("CONDF_EMP2"));
    b.PRODF_EMP2 = fTexto(q, QStringLiteral("PRODF_EMP2"));
    b.ENTED_EMP2 = fTexto(q, QStringLiteral("ENTED_EMP2"));
    b.ACINT_EMP2 = fInteiro(q, QStringLiteral("ACINT_EMP2"));
}

} // namespace

// On a failed read (the user is told by fAbrir) or no matching row, the freshly built record is
// returned untouched rather than null.
std::unique_ptr<TTabGrEmpr> T1000DAO::Obter(int empresa) const
{
    auto resultado = std::make_unique<TTabGrEmpr>();
    auto q = fCriarQuery();
    // The filter text continues the trailing "A.Codig_Empr " of the selection, so a company
    // outside it matches no row.
    const QString sql = fSelecao() + LoginState().FiltroEmpresas;
    // Values follow the placeholders in order: the period of the fiscal join, then the company
    // code.
    if (!fAbrir(*q, sql, {LoginState().CompetenciaAtual, empresa}) || !q->next())
        return resultado;

    // One wrapper over the current row serves all three readers, so every part comes from the same
    // row.
    const TLinhaConsulta linha(*q);
    pLerEmpresa(linha, *resultado);
    pLerEmp2(linha, *resultado->TABGREMP2);
    // The FAP factor is a fixed-point value of four decimals in the ERP.
    TTabFiEmpr &fiscal = *resultado->TABFIEMPR;
    // Rounds to four decimals: 0.123456 becomes 1234.56 after scaling, 1235 after rounding and
    // 0.1235 after dividing back.
    fiscal.PCFAP_EMPR = std::round(fReal(linha, QStringLiteral("PCFAP_EMPR")) * 10000.0) / 10000.0;
    // Read under its alias so it is the fiscal table's value, not the general table's.
    fiscal.PESAT_EMPR = fReal(linha, QStringLiteral("FI_PESAT_EMPR"));
    return resultado;
}
