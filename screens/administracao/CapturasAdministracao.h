#pragma once

#include <QString>

class QWidget;

// The administration windows opened on the data of the database in use (the demo
// database for the screenshots), each in a state that shows what it is for. The window
// is created, not shown; the caller owns it and takes its picture.
namespace CapturasAdministracao {

QWidget *fParametros(QWidget *pai = nullptr);            // "3.1.2" selected, its three options
QWidget *fUsuarios(QWidget *pai = nullptr);              // the logged user opened for a change
QWidget *fCertificadoProcurador(QWidget *pai = nullptr); // the proxy of every company (code 0)
QWidget *fConsultaCertificados(QWidget *pai = nullptr);  // the store's certificates
QWidget *fErrosPreenchimento(QWidget *pai = nullptr);    // a list of unfilled fields

// Every one of them, named for its file ("TFrmParam", ...).
struct rCaptura
{
    QString nome;
    QWidget *(*abrir)(QWidget *pai);
};
const rCaptura *fCapturas(int &quantidade);

} // namespace CapturasAdministracao
