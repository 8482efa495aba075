#pragma once

#include "export/componente/TConfigCert.h"

#include <QDialog>
#include <QMap>
#include <QString>

#include <memory>

class QComboBox;
class QLineEdit;
class QTabWidget;
class TCvxReinf;

// "Configurações para a exportação": the stored settings (module "EXCO", company 0)
// the export engine applies to every batch and query: the web services' state, the TLS
// protocol, the layout version, the libraries of A1 and A3 certificates, how an A3 PIN
// is obtained, and the HTTP proxy. The window's own component only works out the
// library combinations; it never signs or sends. Nothing is stored before "Salvar".
class TFrmExportacaoConfig final : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmExportacaoConfig(QWidget *pai = nullptr);
    ~TFrmExportacaoConfig() override;

    // "Padrão": every control shows the built-in value; nothing is stored.
    void pPadrao();
    // "Salvar": the sixteen values stored in the order of their codes, then "Dados
    // gravados com sucesso !" and the window closes.
    void pSalvar();

    // The four library lists of a page (A1 or A3), for the tests and the pictures.
    enum class TPagina { A1, A3 };
    struct rListasPagina
    {
        QComboBox *SSLLib;
        QComboBox *CryptLib;
        QComboBox *HttpLib;
        QComboBox *XmlSignLib;
    };
    [[nodiscard]] rListasPagina fListas(TPagina pagina) const;

private:
    void pMontar();
    void pCarregar();
    // A library list of the page changed by the user: the component takes the page's
    // choices, then the changed one, and the page shows the component's four values.
    void pLibAlterada(TPagina pagina, QComboBox *alterada);
    // The text stored for a control: a position list its position, a text list or field
    // its text; a list without a selection keeps what was stored.
    [[nodiscard]] QString fValorGravado(TConfigCert config) const;

    std::unique_ptr<TCvxReinf> FCvxReinf1;
    QMap<TConfigCert, QComboBox *> FListas;
    QMap<TConfigCert, QLineEdit *> FTextos;
    // What was stored when the window opened, by code, for lists left without a choice.
    QMap<TConfigCert, QString> FGuardados;
    QTabWidget *FAbas = nullptr;
    QTabWidget *FAbasCertificado = nullptr;
};

// Opens the settings window modally with the program's icon.
void pConfigurarComponente(QWidget *pai = nullptr);
