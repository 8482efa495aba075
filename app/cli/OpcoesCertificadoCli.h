#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

#include "app/cli/OpcoesCli.h"

class TCvxReinf;
class TDFeSSL;

// The certificate and endpoint options of the commands that sign or talk to the tax
// authority (certificados, enviar, consultar), and how they reach the component.
//
//   --pfx ARQUIVO --senha SENHA   A1: a PKCS#12 file and its password
//   --serie NUMERO --pin PIN      A3: the token's certificate with that serial number
//   --modulo ARQUIVO              PKCS#11 module whose tokens form the store
//   --ambiente 1|2                production or restricted production (default 2)
//   --servicos ARQUIVO.ini        endpoint INI that replaces the built-in table
//   --ca ARQUIVO                  extra trusted CA (PEM) for the server's certificate
//   --versao, --schemas           layout version (default 1_03_02; 2_01_02 goes to the REST
//                                 services of the asynchronous batch) and schema folder
//   --saida PASTA                 folder of the signed events, requests and answers
//                                 (nothing is saved without it)
//   --tempo MS                    time-out of each HTTPS step (default 5000)
//
// "-" as the password or PIN reads it from the first line of standard input; without
// the option it comes from $CORVEX_REINF_SENHA or $CORVEX_REINF_PIN, so it need not show
// in the process list. Neither ever goes to the output.
class OpcoesCertificadoCli
{
public:
    OpcoesCertificadoCli();

    QList<QCommandLineOption> Certificado() const { return {FPfx, FSenha, FSerie, FPin, FModulo}; }
    QList<QCommandLineOption> Servico() const { return {FAmbiente, FServicos, FCa}; }
    QList<QCommandLineOption> Envio() const { return {FVersao, FSchemas, FSaida, FTempo}; }
    // Those of the certificate list: the store's module and an optional A1 file.
    QList<QCommandLineOption> Listagem() const { return {FPfx, FSenha, FModulo}; }

    // The PKCS#11 module of --modulo (the facade's default when left out).
    void pAplicarModulo(const QCommandLineParser &parser, TDFeSSL &ssl) const;
    // Either --pfx or --serie (not both, not neither): the libraries of that kind of
    // certificate, the certificate and its password or PIN.
    void pAplicarCertificado(const QCommandLineParser &parser, TCvxReinf &reinf) const;
    // Layout version, schema folder, files saved (only with --saida) and time-out.
    void pAplicarEnvio(const QCommandLineParser &parser, TCvxReinf &reinf,
                       TVersoesCli aceitas = TVersoesCli::Leiaute1) const;
    // Environment, endpoint INI (which must exist) and extra CA.
    void pAplicarServico(const QCommandLineParser &parser, TCvxReinf &reinf) const;

    bool fTemPfx(const QCommandLineParser &parser) const { return parser.isSet(FPfx); }
    // Loads the PKCS#12 file of --pfx into a facade (OpenSSL) for its data.
    void pCarregarPfx(const QCommandLineParser &parser, TDFeSSL &ssl) const;

private:
    QCommandLineOption FPfx;
    QCommandLineOption FSenha;
    QCommandLineOption FSerie;
    QCommandLineOption FPin;
    QCommandLineOption FModulo;
    QCommandLineOption FAmbiente;
    QCommandLineOption FServicos;
    QCommandLineOption FCa;
    QCommandLineOption FVersao;
    QCommandLineOption FSchemas;
    QCommandLineOption FSaida;
    QCommandLineOption FTempo;
};
