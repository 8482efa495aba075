#pragma once

#include <QString>

class QWidget;

// The details, protocol query and export settings windows opened on the data of the
// database in use (the demo database for the screenshots), each in a state that shows
// what it is for. The window is created, not shown; the caller owns it and takes its
// picture. The protocol query asks the service the component is pointed at (for the
// pictures, the local Reinf service); without one it shows the company and the protocol only.
namespace CapturasDetalhes {

[[nodiscard]] QWidget *fDetalhesFinalizado(QWidget *pai = nullptr); // the last finalized R-1000 and its buttons
[[nodiscard]] QWidget *fDetalhesXml(QWidget *pai = nullptr);        // the same row's return, formatted
[[nodiscard]] QWidget *fConsultaProtocolo(QWidget *pai = nullptr);  // the last closing's protocol answered
[[nodiscard]] QWidget *fExportacaoConfig(QWidget *pai = nullptr);   // the stored settings, A3 page

struct rCaptura
{
    QString nome;
    QWidget *(*abrir)(QWidget *pai);
};
[[nodiscard]] const rCaptura *fCapturas(int &quantidade);

// Points the windows' components at the service of the pictures (its endpoint file, the CA
// of its certificate, the schema folder), when one is named.
void pApontarServico(const QString &servicos, const QString &ca, const QString &schemas);

} // namespace CapturasDetalhes
