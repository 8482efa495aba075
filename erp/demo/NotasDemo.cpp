/*
 * Generates the service invoices of every company over the context's periods. TGravadorNotas holds
 * three prepared inserts and draws every field from the context's random source. Each taken
 * invoice is one TabFiIs56 row; each provided one is a TabFiLiss row with one to three TabFiSiss
 * items. First-period invoices with withholding and a status the system keeps are recorded once
 * per establishment and partner in the context's lists, which the history step reads later. Every
 * draw consumes the shared sequence, so changing the number or order of draws changes all later
 * data for the same seed.
 */
#include "erp/demo/NotasDemo.h"

#include "erp/demo/CatalogoDemo.h"
#include "erp/demo/ContextoDemo.h"
#include "erp/demo/InsercaoDemo.h"

#include <QHash>
#include <QSet>
#include <QVariant>

namespace {

// A draw of 0 to 99 decides the status. Below 45 it is null; up to 64 it is "0"; up to 79 "1"; up
// to 91 "2". Otherwise it is one of "3" to "6", with deixadaDeFora set.
QVariant fSituacao(TContextoDemo &c, bool *deixadaDeFora)
{
    const int sorteio = c.fInteiro(0, 99);
    *deixadaDeFora = false;
    if (sorteio < 45)
        return QVariant(QMetaType(QMetaType::QString));
    if (sorteio < 65)
        return QStringLiteral("0");
    if (sorteio < 80)
        return QStringLiteral("1");
    if (sorteio < 92)
        return QStringLiteral("2");
    *deixadaDeFora = true;
    return QString::number(c.fInteiro(3, 6));
}

// 11% of the invoice (rounded half up) for most, the 3.5% rate for a few, none for some.
qint64 fRetencao(TContextoDemo &c, qint64 valor)
{
    // Example: 1000.00 is 100000 cents, so (100000 × 110 + 500) / 1000 = 11000, that is 110.00. At
    // 3.5%, 123.45 gives 432 cents.
    if (c.fChance(8))
        return 0;
    const qint64 permil = c.fChance(5) ? 35 : 110;
    return (valor * permil + 500) / 1000;
}

QVariant fObservacao(TContextoDemo &c, const QString &numero)
{
    // Mostly null; otherwise one of two texts that quote the invoice number.
    if (c.fChance(80))
        return QVariant(QMetaType(QMetaType::QString));
    if (c.fChance(30))
        return QStringLiteral("Obra 'Residencial Aurora' - medição nº %1").arg(numero);
    return QStringLiteral("Retenção de INSS conforme contrato %1").arg(numero);
}

class TGravadorNotas
{
public:
    explicit TGravadorNotas(TContextoDemo &c)
        : c(c)
        , tomada(c, QStringLiteral("TabFiIs56"),
                 {QStringLiteral("EMPRE_IS56"), QStringLiteral("COMPE_IS56"), QStringLiteral("PLANO_IS56"),
                  QStringLiteral("FORNE_IS56"), QStringLiteral("NOTAF_IS56"), QStringLiteral("SERIE_IS56"),
                  QStringLiteral("DTEMI_IS56"), QStringLiteral("VLNOT_IS56"), QStringLiteral("INSSR_IS56"),
                  QStringLiteral("SERVI_IS56"), QStringLiteral("SITNF_IS56"), QStringLiteral("OBSER_IS56")})
        , prestada(c, QStringLiteral("TabFiLiss"),
                   {QStringLiteral("EMPRE_LISS"), QStringLiteral("COMPE_LISS"), QStringLiteral("MODEL_LISS"),
                    QStringLiteral("NUMER_LISS"), QStringLiteral("NFINI_LISS"), QStringLiteral("SERIE_LISS"),
                    QStringLiteral("DTEMI_LISS"), QStringLiteral("PLANO_LISS"), QStringLiteral("CLIEN_LISS"),
                    QStringLiteral("VALOR_LISS"), QStringLiteral("INSSR_LISS"), QStringLiteral("SITNF_LISS"),
                    QStringLiteral("OBSER_LISS")})
        , item(c, QStringLiteral("TabFiSiss"),
               {QStringLiteral("EMPRE_SISS"), QStringLiteral("COMPE_SISS"), QStringLiteral("MODEL_SISS"),
                QStringLiteral("NUMER_SISS"), QStringLiteral("ITENS_SISS"), QStringLiteral("SERVI_SISS"),
                QStringLiteral("VLCON_SISS")})
    {
    }

    void pTomada(const TEmpresaDemo &e, const QString &competencia)
    {
        // Needs at least one supplier for the establishment; the index is drawn over the whole
        // list.
        const int fornecedor = e.Fornecedores.at(c.fInteiro(0, int(e.Fornecedores.size()) - 1));
        const qint64 valor = c.fCentavos(50000, 8000000);
        const qint64 retencao = fRetencao(c, valor);
        bool deixadaDeFora = false;
        const QVariant situacao = fSituacao(c, &deixadaDeFora);
        const QString numero = QString::number(c.fInteiro(1, 999999));
        // The empty entry makes a blank series one of the four choices.
        static const QStringList series = {QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("U"), QString()};
        QString serie = c.fUm(series);
        // A blank series cannot go in an R-2010: the new clients' records have none.
        if (serie.isEmpty() && c.fSemHistorico(e.Matriz))
            serie = QStringLiteral("1");
        tomada.pGravar({e.Codigo, competencia, e.Plano, fornecedor, numero, serie, c.fDiaDe(competencia),
                        TContextoDemo::fValor(valor), TContextoDemo::fValor(retencao), fServico(),
                        situacao, fObservacao(c, numero)});
        // Only first-period invoices with withholding and a kept status feed the history's R-2010
        // list.
        if (competencia == c.Competencias.first() && retencao > 0 && !deixadaDeFora)
            pLembrar(c.TomadosPrimeiroPeriodo, m_tomados, e, fornecedor);
    }

