// corvex-reinf-cli certificados: the store is the tokens of the PKCS#11 module (the
// SoftHSM token of the test certificates); --pfx adds an A1 file's certificate.
#include "ApoioCli.h"

#include "support/QStringGTest.h"
#include "support/CertificadosTeste.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

using namespace ApoioCli;

namespace {

// Returns the first entry whose NumeroSerie matches, or an empty object when there is none, which
// callers test with isEmpty.
QJsonObject fEntrada(const QJsonArray &lista, const QString &serie)
{
    for (const QJsonValue &v : lista)
        if (v[QStringLiteral("NumeroSerie")].toString() == serie)
            return v.toObject();
    return {};
}

// A missing DataVenc, or one in another format, parses to an invalid QDateTime.
QDateTime fVencimento(const QJsonObject &o)
{
    return QDateTime::fromString(o[QStringLiteral("DataVenc")].toString(), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

} // namespace

// The module is given once by --modulo and once by CORVEX_PKCS11_MODULE, and both runs must list
// the token's A3 certificate with the same data.
TEST(CertificadosCli, ListsTheTokenCertificateOfTheModule)
{
    const auto &c = fCertificadosTeste();
    // The module by option, and by the environment variable the facade reads.
    const QList<TSaidaCli> saidas{
        fExecutarCli({QStringLiteral("certificados"), QStringLiteral("--modulo"), c.moduloPkcs11}),
        fExecutarCli({QStringLiteral("certificados")}, {}, {QStringLiteral("CORVEX_PKCS11_MODULE=") + c.moduloPkcs11})};
    for (const TSaidaCli &s : saidas) {
        ASSERT_EQ(s.Codigo, 0) << s.Erro.toStdString();
        const QJsonArray lista = s.Json().array();
        const QJsonObject a3 = fEntrada(lista, c.serieA3);
        ASSERT_FALSE(a3.isEmpty()) << s.Saida.toStdString();
        EXPECT_EQ(a3[QStringLiteral("Tipo")].toString(), QStringLiteral("A3"));
        EXPECT_EQ(a3[QStringLiteral("RazaoSocial")].toString(), c.a3Nome);
        EXPECT_EQ(a3[QStringLiteral("CNPJ")].toString(), c.a3Cnpj);
        EXPECT_EQ(a3[QStringLiteral("Certificadora")].toString(), QStringLiteral("Corvex AC Teste"));
        EXPECT_TRUE(a3[QStringLiteral("IssuerName")].toString().contains(QStringLiteral("CN=Corvex AC Teste")));
        // The test A3 certificate must not have expired yet.
        EXPECT_GT(fVencimento(a3), QDateTime::currentDateTime());
        // Reading the list asks for no PIN and lists no A1 file.
        for (const QJsonValue &v : lista)
            EXPECT_NE(v[QStringLiteral("Tipo")].toString(), QStringLiteral("A1"));
    }
}

// Runs once for a valid and once for an expired A1 file. In both runs the PFX certificate comes
// first in the list and the token's A3 still follows; for the expired file, DataVenc must not be
// later than now.
TEST(CertificadosCli, APfxFileComesFirstWithItsData)
{
    const auto &c = fCertificadosTeste();
    struct TCaso
    {
        const TCertificadoTesteA1 &cert;
        bool valido;
    };
    for (const TCaso &caso : {TCaso{c.a1Valido, true}, TCaso{c.a1Vencido, false}}) {
        SCOPED_TRACE(caso.cert.pfx.toStdString());
        // The password from standard input ("-") and from the environment.
        const QList<TSaidaCli> saidas{
            fExecutarCli({QStringLiteral("certificados"), QStringLiteral("--modulo"), c.moduloPkcs11,
                          QStringLiteral("--pfx"), caso.cert.pfx, QStringLiteral("--senha"), QStringLiteral("-")},
                         caso.cert.senha.toUtf8() + '\n'),
            fExecutarCli({QStringLiteral("certificados"), QStringLiteral("--modulo"), c.moduloPkcs11,
                          QStringLiteral("--pfx"), caso.cert.pfx},
                         {}, {QStringLiteral("CORVEX_REINF_SENHA=") + caso.cert.senha})};
        for (const TSaidaCli &s : saidas) {
            ASSERT_EQ(s.Codigo, 0) << s.Erro.toStdString();
            const QJsonArray lista = s.Json().array();
            // At least two entries: the PFX certificate plus the token certificate.
            ASSERT_GE(lista.size(), 2);
            const QJsonObject a1 = lista.first().toObject();
            EXPECT_EQ(a1[QStringLiteral("NumeroSerie")].toString(), caso.cert.serie);
            EXPECT_EQ(a1[QStringLiteral("Tipo")].toString(), QStringLiteral("A1"));
            EXPECT_EQ(a1[QStringLiteral("RazaoSocial")].toString(), caso.cert.nome);
            EXPECT_EQ(a1[QStringLiteral("CNPJ")].toString(), caso.cert.cnpj);
            EXPECT_EQ(fVencimento(a1) > QDateTime::currentDateTime(), caso.valido);
            EXPECT_FALSE(fEntrada(lista, c.serieA3).isEmpty());
            // The password must not appear in the JSON output of either run.
            EXPECT_FALSE(s.Saida.contains(caso.cert.senha.toUtf8()));
        }
    }
}

// Each failure must exit with code 1, print nothing on stdout and end stderr with its message, and
// the wrong password must never show up in stderr.
TEST(CertificadosCli, FailuresGiveTheirMessageAndNeverTheSecret)
{
    const auto &c = fCertificadosTeste();
    const QString senhaErrada = QStringLiteral("senha-errada-123");
    struct TCaso
    {
        QStringList argumentos;
        QString mensagem;
    };
    const QList<TCaso> casos{
        {{QStringLiteral("--pfx"), c.a1Valido.pfx, QStringLiteral("--senha"), senhaErrada},
         QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada")},
        {{QStringLiteral("--pfx"), QStringLiteral("/nao/existe.pfx"), QStringLiteral("--senha"), senhaErrada},
         QStringLiteral("Arquivo PFX não encontrado: /nao/existe.pfx")},
        // A file that is no PKCS#11 module cannot open the store.
        {{QStringLiteral("--modulo"), c.caCrt}, QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: My Location: 2")},
        {{QStringLiteral("--modulo"), QStringLiteral("/nao/existe.so")},
         QStringLiteral("Módulo PKCS#11 não encontrado: /nao/existe.so")},
        {{QStringLiteral("--serie"), c.serieA3}, QStringLiteral("Unknown option 'serie'.")},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(QLatin1Char(' ')).toStdString());
        // "certificados" is put in front, so each case lists only its own options.
        const TSaidaCli s = fExecutarCli(QStringList{QStringLiteral("certificados")} + caso.argumentos);
        EXPECT_EQ(s.Codigo, 1);
        // The module loader may write its own line first; the message is the last one.
        EXPECT_TRUE(s.Erro.trimmed().endsWith(caso.mensagem)) << s.Erro.toStdString();
        EXPECT_TRUE(s.Saida.isEmpty());
        EXPECT_FALSE(s.Erro.contains(senhaErrada));
    }
}
