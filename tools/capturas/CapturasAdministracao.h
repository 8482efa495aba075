#pragma once

#include <QString>

class QWidget;

// The administration windows opened on the data of the database in use (the demo
// database for the screenshots), each in a state that shows what it is for. The window
// is created, not shown; the caller owns it and takes its picture.
namespace CapturasAdministracao {

[[nodiscard]] QWidget *fParametros(QWidget *pai = nullptr);            // "3.1.2" selected, its three options
[[nodiscard]] QWidget *fUsuarios(QWidget *pai = nullptr);              // the logged user opened for a change
[[nodiscard]] QWidget *fCertificadoProcurador(QWidget *pai = nullptr); // the proxy of every company (code 0)
[[nodiscard]] QWidget *fConsultaCertificados(QWidget *pai = nullptr);  // the store's certificates
[[nodiscard]] QWidget *fErrosPreenchimento(QWidget *pai = nullptr);    // a list of unfilled fields

// Every one of them, named for its file ("TFrmParam", ...).
struct rCaptura
{
    QString nome;
    QWidget *(*abrir)(QWidget *pai);
};
[[nodiscard]] const rCaptura *fCapturas(int &quantidade);

} // namespace CapturasAdministracao
