#pragma once

#include <QString>

#include <limits>

// A company (or group) code held as text ("0015", " 12 "): its numeric value, or 0
// for a blank text, a text that is not a number, or one out of range.
inline int fCodigoEmpresa(const QString &codigo)
{
    bool ok = false;
    const double valor = codigo.trimmed().toDouble(&ok);
    if (!ok || !(valor >= std::numeric_limits<int>::min() && valor <= std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(valor);
}
