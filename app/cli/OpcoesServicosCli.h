#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>

class TBaseExportacaoController;

// The options of the commands that send or query through the export controller:
//   --servicos ARQUIVO.ini   endpoint INI that replaces the built-in addresses
//   --ca ARQUIVO             extra trusted CA (PEM) for the server's certificate
// Every component the controller sets up gets them, and the schema folder installed
// beside the program.
class OpcoesServicosCli
{
public:
    OpcoesServicosCli();
    QList<QCommandLineOption> Opcoes() const { return {FServicos, FCa}; }
    // Raises when a named file does not exist (it would quietly fall back to the
    // addresses of the tax authority).
    void pAplicar(const QCommandLineParser &parser, TBaseExportacaoController &controller) const;

private:
    QCommandLineOption FServicos;
    QCommandLineOption FCa;
};
