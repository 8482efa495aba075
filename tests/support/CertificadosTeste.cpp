/*
 * Runs the test-certificate script once per process, reads the KEY=VALUE file it leaves behind,
 * and fills a TCertificadosTeste from it. fCertificadosTeste calls fazer under std::call_once, so
 * concurrent first callers share one result. If fazer throws, the flag stays unset and the next
 * call runs it again. fazer copies the SoftHSM token into a folder for this process and points
 * SOFTHSM2_CONF at that copy before returning.
 */
#include "CertificadosTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTextStream>

#include <mutex>
#include <stdexcept>

namespace {

// Parses KEY=VALUE lines. Blank lines, lines starting with '#', and lines with no '=' or with '='
// first (igual <= 0) are skipped. One pair of surrounding double quotes is removed, so
// `CA_CRT="/x/ca.crt"` gives key CA_CRT and value /x/ca.crt. Spaces around '=' stay part of the
// key or value. A repeated key keeps its last value.
QHash<QString, QString> lerInfo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("test certificates: cannot read " + caminho.toStdString());
    QHash<QString, QString> valores;
    QTextStream entrada(&arquivo);
    while (!entrada.atEnd()) {
        const QString linha = entrada.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual <= 0)
            continue;
        QString valor = linha.mid(igual + 1);
        if (valor.size() >= 2 && valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"')))
            valor = valor.mid(1, valor.size() - 2);
        valores.insert(linha.left(igual), valor);
    }
    return valores;
}

// An empty value is treated like a missing key: both throw and name the key.
QString exigir(const QHash<QString, QString> &info, const char *chave)
{
    const QString valor = info.value(QString::fromLatin1(chave));
    if (valor.isEmpty())
        throw std::runtime_error(std::string("test certificates: info.env lacks ") + chave);
    return valor;
}

// SoftHSM keeps the token in plain files and rewrites them on a login (a wrong PIN
// included), so test programs running side by side must not share them: each process
// works on its own copy of the token made by the script.
QString fCopiarToken(const QString &pastaCertificados)
{
    const QString origem = pastaCertificados + QStringLiteral("/softhsm/tokens");
    // The folder is keyed by this process's PID, so test programs running side by side each get
    // their own token directory.
    const QString destino = QStringLiteral(CORVEX_BINARY_DIR "/test-tokens/%1")
                                .arg(QCoreApplication::applicationPid());
    // Clears a folder left by an earlier process with the same PID, since QFile::copy does not
    // overwrite existing files.
    QDir(destino).removeRecursively();
    QDirIterator it(origem, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QDir().mkpath(destino + QStringLiteral("/tokens"));
    while (it.hasNext()) {
        const QString caminho = it.next();
        // Maps each entry to the same relative path under destino/tokens, e.g. origem/abc/x.object
        // becomes destino/tokens/abc/x.object.
        const QString alvo = destino + QStringLiteral("/tokens/") + QDir(origem).relativeFilePath(caminho);
        // Directories are recreated and files copied; any failure stops the setup with the target
        // path in the message.
        const bool ok = it.fileInfo().isDir() ? QDir().mkpath(alvo) : QFile::copy(caminho, alvo);
        if (!ok)
            throw std::runtime_error("test certificates: cannot copy the token to " + alvo.toStdString());
    }
    const QString conf = destino + QStringLiteral("/softhsm2.conf");
    QFile arquivo(conf);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error("test certificates: cannot write " + conf.toStdString());
    // The written configuration points SoftHSM only at the copied tokens, not at the script's
    // originals.
    arquivo.write(QStringLiteral("directories.tokendir = %1/tokens\n"
                                 "objectstore.backend = file\n"
                                 "log.level = ERROR\n"
                                 "slots.removable = false\n").arg(destino).toUtf8());
    return conf;
}

// Builds the certificates and reads back every path and value the tests use; any missing key
// throws before a partial result is returned.
TCertificadosTeste fazer()
{
    const QString pasta = QStringLiteral(CORVEX_BINARY_DIR "/test-certs");
    QProcess script;
    // Merged channels let the failure message carry the script's stderr as well as its stdout.
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("bash"),
                 {QStringLiteral(CORVEX_SOURCE_DIR "/tools/certs/make-test-certs.sh"), pasta});
    // Fails on a timeout after 180000 ms (3 minutes), on a crash, or on a non-zero exit code.
    if (!script.waitForFinished(180000) || script.exitStatus() != QProcess::NormalExit
        || script.exitCode() != 0)
        throw std::runtime_error("test certificates: make-test-certs.sh failed: "
                                 + script.readAll().toStdString());

    const auto info = lerInfo(pasta + QStringLiteral("/info.env"));
    TCertificadosTeste c;
    c.pasta = pasta;
    c.caCrt = exigir(info, "CA_CRT");
    c.caChave = exigir(info, "CA_KEY");
    c.servicoCrt = exigir(info, "SERVICO_CRT");
    c.servicoChave = exigir(info, "SERVICO_KEY");
    const QString senha = exigir(info, "SENHA_PFX");
    c.a1Valido = {exigir(info, "A1_PFX"), exigir(info, "A1_CRT"), exigir(info, "A1_KEY"), senha,
                  exigir(info, "A1_CNPJ"), exigir(info, "A1_NOME"), exigir(info, "SERIE_A1")};
    c.a1Vencido = {exigir(info, "A1_VENCIDO_PFX"), exigir(info, "A1_VENCIDO_CRT"),
                   exigir(info, "A1_VENCIDO_KEY"), senha, exigir(info, "A1_VENCIDO_CNPJ"),
                   exigir(info, "A1_VENCIDO_NOME"), exigir(info, "SERIE_A1_VENCIDO")};
    // The future certificate reuses A1_CNPJ and A1_NOME, so it names the same company as a1Valido.
    c.a1Futuro = {exigir(info, "A1_FUTURO_PFX"), exigir(info, "A1_FUTURO_CRT"), exigir(info, "A1_FUTURO_KEY"), senha,
                  exigir(info, "A1_CNPJ"), exigir(info, "A1_NOME"), exigir(info, "SERIE_A1_FUTURO")};
    // SOFTHSM2_CONF must be present, but its value is replaced by the per-process copy on the next
    // line.
    exigir(info, "SOFTHSM2_CONF");
    c.softhsm2Conf = fCopiarToken(pasta);
    c.moduloPkcs11 = exigir(info, "PKCS11_MODULO");
    c.opensslConfPkcs11 = exigir(info, "OPENSSL_CONF_PKCS11");
    c.tokenRotulo = exigir(info, "TOKEN_ROTULO");
    c.pinA3 = exigir(info, "PIN_A3");
    c.a3Id = exigir(info, "A3_ID");
    c.a3Crt = exigir(info, "A3_CRT");
    c.a3Cnpj = exigir(info, "A3_CNPJ");
    c.a3Nome = exigir(info, "A3_NOME");
    c.serieA3 = exigir(info, "SERIE_A3");
    // Set only after the copy exists, so whatever loads the PKCS#11 module afterwards finds this
    // process's token.
    qputenv("SOFTHSM2_CONF", c.softhsm2Conf.toLocal8Bit());
    return c;
}

} // namespace

const TCertificadosTeste &fCertificadosTeste()
{
    static std::once_flag feito;
    static TCertificadosTeste certificados;
    std::call_once(feito, [] { certificados = fazer(); });
    return certificados;
}
