/*
 * Holds the general settings as Qt properties, each read through a getter and changed through a
 * setter. The three library roles and the SSLLib shortcut are kept consistent with each other and
 * pushed to the owner's SSL facade as they change; the other settings are plain stored values. The
 * object is a QObject child of the TConfiguracoes it refers to, so it lives no longer than that
 * owner.
 */
#pragma once

#include "reinf/transmission/TiposConfiguracao.h"
#include "reinf/transmission/TSSLTipos.h"

#include <QObject>
#include <QString>

class TConfiguracoes;

// General settings: the facade's library roles (and their shortcut `SSLLib`), saving
// and schema-error behaviour, and the options shared by the fiscal-document components.
class TGeralConf : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TSSLLib SSLLib READ SSLLib WRITE SetSSLLib)
    Q_PROPERTY(TSSLCryptLib SSLCryptLib READ SSLCryptLib WRITE SetSSLCryptLib)
    Q_PROPERTY(TSSLHttpLib SSLHttpLib READ SSLHttpLib WRITE SetSSLHttpLib)
    Q_PROPERTY(TSSLXmlSignLib SSLXmlSignLib READ SSLXmlSignLib WRITE SetSSLXmlSignLib)
    Q_PROPERTY(bool Salvar READ Salvar WRITE SetSalvar)
    Q_PROPERTY(bool ExibirErroSchema READ ExibirErroSchema WRITE SetExibirErroSchema)
    Q_PROPERTY(TpcnTipoEmissao FormaEmissao READ FormaEmissao WRITE SetFormaEmissao)
    Q_PROPERTY(QString FormatoAlerta READ FormatoAlerta WRITE SetFormatoAlerta)
    Q_PROPERTY(bool RetirarAcentos READ RetirarAcentos WRITE SetRetirarAcentos)
    Q_PROPERTY(bool RetirarEspacos READ RetirarEspacos WRITE SetRetirarEspacos)
    Q_PROPERTY(bool IdentarXML READ IdentarXML WRITE SetIdentarXML)
    Q_PROPERTY(bool ValidarDigest READ ValidarDigest WRITE SetValidarDigest)

public:
    // Also gives the object the name "GeralConf".
    explicit TGeralConf(TConfiguracoes &AOwner);

    // Copies every setting through its setter, so the facade receives the copied roles too;
    // subclasses extend it with their own fields.
    virtual void Assign(const TGeralConf &DeGeralConf);
    // Hands the three roles and the shortcut to the facade.
    void pRepassarAoSSL();

    TSSLLib SSLLib() const { return FSSLLib; }
    // Sets the three roles from the shortcut's row; `libCustom` leaves them as they are.
    // Setting a role directly recomputes the shortcut (`libCustom` when no row matches).
    void SetSSLLib(TSSLLib AValue);
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    // Each role setter also forwards its value to the facade at once, besides recomputing SSLLib.
    void SetSSLCryptLib(TSSLCryptLib AValue);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib AValue);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib AValue);

    [[nodiscard]] bool Salvar() const { return FSalvar; }
    void SetSalvar(bool AValue) { FSalvar = AValue; }
    [[nodiscard]] bool ExibirErroSchema() const { return FExibirErroSchema; }
    void SetExibirErroSchema(bool AValue) { FExibirErroSchema = AValue; }
    TpcnTipoEmissao FormaEmissao() const { return FFormaEmissao; }
    void SetFormaEmissao(TpcnTipoEmissao AValue) { FFormaEmissao = AValue; }
    QString FormatoAlerta() const { return FFormatoAlerta; }
    void SetFormatoAlerta(const QString &AValue) { FFormatoAlerta = AValue; }
    [[nodiscard]] bool RetirarAcentos() const { return FRetirarAcentos; }
    void SetRetirarAcentos(bool AValue) { FRetirarAcentos = AValue; }
    [[nodiscard]] bool RetirarEspacos() const { return FRetirarEspacos; }
    void SetRetirarEspacos(bool AValue) { FRetirarEspacos = AValue; }
    [[nodiscard]] bool IdentarXML() const { return FIdentarXML; }
    void SetIdentarXML(bool AValue) { FIdentarXML = AValue; }
    [[nodiscard]] bool ValidarDigest() const { return FValidarDigest; }
    void SetValidarDigest(bool AValue) { FValidarDigest = AValue; }

protected:
    // The owner, used to reach its SSL facade; it is also the QObject parent, so the reference
    // stays valid for this object's life.
    TConfiguracoes &fpConfiguracoes;

private:
    // All four start at their None values, so no library is chosen until one is set.
    TSSLLib FSSLLib = TSSLLib::libNone;
    TSSLCryptLib FSSLCryptLib = TSSLCryptLib::cryNone;
    TSSLHttpLib FSSLHttpLib = TSSLHttpLib::httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = TSSLXmlSignLib::xsNone;
    // Saving and schema-error display start switched on.
    bool FSalvar = true;
    bool FExibirErroSchema = true;
    TpcnTipoEmissao FFormaEmissao = TpcnTipoEmissao::teNormal;
    // The %...% placeholders are stored as written; this class does not expand them.
    QString FFormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    bool FRetirarAcentos = true;
    bool FRetirarEspacos = true;
    // Indented XML is the only one of these flags that starts off.
    bool FIdentarXML = false;
    bool FValidarDigest = true;
};
