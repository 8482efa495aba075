/*
 * Reads the services an establishment provided to one client in a period and builds the R-2020
 * establishment group. The query returns one row per invoice item, ordered by invoice, so
 * consecutive rows with the same number and series form one invoice. An invoice's first row adds
 * the invoice and its totals. Every row adds the item's value to the base of its service type,
 * plus a proportional share of the invoice's withholding. TRetencaoADistribuir tracks what is
 * still undistributed and gives the rounding remainder to a type when the invoice ends.
 */
#include "export/fontes/dao/T2020DAO.h"

#include "export/fontes/RegrasFontesDados.h"

#include "common/RotinasNumeroData.h"
#include "erp/CamposConsulta.h"

using namespace CamposConsulta;

namespace {

// The withholding of the current invoice not yet given to a service type.
class TRetencaoADistribuir
{
public:
    // Called when a new invoice starts, after pConcluir has settled the previous one; the pointer
    // refers to an invoice in the caller's record.
    void pIniciar(double retencao, TnfsCollectionItem *nota)
    {
        FRestante = retencao;
        FNota = nota;
        FUltimoTipo = -1;
    }
    void pDistribuir(int tipo, double parcela)
    {
        FNota->infoTpServ[tipo].vlrRetencao += parcela;
        FRestante -= parcela;
        FUltimoTipo = tipo;
    }
    // The remainder (a few cents of rounding, or the whole withholding when the
    // invoice's value is 0) goes to the type updated last.
    void pConcluir()
    {
        const double resto = fArredondar(FRestante, 2);
        // The first call, made before any invoice exists, has no invoice and does nothing; a
        // remainder that rounds to 0 changes nothing either.
        if (FNota && FUltimoTipo >= 0 && resto != 0.0) {
            TinfoTpServCollectionItem &tipo = FNota->infoTpServ[FUltimoTipo];
            tipo.vlrRetencao = fArredondar(tipo.vlrRetencao + resto, 2);
        }
        FNota = nullptr;
        FRestante = 0.0;
        FUltimoTipo = -1;
    }

private:
    double FRestante = 0.0;
    TnfsCollectionItem *FNota = nullptr;
    int FUltimoTipo = -1;
};

// Keeps one entry per service type on an invoice. It returns the index of the entry with that
// type, appending one when the invoice has none yet, so items of the same type add up in a single
// entry.
int fTipoDaNota(TnfsCollectionItem &nota, const QString &tpServico)
{
    for (int i = 0; i < nota.infoTpServ.Count(); ++i)
        if (nota.infoTpServ[i].tpServico == tpServico)
            return i;
    nota.infoTpServ.Add().tpServico = tpServico;
    return nota.infoTpServ.Count() - 1;
}

} // namespace

