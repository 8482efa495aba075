#include "reinf/documents/TRetConsulta.h"

#include "reinf/documents/TLeituraTotais.h"

#include <exception>

namespace {

using LeituraRetorno::fCortar;
using LeituraRetorno::fTexto;

} // namespace

bool TRetConsulta::LerXml()
{
    // An answer beyond the layout's bounds was not taken: nothing is built from it.
    FErro.clear();
    if (!Leitor.Recusa().isEmpty()) {
        FErro = Leitor.Recusa();
        return false;
    }
    try {
        Leitor.LimparGrupoIncompleto();
        Leitor.Grupo = Leitor.Arquivo;
        XML = Leitor.Arquivo;
        if (fCortar(Leitor, 1, "evtTotalContrib"))
            pLerTotais();
        // An answer without totals is read as such; one cut off inside them is not.
        if (Leitor.GrupoIncompleto())
            FErro = QStringLiteral("O retorno termina antes de fechar um dos seus grupos.");
        return FErro.isEmpty();
    } catch (const std::exception &e) {
        FErro = QString::fromUtf8(e.what());
        return false;
    } catch (...) {
        FErro = QStringLiteral("Erro desconhecido na leitura do retorno.");
        return false;
    }
}

void TRetConsulta::pLerTotais()
{
    TEvtTotalContrib &evt = evtTotalContrib;
    evt.Id = Leitor.rAtributo(QStringLiteral("id=")).toString();

    if (fCortar(Leitor, 2, "ideEvento"))
        evt.IdeEvento.perApur = fTexto(Leitor, "perApur");
    if (fCortar(Leitor, 2, "ideContri"))
        TLeituraTotais::pLerIdeContri(Leitor, evt.IdeContri);
    if (fCortar(Leitor, 2, "ideRecRetorno") && fCortar(Leitor, 3, "ideStatus"))
        TLeituraTotais::pLerIdeStatus(Leitor, 3, evt.IdeStatus);
    if (fCortar(Leitor, 2, "infoRecEv"))
        TLeituraTotais::pLerInfoRecEv(Leitor, evt.InfoRecEv);

    if (!fCortar(Leitor, 2, "infoTotalContrib"))
        return;
    TInfoTotalContrib &info = evt.InfoTotalContrib;
    info.nrRecArqBase = fTexto(Leitor, "nrRecArqBase");
    info.indExistInfo = fValorDoCodigo<TindExistInfo>(fTexto(Leitor, "indExistInfo"));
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
