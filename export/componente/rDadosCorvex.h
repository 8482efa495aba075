#pragma once

#include <QString>

// The software house that every R-1000 names: CNPJ, company name, contact person,
// telephone and e-mail, configuration values of the installation.
struct rDadosCorvex
{
    QString CNPJ;
    QString Razao;
    QString Contato;
    QString Telefone;
    QString Email;
};
