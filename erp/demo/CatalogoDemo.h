#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Fixed lists the demo data is drawn from: municipalities with their IBGE codes,
// municipal service codes with their Reinf service type, and the pieces of names
// and addresses.
struct TMunicipioDemo
{
    QString Nome;
    QString Uf;
    QString CodigoUf; // IBGE code of the state
    QString CodigoIbge;
    QString Ddd;
};

struct TServicoDemo
{
    QString Codigo;    // item of the municipal service list
    QString Descricao;
    QString TipoReinf; // Reinf service type (9 digits)
};

class TCatalogoDemo
{
public:
    static const QList<TMunicipioDemo> &fMunicipios();
    static const QList<TServicoDemo> &fServicos();
    static const QStringList &fRamos();       // "Construtora", "Transportadora"...
    static const QStringList &fSobrenomes();  // family names, some with an apostrophe
    static const QStringList &fNomes();       // first names of contacts
    static const QStringList &fNaturezas();   // "Ltda", "S.A."...
    static const QStringList &fLogradouros(); // street names
    static const QStringList &fBairros();
};
