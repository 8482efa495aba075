/*
 * Fills the demo tables for each period and each company. Every company gets one TabFiEmpr row.
 * Companies with a CPRB activity then get guides of type 10; of the others, the ones fChance picks
 * get an IRRF guide of type 1. At the end of each period there is one TabFiFatf row per head
 * office, holding the revenue of its CPRB companies. Amounts come from fCentavos in cents and are
 * stored through fValor.
 */
#include "erp/demo/ApuracaoDemo.h"

#include "erp/demo/ContextoDemo.h"
#include "erp/demo/InsercaoDemo.h"

#include <QMap>

namespace {

constexpr int GuiaCprb = 10;
constexpr int GuiaIrrf = 1;

// Rates are sent as text with four decimals: 2.0 becomes "2.0000".
QVariant fTaxa(double percentual)
{
    return QString::number(percentual, 'f', 4);
}

} // namespace

void TApuracaoDemo::pGerar(TContextoDemo &c)
{
    TInsercaoDemo fiscal(c, QStringLiteral("TabFiEmpr"),
                         {QStringLiteral("CODIG_EMPR"), QStringLiteral("COMPE_EMPR"), QStringLiteral("APISS_EMPR"),
                          QStringLiteral("LUCRO_EMPR"), QStringLiteral("PESAT_EMPR"), QStringLiteral("PCFAP_EMPR"),
                          QStringLiteral("FFPAS_EMPR"), QStringLiteral("FATUR_EMPR"), QStringLiteral("FATDP_EMPR"),
                          QStringLiteral("PLANO_EMPR"), QStringLiteral("ATIVA_EMPR")});
    TInsercaoDemo guia(c, QStringLiteral("TabFiGuia"),
                       {QStringLiteral("EMPRE_GUIA"), QStringLiteral("COMPE_GUIA"), QStringLiteral("TIPOD_GUIA"),
                        QStringLiteral("ITENS_GUIA"), QStringLiteral("RECEI_GUIA"), QStringLiteral("BSCAL_GUIA"),
                        QStringLiteral("VLOPE_GUIA"), QStringLiteral("RETID_GUIA")});
    TInsercaoDemo faturamento(c, QStringLiteral("TabFiFatf"),
                              {QStringLiteral("EMPRE_FATF"), QStringLiteral("COMPE_FATF"), QStringLiteral("VLMES_FATF")});

    for (const QString &competencia : c.Competencias) {
        // Keyed by the head-office code, so each establishment's revenue adds to its group's total
        // for the period. QMap keeps the keys sorted for the writes below.
        QMap<int, qint64> receitaDoGrupo;
        for (const TEmpresaDemo &e : c.Empresas) {
            const bool cprb = e.AtividadeCprb != 0;
            const qint64 receita = c.fCentavos(5000000, 200000000);
            // Some head offices leave the month's revenue blank: the contribution then
            // takes the establishments' revenue of TabFiFatf.
            const bool receitaEmBranco = cprb && e.Estab == 0 && e.Codigo % 3 == 0;
            // The exempted part is a fifth of the revenue: 1,000,000 cents gives 200,000.
            const qint64 desonerada = cprb && e.Desoneracao ? receita / 5 : 0;
            fiscal.pGravar({e.Codigo, competencia, QStringLiteral("S"), e.Codigo % 4 == 0 ? 1 : 2,
                            fTaxa(e.Codigo % 2 ? 2.0 : 3.0), fTaxa(1.0), fTaxa(cprb ? e.AliquotaCprb : 0.0),
                            TContextoDemo::fValor(receitaEmBranco ? 0 : receita), TContextoDemo::fValor(desonerada),
                            e.Plano, 1});
            if (cprb) {
                receitaDoGrupo[e.Matriz] += receita;
                const qint64 exclusoes = c.fChance(40) ? receita / 50 : 0;
                // When exclusions are chosen they are 2% of the revenue: 1,000,000 cents gives a
                // base of 980,000.
                const qint64 base = receita - exclusoes;
                const qint64 retido = c.fChance(30) ? c.fCentavos(10000, receita / 100) : 0;
                const QString receitaGuia = QStringLiteral("2985");
                guia.pGravar({e.Codigo, competencia, GuiaCprb, 0, receitaGuia, TContextoDemo::fValor(base),
                              TContextoDemo::fValor(receita), TContextoDemo::fValor(retido)});
                // Activity 99999999 adds a second guide line with that item number, repeating the
                // values of the item-0 line.
                if (e.AtividadeCprb == 99999999)
                    guia.pGravar({e.Codigo, competencia, GuiaCprb, 99999999, receitaGuia, TContextoDemo::fValor(base),
                                  TContextoDemo::fValor(receita), TContextoDemo::fValor(retido)});
            } else if (c.fChance(25)) {
                const qint64 irrf = c.fCentavos(10000, 500000);
                // The base and the operation value are 66 times the withheld amount: 10,000 cents
                // withheld gives 660,000.
                guia.pGravar({e.Codigo, competencia, GuiaIrrf, 0, QStringLiteral("1708"),
                              TContextoDemo::fValor(irrf * 66), TContextoDemo::fValor(irrf * 66),
                              TContextoDemo::fValor(irrf)});
            }
        }
        for (auto it = receitaDoGrupo.cbegin(); it != receitaDoGrupo.cend(); ++it)
            faturamento.pGravar({it.key(), competencia, TContextoDemo::fValor(it.value())});
    }
}
