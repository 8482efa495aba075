#include "export/fontes/TPreenchimentoServicos.h"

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
