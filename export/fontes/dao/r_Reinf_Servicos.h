#pragma once

#include <QDate>
#include <QList>
#include <QString>

// One service type of an invoice with what was withheld on it.
struct r_Reinf_infoTpServ
{
    QString tpServico;
    double vlrBaseRet = 0.0;
    double vlrRetencao = 0.0;
    double vlrRetSub = 0.0;
    double vlrNRetPrinc = 0.0;
    double vlrServicos15 = 0.0;
    double vlrServicos20 = 0.0;
    double vlrServicos25 = 0.0;
    double vlrAdicional = 0.0;
    double vlrNRetAdic = 0.0;
};

// One invoice of services taken or provided.
struct r_Reinf_Nfs
{
    QString serie;
    QString numDocto;
    QDate dtEmissaoNF;
    double vlrBruto = 0.0;
    QString obs;
    QList<r_Reinf_infoTpServ> infoTpServ;
};

// What services taken from a provider and services provided to a client share: the
// establishment, the totals and the invoices.
struct r_Reinf_Servicos
{
    QString tpInscEstab;
    QString nrInscEstab;
    QString indObra;
    double vlrTotalBruto = 0.0;
    double vlrTotalBaseRet = 0.0;
    double vlrTotalRetPrinc = 0.0;
    double vlrTotalRetAdic = 0.0;
    double vlrTotalNRetPrinc = 0.0;
    double vlrTotalNRetAdic = 0.0;
    QList<r_Reinf_Nfs> Nfs;
};

// Services an establishment took from one provider.
struct r_Reinf_R2010 : r_Reinf_Servicos
{
    QString cnpjPrestador;
    QString indCPRB;
};

// Services an establishment provided to one client.
struct r_Reinf_R2020 : r_Reinf_Servicos
{
    QString cnpjTomador;
};
