#pragma once

#include <QObject>
#include <QString>

#include <memory>

class TConfiguracoes;
class TDFeSSL;

// Base of the fiscal-document components: it owns the SSL facade, through which every
// certificate, signature, schema check and HTTPS post goes, and the settings tree the
// derived component creates. A settings tree accepts only an owner of this family,
// because its settings pass to this facade as they are set.
class TCvxDFe : public QObject
{
    Q_OBJECT

public:
    explicit TCvxDFe(QObject *AOwner = nullptr);
    ~TCvxDFe() override;

    TDFeSSL &SSL() const { return *FSSL; }
    TConfiguracoes &Configuracoes() const { return *FConfiguracoes; }

    // "Reinf" for the Reinf component.
    virtual QString GetNomeModeloDFe() const = 0;

protected:
    // Called once by the derived constructor with the tree it created (owned as a child
    // object); hands the tree's initial values to the facade.
    void pDefinirConfiguracoes(TConfiguracoes *configuracoes);

private:
    std::unique_ptr<TDFeSSL> FSSL;
    TConfiguracoes *FConfiguracoes = nullptr;
};
