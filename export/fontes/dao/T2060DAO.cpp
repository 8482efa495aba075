/*
 * Builds the R-2060 establishment group for a company's contribution on gross revenue in a period.
 * fDarfPrevidenciaria reads the company's settings, revenue and guide sums into a base, a
 * contribution value and a factor. Obter then writes either one entry under the company's Darfp
 * code or one entry per guide item with its adjustments. pTotalizar sums the entries into the
 * totals.
 */
#include "export/fontes/dao/T2060DAO.h"

#include "common/RotinasNumeroData.h"
#include "common/RotinasTexto.h"
#include "erp/CamposConsulta.h"
#include "erp/EmpresasDoEstabelecimento.h"
#include "export/comum/UtilitariosExportacao.h"

#include <algorithm>

using namespace CamposConsulta;

namespace {

constexpr int CodigoGenerico = 99999999;

// Text that is not a whole number, blank text included, gives 0.
int fInteiroDoTexto(const QVariant &valor)
{
    bool ok = false;
    const int n = valor.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

double fPercentual(double valor, double aliquota)
{
    // Percentage of a value, rounded to cents; for example, 1000.00 at 4.5 gives 45.00.
    return fArredondar(valor * aliquota / 100.0, 2);
}

// The adjustment that explains an activity's base against its revenue, dated in the
// guide's own period; the layout requires its description and date.
void pAjuste(TtipoCodCollectionItem &cod, TtpAjuste tipo, TcodAjuste codigo, double valor, const QString &competencia)
{
    TtipoAjusteCollectionItem &ajuste = cod.tipoAjuste.Add();
    ajuste.tpAjuste = tipo;
    ajuste.codAjuste = codigo;
    ajuste.vlrAjuste = valor;
    ajuste.descAjuste = tipo == TtpAjuste::taReducao ? QStringLiteral("Vendas canceladas")
                                                     : QStringLiteral("Acréscimo da base");
    ajuste.dtAjuste = UtilitariosExportacao::fCompeFormatada(competencia);
}

struct TSomasGuias
{
    double Bscal = 0.0;
    double Vlope = 0.0;
    double Retid = 0.0;
};

} // namespace

// Periods are "yyyymm" text, so string comparison orders them in time. Only the code 99999999 from
// 201512 onward is replaced, chosen by the rate rounded to 2 places. For example, rate 2.0 in
// 201901 gives 99990020, while in 201801 the code stays 99999999, as it does for any rate not
// listed.
QString T2060DAO::fCodigoAtividadeDoItem(int item, const QString &competencia, double aliquota)
{
    const QString codigo = fStrZero(item, 8);
    if (competencia < QStringLiteral("201512") || codigo != u"99999999")
        return codigo;
    const double g = fArredondar(aliquota, 2);
    if (g == 1.0)
        return QStringLiteral("99990010");
    if (g == 1.5)
        return QStringLiteral("99990015");
    // The generic code of the rate 2.0 exists from 201809 on.
    if (g == 2.0 && competencia >= QStringLiteral("201809"))
        return QStringLiteral("99990020");
    if (g == 2.5)
        return QStringLiteral("99990025");
    if (g == 3.0)
        return QStringLiteral("99990030");
    if (g == 4.5)
        return QStringLiteral("99990045");
    return codigo;
}

rDarfPrevidenciaria T2060DAO::fDarfPrevidenciaria(int empresa, const QString &competencia) const
{
    rDarfPrevidenciaria r;
    auto q = fLer(QStringLiteral("SELECT A.Darfp_Emp2, A.Desin_Emp2, A.Desti_Emp2, A.Desrc_Emp2, B.Ffpas_Empr,"
                                 " B.Fatur_Empr, B.Fatdp_Empr, C.Estab_Empr, C.Matri_Empr"
                                 " FROM TabGrEmp2 A"
                                 " JOIN TabGrEmpr C ON C.Codig_Empr = A.Codig_Emp2"
                                 " JOIN TabFiEmpr B ON B.Codig_Empr = A.Codig_Emp2 AND B.Compe_Empr = ?"
                                 " WHERE A.Codig_Emp2 = ?"),
                  {competencia, empresa});
    int c = 0;
    int desin = 0;
    int desti = 0;
    double g = 0.0;
    double f = 0.0;
    double d = 0.0;
    QString estab;
    QString matriz;
    // Without a row every value stays 0, and the early return below gives an empty result.
    if (q->next()) {
        c = fInteiroDoTexto(q->value(0));
        desin = fInteiroDoTexto(q->value(1));
        desti = fInteiroDoTexto(q->value(2));
        g = q->value(4).toDouble();
        f = q->value(5).toDouble();
        d = q->value(6).toDouble();
        estab = q->value(7).toString().trimmed();
        matriz = q->value(8).toString().trimmed();
    }

    const bool c9 = c == CodigoGenerico;
    const bool comDesti = desti == 1 && c >= 10 && c <= 25;
    const bool c91 = c >= 91 && c <= 94;
    const bool semDesin = desin == 0;

    if (fArredondar(g, 2) == 0.0 || c == 0 || g == 0.0)
        return r;

    const bool matrizPropria = estab == u"0";
    // Guides are summed over the group of m: the company itself when it is its own matrix or names
    // none, otherwise its matrix.
    const int m = (matrizPropria || matriz.isEmpty()) ? empresa : matriz.toInt();
    // Built from company codes read from the database: " In ( 1,2 ) " or " = 1".
    const QString grupo = fEmpresasDoEstabelecimento(QString::number(m), true, true);

    // Revenue is Fatur_Empr; when that is 0, it is the sum of m's monthly billing in TabFiFatf.
    double receita = f;
    if (f == 0.0) {
        auto fat = fLer(QStringLiteral("SELECT SUM(Vlmes_Fatf) FROM TabFiFatf WHERE Empre_Fatf = ? AND Compe_Fatf = ?"),
                        {m, competencia});
        if (fat->next())
            receita = fat->value(0).toDouble();
    }

    // Only guide lines with Tipod_Guia 10 and Itens_Guia 0 are summed here; the item lines are
    // read one by one in Obter.
    const QString guias = QStringLiteral("SELECT SUM(Bscal_Guia), SUM(Vlope_Guia), SUM(Retid_Guia) FROM TabFiGuia"
                                         " WHERE Empre_Guia ")
                          + grupo + QStringLiteral(" AND Compe_Guia = ? AND Tipod_Guia = 10 AND Itens_Guia = 0");
    auto fSomas = [this](const QString &sql, const QVariantList &valores) {
        TSomasGuias s;
        auto g2 = fLer(sql, valores);
        if (g2->next()) {
            s.Bscal = g2->value(0).toDouble();
            s.Vlope = g2->value(1).toDouble();
            s.Retid = g2->value(2).toDouble();
        }
        return s;
    };
    const TSomasGuias somas = fSomas(guias, {competencia});

    // With d positive, both Contr and Fatuf are d. With the generic code, Contr takes the guides'
    // Vlope, Fatuf their Bscal and Credi their Retid. Otherwise the two sums swap roles.
    if (d > 0.0) {
        r.Contr = d;
        r.Fatuf = d;
    } else if (c9) {
        r.Contr = somas.Vlope;
        r.Fatuf = somas.Bscal;
        r.Credi = somas.Retid;
    } else {
        r.Contr = somas.Bscal;
        r.Fatuf = somas.Vlope;
        if (matrizPropria && !comDesti) {
            // For a company that is its own matrix, outside the comDesti case, the other
            // companies' guides are subtracted, leaving its own share. For example, a group Bscal
            // of 1000.00 with 400.00 from the others gives a Contr of 600.00.
            const TSomasGuias outros = fSomas(guias + QStringLiteral(" AND Empre_Guia <> ?"), {competencia, empresa});
            r.Contr -= outros.Bscal;
            r.Fatuf -= outros.Vlope;
        }
    }

    r.Total = receita;
    r.Aliqu = g;
    r.Fatuh = d;
    r.Ativi = QString::number(c);

    double base = 0.0;
    double valor = 0.0;
    double fator = 0.0;
    if (d > 0.0) {
        base = d;
        valor = fPercentual(d, g);
        if (c9)
            fator = receita <= 0.0 ? 1.0 : 1.0 - d / receita;
    } else {
        base = r.Fatuf;
        valor = fPercentual(r.Fatuf, g);
        // The factor stays 0 in three cases: a code that is neither generic, comDesti nor 91 to
        // 94; a code from 91 to 94 without revenue or base; and the generic code without revenue
        // and with Desin 0.
        const bool semFator = (!c9 && !comDesti && !c91) || (c91 && (receita == 0.0 || base == 0.0))
                              || (c9 && receita == 0.0 && semDesin);
        if (!semFator)
            fator = receita <= 0.0 ? 1.0 : 1.0 - r.Fatuf / receita;
    }

    // With Desin 0 the factor snaps to its ends. Below 0.05 it becomes 0 and, except for the
    // generic code, the base becomes the whole revenue; above 0.95 it becomes 1 with no base or
    // value. For example, revenue 10000.00 and Fatuf 9700.00 in the comDesti case give a factor of
    // 0.03, so the base becomes 10000.00 and the value at rate 2.0 is 200.00.
    if (semDesin) {
        if (fator < 0.05 && base > 0.0) {
            fator = 0.0;
            if (!c9) {
                base = receita;
                valor = fPercentual(receita, g);
            }
        } else if (fator > 0.95) {
            fator = 1.0;
            base = 0.0;
            valor = 0.0;
        }
    }
    r.Basec = base;
    r.Valor = valor;
    r.Fator = fator;
    return r;
}

TideEstab T2060DAO::Obter(int empresa, const QString &competencia) const
{
    // The company's figures are computed before the CNPJ and Darfp code are read; both stay at
    // their defaults when the company has no row.
    const rDarfPrevidenciaria darf = fDarfPrevidenciaria(empresa, competencia);

    TideEstab r;
    auto q = fLer(QStringLiteral("SELECT A.Nocgc_Empr, B.Darfp_Emp2 FROM TabGrEmpr A"
                                 " LEFT JOIN TabGrEmp2 B ON B.Codig_Emp2 = A.Codig_Empr WHERE A.Codig_Empr = ?"),
                  {empresa});
    int darfp = 0;
    if (q->next()) {
        r.nrInscEstab = q->value(0).toString().trimmed();
        darfp = fInteiroDoTexto(q->value(1));
    }
    r.tpInscEstab = TtpInsc::tiCNPJ;
    r.vlrCPRBSuspTotal = 0.0;

    // Ativi is compared as text. With the generic code 99999999 and no Fatuh the test fails, and
    // the entries come from the guide items; otherwise one entry carries Basec and Valor under
    // Darfp.
    if (darf.Fatuh > 0.0 || darf.Ativi < QStringLiteral("99999999")) {
        TtipoCodCollectionItem &cod = r.tipoCod.Add();
        cod.codAtivEcon = fStrZero(darfp, 8);
        cod.vlrRecBrutaAtiv = darf.Basec;
        cod.vlrBcCPRB = darf.Basec;
        cod.vlrCPRBapur = darf.Valor;
        pTotalizar(r, darf);
        return r;
    }

    auto itens = fLer(QStringLiteral("SELECT Itens_Guia, Vlope_Guia, Bscal_Guia FROM TabFiGuia WHERE Empre_Guia = ?"
                                     " AND Compe_Guia = ? AND Tipod_Guia = 10 AND Itens_Guia > 0 ORDER BY Itens_Guia"),
                      {empresa, competencia});
    while (itens->next()) {
        const double vlope = itens->value(1).toDouble();
        const double bscal = itens->value(2).toDouble();
        TtipoCodCollectionItem &cod = r.tipoCod.Add();
        cod.codAtivEcon = fCodigoAtividadeDoItem(itens->value(0).toInt(), competencia, darf.Aliqu);
        cod.vlrRecBrutaAtiv = vlope;
        cod.vlrBcCPRB = bscal;
        cod.vlrCPRBapur = fPercentual(bscal, darf.Aliqu);
        // The base is the revenue plus additions minus exclusions, each the sum of its
        // adjustments: a base below the revenue is a reduction (cancelled sales), one
        // above it an addition.
        const double diferenca = fArredondar(vlope - bscal, 2);
        // For example, revenue 1000.00 with a base of 950.00 gives an exclusion of 50.00 and a
        // reduction adjustment; a base of 1050.00 gives an addition of 50.00.
        if (diferenca > 0.0) {
            cod.vlrExcRecBruta = diferenca;
            pAjuste(cod, TtpAjuste::taReducao, TcodAjuste::caVendasCanceladas, diferenca, competencia);
        } else if (diferenca < 0.0) {
            cod.vlrAdicRecBruta = -diferenca;
            pAjuste(cod, TtpAjuste::taAcrescimo, TcodAjuste::caOutras, -diferenca, competencia);
        }
    }
    pTotalizar(r, darf);
    return r;
}

void T2060DAO::pTotalizar(TideEstab &registro, const rDarfPrevidenciaria &darf)
{
    // The contribution total is the sum of the entries' contributions; the revenue
    // total is never below an entry's revenue.
    double apurado = 0.0;
    double receitas = 0.0;
    for (int i = 0; i < registro.tipoCod.Count(); ++i) {
        apurado += registro.tipoCod[i].vlrCPRBapur;
        receitas += registro.tipoCod[i].vlrRecBrutaAtiv;
    }
    registro.vlrCPApurTotal = fArredondar(apurado, 2);
    // For example, entries with 800.00 of revenue against a darf.Total of 1000.00 and a Contr of
    // 900.00 report 1000.00.
    registro.vlrRecBrutaTotal = std::max({darf.Total, darf.Contr, fArredondar(receitas, 2)});
}
