/*
 * Writes the XML of R-2060: the event and contributor identification, then one establishment with
 * its revenue and contribution totals, then, for each activity code, its values, adjustments and
 * suspending processes. Each list is written in full even past its maximum, and an excess only
 * adds an alert on the generator. Every fCodigo call throws EConversaoReinf out of GerarConteudo
 * when an enumerated field lies outside its table, leaving the groups opened so far unclosed.
 */
#include "reinf/documents/TevtCPRB.h"

namespace {
// Limits for the activity-code and adjustment lists; the processes of one activity code have the
// lower limit of 50.
constexpr int MaximoTiposCod = 999;
constexpr int MaximoAjustes = 999;
constexpr int MaximoProcessos = 50;
// One message serves both lists whose limit is 999.
const QString Excesso999 = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 999");
} // namespace

void TevtCPRB::GerarConteudo()
{
    GerarGrupoIdeEventoPeriodo(ideEvento);
    GerarGrupoIdeContri(ideContri);

    const TideEstab &estab = infoCPRB.ideEstab;
    Gerador.wGrupo(QStringLiteral("infoCPRB"));
    Gerador.wGrupo(QStringLiteral("ideEstab"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("tpInscEstab"), 1, 1, 1, fCodigo(estab.tpInscEstab));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nrInscEstab"), 1, 14, 1, estab.nrInscEstab);
    Gerador.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("vlrRecBrutaTotal"), 1, 14, 1, estab.vlrRecBrutaTotal);
    Gerador.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("vlrCPApurTotal"), 1, 14, 1, estab.vlrCPApurTotal);
    Gerador.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("vlrCPRBSuspTotal"), 1, 14, 0, estab.vlrCPRBSuspTotal);
    // Each activity code is written as its own tipoCod group straight inside ideEstab, in
    // collection order.
    for (int i = 0; i < estab.tipoCod.Count(); ++i)
        GerarTipoCod(estab.tipoCod[i]);
    // The count is checked only after the loop, so 1000 activity codes give 1000 tipoCod groups
    // followed by one alert, not a cut list.
    if (estab.tipoCod.Count() > MaximoTiposCod)
        Gerador.wAlerta(QString(), QStringLiteral("tipoCod"), QStringLiteral("Lista de Tipos de Códigos de Atividade"),
                        Excesso999);
    // Closing tags go in the reverse order of opening: ideEstab is nested inside infoCPRB.
    Gerador.wGrupo(QStringLiteral("/ideEstab"));
    Gerador.wGrupo(QStringLiteral("/infoCPRB"));
}

// Writes one tipoCod group, with its adjustments and processes nested inside it; GerarConteudo
// calls it once for each activity code.
void TevtCPRB::GerarTipoCod(const TtipoCodCollectionItem &tipoCod)
{
    Gerador.wGrupo(QStringLiteral("tipoCod"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("codAtivEcon"), 1, 8, 1, tipoCod.codAtivEcon);
    Gerador.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("vlrRecBrutaAtiv"), 1, 14, 1, tipoCod.vlrRecBrutaAtiv);
    Gerador.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("vlrExcRecBruta"), 1, 14, 1, tipoCod.vlrExcRecBruta);
    Gerador.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("vlrAdicRecBruta"), 1, 14, 1, tipoCod.vlrAdicRecBruta);
    Gerador.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("vlrBcCPRB"), 1, 14, 1, tipoCod.vlrBcCPRB);
    Gerador.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("vlrCPRBapur"), 1, 14, 0, tipoCod.vlrCPRBapur);

    for (int i = 0; i < tipoCod.tipoAjuste.Count(); ++i) {
        const TtipoAjusteCollectionItem &a = tipoCod.tipoAjuste[i];
        Gerador.wGrupo(QStringLiteral("tipoAjuste"));
        // The adjustment kind and reason are written as codes from their tables, not as member
        // names.
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("tpAjuste"), 1, 1, 1, fCodigo(a.tpAjuste));
        // The maximum length of 2 fits the reason codes "1" to "11" of the TcodAjuste table.
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("codAjuste"), 1, 2, 1, fCodigo(a.codAjuste));
        Gerador.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("vlrAjuste"), 1, 14, 1, a.vlrAjuste);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("descAjuste"), 1, 20, 1, a.descAjuste);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("dtAjuste"), 7, 7, 1, a.dtAjuste);
        Gerador.wGrupo(QStringLiteral("/tipoAjuste"));
    }
    // As with the activity codes, the alert comes after every adjustment has been written.
    if (tipoCod.tipoAjuste.Count() > MaximoAjustes)
        Gerador.wAlerta(QString(), QStringLiteral("tipoAjuste"), QStringLiteral("Lista de Tipos de Ajustes"), Excesso999);

    for (int i = 0; i < tipoCod.infoProc.Count(); ++i) {
        const TinfoProcCollectionItem &p = tipoCod.infoProc[i];
        Gerador.wGrupo(QStringLiteral("infoProc"));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("tpProc"), 1, 1, 1, fCodigo(p.tpProc));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nrProc"), 1, 21, 1, p.nrProc);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("codSusp"), 1, 14, 0, p.codSusp);
        Gerador.wCampo(TpcnTipoCampo::tcDe2, QString(), QStringLiteral("vlrCPRBSusp"), 1, 14, 1, p.vlrCPRBSusp);
        Gerador.wGrupo(QStringLiteral("/infoProc"));
    }
    // Here the limit is 50, so a 51st process is still written and only raises the alert.
    if (tipoCod.infoProc.Count() > MaximoProcessos)
        Gerador.wAlerta(QString(), QStringLiteral("infoProc"), QStringLiteral("Lista de Informações de Processos"),
                        QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 50"));
    Gerador.wGrupo(QStringLiteral("/tipoCod"));
}
