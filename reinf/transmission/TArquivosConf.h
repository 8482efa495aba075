#pragma once

#include <QObject>
#include <QString>

class TConfiguracoes;

// Where files go and where schemas and the endpoint INI are found. An empty folder
// setting takes its default, from the program's folder, when it is first read.
class TArquivosConf : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Salvar READ Salvar WRITE SetSalvar)
    Q_PROPERTY(QString PathSalvar READ PathSalvar WRITE SetPathSalvar)
    Q_PROPERTY(QString PathSchemas READ PathSchemas WRITE SetPathSchemas)
    Q_PROPERTY(QString IniServicos READ IniServicos WRITE SetIniServicos)

public:
    explicit TArquivosConf(TConfiguracoes &AOwner);

    virtual void Assign(const TArquivosConf &DeArquivosConf);

    [[nodiscard]] bool Salvar() const { return FSalvar; }
    void SetSalvar(bool AValue) { FSalvar = AValue; }
    // Read trimmed and ending with the path separator; default: program folder + "Docs".
    QString PathSalvar() const;
    void SetPathSalvar(const QString &AValue) { FPathSalvar = AValue; }
    // Read trimmed and ending with the path separator; default: program folder + "Schemas".
    QString PathSchemas() const;
    void SetPathSchemas(const QString &AValue) { FPathSchemas = AValue; }
    // Default: program folder + WebServices.ResourceName + ".ini".
    QString IniServicos() const;
    void SetIniServicos(const QString &AValue) { FIniServicos = AValue; }

protected:
    TConfiguracoes &fpConfiguracoes;

private:
    bool FSalvar = true;
    // Filled with the default on first read, hence mutable.
    mutable QString FPathSalvar;
    mutable QString FPathSchemas;
    mutable QString FIniServicos;
};
