#pragma once

#include "reinf/documents/TReinfEvento.h"

// R-2099: closing of a period, with the kinds of periodic event sent for it.

class TideRespInf
{
public:
    QString nmResp;
    QString cpfResp;
    QString telefone;
    QString email;
};

class TinfoFech
{
public:
    TtpSimNao evtServTm = TtpSimNao::tpSim;
    TtpSimNao evtServPr = TtpSimNao::tpSim;
    TtpSimNao evtAssDespRec = TtpSimNao::tpSim;
    TtpSimNao evtAssDespRep = TtpSimNao::tpSim;
    TtpSimNao evtComProd = TtpSimNao::tpSim;
    TtpSimNao evtCPRB = TtpSimNao::tpSim;
    TtpSimNao evtPgtos = TtpSimNao::tpSim;
    QString compSemMovto;
};

class TevtFechaEvPer : public TReinfEvento
{
public:
    explicit TevtFechaEvPer(IReinfComponente &dono) : TReinfEvento(dono) {}

    TIdeEvento2 ideEvento;
    TideContri ideContri;
    TideRespInf ideRespInf;
    TinfoFech infoFech;

    TTipoEvento TipoEvento() const override { return TTipoEvento::teR2099; }

protected:
    const TideContri &fIdeContriDoEvento() const override { return ideContri; }
    void GerarConteudo() override;

private:
    void GerarIdeRespInf();
    void GerarInfoFech();
};
