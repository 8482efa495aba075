#include "export/fontes/TPreenchimentoServicos.h"

#include "export/controller/UtilitariosExportacao.h"
#include "export/fontes/EFonteDados.h"

void TPreenchimentoServicos::pTotaisENotas(TTotaisServicos &destino, const r_Reinf_Servicos &registro)
{
    destino.vlrTotalBruto = registro.vlrTotalBruto;
    destino.vlrTotalBaseRet = registro.vlrTotalBaseRet;
    destino.vlrTotalRetPrinc = registro.vlrTotalRetPrinc;
    for (const r_Reinf_Nfs &nota : registro.Nfs) {
        TnfsCollectionItem &nfs = destino.nfs.Add();
        nfs.serie = nota.serie;
        nfs.numDocto = nota.numDocto;
        nfs.dtEmissaoNF = nota.dtEmissaoNF;
        nfs.vlrBruto = nota.vlrBruto;
        nfs.obs = nota.obs;
        for (const r_Reinf_infoTpServ &tipo : nota.infoTpServ) {
            TinfoTpServCollectionItem &item = nfs.infoTpServ.Add();
            item.tpServico = tipo.tpServico;
            item.vlrBaseRet = tipo.vlrBaseRet;
            item.vlrRetencao = tipo.vlrRetencao;
            item.vlrRetSub = tipo.vlrRetSub;
            item.vlrNRetPrinc = tipo.vlrNRetPrinc;
            item.vlrServicos15 = tipo.vlrServicos15;
            item.vlrServicos20 = tipo.vlrServicos20;
            item.vlrServicos25 = tipo.vlrServicos25;
            item.vlrAdicional = tipo.vlrAdicional;
            item.vlrNRetAdic = tipo.vlrNRetAdic;
        }
    }
}

void TPreenchimentoServicos::pPorLinha(const TArrExportacao &linhas, TLinhasRecusadas *recusadas,
                                       const std::function<void(const rExportacao &)> &preencher)
{
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        try {
            preencher(linhas.at(i));
        } catch (const ELinhaRecusada &recusa) {
            if (!recusadas)
                throw;
            recusadas->append({i, {recusa.Mensagem()}});
        }
    }
}

void TPreenchimentoServicos::pExigirNotas(const r_Reinf_Servicos &registro, const rExportacao &linha,
                                          const QString &contraparte)
{
    if (!registro.Nfs.isEmpty())
        return;
    throw ELinhaRecusada(QStringLiteral("Nenhuma nota fiscal encontrada para ") + contraparte
                         + QStringLiteral(" do estabelecimento ") + QString::number(linha.Filia)
                         + QStringLiteral(" no período ") + UtilitariosExportacao::fCompeFormatada(linha.Compe)
                         + QStringLiteral(": a linha não foi enviada."));
}
