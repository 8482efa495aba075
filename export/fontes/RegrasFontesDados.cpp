#include "export/fontes/RegrasFontesDados.h"

#include <atomic>

namespace RegrasFontesDados {

int fProximoSequencial()
{
    // Unsigned, so the count wraps without ever giving a value outside 1..99999.
    static std::atomic<unsigned> ultimo{0};
    return int(ultimo.fetch_add(1) % 99999U) + 1;
}

QString fSerieNota(const QString &serie)
{
    const QString aparada = serie.trimmed();
    return aparada.isEmpty() ? QStringLiteral("0") : aparada;
}

} // namespace RegrasFontesDados
