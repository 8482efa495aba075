#pragma once

// What the command's tests need around corvex-reinf-cli: running it, the local Reinf
// service program started on 127.0.0.1 with the test certificates and an endpoint INI
// pointing to it, and inputs of events for a contributor.
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace ApoioCli {

struct TSaidaCli
{
    int Codigo = -1;
    QByteArray Saida;
    QString Erro;
    QJsonDocument Json() const { return QJsonDocument::fromJson(Saida); }
};

// Runs corvex-reinf-cli with the arguments; `entrada` goes to its standard input and
// `ambiente` adds variables to its environment.
TSaidaCli fExecutarCli(const QStringList &argumentos, const QByteArray &entrada = {},
                       const QStringList &ambiente = {});

// The endpoint INI of a service at `url`: both environments, both path sets.
QString fTextoIni(const QString &url);

// The local service program, started with the test certificates, a state file and
// the given faults in a folder of its own; stopped with SIGTERM by the destructor.
class TServicoLocal
{
public:
    explicit TServicoLocal(const QStringList &falhas = {});
    ~TServicoLocal();
    TServicoLocal(const TServicoLocal &) = delete;
    TServicoLocal &operator=(const TServicoLocal &) = delete;

    QString Url() const { return FUrl; }
    QString Ini() const { return FIni; }  // endpoint INI pointing to the service
    QString Pasta() const { return FPasta.path(); }
    // A path inside the service's folder (for inputs and saved files).
    QString Caminho(const QString &nome) const { return FPasta.filePath(nome); }

private:
    QTemporaryDir FPasta;
    QProcess FProcesso;
    QString FUrl;
    QString FIni;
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
