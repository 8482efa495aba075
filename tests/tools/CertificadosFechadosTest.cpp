// The test-certificate script keeps keys, passwords and the PIN (info.env): its folder
// and those files are closed to other users from the moment they exist.
#include "ModosCriacao.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

TEST(CertificadosFechados, SegredosDoScriptNascemSoDoDono)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString pasta = base.filePath(QStringLiteral("certs"));
    std::vector<ModosCriacao::TCriacao> criacoes;
    {
        ModosCriacao modos(base.path() + QLatin1Char('/'));
        QProcess script;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("LD_PRELOAD"), ModosCriacao::fBiblioteca());
        script.setProcessEnvironment(ambiente);
        script.start(QStringLiteral("bash"), {QStringLiteral(CORVEX_SOURCE_DIR "/tools/certs/make-test-certs.sh"), pasta});
        ASSERT_TRUE(script.waitForFinished(300000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        criacoes = modos.fCriacoes();
    }
    // Secrets: keys, key stores, the token's objects and the file of passwords and PIN.
    const QRegularExpression secreto(QStringLiteral(R"((\.key|\.pfx|info\.env.*|/softhsm/.*)$)"));
    int segredos = 0;
    bool viuPasta = false;
    for (const auto &criado : criacoes) {
        SCOPED_TRACE(criado.caminho.toStdString());
        if (criado.caminho == pasta) {
            viuPasta = true;
            EXPECT_EQ(criado.modo, 0700u);
        } else if (secreto.match(criado.caminho).hasMatch()) {
            ++segredos;
            EXPECT_EQ(criado.modo & 077u, 0u) << "criado com o modo " << std::oct << criado.modo;
        }
    }
    EXPECT_TRUE(viuPasta);
    EXPECT_GE(segredos, 6);
}
