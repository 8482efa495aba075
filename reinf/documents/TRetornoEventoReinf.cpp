/*
 * Reads the answer to one event into TRetornoEventoReinf. LerXml parses the text into a TNoRetorno
 * tree and hands its root to LerNo, which the batch reader also calls with a node of its own tree.
 * LerNo takes the kind from the root's first child through Tipos, reads the status, occurrences
 * and receipt, and refuses codes outside the layout. Only then does pLerTotais flatten the info
 * groups into Totais through pColetar and pValores.
 */
#include "reinf/documents/TRetornoEventoReinf.h"

#include "reinf/documents/TArvoreRetorno.h"

#include <QRegularExpression>

#include <exception>

namespace {

struct TTipoDocumento
{
    const char *Elemento;
    TTipoRetornoEvento Tipo;
    const char *Nome;
};

// One row per answer kind: the element under Reinf, the kind LerNo stores and the name fNomeTipo
// returns.
constexpr TTipoDocumento Tipos[] = {
    {"evtTotal", TTipoRetornoEvento::R9001, "R-9001"},
    {"evtRet", TTipoRetornoEvento::R9005, "R-9005"},
    {"evtTotalContrib", TTipoRetornoEvento::R9011, "R-9011"},
    {"evtRetCons", TTipoRetornoEvento::R9015, "R-9015"},
};

// The groups that hold one total each (or one per infoCRTom).
bool fGrupoTotal(const QString &nome)
{
    // At one of these groups pColetar emits totals and goes no deeper; other nodes are only
    // searched through.
    static const QStringList grupos{
        QStringLiteral("RTom"),       QStringLiteral("RPrest"),     QStringLiteral("RRecRepAD"),
        QStringLiteral("RComl"),      QStringLiteral("RAquis"),     QStringLiteral("RCPRB"),
        QStringLiteral("RRecEspetDesp"), QStringLiteral("totApurMen"), QStringLiteral("totApurQui"),
        QStringLiteral("totApurDec"), QStringLiteral("totApurSem"), QStringLiteral("totApurDia")};
    return grupos.contains(nome);
}

bool fEhBase(const QString &n)
{
    // A vlrBase name containing Susp passes none of the three tests, so pValores ignores it.
    return (n.startsWith(QLatin1String("vlrBase")) && !n.contains(QLatin1String("Susp")))
           || n == QLatin1String("vlrTotalBaseRet") || n == QLatin1String("vlrTotalRep")
           || n == QLatin1String("vlrReceitaTotal");
}

bool fEhValor(const QString &n)
{
    return (n.startsWith(QLatin1String("vlrCR")) && !n.contains(QLatin1String("Susp")))
           || n == QLatin1String("vlrTotalRetPrinc");
}

bool fEhSuspenso(const QString &n)
{
    return n.startsWith(QLatin1String("vlrCR")) && n.contains(QLatin1String("Susp"));
}

// The values of one group: its own fields and those of a totApurTrib* child, where the
// calculated value wins over the informed one.
void pValores(const TNoRetorno &grupo, TTotalRetornoReinf &t)
{
    using LeituraRetornoReinf::fValor;
    for (const TNoRetorno &c : grupo.Filhos) {
        const QString &n = c.Nome;
        // The first matching branch wins. Only the first non-empty CR* field sets CR, and the last
        // base seen stays. A value or suspended value is taken while the field is still zero and
        // then replaced only by a name ending in Calc, so an informed 100 and a calculated 98 give
        // 98 in either order. Names matching nothing, infoCRTom among them, are ignored.
        if (n.startsWith(QLatin1String("CR")) && t.CR.isEmpty())
            t.CR = c.Texto;
        else if (n.startsWith(QLatin1String("perApur")))
            t.Periodo = c.Texto;
        else if (n == QLatin1String("natRend"))
            t.NatRend = c.Texto;
        else if (n == QLatin1String("cnpjPrestador") || n == QLatin1String("nrInscTomador")
                 || n == QLatin1String("cnpjAssocDesp") || n == QLatin1String("nmEmprExt"))
            t.Identificacao = c.Texto;
        else if (fEhBase(n))
            t.VlrBase = fValor(c.Texto);
        else if (fEhValor(n) && (t.VlrCR == 0 || n.endsWith(QLatin1String("Calc"))))
            t.VlrCR = fValor(c.Texto);
        else if (fEhSuspenso(n) && (t.VlrCRSusp == 0 || n.endsWith(QLatin1String("Calc"))))
            t.VlrCRSusp = fValor(c.Texto);
        else if (n.startsWith(QLatin1String("totApurTrib")))
            pValores(c, t);
    }
}

// base is a copy, so what a node adds reaches only its own descendants, never its siblings.
void pColetar(const TNoRetorno &no, TTotalRetornoReinf base, std::vector<TTotalRetornoReinf> &saida)
{
    // A non-empty nrInscBenef becomes the Identificacao of the totals below, which an identifying
    // field inside a total group can still replace.
    if (no.Nome == QLatin1String("ideEstab")) {
        base.TpInscEstab = no.fTexto(u"tpInsc");
        base.NrInscEstab = no.fTexto(u"nrInsc");
        if (const QString benef = no.fTexto(u"nrInscBenef"); !benef.isEmpty())
            base.Identificacao = benef;
    }
    // R-9015 gives the closing's totals per code twice: worked out (infoCR_CNR) and as
    // sent on to the DCTFWeb (infoTotalCR); they are told apart, never added together.
    if (no.Nome == QLatin1String("infoTotalCR"))
        base.TotalDCTF = true;
    if (fGrupoTotal(no.Nome)) {
        TTotalRetornoReinf t = base;
        t.Grupo = no.Nome;
        pValores(no, t);
        // Without infoCRTom the group gives one total; with them it gives one per item, each
        // starting from the group's values with CR, VlrCR and VlrCRSusp cleared. A base of 1000
        // and two infoCRTom give two totals, both with VlrBase 1000 unless an item has its own.
        const auto itens = no.fFilhos(u"infoCRTom");
        if (itens.empty()) {
            saida.push_back(t);
            return;
        }
        for (const TNoRetorno *item : itens) {
            TTotalRetornoReinf i = t;
            i.CR.clear();
            i.VlrCR = 0;
            i.VlrCRSusp = 0;
            pValores(*item, i);
            saida.push_back(i);
        }
        return;
    }
    // Other nodes are walked in document order, which becomes the order of Totais.
    for (const TNoRetorno &f : no.Filhos)
        pColetar(f, base, saida);
}

} // namespace

