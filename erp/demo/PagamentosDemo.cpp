/*
 * Generates the payments with tax withheld at source (TabFiPgto) and the receipts (TabFiRrec).
 * pGerar first writes the individuals of both charts into TabGrForn. It then writes one document
 * of each of the six kinds per head office in the first payment period. Finally it spreads
 * Opcoes.Pagamentos documents over every company and period, each with a drawn kind.
 * TGravadorPagamentos fills one row per document, choosing its withholding columns by kind, and
 * numbers documents per company and period across both tables. Every value comes from the
 * context's draws, so their order fixes the data for a seed.
 */
#include "erp/demo/PagamentosDemo.h"

#include "erp/demo/CatalogoDemo.h"
#include "erp/demo/ContextoDemo.h"
#include "erp/demo/DocumentosDemo.h"
#include "erp/demo/InsercaoDemo.h"

#include <QHash>
#include <QVariant>

namespace {

// Natures of income (Tabela 01 of the layout's annex) the demo uses.
const QStringList NaturezasServicosPj = {QStringLiteral("15008"), QStringLiteral("15010"), QStringLiteral("15014"),
                                         QStringLiteral("15015")};
const QString NaturezaAdvocacia = QStringLiteral("15004");
const QString NaturezaAluguel = QStringLiteral("13002");
const QString NaturezaDividendo = QStringLiteral("12001");
const QString NaturezaNaoIdentificado = QStringLiteral("19009");
const QStringList NaturezasRecebimento = {QStringLiteral("20001"), QStringLiteral("20006")};

// There are six kinds: five go to TabFiPgto, and Recebimento goes to TabFiRrec.
enum class TTipo { ServicoPj, AluguelPf, Dividendo, NaoIdentificado, Judicial, Recebimento };
constexpr TTipo TodosOsTipos[] = {TTipo::ServicoPj, TTipo::AluguelPf,  TTipo::Dividendo,
                                  TTipo::NaoIdentificado, TTipo::Judicial, TTipo::Recebimento};

// A null of string type, used for the optional columns left empty.
QVariant fNulo() { return QVariant(QMetaType(QMetaType::QString)); }

// A percentage in hundredths of a percent of an amount in cents, rounded half up.
qint64 fParte(qint64 centavos, qint64 centesimosDePorcento)
{
    // Example: 1.5% of 1000.00 is (100000 × 150 + 5000) / 10000 = 1500 cents. 1.5% of 333.33 is
    // (4999950 + 5000) / 10000 = 500 cents.
    return (centavos * centesimosDePorcento + 5000) / 10000;
}

class TGravadorPagamentos
{
public:
    explicit TGravadorPagamentos(TContextoDemo &c)
        : c(c)
        , pagamento(c, QStringLiteral("TabFiPgto"),
                    {QStringLiteral("EMPRE_PGTO"), QStringLiteral("COMPE_PGTO"), QStringLiteral("NUMER_PGTO"),
                     QStringLiteral("PLANO_PGTO"), QStringLiteral("BENEF_PGTO"), QStringLiteral("DTFGE_PGTO"),
                     QStringLiteral("NATRE_PGTO"), QStringLiteral("VLBRU_PGTO"), QStringLiteral("BASIR_PGTO"),
                     QStringLiteral("VLRIR_PGTO"), QStringLiteral("BASCS_PGTO"), QStringLiteral("VLCSL_PGTO"),
                     QStringLiteral("VLCOF_PGTO"), QStringLiteral("VLPIS_PGTO"), QStringLiteral("VLAGR_PGTO"),
                     QStringLiteral("INDJU_PGTO"), QStringLiteral("NPROJ_PGTO"), QStringLiteral("ORIRC_PGTO"),
                     QStringLiteral("SITPG_PGTO"), QStringLiteral("OBSER_PGTO")})
        , recebimento(c, QStringLiteral("TabFiRrec"),
                      {QStringLiteral("EMPRE_RREC"), QStringLiteral("COMPE_RREC"), QStringLiteral("NUMER_RREC"),
                       QStringLiteral("PLANO_RREC"), QStringLiteral("FONTE_RREC"), QStringLiteral("DTFGE_RREC"),
                       QStringLiteral("NATRE_RREC"), QStringLiteral("VLBRU_RREC"), QStringLiteral("BASIR_RREC"),
                       QStringLiteral("VLRIR_RREC"), QStringLiteral("SITRC_RREC"), QStringLiteral("OBSER_RREC")})
    {
    }

