/*
 * Writes the payment groups of the withholding events through TGerador, one layout per TForma:
 * individual, legal entity, unidentified beneficiary, or receipt. pGerarNaturezas walks each
 * income nature and its payments, opening and closing the matching group names, and
 * pGerarPagamento picks each payment's fields by form. pAbrirEstab writes only the opening of
 * ideEstab and its identification, so the caller writes the rest of the group and closes it.
 * Limits on list sizes are reported as warnings after the items are written; no item is dropped.
 */
#include "reinf/documents/TGeradorRetencoes.h"

#include "reinf/documents/TGerador.h"

namespace {

using TForma = TGeradorRetencoes::TForma;

void pValor(TGerador &g, const char *tag, double valor, int ocorrencias)
{
    // Every amount uses two decimal places, a minimum length of 1 and a maximum of 14 characters,
    // which wCampo extends by one for the separator.
    g.wCampo(TpcnTipoCampo::tcDe2, QString(), QLatin1String(tag), 1, 14, ocorrencias, valor);
}

void pTexto(TGerador &g, const char *tag, int min, int max, int ocorrencias, const QString &valor)
{
    g.wCampo(TpcnTipoCampo::tcStr, QString(), QLatin1String(tag), min, max, ocorrencias, valor);
}

void pData(TGerador &g, const char *tag, int ocorrencias, const QDate &valor)
{
    // An optional invalid date is skipped here. A required one reaches wCampo, which writes an
    // empty element and a "no value" warning.
    if (ocorrencias == 0 && !valor.isValid())
        return;
    g.wCampo(TpcnTipoCampo::tcDat, QString(), QLatin1String(tag), 10, 10, ocorrencias, valor);
}

void pAlertaMaximo(TGerador &g, int quantidade, int maximo, const char *grupo, const char *descricao)
{
    // Only a warning: the items over the limit have already been written.
    if (quantidade > maximo)
        g.wAlerta(QString(), QLatin1String(grupo), QLatin1String(descricao),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") + QString::number(maximo));
}

// The withholdings of a payment to a legal entity: each tax with its base.
void pGerarRetencoesPJ(TGerador &g, const TinfoPgtoRetCollectionItem &p)
{
    const std::pair<const char *, double> valores[] = {
        {"vlrBaseIR", p.vlrBaseIR},       {"vlrIR", p.vlrIR},         {"vlrBaseAgreg", p.vlrBaseAgreg},
        {"vlrAgreg", p.vlrAgreg},         {"vlrBaseCSLL", p.vlrBaseCSLL}, {"vlrCSLL", p.vlrCSLL},
        {"vlrBaseCofins", p.vlrBaseCofins}, {"vlrCofins", p.vlrCofins}, {"vlrBasePP", p.vlrBasePP},
        {"vlrPP", p.vlrPP}};
    bool algum = false;
    // The group appears only if at least one of the ten amounts is nonzero. Inside it, each amount
    // is optional, so zero amounts are left out.
    for (const auto &[tag, valor] : valores)
        algum = algum || valor != 0.0;
    if (!algum)
        return; // a payment with nothing withheld has no retencoes group
    g.wGrupo(QStringLiteral("retencoes"));
    for (const auto &[tag, valor] : valores)
        pValor(g, tag, valor, 0);
    g.wGrupo(QStringLiteral("/retencoes"));
}

void pGerarPagamento(TGerador &g, const TinfoPgtoRetCollectionItem &p, TForma forma)
{
    // The fields depend on the form. For example, NaoIdentificado writes vlrBruto under the tag
    // vlrLiq and writes observ as the required descr, while Recebimento requires vlrBaseIR and
    // vlrIR.
    pData(g, "dtFG", 1, p.dtFG);
    switch (forma) {
    case TForma::PessoaFisica:
        pValor(g, "vlrRendBruto", p.vlrBruto, 1);
        pValor(g, "vlrRendTrib", p.vlrBaseIR, 0);
        pValor(g, "vlrIR", p.vlrIR, 0);
        pTexto(g, "indJud", 1, 1, 0, p.indJud);
        pData(g, "dtEscrCont", 0, p.dtEscrCont);
        pTexto(g, "observ", 1, 200, 0, p.observ);
        break;
    case TForma::PessoaJuridica:
        pValor(g, "vlrBruto", p.vlrBruto, 1);
        pTexto(g, "indJud", 1, 1, 0, p.indJud);
        pData(g, "dtEscrCont", 0, p.dtEscrCont);
        pTexto(g, "observ", 1, 200, 0, p.observ);
        pGerarRetencoesPJ(g, p);
        break;
    case TForma::NaoIdentificado:
        pValor(g, "vlrLiq", p.vlrBruto, 0);
        pValor(g, "vlrBaseIR", p.vlrBaseIR, 1);
        pValor(g, "vlrIR", p.vlrIR, 0);
        pData(g, "dtEscrCont", 0, p.dtEscrCont);
        pTexto(g, "descr", 1, 200, 1, p.observ);
        break;
    case TForma::Recebimento:
        pValor(g, "vlrBruto", p.vlrBruto, 1);
        pValor(g, "vlrBaseIR", p.vlrBaseIR, 1);
        pValor(g, "vlrIR", p.vlrIR, 1);
        pTexto(g, "observ", 1, 200, 0, p.observ);
        break;
    }
}

} // namespace

void TGeradorRetencoes::pAbrirEstab(TGerador &gerador, const TideEstabRet &estab)
{
    gerador.wGrupo(QStringLiteral("ideEstab"));
    // The group is left open for the caller, who writes the rest of the establishment and then
    // closes ideEstab.
    pTexto(gerador, "tpInscEstab", 1, 1, 1, fCodigo(estab.tpInscEstab));
    pTexto(gerador, "nrInscEstab", 1, 14, 1, estab.nrInscEstab);
}

void TGeradorRetencoes::pGerarNaturezas(TGerador &gerador, const TidePgtoRetCollection &naturezas, TForma forma)
{
    const bool naoIdentificado = forma == TForma::NaoIdentificado;
    const bool recebimento = forma == TForma::Recebimento;
    // Unidentified payments go under ideNat, receipts under ideRend with infoRec items, and every
    // other form under idePgto with infoPgto items.
    const QString grupo = naoIdentificado ? QStringLiteral("ideNat")
                          : recebimento   ? QStringLiteral("ideRend")
                                          : QStringLiteral("idePgto");
    const QString grupoPagamento = recebimento ? QStringLiteral("infoRec") : QStringLiteral("infoPgto");
    for (int i = 0; i < naturezas.Count(); ++i) {
        const TidePgtoRetCollectionItem &n = naturezas[i];
        gerador.wGrupo(grupo);
        pTexto(gerador, "natRend", 5, 5, 1, n.natRend);
        // Unidentified natures have no observ field; their text is written per payment as descr.
        if (!naoIdentificado)
            pTexto(gerador, "observ", 1, 200, 0, n.observ);
        for (int j = 0; j < n.infoPgto.Count(); ++j) {
            gerador.wGrupo(grupoPagamento);
            pGerarPagamento(gerador, n.infoPgto[j], forma);
            gerador.wGrupo(QLatin1Char('/') + grupoPagamento);
        }
        // Each nature allows at most 31 payments when unidentified and 999 otherwise, and the list
        // of natures allows 3 and 100.
        pAlertaMaximo(gerador, n.infoPgto.Count(), naoIdentificado ? 31 : 999, recebimento ? "infoRec" : "infoPgto",
                      "Lista de pagamentos da natureza de rendimento");
        gerador.wGrupo(QLatin1Char('/') + grupo);
    }
    pAlertaMaximo(gerador, naturezas.Count(), naoIdentificado ? 3 : 100, naoIdentificado ? "ideNat" : recebimento ? "ideRend" : "idePgto",
                  "Lista de naturezas de rendimento");
}
