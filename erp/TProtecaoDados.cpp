#include "erp/TProtecaoDados.h"

#include "erp/TCifraAesGcm.h"

#include "common/ArquivoPrivado.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QFileDevice::Permissions SomenteDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The prefix is authenticated with the text, so a value cannot be moved to
// another format version unnoticed.
QByteArray fDadosAssociados()
{
    return TProtecaoDados::fPrefixo().toLatin1();
}

std::optional<QByteArray> fLerChave(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray chave = f.readAll();
    if (chave.size() != TCifraAesGcm::TamanhoChave)
        return std::nullopt;
    // A key that others could read no longer protects anything: close it again.
    const auto extras = f.permissions() & ~(SomenteDono | QFileDevice::ReadUser | QFileDevice::WriteUser);
    if (extras.toInt() != 0)
        f.setPermissions(SomenteDono);
    return chave;
}

std::optional<QByteArray> fCriarChave(const QString &arquivo)
{
    if (!ArquivoPrivado::fCriarPasta(QFileInfo(arquivo).absolutePath()))
        return std::nullopt;
    const auto chave = TCifraAesGcm::fBytesAleatorios(TCifraAesGcm::TamanhoChave);
    if (!chave)
        return std::nullopt;
    QFile f(arquivo);
    // Created with the owner's rights from the start: the key is never readable by
    // others, not even for an instant.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, SomenteDono))
        return fLerChave(arquivo); // made meanwhile by another process
    if (f.write(*chave) != chave->size() || !f.flush()) {
        f.remove();
        return std::nullopt;
    }
    return chave;
}

} // namespace

QString TProtecaoDados::fPrefixo()
{
    return QStringLiteral("CVXPROT1:");
}

bool TProtecaoDados::fProtegido(const QString &valor)
{
    return valor.startsWith(fPrefixo());
}

QString TProtecaoDados::fArquivoChave()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/CorvexReinf/protecao.chave");
}

std::optional<QString> TProtecaoDados::fProteger(const QString &texto)
{
    const QString arquivo = fArquivoChave();
    auto chave = QFile::exists(arquivo) ? fLerChave(arquivo) : fCriarChave(arquivo);
    if (!chave)
        return std::nullopt;
    const auto pacote = TCifraAesGcm::fCifrar(*chave, texto.toUtf8(), fDadosAssociados());
    if (!pacote)
        return std::nullopt;
    return fPrefixo() + QString::fromLatin1(pacote->toBase64());
}

std::optional<QString> TProtecaoDados::fDesproteger(const QString &valor)
{
    if (!fProtegido(valor))
        return valor;
    const auto chave = fLerChave(fArquivoChave());
    if (!chave)
        return std::nullopt;
    const auto pacote = QByteArray::fromBase64Encoding(valor.mid(fPrefixo().size()).toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!pacote)
        return std::nullopt;
    const auto texto = TCifraAesGcm::fDecifrar(*chave, *pacote, fDadosAssociados());
    if (!texto)
        return std::nullopt;
    return QString::fromUtf8(*texto);
}