namespace LeituraRetornoReinf {

QDateTime fDataHora(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // Tried from the strictest form down: ISO with milliseconds, plain ISO, then only the first 19
    // characters (yyyy-MM-ddTHH:mm:ss), which drops whatever follows the seconds.
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid() && t.size() >= 19)
        d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return d.isValid() ? d : QDateTime();
}

double fValor(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

bool fCodigoValido(const QString &texto, int maximo)
{
    if (texto.isEmpty() || texto.size() > maximo)
        return false;
    // The < 128 test keeps only ASCII: a letter such as 'é' passes isLetterOrNumber but is
    // refused.
    for (const QChar c : texto)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    return true;
}

bool fIdEventoValido(const QString &id)
{
    static const QRegularExpression formato(QStringLiteral("^ID[0-9A-Z]{34}$"));
    return formato.match(id).hasMatch();
}

std::vector<TOcorrenciaEventoReinf> fOcorrencias(const TNoRetorno *ideStatus)
{
    std::vector<TOcorrenciaEventoReinf> lista;
    if (!ideStatus)
        return lista;
    for (const TNoRetorno *o : ideStatus->fFilhos(u"regOcorrs")) {
        TOcorrenciaEventoReinf r;
        r.tpOcorr = o->fTexto(u"tpOcorr").toInt();
        r.localErroAviso = o->fTexto(u"localErroAviso");
        r.codResp = o->fTexto(u"codResp");
        r.dscResp = o->fTexto(u"dscResp");
        lista.push_back(r);
    }
    return lista;
}

} // namespace LeituraRetornoReinf

bool TRetornoEventoReinf::LerXml(const QString &xml)
{
    TNoRetorno raiz;
    QString erro;
    // *this is reset before FErro is set, since the reset would clear it; no field of an earlier
    // read survives a failed parse.
    if (!fLerArvoreRetorno(xml, raiz, erro)) {
        *this = TRetornoEventoReinf();
        FErro = erro;
        return false;
    }
    return LerNo(raiz, xml.trimmed());
}

