/*
 * Converts the XML columns between their text and stored forms. compactarXML deflates the UTF-8
 * bytes, Base64-encodes them and wraps the Base64 in 76-character lines; descompactarXML checks
 * the form, strips the CR LF breaks, decodes and inflates. isValidBase64 is the form test that
 * descompactarXML and GetXMLBanco both rely on, the latter to tell compressed values from plain
 * ones. Compression reuses one deflate stream per thread, while each inflate sets up and ends its
 * own stream.
 */
#include "export/staging/TCompactacaoService.h"

#include "export/staging/ECompactacaoXML.h"

#include <QByteArray>

#include <algorithm>

#include <zlib.h>

namespace {

// Width of each Base64 line: 200 Base64 characters become lines of 76, 76 and 48 joined by two CR
// LF pairs.
constexpr qsizetype kCaracteresPorLinha = 76;
// A stored XML is a batch of at most 100 signed events; anything that inflates past
// this is not one of ours and is refused instead of exhausting memory.
constexpr qsizetype kLimiteDescompactado = qsizetype(512) * 1024 * 1024;

// Removes only CR LF pairs; a lone CR or LF stays in the text, so isValidBase64 then refuses it.
QString fSemQuebras(const QString &texto)
{
    return QString(texto).remove(QStringLiteral("\r\n"));
}

// One deflate state per thread, reset between texts: setting one up takes a quarter of
// a megabyte of tables, which costs more than compressing a row's XML. The bytes are
// those of compress2 at the default level.
class TCompressor
{
public:
    // A failed init is recorded in FPronto instead of raised, and every later fComprimir then
    // raises ECompactacaoXML.
    TCompressor() { FPronto = deflateInit(&FFluxo, Z_DEFAULT_COMPRESSION) == Z_OK; }
    ~TCompressor()
    {
        if (FPronto)
            deflateEnd(&FFluxo);
    }
    // Copying is deleted because the z_stream points at zlib's internal state, which two copies
    // would both release in their destructors.
    TCompressor(const TCompressor &) = delete;
    TCompressor &operator=(const TCompressor &) = delete;

    QByteArray fComprimir(const QByteArray &dados)
    {
        if (!FPronto || deflateReset(&FFluxo) != Z_OK)
            throw ECompactacaoXML(QStringLiteral("Não foi possível compactar o XML (zlib %1).").arg(Z_STREAM_ERROR));
        // deflateBound is an upper bound of the output for this input size, so a single deflate
        // with Z_FINISH has room to finish and must return Z_STREAM_END; the buffer is then cut to
        // total_out, counted from the last reset.
        const uLong tamanho = deflateBound(&FFluxo, static_cast<uLong>(dados.size()));
        QByteArray saida(static_cast<qsizetype>(tamanho), Qt::Uninitialized);
        FFluxo.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
        FFluxo.avail_in = static_cast<uInt>(dados.size());
        FFluxo.next_out = reinterpret_cast<Bytef *>(saida.data());
        FFluxo.avail_out = static_cast<uInt>(tamanho);
        const int rc = deflate(&FFluxo, Z_FINISH);
        if (rc != Z_STREAM_END)
            throw ECompactacaoXML(QStringLiteral("Não foi possível compactar o XML (zlib %1).").arg(rc));
        saida.resize(static_cast<qsizetype>(FFluxo.total_out));
        return saida;
    }

private:
    z_stream FFluxo{};
    bool FPronto = false;
};

QByteArray fComprimir(const QByteArray &dados)
{
    // Constructed on the first call in each thread and ended when that thread exits, so no two
    // threads share a stream.
    thread_local TCompressor compressor;
    return compressor.fComprimir(dados);
}

QByteArray fDescomprimir(const QByteArray &dados)
{
    z_stream fluxo{};
    if (inflateInit(&fluxo) != Z_OK)
        throw ECompactacaoXML(QStringLiteral("Não foi possível descompactar o XML armazenado (zlib)."));
    fluxo.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados.constData()));
    fluxo.avail_in = static_cast<uInt>(dados.size());
    QByteArray saida;
    // Output comes 64 KB at a time; the loop goes on while input remains or the last block was
    // filled, since a full block may leave output pending.
    char bloco[64 * 1024];
    int rc = Z_OK;
    do {
        fluxo.next_out = reinterpret_cast<Bytef *>(bloco);
        fluxo.avail_out = sizeof bloco;
        rc = inflate(&fluxo, Z_NO_FLUSH);
        // Other codes, such as Z_DATA_ERROR for bytes that are not zlib data or Z_BUF_ERROR when
        // no progress is possible, end the loop and are reported below.
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        saida.append(bloco, static_cast<qsizetype>(sizeof bloco - fluxo.avail_out));
        // Checked after each block, so the text may pass the limit by up to one block before it is
        // refused.
        if (saida.size() > kLimiteDescompactado) {
            rc = Z_MEM_ERROR;
            break;
        }
    } while (rc != Z_STREAM_END && (fluxo.avail_in > 0 || fluxo.avail_out == 0));
    // The zlib message is copied before inflateEnd releases the stream.
    const QString detalhe = fluxo.msg ? QString::fromLatin1(fluxo.msg) : QString();
    inflateEnd(&fluxo);
    if (rc != Z_STREAM_END) {
        // A stream that stops before its end (truncated value) lands here too.
        throw ECompactacaoXML(
            QStringLiteral("O XML armazenado está corrompido e não pôde ser descompactado%1.")
                .arg(detalhe.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detalhe)));
    }
    return saida;
}

} // namespace