    void pPrestada(const TEmpresaDemo &e, const QString &competencia)
    {
        // Drawn before the client, so the client draw happens whether or not a client is written.
        const bool semCliente = c.fChance(3);
        const int cliente = e.Clientes.at(c.fInteiro(0, int(e.Clientes.size()) - 1));
        const qint64 valor = c.fCentavos(30000, 6000000);
        const qint64 retencao = fRetencao(c, valor);
        bool deixadaDeFora = false;
        const QVariant situacao = fSituacao(c, &deixadaDeFora);
        // Numbers run per establishment across all periods, starting at 1. The same number fills
        // both NUMER and NFINI.
        const int numero = ++m_numeros[e.Codigo];
        static const QStringList series = {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("E")};
        // A blank series, which the system writes as "0".
        const QString serie = c.fChance(15) ? QStringLiteral("") : c.fUm(series);
        const QString modelo = QStringLiteral("01");
        prestada.pGravar({e.Codigo, competencia, modelo, numero, numero, serie, c.fDiaDe(competencia), e.Plano,
                          semCliente ? QVariant(QMetaType(QMetaType::Int)) : QVariant(cliente),
                          TContextoDemo::fValor(valor), TContextoDemo::fValor(retencao), situacao,
                          fObservacao(c, QString::number(numero))});
        // One to three items; equal shares with the remainder on the last one
        // (1000.00 in three gives 333.33, 333.33 and 333.34).
        const int itens = c.fChance(60) ? 1 : (c.fChance(60) ? 2 : 3);
        const QString primeiro = fServico();
        qint64 restante = valor;
        for (int k = 1; k <= itens; ++k) {
            const qint64 parte = k == itens ? restante : valor / itens;
            restante -= parte;
            item.pGravar({e.Codigo, competencia, modelo, numero, k, c.fChance(70) ? primeiro : fServico(),
                          TContextoDemo::fValor(parte)});
        }
        // An invoice without a client also stays out of the R-2020 list.
        if (competencia == c.Competencias.first() && retencao > 0 && !deixadaDeFora && !semCliente)
            pLembrar(c.PrestadosPrimeiroPeriodo, m_prestados, e, cliente);
    }

private:
    QString fServico()
    {
        const QList<TServicoDemo> &servicos = TCatalogoDemo::fServicos();
        // Picks a code by drawn index from the catalogue, which must not be empty.
        return servicos.at(c.fInteiro(0, int(servicos.size()) - 1)).Codigo;
    }

    static void pLembrar(QList<TContextoDemo::TParceiroPeriodo> &lista, QSet<qint64> &vistos,
                         const TEmpresaDemo &e, int parceiro)
    {
        // The establishment code goes in the upper 32 bits and the partner in the lower 32. Code 3
        // with partner 7 gives 0x0000000300000007, so each pair is listed once.
        const qint64 chave = (qint64(e.Codigo) << 32) | quint32(parceiro);
        if (vistos.contains(chave))
            return;
        vistos.insert(chave);
        lista << TContextoDemo::TParceiroPeriodo{e.Matriz, e.Codigo, parceiro};
    }

    TContextoDemo &c;
    TInsercaoDemo tomada;
    TInsercaoDemo prestada;
    TInsercaoDemo item;
    QHash<int, int> m_numeros;
    QSet<qint64> m_tomados;
    QSet<qint64> m_prestados;
};

} // namespace

void TNotasDemo::pGerar(TContextoDemo &contexto)
{
    TGravadorNotas gravador(contexto);
    // The invoices are spread evenly over every company and period; the first
    // pairs take the remainder.
    const qint64 pares = qint64(contexto.Empresas.size()) * contexto.Competencias.size();
    const qint64 total = qMax(0, contexto.Opcoes.Notas);
    qint64 indice = 0;
    for (const QString &competencia : contexto.Competencias) {
        for (const TEmpresaDemo &e : contexto.Empresas) {
            // Example: 10 invoices over 4 pairs give 10 / 4 = 2 each, plus one for the first 10 %
            // 4 = 2 pairs, so 3, 3, 2 and 2. Periods are the outer loop, so the extras go to the
            // pairs of the earliest periods.
            const qint64 quantas = total / pares + (indice < total % pares ? 1 : 0);
            ++indice;
            for (qint64 k = 0; k < quantas; ++k) {
                // Whether each invoice is taken or provided is drawn separately.
                if (contexto.fChance(60))
                    gravador.pTomada(e, competencia);
                else
                    gravador.pPrestada(e, competencia);
            }
        }
    }
}
