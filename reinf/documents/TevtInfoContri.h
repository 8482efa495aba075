#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TColecao.h"
#include "reinf/documents/TReinfEvento.h"

#include <QDate>

#include <memory>

// R-1000: the contributor's registration (tax classification, indicators, contact,
// software houses), valid from a month; inclusion, alteration or exclusion.

enum class TpClassTrib {
    ct00, ct01, ct02, ct03, ct04, ct06, ct07, ct08, ct09, ct10, ct11, ct13, ct14, ct21,
    ct22, ct60, ct70, ct80, ct85, ct99
};
enum class TindEscrituracao { ieNaoObrig, ieObrig };
enum class TindDesoneracao { idNaoAplic, idAplic };
enum class TindAcordoIsenMulta { aiSemAcordo, aiComAcordo };
enum class TindSitPJ { spNormal, spExtincao, spFusao, spCisao, spIncorporacao };
// Layout 2.1.2 on: an entity tied to the Union (only for the legal natures the layout lists);
// iuNaoInformado leaves the field out.
enum class TindUniao { iuNaoInformado, iuNaoAplicavel, iuVinculadaUniao };

template <> struct TTabelaReinf<TpClassTrib> {
    static constexpr const char *Nome = "TpClassTrib";
    static constexpr std::array<TMembroTabela, 20> Membros{{
        {"ct00", "00"}, {"ct01", "01"}, {"ct02", "02"}, {"ct03", "03"}, {"ct04", "04"},
        {"ct06", "06"}, {"ct07", "07"}, {"ct08", "08"}, {"ct09", "09"}, {"ct10", "10"},
        {"ct11", "11"}, {"ct13", "13"}, {"ct14", "14"}, {"ct21", "21"}, {"ct22", "22"},
        {"ct60", "60"}, {"ct70", "70"}, {"ct80", "80"}, {"ct85", "85"}, {"ct99", "99"}}};
};
template <> struct TTabelaReinf<TindEscrituracao> {
    static constexpr const char *Nome = "TindEscrituracao";
    static constexpr std::array<TMembroTabela, 2> Membros{{{"ieNaoObrig", "0"}, {"ieObrig", "1"}}};
};
template <> struct TTabelaReinf<TindDesoneracao> {
    static constexpr const char *Nome = "TindDesoneracao";
    static constexpr std::array<TMembroTabela, 2> Membros{{{"idNaoAplic", "0"}, {"idAplic", "1"}}};
};
template <> struct TTabelaReinf<TindAcordoIsenMulta> {
    static constexpr const char *Nome = "TindAcordoIsenMulta";
    static constexpr std::array<TMembroTabela, 2> Membros{{{"aiSemAcordo", "0"}, {"aiComAcordo", "1"}}};
};
template <> struct TTabelaReinf<TindSitPJ> {
    static constexpr const char *Nome = "TindSitPJ";
    static constexpr std::array<TMembroTabela, 5> Membros{{
        {"spNormal", "0"}, {"spExtincao", "1"}, {"spFusao", "2"}, {"spCisao", "3"},
        {"spIncorporacao", "4"}}};
};
template <> struct TTabelaReinf<TindUniao> {
    static constexpr const char *Nome = "TindUniao";
    static constexpr std::array<TMembroTabela, 3> Membros{{
        {"iuNaoInformado", ""}, {"iuNaoAplicavel", "0"}, {"iuVinculadaUniao", "1"}}};
};

// The classification is looked up by value: a value outside the table gives an empty
// code (the schema check then refuses the event) instead of a conversion error.
QString fClassTribCodigo(TpClassTrib valor);

class TContato
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TContato", {}};
        return d;
    }

    QString NmCtt;
    QString CpfCtt;
    QString FoneFixo;
    QString FoneCel;
    QString Email;
};

class TSoftwareHouseCollectionItem
{
public:
    QString CnpjSoftHouse;
    QString NmRazao;
    QString NmCont;
    QString Telefone;
    QString email;
};
using TSoftwareHouseCollection = TColecao<TSoftwareHouseCollectionItem>;

