/*
 * Creates an empty Firebird database file by running CREATE DATABASE through the client API's
 * execute-immediate, then detaches from it. On failure, the server's messages come back through
 * erro when it is not null.
 */
#include "app/data/CriadorBanco.h"

#include "app/data/AmbienteFirebird.h"

#include <QFile>
#include <QFileInfo>

#include <ibase.h>

namespace {

QString fTextoStatus(const ISC_STATUS *status)
{
    QString texto;
    char linha[1024];
    const ISC_STATUS *p = status;
    // fb_interpret writes one message per call and advances p through the status vector; it
    // returns 0 when none is left.
    while (fb_interpret(linha, sizeof linha, &p) > 0) {
        if (!texto.isEmpty())
            texto += QLatin1Char('\n');
        texto += QString::fromLocal8Bit(linha);
    }
    return texto;
}

} // namespace

bool TCriadorBanco::fCriarBanco(const QString &arquivo, QString *erro)
{
    // An existing file is refused here, before the Firebird environment is prepared or the server
    // is contacted.
    if (QFileInfo::exists(arquivo)) {
        if (erro)
            *erro = QStringLiteral("O arquivo %1 já existe.").arg(arquivo);
        return false;
    }
    pPrepararAmbienteFirebird();
    // The file name is the only text placed in the statement; quotes are doubled.
    QString nome = arquivo;
    nome.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QByteArray sql = "CREATE DATABASE '" + QFile::encodeName(nome)
                           + "' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1252";
    ISC_STATUS_ARRAY status{};
    isc_db_handle banco = 0;
    isc_tr_handle transacao = 0;
    if (isc_dsql_execute_immediate(status, &banco, &transacao, 0, sql.constData(), SQL_DIALECT_V6,
                                   nullptr)) {
        if (erro)
            *erro = fTextoStatus(status);
        return false;
    }
    ISC_STATUS_ARRAY statusFechar{};
    // The database exists once execute-immediate has returned 0; this call only releases the
    // handle, and its status does not change the result.
    isc_detach_database(statusFechar, &banco);
    return true;
}
