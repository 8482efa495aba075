/*
 * Reads a consultation answer through the shared LeituraRetorno helpers. LerXml keeps the whole
 * answer in XML and, only when an evtTotalContrib element is found, pLerTotais fills
 * evtTotalContrib group by group. Each group is read only when fCortar finds it, so missing groups
 * keep their previous values.
 */
#include "reinf/documents/TRetConsulta.h"

#include "reinf/documents/TLeituraTotais.h"

namespace {

using LeituraRetorno::fCortar;
using LeituraRetorno::fTexto;

} // namespace

bool TRetConsulta::LerXml()
{
    // An answer without totals is read as such.
    return LeituraRetorno::fLer(Leitor, FErro, [this] {
        XML = Leitor.Arquivo;
        if (fCortar(Leitor, 1, "evtTotalContrib"))
            pLerTotais();
        return true;
    });
}

void TRetConsulta::pLerTotais()
{
    TEvtTotalContrib &evt = evtTotalContrib;
    evt.Id = Leitor.rAtributo(QStringLiteral("id=")).toString();

    if (fCortar(Leitor, 2, "ideEvento"))
        evt.IdeEvento.perApur = fTexto(Leitor, "perApur");
    if (fCortar(Leitor, 2, "ideContri"))
        TLeituraTotais::pLerIdeContri(Leitor, evt.IdeContri);
    // ideStatus is looked for only after ideRecRetorno has been found.
    if (fCortar(Leitor, 2, "ideRecRetorno") && fCortar(Leitor, 3, "ideStatus"))
        TLeituraTotais::pLerIdeStatus(Leitor, 3, evt.IdeStatus);
    if (fCortar(Leitor, 2, "infoRecEv"))
        TLeituraTotais::pLerInfoRecEv(Leitor, evt.InfoRecEv);

    // Without infoTotalContrib, the identification groups read above are kept and the totals stay
    // unread.
    if (!fCortar(Leitor, 2, "infoTotalContrib"))
        return;
    TInfoTotalContrib &info = evt.InfoTotalContrib;
    info.nrRecArqBase = fTexto(Leitor, "nrRecArqBase");
    info.indExistInfo = fValorDoCodigo<TindExistInfo>(fTexto(Leitor, "indExistInfo"));
    // Repeated groups are read by occurrence index from 1 until fCortar finds none, adding one
    // collection item per occurrence; an answer without them adds nothing.
    for (int i = 1; fCortar(Leitor, 3, "RTom", i); ++i)
        TLeituraTotais::pLerRTom(Leitor, 3, info.RTom.Add());
    for (int i = 1; fCortar(Leitor, 3, "RPrest", i); ++i)
        TLeituraTotais::pLerRPrest(Leitor, info.RPrest.Add());
    for (int i = 1; fCortar(Leitor, 3, "RRecRepAD", i); ++i)
        TLeituraTotais::pLerRRecRepAD(Leitor, info.RRecRepAD.Add());
    for (int i = 1; fCortar(Leitor, 3, "RComl", i); ++i)
        TLeituraTotais::pLerRComl(Leitor, info.RComl.Add());
    for (int i = 1; fCortar(Leitor, 3, "RCPRB", i); ++i)
        TLeituraTotais::pLerRCPRB(Leitor, info.RCPRB.Add());
}