QString TCompactacaoService::compactarXML(const QString &xml)
{
    // A blank or whitespace-only XML is stored as an empty text rather than as the compressed form
    // of its spaces.
    if (xml.trimmed().isEmpty())
        return QString();
    const QByteArray base64 = fComprimir(xml.toUtf8()).toBase64();
    QString saida;
    // Reserves at least the final length: for 200 Base64 characters, 200 + 200/76*2 = 204, exactly
    // two CR LF pairs.
    saida.reserve(base64.size() + base64.size() / kCaracteresPorLinha * 2);
    for (qsizetype i = 0; i < base64.size(); i += kCaracteresPorLinha) {
        if (i > 0)
            saida += QLatin1String("\r\n");
        saida += QLatin1String(base64.constData() + i, std::min(kCaracteresPorLinha, base64.size() - i));
    }
    return saida;
}

QString TCompactacaoService::descompactarXML(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QString();
    if (!isValidBase64(texto))
        throw ECompactacaoXML(QStringLiteral("O XML armazenado não está no formato compactado (Base64)."));
    const auto decodificado = QByteArray::fromBase64Encoding(fSemQuebras(texto).toLatin1(),
                                                             QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado)
        throw ECompactacaoXML(QStringLiteral("O XML armazenado não está no formato compactado (Base64)."));
    return QString::fromUtf8(fDescomprimir(*decodificado));
}

bool TCompactacaoService::isValidBase64(const QString &texto)
{
    const QString t = fSemQuebras(texto);
    if (t.isEmpty() || t.length() % 4 != 0)
        return false;
    bool depoisDoIgual = false;
    for (qsizetype i = 0; i < t.length(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('=')) {
            // An '=' is allowed only in the last two positions, and after one every character must
            // be '=': "QQ==" passes, while "Q=Q=" and "QQ=Q" fail.
            if (i < t.length() - 2)
                return false;
            depoisDoIgual = true;
            continue;
        }
        if (depoisDoIgual)
            return false;
        const bool valido = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('+') || c == QLatin1Char('/');
        if (!valido)
            return false;
    }
    return true;
}

QString TCompactacaoService::GetXMLBanco(const QString &armazenado)
{
    // Only the form is tested: a plain text that passes it, such as four letters, goes to
    // descompactarXML, and its ECompactacaoXML reaches the caller.
    return isValidBase64(armazenado) ? descompactarXML(armazenado) : armazenado;
}