bool TRetornoEventoReinf::LerNo(const TNoRetorno &reinf, const QString &xml)
{
    using namespace LeituraRetornoReinf;
    *this = TRetornoEventoReinf();
    // XML is set right after the reset, before any check, so it holds the document even when LerNo
    // answers false.
    XML = xml;
    const TNoRetorno *evento = reinf.fPrimeiroFilho();
    if (reinf.Nome != QLatin1String("Reinf") || !evento) {
        FErro = QStringLiteral("O retorno do evento não é um documento Reinf.");
        return false;
    }
    for (const TTipoDocumento &t : Tipos)
        if (evento->Nome == QLatin1String(t.Elemento))
            Tipo = t.Tipo;
    if (Tipo == TTipoRetornoEvento::Desconhecido) {
        FErro = QStringLiteral("Retorno de evento desconhecido: %1.").arg(evento->Nome.left(60));
        return false;
    }
    Id = evento->fAtributo(u"id");
    PerApur = evento->fCaminho({"ideEvento", "perApur"}) ? evento->fCaminho({"ideEvento", "perApur"})->Texto : QString();
    if (const TNoRetorno *contri = evento->fFilho(u"ideContri")) {
        TpInsc = contri->fTexto(u"tpInsc");
        NrInsc = contri->fTexto(u"nrInsc");
    }
    const TNoRetorno *status = evento->fCaminho({"ideRecRetorno", "ideStatus"});
    // Without ideStatus cd is empty and fails the test below, so status is not null from there on.
    // Codes are compared as text, so "00" or " 0" is refused, and 2 is let through only for
    // R-9001.
    const QString cd = status ? status->fTexto(u"cdRetorno") : QString();
    const bool aceitaProcessamento = Tipo == TTipoRetornoEvento::R9001;
    if (cd == QLatin1String("0") || cd == QLatin1String("1") || (aceitaProcessamento && cd == QLatin1String("2"))) {
        CdRetorno = cd.toInt();
    } else {
        FErro = QStringLiteral("Retorno %1 sem situação válida (cdRetorno \"%2\").").arg(fNomeTipo(), cd.left(20));
        return false;
    }
    DescRetorno = status->fTexto(u"descRetorno");
    Ocorrencias = fOcorrencias(status);

    if (const TNoRetorno *rec = evento->fFilho(u"infoRecEv")) {
        NrRecArqBase = rec->fTexto(u"nrRecArqBase");
        NrProtEntr = rec->fTexto(u"nrProtEntr");
        if (NrProtEntr.isEmpty())
            NrProtEntr = rec->fTexto(u"nrProtLote");
        DhRecepcao = fDataHora(rec->fTexto(u"dhRecepcao"));
        DhProcess = fDataHora(rec->fTexto(u"dhProcess"));
        TpEv = rec->fTexto(u"tpEv");
        FechRet = rec->fTexto(u"fechRet");
        IdEv = rec->fTexto(u"idEv");
        Hash = rec->fTexto(u"hash");
    }
    // What the system keeps must be sound: an accepted event without its receipt, or a
    // receipt or protocol with characters no receipt has, is not an answer to store.
    if (fAceito() && NrRecArqBase.isEmpty()) {
        FErro = QStringLiteral("Retorno %1 de evento aceito sem o número do recibo.").arg(fNomeTipo());
        return false;
    }
    // The limits are 52 characters for the receipt, 49 for the protocol and 60 for IdEv. An empty
    // code is not checked, and the fields read so far stay when a check fails.
    if (!NrRecArqBase.isEmpty() && !fCodigoValido(NrRecArqBase, 52)) {
        FErro = QStringLiteral("Retorno %1 com número de recibo inválido.").arg(fNomeTipo());
        return false;
    }
    if (!NrProtEntr.isEmpty() && !fCodigoValido(NrProtEntr, 49)) {
        FErro = QStringLiteral("Retorno %1 com protocolo inválido.").arg(fNomeTipo());
        return false;
    }
    if (!IdEv.isEmpty() && !fCodigoValido(IdEv, 60)) {
        FErro = QStringLiteral("Retorno %1 com identificador de evento inválido.").arg(fNomeTipo());
        return false;
    }
    // infoTotalContrib is preferred; infoCR_CNR is used only when it is absent.
    const TNoRetorno *infoContrib = evento->fFilho(u"infoTotalContrib");
    if (!infoContrib)
        infoContrib = evento->fFilho(u"infoCR_CNR");
    if (infoContrib) {
        IndExistInfo = infoContrib->fTexto(u"indExistInfo");
        IdentEscritDCTF = infoContrib->fTexto(u"identEscritDCTF");
    }
    // Totals are read only after every check has passed, so a refused answer has an empty Totais.
    pLerTotais(*evento);
    return true;
}

void TRetornoEventoReinf::pLerTotais(const TNoRetorno &evento)
{
    // Each info group starts from a default total, so no establishment or TotalDCTF flag passes
    // between groups.
    for (const TNoRetorno &grupo : evento.Filhos)
        if (grupo.Nome.startsWith(QLatin1String("info")) && grupo.Nome != QLatin1String("infoRecEv"))
            pColetar(grupo, {}, Totais);
}

QString TRetornoEventoReinf::fNomeTipo() const
{
    for (const TTipoDocumento &t : Tipos)
        if (t.Tipo == Tipo)
            return QLatin1String(t.Nome);
    return QString();
}

bool TRetornoEventoReinf::fTemOcorrencia(const QString &codigo) const
{
    // Codes match without regard to case, so "ms0022" finds MS0022.
    for (const TOcorrenciaEventoReinf &o : Ocorrencias)
        if (o.codResp.compare(codigo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