class TinfoEFR
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoEFR", {
            DescricaoClasse::fEnumerado<&TinfoEFR::ideEFR>("ideEFR")}};
        return d;
    }

    TtpSimNao ideEFR = TtpSimNao::tpSim;
    QString cnpjEFR;
};

class TInfoCadastro
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TInfoCadastro", {
            DescricaoClasse::fEnumerado<&TInfoCadastro::ClassTrib>("ClassTrib"),
            DescricaoClasse::fEnumerado<&TInfoCadastro::indEscrituracao>("indEscrituracao"),
            DescricaoClasse::fEnumerado<&TInfoCadastro::indDesoneracao>("indDesoneracao"),
            DescricaoClasse::fEnumerado<&TInfoCadastro::indAcordoIsenMulta>("indAcordoIsenMulta"),
            DescricaoClasse::fEnumerado<&TInfoCadastro::indSitPJ>("indSitPJ"),
            DescricaoClasse::fEnumerado<&TInfoCadastro::indUniao>("indUniao"),
            DescricaoClasse::fObjeto<&TInfoCadastro::Contato>("Contato"),
            DescricaoClasse::fLista("SoftwareHouse", "TSoftwareHouseCollection"),
            DescricaoClasse::fObjeto<&TInfoCadastro::infoEFR>("infoEFR")}};
        return d;
    }

    TpClassTrib ClassTrib = TpClassTrib::ct00;
    TindEscrituracao indEscrituracao = TindEscrituracao::ieNaoObrig;
    TindDesoneracao indDesoneracao = TindDesoneracao::idNaoAplic;
    TindAcordoIsenMulta indAcordoIsenMulta = TindAcordoIsenMulta::aiSemAcordo;
    TindSitPJ indSitPJ = TindSitPJ::spNormal;
    // Layout 2.1.2 on; earlier layouts have no place for them and leave them out.
    TindUniao indUniao = TindUniao::iuNaoInformado;
    QDate dtTransfFinsLucr; // a charity turned for-profit
    QDate dtObito;          // death of an individual contributor
    TContato Contato;
    TSoftwareHouseCollection SoftwareHouse;
    TinfoEFR infoEFR;
};

class TinfoContribuinte
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoContribuinte", {
            DescricaoClasse::fObjeto<&TinfoContribuinte::idePeriodo>("idePeriodo"),
            DescricaoClasse::fObjetoPor<TinfoContribuinte, TInfoCadastro>(
                 "infoCadastro", "TInfoCadastro", [](const TinfoContribuinte &o) -> const TInfoCadastro * { return o.FinfoCadastro.get(); }),
            DescricaoClasse::fObjetoPor<TinfoContribuinte, TidePeriodo>(
                 "novaValidade", "TidePeriodo", [](const TinfoContribuinte &o) -> const TidePeriodo * { return o.FnovaValidade.get(); })}};
        return d;
    }

    TidePeriodo idePeriodo;
    // Created on first read.
    TInfoCadastro &infoCadastro();
    TidePeriodo &novaValidade();
    // Whether novaValidade was ever read: only then is it written.
    [[nodiscard]] bool fPossuiNovaValidade() const { return FnovaValidade != nullptr; }

private:
    std::unique_ptr<TInfoCadastro> FinfoCadastro;
    std::unique_ptr<TidePeriodo> FnovaValidade;
};

class TevtInfoContri : public TReinfEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtInfoContri", {
            DescricaoClasse::fEnumerado<&TevtInfoContri::ModoLancamento>("ModoLancamento"),
            DescricaoClasse::fObjeto<&TevtInfoContri::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtInfoContri::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtInfoContri::infoContribuinte>("infoContribuinte")}};
        return d;
    }

    explicit TevtInfoContri(IReinfComponente &dono) : TReinfEvento(dono) {}

    TTipoOperacao ModoLancamento = TTipoOperacao::toInclusao;
    TIdeEvento ideEvento;
    TideContri ideContri;
    TinfoContribuinte infoContribuinte;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR1000; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;

private:
    void GerarInfoCadastro(TInfoCadastro &infoCadastro);
    void GerarContato(const TContato &contato);
    void GerarSoftwareHouse(const TSoftwareHouseCollection &softwareHouse);
    void GerarInfoEFR(const TinfoEFR &infoEFR);
};
