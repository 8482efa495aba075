#pragma once

// What the command's tests need around corvex-reinf-cli: running it, the local Reinf
// service on 127.0.0.1 with an endpoint INI pointing to it, and inputs of events.
#include "support/ServicoReinfTeste.h"
#include "tools/reinf-service/OpcoesServico.h"

#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <set>

namespace ApoioCli {

struct TSaidaCli
{
    int Codigo = -1;
    QByteArray Saida;
    QString Erro;
    QJsonDocument Json() const { return QJsonDocument::fromJson(Saida); }
};

// Runs corvex-reinf-cli with the arguments; `entrada` goes to its standard input and
// `ambiente` adds variables to its environment (where no password or PIN is inherited,
// neither the certificate's nor the user's).
TSaidaCli fExecutarCli(const QStringList &argumentos, const QByteArray &entrada = {},
                       const QStringList &ambiente = {});

// The local Reinf service in the test's process (certificates, schemas and a state
// file of its own), with an endpoint INI file naming it and a folder for the test's
// inputs and saved files.
class TServicoComIni
{
public:
    explicit TServicoComIni(std::set<ServicoReinf::TFalha> falhas = {}, int atrasoMs = 15000, int retryAfterSegundos = 1);

    TServicoReinfTeste Servico;
    QString Ini() const { return FPasta.filePath(QStringLiteral("servicos.ini")); }
    QString Caminho(const QString &nome) const { return FPasta.filePath(nome); }

private:
    QTemporaryDir FPasta;
};

// {"eventos": [...]} for the contributor `cnpj`: its R-1000 from 2018-01 (when
// `comCadastro`), `notas` R-2010 of period `periodo` with 11% withheld from a base of
// 1000 + i, and, when `fechar`, the R-2099 of that period. Sequence numbers start at
// `primeiro` so inputs sent within one second keep distinct identifiers.
QByteArray fEntradaEventos(const QString &cnpj, const QString &periodo, int notas, bool comCadastro, bool fechar,
                           int primeiro = 1);
// Writes the text to a file; throws when it cannot.
void pGravar(const QString &caminho, const QByteArray &texto);

} // namespace ApoioCli
