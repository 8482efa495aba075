#pragma once

#include <QString>

#include <functional>

class QWidget;
struct TLoginState;

// The export workbench in the states a month's work leaves its rows, for the
// screenshots: on the work context's period and the given company (one whose
// certificate signs and whose events the service named by the program's endpoint
// file takes), the workbench sends the company's R-1000, then its R-2010 but the last
// row (the picture of the waiting panel is taken during that send, another of the rows
// waiting for their answer), its closing R-2099 and last its R-2020, which the service
// refuses because the period is closed. Each send is followed by "Consultar" until no
// row waits, so the pictures show the answers: protocol, receipt and the answer in
// words under the grid. `salvar` takes the picture of a window into a file name.
namespace CapturasBancada {

[[nodiscard]] bool fCapturar(TLoginState &estado, int empresa, QWidget *pai,
                             const std::function<bool(QWidget *, const QString &)> &salvar);

} // namespace CapturasBancada
