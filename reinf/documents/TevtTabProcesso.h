/*
 * Declares the R-1070 event and the data it writes: code tables for the authorship and suspension
 * enumerations, suspension items, court data, the process identification, and process info with an
 * optional new validity. Field descriptions list each enumerated, list and object member for field
 * validation, reaching private members through lambdas. The event's operation mode decides which
 * of these groups the generator writes.
 */
#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TColecao.h"
#include "reinf/documents/TReinfEvento.h"

#include <QDate>

#include <memory>

// R-1070: an administrative or judicial process that suspends a tax, with the
// suspensions granted in it; inclusion, alteration or exclusion.

enum class TindAutoria { taContribuinte, taOutraEntidade };
enum class TindSusp {
    siLiminarMandadoSeguranca, siDepositoJudicialMontanteIntegral,
    siDepositoAdministrativoMontanteIntegral, siAntecipacaoTutela, siLiminarMedidaCautelar,
    siSentencaMandadoSegurancaFavoravelContribuinte,
    siSentencaAcaoOrdinariaFavContribuinteConfirmadaPeloTRF, siAcordaoTRFFavoravelContribuinte,
    siAcordaoSTJRecursoEspecialFavoravelContribuinte,
    siAcordaoSTFRecursoExtraordinarioFavoravelContribuinte,
    siSentenca1instanciaNaoTransitadaJulgadoEfeitoSusp, siDecisaoDefinitivaAFavorDoContribuinte,
    siSemSuspensaoDaExigibilidade
};

// Pairs each enumerator's name with a one-character code, matching the 1-to-1 length of the
// indAutoria field.
template <> struct TTabelaReinf<TindAutoria> {
    static constexpr const char *Nome = "TindAutoria";
    static constexpr std::array<TMembroTabela, 2> Membros{{
        {"taContribuinte", "1"}, {"taOutraEntidade", "2"}}};
};
// The codes are not consecutive, so an enumerator's position does not give its code: the sixth
// maps to "08" and the last to "92". All are two characters, matching indSusp's 2-to-2 field.
template <> struct TTabelaReinf<TindSusp> {
    static constexpr const char *Nome = "TindSusp";
    static constexpr std::array<TMembroTabela, 13> Membros{{
        {"siLiminarMandadoSeguranca", "01"},
        {"siDepositoJudicialMontanteIntegral", "02"},
        {"siDepositoAdministrativoMontanteIntegral", "03"},
        {"siAntecipacaoTutela", "04"},
        {"siLiminarMedidaCautelar", "05"},
        {"siSentencaMandadoSegurancaFavoravelContribuinte", "08"},
        {"siSentencaAcaoOrdinariaFavContribuinteConfirmadaPeloTRF", "09"},
        {"siAcordaoTRFFavoravelContribuinte", "10"},
        {"siAcordaoSTJRecursoEspecialFavoravelContribuinte", "11"},
        {"siAcordaoSTFRecursoExtraordinarioFavoravelContribuinte", "12"},
        {"siSentenca1instanciaNaoTransitadaJulgadoEfeitoSusp", "13"},
        {"siDecisaoDefinitivaAFavorDoContribuinte", "90"},
        {"siSemSuspensaoDaExigibilidade", "92"}}};
};

// One granted suspension; codSusp is free text that GerarInfoSusp writes only when it parses as a
// positive integer.
class TinfoSuspCollectionItem
{
public:
    QString codSusp;
    TindSusp indSusp = TindSusp::siLiminarMandadoSeguranca;
    QDate dtDecisao;
    // With these defaults (the first table entry and yes), an item added without setting either
    // still has codes to write.
    TtpSimNao indDeposito = TtpSimNao::tpSim;
};
using TinfoSuspCollection = TColecao<TinfoSuspCollectionItem>;

// Court data, written only for a judicial process that is not being excluded.
class TdadosProcJud
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TdadosProcJud", {}};
        return d;
    }

    QString UfVara;
    int codMunic = 0;
    QString idVara;
};

class TideProcesso
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        // DadosProcJud is private, so its entry reaches it through a lambda returning the embedded
        // object's address, never null.
        static const TDescricaoClasse d{"TideProcesso", {
            DescricaoClasse::fEnumerado<&TideProcesso::tpProc>("tpProc"),
            DescricaoClasse::fEnumerado<&TideProcesso::indAutoria>("indAutoria"),
            DescricaoClasse::fLista("infoSusp", "TinfoSuspCollection"),
            DescricaoClasse::fObjetoPor<TideProcesso, TdadosProcJud>(
                 "DadosProcJud", "TdadosProcJud", [](const TideProcesso &o) -> const TdadosProcJud * { return &o.FDadosProcJud; })}};
        return d;
    }

    TtpProc tpProc = TtpProc::tpAdministrativo;
    QString nrProc;
    // IniValid and FimValid are plain strings written as they stand with length 7 to 7; only
    // iniValid is passed with occurrence 1.
    QString IniValid;
    QString FimValid;
    TindAutoria indAutoria = TindAutoria::taContribuinte;
    TinfoSuspCollection infoSusp;
    // Both overloads return the one embedded object, so edits made through the non-const accessor
    // are what gets written.
    TdadosProcJud &DadosProcJud() { return FDadosProcJud; }
    const TdadosProcJud &DadosProcJud() const { return FDadosProcJud; }

private:
    TdadosProcJud FDadosProcJud;
};

class TinfoProcesso
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoProcesso", {
            DescricaoClasse::fObjeto<&TinfoProcesso::ideProcesso>("ideProcesso"),
            DescricaoClasse::fObjetoPor<TinfoProcesso, TidePeriodo>(
                 "novaValidade", "TidePeriodo", [](const TinfoProcesso &o) -> const TidePeriodo * { return o.FnovaValidade.get(); })}};
        return d;
    }

    TideProcesso ideProcesso;
    // Created on first read; written (for an alteration) only when it exists.
    TidePeriodo &novaValidade();
    [[nodiscard]] bool fPossuiNovaValidade() const { return FnovaValidade != nullptr; }

private:
    // Null until novaValidade() is first called; owned here and freed with the object.
    std::unique_ptr<TidePeriodo> FnovaValidade;
};

class TevtTabProcesso : public TReinfEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtTabProcesso", {
            DescricaoClasse::fEnumerado<&TevtTabProcesso::ModoLancamento>("ModoLancamento"),
            DescricaoClasse::fObjeto<&TevtTabProcesso::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtTabProcesso::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtTabProcesso::infoProcesso>("infoProcesso")}};
        return d;
    }

    explicit TevtTabProcesso(IReinfComponente &dono) : TReinfEvento(dono) {}

    // Inclusion by default; GerarIdeProcesso and GerarConteudo branch on it for exclusion and
    // alteration.
    TTipoOperacao ModoLancamento = TTipoOperacao::toInclusao;
    // A non-periodic identification, written through GerarGrupoIdeEvento rather than the period
    // variant the other events use.
    TIdeEvento ideEvento;
    TideContri ideContri;
    TinfoProcesso infoProcesso;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR1070; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;

private:
    void GerarIdeProcesso(const TideProcesso &ideProcesso);
    void GerarInfoSusp(const TinfoSuspCollection &infoSusp);
    void GerarDadosProcJud(const TdadosProcJud &dados);
};
