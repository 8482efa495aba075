#include "reinf/documents/TevtFechaEvPer.h"

void TevtFechaEvPer::GerarConteudo()
{
    GerarGrupoIdeEventoPeriodo(ideEvento, false);
    GerarGrupoIdeContri(ideContri);
    // The responsible person is optional as a whole: without name and CPF it is left out.
    // Blanks count as nothing, as the writer trims them: a blank name would otherwise give
    // a group with an empty required field.
    if (!ideRespInf.nmResp.trimmed().isEmpty() && !ideRespInf.cpfResp.trimmed().isEmpty())
        pGerarIdeRespInf(Gerador, ideRespInf);
    GerarInfoFech();
}

void TevtFechaEvPer::pGerarIdeRespInf(TGerador &gerador, const TideRespInf &ideRespInf)
{
    gerador.wGrupo(QStringLiteral("ideRespInf"));
    gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nmResp"), 1, 70, 1, ideRespInf.nmResp);
    gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("cpfResp"), 11, 11, 1, ideRespInf.cpfResp);
    gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("telefone"), 1, 13, 0, ideRespInf.telefone);
    gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("email"), 1, 60, 0, ideRespInf.email);
    gerador.wGrupo(QStringLiteral("/ideRespInf"));
}

void TevtFechaEvPer::GerarInfoFech()
{
    const bool leiaute2 = fLeiaute2(VersaoDF());
    const std::pair<const char *, TtpSimNao> marcas[] = {
        {"evtServTm", infoFech.evtServTm}, {"evtServPr", infoFech.evtServPr},
        {"evtAssDespRec", infoFech.evtAssDespRec}, {"evtAssDespRep", infoFech.evtAssDespRep},
        {"evtComProd", infoFech.evtComProd}, {"evtCPRB", infoFech.evtCPRB},
        // 2.1.2 replaced the payments of R-2070 with the acquisitions of R-2055.
        leiaute2 ? std::pair<const char *, TtpSimNao>{"evtAquis", infoFech.evtAquis}
                 : std::pair<const char *, TtpSimNao>{"evtPgtos", infoFech.evtPgtos}};
    Gerador.wGrupo(QStringLiteral("infoFech"));
    for (const auto &[tag, valor] : marcas)
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QLatin1String(tag), 1, 1, 1, fCodigo(valor));
    if (!leiaute2)
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("compSemMovto"), 1, 7, 0,
                       infoFech.compSemMovto);
    Gerador.wGrupo(QStringLiteral("/infoFech"));
}
