#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QStandardItemModel;
class QTableView;

// "Consulta de certificados": the certificates of the store (the tokens of the
// configured PKCS#11 module), by holder's name. The right-click menu shows a
// certificate's subject or issuer; in selection mode a double click or Enter on a row
// chooses its serial number and closes the window.
class TFrmConsultaCertificados : public QDialog
{
    Q_OBJECT
public:
    // Columns of the list.
    enum TColuna { RazaoSocial, Inscricao, NumeroSerie, DataVenc, Certificadora };

    explicit TFrmConsultaCertificados(QWidget *pai = nullptr, bool selecionar = false);

    // The list window, modal, in selection mode: the serial number chosen, or an empty
    // text when it was closed without a choice.
    [[nodiscard]] static QString fSelecionarCertificado(QWidget *pai = nullptr);

    // Reads the store into the list (done when the window is first shown); a store that
    // cannot be read is shown to the user.
    void pListarCertificados();
    [[nodiscard]] QString fCertificadoEscolhido() const { return cCertificado; }

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    // As a child window of the main window, closing closes its frame too.
    void reject() override;

private:
    void pEscolher();
    void pMostrarNome(bool sujeito);

    bool bSelecionarCertificado = false;
    bool FListado = false;
    QString cCertificado;
    QStandardItemModel *FModelo = nullptr;
    QTableView *GrdCertificados = nullptr;
    QLabel *LblVazio = nullptr; // "Nenhum certificado encontrado"
};
