#pragma once

#include "export/controller/TConsultaProtocoloController.h"
#include "screens/exportacao/MenuXml.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "Consulta de protocolo": the consolidated totals the tax authority answers for one
// closing protocol of one company, shown as text to read, reformat and save. Nothing
// is stored in the database.
class TFrmConsultaProtocolo final : public QDialog
{
    Q_OBJECT
public:
    // consultarEmpresa: the companies' lookup; returns the chosen code, or an empty text
    // when closed without a choice (by default the lookup window on "TABGREMPR").
    explicit TFrmConsultaProtocolo(QWidget *pai = nullptr, std::function<QString()> consultarEmpresa = {});
    ~TFrmConsultaProtocolo() override;

    // "Consultar": both checks, then the answer into the memo (emptied on failure).
    void pConsultar();
    // "Salvar arquivo XML": a save dialog suggesting "Consulta_" + protocol + ".xml";
    // the file the user names is written.
    void pSalvarArquivo();
    // The company check (on showing, Enter, after a lookup and before a query).
    [[nodiscard]] bool fValidarEmpresa();

    // How the file to save beside is chosen (the tests answer without a dialog).
    void pDefinirEscolhaArquivo(TEscolherArquivo escolher) { FEscolherArquivo = std::move(escolher); }
    TConsultaProtocoloController &Controller() { return FController; }

    [[nodiscard]] QString fProtocolo() const { return FProtocolo; }
    [[nodiscard]] int fEmpresa() const { return FEmpresa; }

protected:
    void showEvent(QShowEvent *evento) override;

private:
    [[nodiscard]] bool fValidarProtocolo();
    void pRecusar(const QString &mensagem, QLineEdit *campo);

    QString FProtocolo;
    int FEmpresa = 0;
    TConsultaProtocoloController FController;
    std::function<QString()> FConsultarEmpresa;
    TEscolherArquivo FEscolherArquivo;
    bool FMostrada = false;

    QPlainTextEdit *MmXML = nullptr;
    QPlainTextEdit *MmResumo = nullptr;
    QLineEdit *EdtProtocolo = nullptr;
    QLineEdit *EdtEmpresa = nullptr;
    QToolButton *BtnConsultaEmpresa = nullptr;
    QLineEdit *MmEmpresa = nullptr;
    QPushButton *BtnConsultar = nullptr;
};
