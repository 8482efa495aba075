/*
 * Attaches to the database once through the embedded engine's C API, with a parameter buffer that
 * asks for forced writes, then detaches. On failure the engine's status messages are gathered into
 * erro.
 */
#include "erp/demo/GravacaoSincrona.h"

#include "data/AmbienteFirebird.h"

#include <QByteArray>
#include <QFile>

#include <ibase.h>

bool fAtivarGravacaoSincrona(const QString &arquivo, QString *erro)
{
    pPrepararAmbienteFirebird();
    QByteArray dpb;
    // The buffer holds the version byte, then tag, length and value for the user name, and for
    // forced writes with the value 1.
    dpb.append(static_cast<char>(isc_dpb_version1));
    dpb.append(static_cast<char>(isc_dpb_user_name));
    dpb.append(static_cast<char>(6));
    dpb.append("SYSDBA", 6);
    dpb.append(static_cast<char>(isc_dpb_force_write));
    dpb.append(static_cast<char>(1));
    dpb.append(static_cast<char>(1));

    const QByteArray nome = QFile::encodeName(arquivo);
    ISC_STATUS_ARRAY status{};
    isc_db_handle banco = 0;
    if (isc_attach_database(status, static_cast<short>(nome.size()), nome.constData(), &banco,
                            static_cast<short>(dpb.size()), dpb.constData())) {
        if (erro) {
            char linha[512];
            const ISC_STATUS *p = status;
            erro->clear();
            // Each fb_interpret call yields one message and advances p; every message is appended
            // with a trailing space.
            while (fb_interpret(linha, sizeof linha, &p) > 0)
                *erro += QString::fromLocal8Bit(linha) + QLatin1Char(' ');
        }
        return false;
    }
    ISC_STATUS_ARRAY statusFechar{};
    isc_detach_database(statusFechar, &banco);
    return true;
}
