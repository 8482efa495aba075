/*
 * Copies fields of the group the TLeitor cut last into the members of the return's classes. fLer
 * frames a whole reading: it stops on a refused answer, points Grupo at the whole text, runs the
 * body, and turns exceptions and cut-off groups into an error message. Each pLer method reads a
 * fixed set of fields from Grupo. Those that take a nivel loop over a child list by cutting items
 * 1, 2, ... at nivel+1 until a cut comes back empty. Missing fields read as empty text, 0 or 0.0.
 */
#include "reinf/documents/TLeituraTotais.h"

#include "reinf/documents/TInfoRecEv.h"
#include "reinf/documents/TLeitor.h"
#include "reinf/documents/TRCPRBCollection.h"
#include "reinf/documents/TRComlCollection.h"
#include "reinf/documents/TRPrest.h"
#include "reinf/documents/TRRecRepADCollection.h"
#include "reinf/documents/TRTom.h"
#include "reinf/documents/TideContrib.h"
#include "reinf/documents/TideStatus.h"

#include <exception>

using LeituraRetorno::fTexto;

namespace {

// A missing or unreadable amount reads 0.0, and this never throws.
double fValor(TLeitor &l, const char *tag)
{
    return l.rCampo(TpcnTipoCampo::tcDe2, QLatin1String(tag)).toDouble();
}

// A missing tag reads 0. Digits beyond the int range throw ELeitorRetorno, and fLer turns that
// into erro.
int fInteiro(TLeitor &l, const char *tag)
{
    return l.rCampo(TpcnTipoCampo::tcInt, QLatin1String(tag)).toInt();
}

} // namespace

QString LeituraRetorno::fTexto(TLeitor &l, const char *tag)
{
    return l.rCampo(TpcnTipoCampo::tcStr, QLatin1String(tag)).toString();
}

bool LeituraRetorno::fCortar(TLeitor &l, int nivel, const char *tag, int item)
{
    // A successful cut replaces Grupo with the child group. On false, Grupo is empty, so the
    // caller must cut the parent again before reading its fields.
    return !l.rExtrai(nivel, QLatin1String(tag), QString(), item).isEmpty();
}

bool LeituraRetorno::fLer(TLeitor &leitor, QString &erro, const std::function<bool()> &corpo)
{
    erro.clear();
    // A refused answer is reported before corpo runs, so nothing is read from the empty Arquivo.
    if (!leitor.Recusa().isEmpty()) {
        erro = leitor.Recusa();
        return false;
    }
    try {
        leitor.LimparGrupoIncompleto();
        // Grupo starts as the whole answer, so corpo can read top-level fields before making any
        // cut. The flag is cleared so that only this reading can set it.
        leitor.Grupo = leitor.Arquivo;
        // When the body returns false, erro keeps whatever the body set, and the incomplete check
        // is skipped.
        if (!corpo())
            return false;
        // A body that succeeded still fails if any cut found an opening tag with no closing tag.
        // The fields already read are kept.
        if (leitor.GrupoIncompleto())
            erro = QStringLiteral("O retorno termina antes de fechar um dos seus grupos.");
        return erro.isEmpty();
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
        return false;
    } catch (...) {
        erro = QStringLiteral("Erro desconhecido na leitura do retorno.");
        return false;
    }
}

void TLeituraTotais::pLerIdeContri(TLeitor &leitor, TideContrib &ideContri)
{
    ideContri.TpInsc = fValorDoCodigo<TtpInsc>(fTexto(leitor, "tpInsc"));
    ideContri.NrInsc = fTexto(leitor, "nrInsc");
}

void TLeituraTotais::pLerIdeStatus(TLeitor &leitor, int nivel, TideStatus &status)
{
    status.cdRetorno = fTexto(leitor, "cdRetorno");
    status.descRetorno = fTexto(leitor, "descRetorno");
    // Each iteration replaces Grupo with the i-th regOcorrs, so the two status fields must be read
    // before the loop. Afterwards Grupo is empty, because the final failed cut cleared it.
    for (int i = 1; !leitor.rExtrai(nivel + 1, QStringLiteral("regOcorrs"), QString(), i).isEmpty(); ++i) {
        auto &ocorr = status.regOcorrs.Add();
        ocorr.tpOcorr = fInteiro(leitor, "tpOcorr");
        ocorr.localErroAviso = fTexto(leitor, "localErroAviso");
        ocorr.codResp = fTexto(leitor, "codResp");
        ocorr.dscResp = fTexto(leitor, "dscResp");
    }
}

