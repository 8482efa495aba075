#pragma once

#include "erp/TCertificadoProcuradorDao.h"

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

// "Certificado do procurador": the proxy certificate of one company, or of every
// company under code 0, kept in the company's "CERT" parameters (the password
// protected). Saving may also switch every company to the proxy's certificate.
class TFrmCertificadoProcurador : public QWidget
{
    Q_OBJECT
public:
    // consultarEmpresa: the companies' lookup ("TABGREMPR"); returns the chosen code, or
    // an empty text when closed without a choice.
    // selecionarCertificado: picks a certificate of the store and returns its serial
    // number (empty: none); by default the certificate list in selection mode.
    // escolherPfx: picks a PFX file starting in the given folder (empty: cancelled); by
    // default the platform's file dialog.
    explicit TFrmCertificadoProcurador(QWidget *pai = nullptr, std::function<QString()> consultarEmpresa = {},
                                       std::function<QString()> selecionarCertificado = {},
                                       std::function<QString(const QString &pasta)> escolherPfx = {});

    // Puts the code in the company box and opens the company, as Enter in that box
    // does; false on a refusal (shown to the user).
    [[nodiscard]] bool fAbrirEmpresa(const QString &codigo);

    // Whether the last save switched every company to the proxy's certificate.
    [[nodiscard]] bool fTodasAsEmpresas() const { return FTodasAsEmpresas; }

private:
    enum class TCaixa { Modelo, Pfx, Serie, Senha, Inscricao };

    void pHabilitarEdicaoCertificado(bool edicao);
    void pModeloAlterado();
    [[nodiscard]] bool fValidarEmpresa();
    void pCarregarCertificado(int empresa);
    // The checks of one box; on a refusal the box concerned gets the focus.
    [[nodiscard]] bool fValidarCaixa(TCaixa caixa);
    [[nodiscard]] bool fValidarCertificado();
    [[nodiscard]] bool fConferirArquivoPfx();
    void pGravar();
    void pExcluir();
    void pCancelar();
    void pLimpar();
    void pRecusar(const QString &mensagem, QWidget *foco);
    int fEmpresa() const;

    std::function<QString()> FConsultarEmpresa;
    std::function<QString()> FSelecionarCertificado;
    std::function<QString(const QString &)> FEscolherPfx;
    TCertificadoProcuradorDao FDao;
    bool FTodasAsEmpresas = false;

    QLineEdit *EdtEmpresa = nullptr;
    QToolButton *BtnConsultaEmpresa = nullptr;
    QLabel *LblRazao = nullptr;
    QComboBox *CmbModelo = nullptr;
    QLineEdit *EdtPfx = nullptr;
    QToolButton *BtnPfx = nullptr;
    QLineEdit *EdtSerie = nullptr;
    QToolButton *BtnSerie = nullptr;
    QLineEdit *EdtSenha = nullptr;
    QLineEdit *EdtInscricao = nullptr;
    QPushButton *BtnExcluir = nullptr;
    QPushButton *BtnHelp = nullptr;
    QPushButton *BtnCancelar = nullptr;
    QPushButton *BtnGravar = nullptr;
    QStatusBar *StbMensagem = nullptr;
};
