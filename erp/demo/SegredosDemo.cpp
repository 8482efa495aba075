/*
 * Makes sure a demo installation's secrets file holds every value it needs. Each named setting
 * that is still empty gets a drawn or fixed value, and afterwards the file is restricted to its
 * owner. fSorteado supplies random strings from the system generator, and fNovaChaveEmbaralhamento
 * draws letter keys until one passes its check.
 */
#include "erp/demo/SegredosDemo.h"

#include "common/SegredosSistema.h"
#include "erp/demo/DocumentosDemo.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

// Each character is picked by a uniform index in [0, size) taken from the operating system's
// random source.
QString fSorteado(const QString &alfabeto, int tamanho)
{
    QRandomGenerator *sorteio = QRandomGenerator::system();
    QString texto;
    for (int i = 0; i < tamanho; ++i)
        texto += alfabeto.at(int(sorteio->bounded(quint32(alfabeto.size()))));
    return texto;
}

} // namespace

// Ten is an even count, and every upper-case letter has bit 0x40 set, so those bits cancel and the
// combination always lies in 0x00..0x1F. The loop discards 0 and 0x10..0x19; for instance, A xor B
// alone is 0x03.
QString TSegredosDemo::fNovaChaveEmbaralhamento()
{
    const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (;;) {
        const QString chave = fSorteado(letras, 10);
        // Scrambling with the ten letters in turn is one exclusive-or with their
        // combination: 0 would keep passwords in clear, 0x10..0x19 would turn a
        // digit into a blank.
        char16_t combinada = 0;
        for (const QChar c : chave)
            combinada ^= c.unicode();
        if (combinada != 0 && (combinada < 0x10 || combinada > 0x19))
            return chave;
    }
}

// All values are drawn before any check, so random values are generated even for names whose
// stored value is then kept.
bool TSegredosDemo::fGarantir(QStringList *gravados, QString *erro)
{
    const QString alfanumerico = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    const struct
    {
        const char *nome;
        QString valor;
    } valores[] = {
        {SegredosSistema::SenhaAdministradorPadrao, fSorteado(alfanumerico, 20)},
        {SegredosSistema::SenhaAlternativa, fSorteado(alfanumerico, 20)},
        {SegredosSistema::ChaveEmbaralhamento, fNovaChaveEmbaralhamento()},
        {SegredosSistema::TokenLancamento, fSorteado(QStringLiteral("0123456789ABCDEF"), 32)},
        {SegredosSistema::SoftwareHouseCnpj, TDocumentosDemo::fCnpj(45997418, 1)},
        {SegredosSistema::SoftwareHouseNome, QStringLiteral("Corvex Sistemas de Gestão Ltda")},
        {SegredosSistema::SoftwareHouseContato, QStringLiteral("Suporte Corvex")},
        {SegredosSistema::SoftwareHouseTelefone, QStringLiteral("1130304050")},
        {SegredosSistema::SoftwareHouseEmail, QStringLiteral("suporte@exemplo.com.br")},
    };
    for (const auto &v : valores) {
        // A stored value that is not empty is left exactly as it is.
        if (!SegredosSistema::fValor(v.nome).isEmpty())
            continue;
        // A failed write returns false at once; names written before it stay in the file and in
        // gravados.
        if (!SegredosSistema::fGravar(v.nome, v.valor)) {
            if (erro)
                *erro = QStringLiteral("Não foi possível gravar %1.").arg(SegredosSistema::fArquivo());
            return false;
        }
        if (gravados)
            gravados->append(QString::fromLatin1(v.nome));
    }
    // A file made by hand keeps its values, but never stays readable by others.
    if (!QFile::setPermissions(SegredosSistema::fArquivo(), QFile::ReadOwner | QFile::WriteOwner)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível proteger %1.").arg(SegredosSistema::fArquivo());
        return false;
    }
    return true;
}
