/*
 * Creates an empty Firebird database file through the client API. It refuses an existing path,
 * prepares the lock folder, fills a database parameter buffer and detaches at once, so the caller
 * gets only a file or an error text.
 */
#include "data/CriadorBanco.h"

#include "data/AmbienteFirebird.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <ibase.h>

namespace {

QString fTextoStatus(const ISC_STATUS *status)
{
    QString texto;
    char linha[1024];
    const ISC_STATUS *p = status;
    // fb_interpret advances p through the status vector, one message per call, and the messages
    // are joined with line breaks.
    while (fb_interpret(linha, sizeof linha, &p) > 0) {
        if (!texto.isEmpty())
            texto += QLatin1Char('\n');
        texto += QString::fromLocal8Bit(linha);
    }
    return texto;
}

void pAcrescentar(QByteArray &dpb, char item, const QByteArray &valor)
{
    dpb.append(item);
    // Each item is a tag, one length byte, then the value.
    dpb.append(static_cast<char>(valor.size()));
    dpb.append(valor);
}

void pAcrescentarNumero(QByteArray &dpb, char item, quint32 valor)
{
    dpb.append(item);
    dpb.append(static_cast<char>(4));
    // Numbers are stored least significant byte first: 8192 gives 00 20 00 00.
    for (int i = 0; i < 4; ++i)
        dpb.append(static_cast<char>((valor >> (8 * i)) & 0xFF));
}

} // namespace

bool TCriadorBanco::fCriarBanco(const QString &arquivo, QString *erro, bool gravacaoSincrona)
{
    if (QFileInfo::exists(arquivo)) {
        if (erro)
            *erro = QStringLiteral("O arquivo %1 já existe.").arg(arquivo);
        return false;
    }
    pPrepararAmbienteFirebird();
    QByteArray dpb;
    dpb.append(static_cast<char>(isc_dpb_version1));
    pAcrescentar(dpb, isc_dpb_user_name, QByteArrayLiteral("SYSDBA"));
    pAcrescentarNumero(dpb, isc_dpb_page_size, 8192);
    pAcrescentarNumero(dpb, isc_dpb_sql_dialect, 3);
    pAcrescentar(dpb, isc_dpb_set_db_charset, QByteArrayLiteral("WIN1252"));
    // A force-write value of 1 makes the server write pages synchronously; 0 lets the operating
    // system cache them.
    pAcrescentarNumero(dpb, isc_dpb_force_write, gravacaoSincrona ? 1 : 0);

    const QByteArray nome = QFile::encodeName(arquivo);
    ISC_STATUS_ARRAY status{};
    isc_db_handle banco = 0;
    if (isc_create_database(status, static_cast<short>(nome.size()), nome.constData(), &banco,
                            static_cast<short>(dpb.size()), dpb.constData(), 0)) {
        if (erro)
            *erro = fTextoStatus(status);
        return false;
    }
    ISC_STATUS_ARRAY statusFechar{};
    // Detach errors are not reported; the file already exists at this point.
    isc_detach_database(statusFechar, &banco);
    return true;
}
