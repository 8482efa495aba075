#include "reinf/documents/TevtFech.h"

#include "reinf/documents/TevtRetencao.h"

void TevtFech::GerarConteudo()
{
    pExigirLeiauteRetencoes(VersaoDF(), TipoEvento());
    // The closing of the family has no indRetif: it is sent again, never rectified.
    GerarGrupoIdeEventoPeriodo(ideEvento, false);
    GerarGrupoIdeContri(ideContri);
    if (!ideRespInf.nmResp.trimmed().isEmpty() && !ideRespInf.cpfResp.trimmed().isEmpty())
        TevtFechaEvPer::pGerarIdeRespInf(Gerador, ideRespInf);
    Gerador.wGrupo(QStringLiteral("infoFech"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("fechRet"), 1, 1, 1, fCodigo(fechRet));
    Gerador.wGrupo(QStringLiteral("/infoFech"));
}
