#pragma once

#include <QString>

// Address abroad of a beneficiary.
class TinfoEnder
{
public:
    QString paisResid;
    QString dscLograd;
    QString nrLograd;
    QString complem;
    QString bairro;
    QString cidade;
    QString codPostal;
};