TideEstabPrest T2020DAO::Obter(int estabelecimento, int cliente, const QString &competencia) const
{
    TideEstabPrest registro;
    registro.tpInscEstabPrest = TtpInsc::tiCNPJ;
    TideTomador &servicos = registro.ideTomador;
    servicos.tpInscTomador = TtpInsc::tiCNPJ;
    const QString municipio = fColunaMunicipio(QStringLiteral("C.Munic_Empr"), QStringLiteral("D.Munic_Forn"));
    TLeituraRepetida &leitura = fLerRepetida(QStringLiteral("SELECT A.Dtemi_Liss, A.Nfini_Liss, A.Serie_Liss, A.Valor_Liss, A.Inssr_Liss,"
                                 " A.Obser_Liss, B.Vlcon_Siss, B.Servi_Siss, C.Nocgc_Empr, D.Nocgc_Forn, E.Reinf_Serv, ")
                      + municipio
                      + QStringLiteral(" AS Munic_Nota"
                                 " FROM TabFiLiss A"
                                 " JOIN TabFiSiss B ON A.Empre_Liss = B.Empre_Siss AND A.Compe_Liss = B.Compe_Siss"
                                 " AND A.Model_Liss = B.Model_Siss AND A.Numer_Liss = B.Numer_Siss"
                                 " JOIN TabGrEmpr C ON A.Empre_Liss = C.Codig_Empr"
                                 " JOIN TabGrForn D ON A.Plano_Liss = D.Plano_Forn AND A.Clien_Liss = D.Codig_Forn"
                                 " LEFT JOIN TabFiServ E ON E.Munic_Serv = ")
                      + municipio
                      + QStringLiteral(" AND E.Codig_Serv = B.Servi_Siss"
                                       " WHERE A.Empre_Liss = ? AND A.Compe_Liss = ? AND A.Clien_Liss = ? AND")
                      + fCondicaoSituacao(QStringLiteral("A.Sitnf_Liss"))
                      + QStringLiteral(" ORDER BY A.Nfini_Liss, A.Serie_Liss, A.Model_Liss, A.Numer_Liss, B.Itens_Siss"),
                  {estabelecimento, competencia, cliente});

    TRetencaoADistribuir restante;
    TnfsCollectionItem *nota = nullptr;
    QString chaveAnterior;
    QSqlQuery *q = leitura.Query.get();
    const TLinhaConsulta &linha = *leitura.Linha;
    while (q->next()) {
        pExigirServicoCadastrado(linha, QStringLiteral("NFINI_LISS"), QStringLiteral("SERIE_LISS"),
                                 QStringLiteral("SERVI_SISS"));
        registro.nrInscEstabPrest = fTexto(linha, QStringLiteral("NOCGC_EMPR")).trimmed();
        servicos.nrInscTomador = fTexto(linha, QStringLiteral("NOCGC_FORN")).trimmed();

        const QString numero = fTexto(linha, QStringLiteral("NFINI_LISS")).trimmed();
        const QString serie = RegrasFontesDados::fSerieNota(fTexto(linha, QStringLiteral("SERIE_LISS")));
        const QString chave = numero + QLatin1Char(' ') + serie;
        const double valorNota = fReal(linha, QStringLiteral("VALOR_LISS"));
        const double retidoNota = fReal(linha, QStringLiteral("INSSR_LISS"));

        // Every item row repeats the invoice's value and withholding, so totals are added only on
        // the invoice's first row; pConcluir settles the previous invoice first.
        if (!nota || chave != chaveAnterior) {
            restante.pConcluir();
            servicos.vlrTotalBruto += valorNota;
            servicos.vlrTotalBaseRet += valorNota;
            servicos.vlrTotalRetPrinc += retidoNota;
            nota = &servicos.nfs.Add();
            nota->serie = serie;
            nota->numDocto = numero;
            nota->dtEmissaoNF = linha.value(QStringLiteral("DTEMI_LISS")).toDate();
            nota->vlrBruto = valorNota;
            nota->obs = fTexto(linha, QStringLiteral("OBSER_LISS")).trimmed();
            restante.pIniciar(retidoNota, nota);
            chaveAnterior = chave;
        }

        const int tipo = fTipoDaNota(*nota, fTexto(linha, QStringLiteral("REINF_SERV")).trimmed());
        const double valorItem = fReal(linha, QStringLiteral("VLCON_SISS"));
        // An invoice of value 0 has no proportion: its items take no share and the
        // whole withholding goes to the service type updated last.
        const double razao = valorNota != 0.0 ? fArredondar(valorItem / valorNota, 4) : 0.0;
        // For example, an invoice of 300.00 with 10.00 withheld and three 100.00 items of
        // different types gives each item a ratio of 0.3333 and a share of 3.33. That is 9.99 in
        // all, so pConcluir gives the missing 0.01 to the third type.
        const double parcela = fArredondar(retidoNota * razao, 2);
        nota->infoTpServ[tipo].vlrBaseRet += valorItem;
        restante.pDistribuir(tipo, parcela);
    }
    // Settles the last invoice, which no change of key closes.
    restante.pConcluir();
    return registro;
}