void TLeituraTotais::pLerInfoRecEv(TLeitor &leitor, TInfoRecEv &info)
{
    info.nrProtEntr = fTexto(leitor, "nrProtEntr");
    // A missing dhProcess gives an invalid QDateTime. A plain date reads as midnight of that day.
    info.dhProcess = leitor.rCampo(TpcnTipoCampo::tcDatHor, QStringLiteral("dhProcess")).toDateTime();
    info.tpEv = fTexto(leitor, "tpEv");
    info.idEv = fTexto(leitor, "idEv");
    info.hash = fTexto(leitor, "hash");
}

void TLeituraTotais::pLerRTom(TLeitor &leitor, int nivel, TRTom &tom)
{
    tom.cnpjPrestador = fTexto(leitor, "cnpjPrestador");
    tom.vlrTotalBaseRet = fValor(leitor, "vlrTotalBaseRet");
    tom.vlrTotalRetPrinc = fValor(leitor, "vlrTotalRetPrinc");
    tom.vlrTotalRetAdic = fValor(leitor, "vlrTotalRetAdic");
    tom.vlrTotalNRetPrinc = fValor(leitor, "vlrTotalNRetPrinc");
    tom.vlrTotalNRetAdic = fValor(leitor, "vlrTotalNRetAdic");
    // The totals above are read from tom's own group, before this loop replaces Grupo with each
    // infoCRTom in turn.
    for (int i = 1; !leitor.rExtrai(nivel + 1, QStringLiteral("infoCRTom"), QString(), i).isEmpty(); ++i) {
        auto &cr = tom.infoCRTom.Add();
        cr.CRTom = fTexto(leitor, "CRTom");
        cr.VlrCRTom = fValor(leitor, "VlrCRTom");
        cr.VlrCRTomSusp = fValor(leitor, "VlrCRTomSusp");
    }
}

void TLeituraTotais::pLerRPrest(TLeitor &leitor, TRPrest &prest)
{
    prest.tpInscTomador = fValorDoCodigo<TtpInsc>(fTexto(leitor, "tpInscTomador"));
    prest.nrInscTomador = fTexto(leitor, "nrInscTomador");
    prest.vlrTotalBaseRet = fValor(leitor, "vlrTotalBaseRet");
    prest.vlrTotalRetPrinc = fValor(leitor, "vlrTotalRetPrinc");
    prest.vlrTotalRetAdic = fValor(leitor, "vlrTotalRetAdic");
    prest.vlrTotalNRetPrinc = fValor(leitor, "vlrTotalNRetPrinc");
    prest.vlrTotalNRetAdic = fValor(leitor, "vlrTotalNRetAdic");
}

void TLeituraTotais::pLerRRecRepAD(TLeitor &leitor, TRRecRepADCollectionItem &item)
{
    item.cnpjAssocDesp = fTexto(leitor, "cnpjAssocDesp");
    item.vlrTotalRep = fValor(leitor, "vlrTotalRep");
    item.vlrTotalRet = fValor(leitor, "vlrTotalRet");
    item.vlrTotalNRet = fValor(leitor, "vlrTotalNRet");
    item.CRRecRepAD = fTexto(leitor, "CRRecRepAD");
    item.vlrCRRecRepAD = fValor(leitor, "vlrCRRecRepAD");
    item.vlrCRRecRepADSusp = fValor(leitor, "vlrCRRecRepADSusp");
}

void TLeituraTotais::pLerRComl(TLeitor &leitor, TRComlCollectionItem &item)
{
    item.vlrCPApur = fValor(leitor, "vlrCPApur");
    item.vlrRatApur = fValor(leitor, "vlrRatApur");
    item.vlrSenarApur = fValor(leitor, "vlrSenarApur");
    item.vlrCPSusp = fValor(leitor, "vlrCPSusp");
    item.vlrRatSusp = fValor(leitor, "vlrRatSusp");
    item.vlrSenarSusp = fValor(leitor, "vlrSenarSusp");
    item.CRComl = fTexto(leitor, "CRComl");
    item.vlrCRComl = fValor(leitor, "vlrCRComl");
    item.vlrCRComlSusp = fValor(leitor, "vlrCRComlSusp");
}

void TLeituraTotais::pLerRCPRB(TLeitor &leitor, TRCPRBCollectionItem &item)
{
    item.codRec = fInteiro(leitor, "codRec");
    item.vlrCPApurTotal = fValor(leitor, "vlrCPApurTotal");
    item.vlrCPRBSusp = fValor(leitor, "vlrCPRBSusp");
    item.CRCPRB = fTexto(leitor, "CRCPRB");
    item.vlrCRCPRB = fValor(leitor, "vlrCRCPRB");
    item.vlrCRCPRBSusp = fValor(leitor, "vlrCRCPRBSusp");
}