    // The individuals of both charts: codes after the companies', a valid CPF each.
    void pPessoas()
    {
        // One individual for every 40 documents, kept between 10 and 20000: the default of 600
        // gives 15 per chart.
        m_pessoas = qBound(10, c.Opcoes.Pagamentos / 40, 20000);
        TInsercaoDemo forn(c, QStringLiteral("TabGrForn"),
                           {QStringLiteral("PLANO_FORN"), QStringLiteral("CODIG_FORN"), QStringLiteral("RAZAO_FORN"),
                            QStringLiteral("NOCGC_FORN"), QStringLiteral("MUNIC_FORN")});
        const int municipios = int(TCatalogoDemo::fMunicipios().size());
        for (int plano = 1; plano <= 2; ++plano) {
            for (int k = 1; k <= m_pessoas; ++k) {
                // indice keeps counting across both charts, so every individual gets a different
                // CPF seed. With 15 per chart, the first of chart 2 is 16, giving seed 312000112.
                const int indice = (plano - 1) * m_pessoas + k;
                const QString nome = c.fUm(TCatalogoDemo::fSobrenomes()) + QLatin1Char(' ')
                                     + c.fUm(TCatalogoDemo::fSobrenomes());
                // Codes start after ParceirosPorPlano, so individuals follow the company partners
                // of the same chart.
                forn.pGravar({plano, c.ParceirosPorPlano + k, nome,
                              TDocumentosDemo::fCpf(quint32(312000000 + indice * 7)), c.fInteiro(1, municipios)});
            }
        }
    }

    void pGravar(const TEmpresaDemo &e, const QString &competencia, TTipo tipo, bool cancelavel)
    {
        // Cancelled and the like, left out by the system.
        const QVariant situacao = cancelavel && c.fChance(8) ? QVariant(QString::number(c.fInteiro(3, 6)))
                                  : c.fChance(50)             ? fNulo()
                                                              : QVariant(QStringLiteral("0"));
        const QDate dia = c.fDiaDe(competencia);
        // Key of company and period: company 5 in 202401 gives 5000000 + 202401 = 5202401.
        // Numbering therefore restarts at 1 for each company and period and is shared by payments
        // and receipts.
        const int numero = ++m_numeros[qint64(e.Codigo) * 1000000 + competencia.toInt() % 1000000];
        if (tipo == TTipo::Recebimento) {
            // For receipts, the whole gross is the income-tax base and 1.5% is withheld. The
            // paying source is one of the company's clients, which needs a non-empty list.
            const qint64 bruto = c.fCentavos(100000, 5000000);
            const int fonte = e.Clientes.at(c.fInteiro(0, int(e.Clientes.size()) - 1));
            recebimento.pGravar({e.Codigo, competencia, numero, e.Plano, fonte, dia, c.fUm(NaturezasRecebimento),
                                 TContextoDemo::fValor(bruto), TContextoDemo::fValor(bruto),
                                 TContextoDemo::fValor(fParte(bruto, 150)), situacao,
                                 QStringLiteral("Comissão recebida - NF %1").arg(numero)});
            return;
        }
        const qint64 bruto = c.fCentavos(50000, 8000000);
        // Defaults: the base equals the gross, no income tax, the CSRF columns null and not
        // judicial. Each kind overrides what it needs.
        QVariant plano = e.Plano;
        QVariant beneficiario;
        QString natureza;
        qint64 baseIr = bruto;
        qint64 ir = 0;
        QVariant baseCsrf = fNulo();
        QVariantList csrf = {fNulo(), fNulo(), fNulo(), fNulo()};
        QVariant judicial = QStringLiteral("N");
        QVariant processo = fNulo();
        QVariant origem = fNulo();
        QVariant observacao = fNulo();
        switch (tipo) {
        case TTipo::ServicoPj:
        case TTipo::Judicial:
            // Needs at least one supplier in the establishment's list.
            beneficiario = e.Fornecedores.at(c.fInteiro(0, int(e.Fornecedores.size()) - 1));
            natureza = tipo == TTipo::Judicial ? NaturezaAdvocacia : c.fUm(NaturezasServicosPj);
            ir = fParte(bruto, 150);
            baseCsrf = TContextoDemo::fValor(bruto);
            // CSLL 1%, COFINS 3%, PIS/Pasep 0.65%; some documents hold the three as one 4.65%.
            if (c.fChance(20))
                csrf[3] = TContextoDemo::fValor(fParte(bruto, 465));
            else
                csrf = {TContextoDemo::fValor(fParte(bruto, 100)), TContextoDemo::fValor(fParte(bruto, 300)),
                        TContextoDemo::fValor(fParte(bruto, 65)), fNulo()};
            // Judicial payments differ from service ones only in the nature, the "S" flag, the
            // process number and origin "1".
            if (tipo == TTipo::Judicial) {
                judicial = QStringLiteral("S");
                processo = TDocumentosDemo::fProcessoJudicial(c.fInteiro(1, 9999999), c.fInteiro(2019, 2023), 4,
                                                               c.fInteiro(1, 5), c.fInteiro(1, 9999));
                origem = QStringLiteral("1");
            }
            break;
        case TTipo::AluguelPf:
            beneficiario = fPessoa();
            // Example for 8000.00: 27.5% is 220000 cents, less 89636 gives 130364, that is
            // 1303.64. For 500.00 the result is below zero and becomes 0.
            natureza = NaturezaAluguel;
            // The monthly table's top rate less its deduction, never below zero.
            ir = qMax<qint64>(0, fParte(bruto, 2750) - 89636);
            break;
        case TTipo::Dividendo:
            beneficiario = fPessoa();
            natureza = NaturezaDividendo;
            // Dividends keep their gross, but with base 0 and no tax.
            baseIr = 0;
            observacao = QStringLiteral("Distribuição de lucros do exercício");
            break;
        case TTipo::NaoIdentificado:
            // Neither chart nor beneficiary: both are written as null integers.
            plano = QVariant(QMetaType(QMetaType::Int));
            beneficiario = QVariant(QMetaType(QMetaType::Int));
            natureza = NaturezaNaoIdentificado;
            // 35% on the amount grossed up.
            ir = fParte(bruto, 3500);
            observacao = QStringLiteral("Pagamento sem identificação do beneficiário - recibo %1").arg(numero);
            break;
        // Recebimento has already returned above; this case only keeps the switch complete.
        case TTipo::Recebimento:
            break;
        }
        // The order follows the constructor's column list; the four CSRF entries fill CSLL,
        // COFINS, PIS/Pasep and the combined column.
        pagamento.pGravar({e.Codigo, competencia, numero, plano, beneficiario, dia, natureza,
                           TContextoDemo::fValor(bruto), TContextoDemo::fValor(baseIr), TContextoDemo::fValor(ir),
                           baseCsrf, csrf.at(0), csrf.at(1), csrf.at(2), csrf.at(3), judicial, processo, origem,
                           situacao, observacao});
    }

