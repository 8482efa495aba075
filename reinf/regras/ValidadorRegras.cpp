/*
 * Checks an EFD-Reinf document. It parses the bytes into a TNoXml tree, collects each event
 * element found under a Reinf element, verifies the layout versions, and runs the rules function
 * that TiposEventos assigns to the element's name. Each event gets one rResultadoRegras. A
 * structural problem stops the run with a single Erro: unparseable XML, no event, an unknown
 * element, or an unknown or mismatched version. Results of the events checked before the problem
 * stay in Eventos.
 */
#include "reinf/regras/ValidadorRegras.h"

#include "reinf/regras/RegrasEventos.h"

#include <utility>

namespace {

using TRegras = void (*)(TConferencia &, const TNoXml &, const QString &);

struct TTipoEvento
{
    const char *Elemento;
    const char *Evento;
    TRegras Regras;
};

// Maps the element name to the event code shown to the user and to its rules function. fValidar
// and fEventoConhecido scan it linearly.
constexpr TTipoEvento TiposEventos[] = {
    {"evtInfoContri", "R-1000", RegrasEventos::pR1000},   {"evtTabProcesso", "R-1070", RegrasEventos::pR1070},
    {"evtServTom", "R-2010", RegrasEventos::pR2010},      {"evtServPrest", "R-2020", RegrasEventos::pR2020},
    {"evtCPRB", "R-2060", RegrasEventos::pR2060},         {"evtReabreEvPer", "R-2098", RegrasEventos::pR2098},
    {"evtFechaEvPer", "R-2099", RegrasEventos::pR2099},   {"evtExclusao", "R-9000", RegrasEventos::pR9000},
    {"evtRetPF", "R-4010", RegrasEventos::pR4010},        {"evtRetPJ", "R-4020", RegrasEventos::pR4020},
    {"evtBenefNId", "R-4040", RegrasEventos::pR4040},     {"evtRetRec", "R-4080", RegrasEventos::pR4080},
    {"evtFech", "R-4099", RegrasEventos::pR4099},
};

// Versions are kept in the normalised underscore form that fVersaoNormalizada produces and that
// reinf->Versao is compared against.
const QStringList VersoesConhecidas = {QStringLiteral("1_03_00"), QStringLiteral("1_03_02"), QStringLiteral("2_01_02")};

// "2.1.2" and "2_01_02" name the same layout.
QString fVersaoNormalizada(const QString &versao)
{
    // "2.1.2" splits into 2, 1 and 2, and becomes "2_01_02": only the parts after the first are
    // padded to two digits. Any text that is not three parts is returned unchanged, so it fails
    // the known-version check. An empty request stays empty, which means no version was asked for.
    const QStringList partes = QString(versao).replace(QLatin1Char('.'), QLatin1Char('_')).split(QLatin1Char('_'));
    if (partes.size() != 3)
        return versao;
    QStringList r;
    for (qsizetype i = 0; i < partes.size(); ++i)
        r << (i == 0 ? partes[i] : partes[i].rightJustified(2, QLatin1Char('0')));
    return r.join(QLatin1Char('_'));
}

// The event elements of the document: the child of each Reinf whose name starts with
// "evt", wherever it sits (a signed event, a batch and its envelopes).
void pEventos(const TNoXml &no, std::vector<std::pair<const TNoXml *, const TNoXml *>> &eventos)
{
    // Takes only the first evt child of a Reinf element and does not descend further into it.
    // Signature subtrees are never searched.
    if (no.Nome == u"Reinf") {
        for (const TNoXml &f : no.Filhos)
            if (f.Nome.startsWith(u"evt")) {
                eventos.emplace_back(&no, &f);
                return;
            }
    }
    for (const TNoXml &f : no.Filhos)
        if (f.Nome != u"Signature")
            pEventos(f, eventos);
}

} // namespace

namespace ValidadorRegras {

rLeitura fValidar(const QByteArray &documento, const QString &versao)
{
    rLeitura r;
    TNoXml raiz;
    if (!fLerXmlRegras(documento, raiz, r.Erro))
        return r;
    std::vector<std::pair<const TNoXml *, const TNoXml *>> eventos;
    pEventos(raiz, eventos);
    if (eventos.empty()) {
        r.Erro = QStringLiteral("Nenhum evento da EFD-Reinf encontrado no documento.");
        return r;
    }
    // The requested version is checked only after the document parses and holds events, so an XML
    // or no-event error takes precedence.
    const QString pedida = fVersaoNormalizada(versao.trimmed());
    if (!pedida.isEmpty() && !VersoesConhecidas.contains(pedida)) {
        r.Erro = QStringLiteral("Versão de leiaute desconhecida: ") + versao;
        return r;
    }
    for (const auto &[reinf, evento] : eventos) {
        const TTipoEvento *tipo = nullptr;
        for (const TTipoEvento &t : TiposEventos)
            if (evento->Nome == QLatin1String(t.Elemento))
                tipo = &t;
        if (!tipo) {
            r.Erro = QStringLiteral("Evento desconhecido ou não validado: ") + evento->Nome;
            return r;
        }
        if (!VersoesConhecidas.contains(reinf->Versao)) {
            r.Erro = QStringLiteral("Versão de leiaute não suportada no evento ") + QLatin1String(tipo->Evento)
                     + QStringLiteral(": ") + (reinf->Versao.isEmpty() ? QStringLiteral("(sem versão)") : reinf->Versao);
            return r;
        }
        if (!pedida.isEmpty() && reinf->Versao != pedida) {
            r.Erro = QStringLiteral("O evento ") + QLatin1String(tipo->Evento) + QStringLiteral(" é da versão ")
                     + reinf->Versao + QStringLiteral(", não da versão ") + pedida + QLatin1Char('.');
            return r;
        }
        rResultadoRegras resultado;
        resultado.Evento = QLatin1String(tipo->Evento);
        resultado.Id = evento->Id;
        resultado.Versao = reinf->Versao;
        // The conferencia writes into resultado.Falhas through a reference. For that reason
        // resultado is appended to r.Eventos only after its rules have run.
        TConferencia conferencia(resultado.Falhas);
        tipo->Regras(conferencia, *evento, reinf->Versao);
        r.Eventos << resultado;
    }
    return r;
}

bool fEventoConhecido(const QString &elemento)
{
    for (const TTipoEvento &t : TiposEventos)
        if (elemento == QLatin1String(t.Elemento))
            return true;
    return false;
}

// A failure with Campo "ideEvento/perApur", a message and Regra "REGRA_X" becomes
// "ideEvento/perApur: message (REGRA_X)". Without a rule name, the parenthesis is omitted.
QStringList fMensagens(const QList<rFalhaRegra> &falhas)
{
    QStringList linhas;
    for (const rFalhaRegra &f : falhas)
        linhas << f.Campo + QStringLiteral(": ") + f.Mensagem
                      + (f.Regra.isEmpty() ? QString() : QStringLiteral(" (") + f.Regra + QLatin1Char(')'));
    return linhas;
}

} // namespace ValidadorRegras
