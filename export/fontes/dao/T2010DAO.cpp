/*
 * Reads the services an establishment took from one provider in a period and builds the R-2010
 * establishment group. One query joins the invoices with the company, the provider and the service
 * registry of a municipality. Each returned row adds one invoice with a single service type and
 * adds to the totals.
 */
#include "export/fontes/dao/T2010DAO.h"

#include "export/fontes/RegrasFontesDados.h"

#include "erp/CamposConsulta.h"

using namespace CamposConsulta;

TideEstabObra T2010DAO::Obter(int estabelecimento, int prestador, const QString &competencia) const
{
    TideEstabObra registro;
    // The ERP keeps no construction work and no contribution on gross revenue for
    // services taken.
    registro.tpInscEstab = TtpInsc::tiCNPJ;
    registro.indObra = TpindObra::ioNaoeObraDeConstrucaoCivil;
    TidePrestServ &servicos = registro.idePrestServ;
    servicos.indCPRB = TpindCPRB::icNaoContribuintePrevidenciariaReceitaBruta;
    // The same municipality expression is both selected as Munic_Nota and used in the service
    // registry join, so the registry row must match the municipality that expression picks.
    const QString municipio = fColunaMunicipio(QStringLiteral("B.Munic_Empr"), QStringLiteral("C.Munic_Forn"));
    TLeituraRepetida &leitura = fLerRepetida(QStringLiteral("SELECT A.Dtemi_Is56, A.Notaf_Is56, A.Serie_Is56, A.Vlnot_Is56, A.Inssr_Is56,"
                                 " A.Servi_Is56, A.Obser_Is56, B.Nocgc_Empr, C.Nocgc_Forn, D.Reinf_Serv, ")
                      + municipio
                      + QStringLiteral(" AS Munic_Nota"
                                 " FROM TabFiIs56 A"
                                 " JOIN TabGrEmpr B ON A.Empre_Is56 = B.Codig_Empr"
                                 " JOIN TabGrForn C ON A.Plano_Is56 = C.Plano_Forn AND A.Forne_Is56 = C.Codig_Forn"
                                 " LEFT JOIN TabFiServ D ON D.Munic_Serv = ")
                      + municipio
                      + QStringLiteral(" AND D.Codig_Serv = A.Servi_Is56"
                                       " WHERE A.Empre_Is56 = ? AND A.Compe_Is56 = ? AND A.Forne_Is56 = ? AND")
                      + fCondicaoSituacao(QStringLiteral("A.Sitnf_Is56")),
                  {estabelecimento, competencia, prestador});
    QSqlQuery *q = leitura.Query.get();
    const TLinhaConsulta &linha = *leitura.Linha;
    while (q->next()) {
        // The check runs before anything of the row is added to the record.
        pExigirServicoCadastrado(linha, QStringLiteral("NOTAF_IS56"), QStringLiteral("SERIE_IS56"),
                                 QStringLiteral("SERVI_IS56"));
        // Each row rewrites the CNPJs, so the last row's values remain. With no rows they stay
        // empty, and the empty invoice list is what pExigirNotas refuses.
        registro.nrInscEstab = fTexto(linha, QStringLiteral("NOCGC_EMPR")).trimmed();
        servicos.cnpjPrestador = fTexto(linha, QStringLiteral("NOCGC_FORN")).trimmed();

        const double valor = fReal(linha, QStringLiteral("VLNOT_IS56"));
        const double retido = fReal(linha, QStringLiteral("INSSR_IS56"));
        servicos.vlrTotalBruto += valor;
        // The whole invoice value is the withholding base. For example, invoices of 1000.00 and
        // 500.00 with 110.00 and 55.00 withheld give a gross total and base of 1500.00 and a
        // withholding of 165.00.
        servicos.vlrTotalBaseRet += valor;
        servicos.vlrTotalRetPrinc += retido;

        TnfsCollectionItem &nota = servicos.nfs.Add();
        nota.serie = RegrasFontesDados::fSerieNota(fTexto(linha, QStringLiteral("SERIE_IS56")));
        nota.numDocto = fTexto(linha, QStringLiteral("NOTAF_IS56")).trimmed();
        nota.dtEmissaoNF = linha.value(QStringLiteral("DTEMI_IS56")).toDate();
        nota.vlrBruto = valor;
        nota.obs = fTexto(linha, QStringLiteral("OBSER_IS56")).trimmed();
        TinfoTpServCollectionItem &tipo = nota.infoTpServ.Add();
        tipo.tpServico = fTexto(linha, QStringLiteral("REINF_SERV")).trimmed();
        tipo.vlrBaseRet = valor;
        tipo.vlrRetencao = retido;
    }
    return registro;
}