    TTipo fSorteio()
    {
        // A draw of 0 to 99 picks the kind: 0–44 service, 45–64 rent, 65–69 dividend, 70–74
        // unidentified, 75–81 judicial, 82–99 receipt.
        const int sorteio = c.fInteiro(0, 99);
        if (sorteio < 45)
            return TTipo::ServicoPj;
        if (sorteio < 65)
            return TTipo::AluguelPf;
        if (sorteio < 70)
            return TTipo::Dividendo;
        if (sorteio < 75)
            return TTipo::NaoIdentificado;
        if (sorteio < 82)
            return TTipo::Judicial;
        return TTipo::Recebimento;
    }

private:
    // A code among this run's individuals, from ParceirosPorPlano + 1 to ParceirosPorPlano +
    // m_pessoas; pPessoas must have run first.
    int fPessoa() { return c.ParceirosPorPlano + c.fInteiro(1, m_pessoas); }

    TContextoDemo &c;
    TInsercaoDemo pagamento;
    TInsercaoDemo recebimento;
    int m_pessoas = 0;
    QHash<qint64, int> m_numeros;
};

} // namespace

void TPagamentosDemo::pGerar(TContextoDemo &contexto)
{
    TGravadorPagamentos gravador(contexto);
    // Must run before any document, since it sets m_pessoas, which the rent and dividend kinds
    // draw from.
    gravador.pPessoas();
    QStringList competencias;
    // Payment periods start at their own first period and are as many as the invoice periods, at
    // least one. An unreadable start falls back to January 2024.
    QDate dia = TContextoDemo::fPrimeiroDia(contexto.Opcoes.PrimeiraCompetenciaPagamentos);
    if (!dia.isValid())
        dia = QDate(2024, 1, 1);
    for (int i = 0; i < qMax(1, contexto.Opcoes.Competencias); ++i)
        competencias << dia.addMonths(i).toString(QStringLiteral("yyyyMM"));

    // One valid document of each kind for every head office in the first period.
    for (const TEmpresaDemo *matriz : contexto.fMatrizes())
        for (const TTipo tipo : TodosOsTipos)
            gravador.pGravar(*matriz, competencias.first(), tipo, false);

    // The rest spread evenly over every company and period; the first pairs take the remainder.
    const qint64 pares = qint64(contexto.Empresas.size()) * competencias.size();
    const qint64 total = qMax(0, contexto.Opcoes.Pagamentos);
    qint64 indice = 0;
    // Same split as the invoices: 600 documents over 72 pairs give 8 each, plus one more for the
    // first 24 pairs.
    for (const QString &competencia : competencias) {
        for (const TEmpresaDemo &e : contexto.Empresas) {
            const qint64 quantos = total / pares + (indice < total % pares ? 1 : 0);
            ++indice;
            for (qint64 k = 0; k < quantos; ++k)
                gravador.pGravar(e, competencia, gravador.fSorteio(), true);
        }
    }
}
