#pragma once

#include "reinf/documents/TDescricaoClasse.h"
#include "reinf/documents/TReinfEvento.h"

// R-2099: closing of a period, with the kinds of periodic event sent for it.

class TideRespInf
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TideRespInf", {}};
        return d;
    }

    QString nmResp;
    QString cpfResp;
    QString telefone;
    QString email;
};

class TinfoFech
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TinfoFech", {
            DescricaoClasse::fEnumerado<&TinfoFech::evtServTm>("evtServTm"),
            DescricaoClasse::fEnumerado<&TinfoFech::evtServPr>("evtServPr"),
            DescricaoClasse::fEnumerado<&TinfoFech::evtAssDespRec>("evtAssDespRec"),
            DescricaoClasse::fEnumerado<&TinfoFech::evtAssDespRep>("evtAssDespRep"),
            DescricaoClasse::fEnumerado<&TinfoFech::evtComProd>("evtComProd"),
            DescricaoClasse::fEnumerado<&TinfoFech::evtCPRB>("evtCPRB"),
            DescricaoClasse::fEnumerado<&TinfoFech::evtPgtos>("evtPgtos"),
            DescricaoClasse::fEnumerado<&TinfoFech::evtAquis>("evtAquis")}};
        return d;
    }

    TtpSimNao evtServTm = TtpSimNao::tpSim;
    TtpSimNao evtServPr = TtpSimNao::tpSim;
    TtpSimNao evtAssDespRec = TtpSimNao::tpSim;
    TtpSimNao evtAssDespRep = TtpSimNao::tpSim;
    TtpSimNao evtComProd = TtpSimNao::tpSim;
    TtpSimNao evtCPRB = TtpSimNao::tpSim;
    // Up to layout 1.03.02 only.
    TtpSimNao evtPgtos = TtpSimNao::tpSim;
    QString compSemMovto;
    // Layout 2.1.2 on: R-2055 acquisitions of rural production were sent for the period.
    TtpSimNao evtAquis = TtpSimNao::tpNao;
};

class TevtFechaEvPer : public TReinfEvento
{
public:
    // The enumerated and object fields this class declares itself (field validation).
    static const TDescricaoClasse &CamposDeclarados()
    {
        static const TDescricaoClasse d{"TevtFechaEvPer", {
            DescricaoClasse::fObjeto<&TevtFechaEvPer::ideEvento>("ideEvento"),
            DescricaoClasse::fObjeto<&TevtFechaEvPer::ideContri>("ideContri"),
            DescricaoClasse::fObjeto<&TevtFechaEvPer::ideRespInf>("ideRespInf"),
            DescricaoClasse::fObjeto<&TevtFechaEvPer::infoFech>("infoFech")}};
        return d;
    }

    explicit TevtFechaEvPer(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;
    TideRespInf ideRespInf;
    TinfoFech infoFech;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2099; }

    // The responsible person's group, which the closing of the withholdings writes too.
    static void pGerarIdeRespInf(TGerador &gerador, const TideRespInf &ideRespInf);

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;

private:
    void GerarInfoFech();
};
