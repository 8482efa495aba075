// Pictures of the administration windows for a person to look at (not run by default):
//   QT_QPA_PLATFORM=offscreen build/tests/test_screens --gtest_also_run_disabled_tests
//       --gtest_filter='*CapturasAdministracao*'
// writes one PNG per window into $CORVEX_CAPTURAS (default: <temp>/capturas-administracao).
#include "ApoioAdministracao.h"

#include "common/SegredosSistema.h"
#include "erp/ConfiguracaoTemporaria.h"
#include "erp/Embaralhar.h"
#include "erp/TCertificadoProcuradorDao.h"
#include "support/CertificadosTeste.h"
#include "tools/capturas/CapturasAdministracao.h"

#include <QDir>
#include <QPixmap>

#include <memory>

namespace {

// An empty subclass: the disabled test runs with the administration fixture unchanged, under a
// suite of its own.
class CapturasJanelas : public TTesteJanelaAdministracao
{
};

TEST_F(CapturasJanelas, DISABLED_CapturasAdministracao)
{
    // The scrambling key is recorded before the user row is inserted with its password passed
    // through fEmbaralhar; either write failing stops the test before any window opens.
    ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::ChaveEmbaralhamento, QStringLiteral("QWERTYUIOP")));
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabReUser (Descr_User, Senha_User, Acess_User, Logon_User)"
                                         " VALUES ('ANA', ?, 'S', 'S')"),
                          {fEmbaralhar(QStringLiteral("ANA123"))}));
    // Kept alive for the whole test body, so the temporary configuration is still in force while
    // every window below is opened and captured.
    ConfiguracaoTemporaria configuracao;
    const auto &c = fCertificadosTeste();
    // A certificate record built from the valid A1 test certificate and saved for company 0, so
    // the windows that read the proxy certificate have stored data to show.
    rCertificados certificado{1, c.a1Valido.pfx, c.a1Valido.serie, c.a1Valido.senha, c.a1Valido.cnpj};
    ASSERT_TRUE(TCertificadoProcuradorDao().fGravar(0, certificado));
    qputenv("CORVEX_PKCS11_MODULE", c.moduloPkcs11.toLocal8Bit());

    QString pasta = qEnvironmentVariable("CORVEX_CAPTURAS");
    if (pasta.isEmpty())
        pasta = QDir::temp().filePath(QStringLiteral("capturas-administracao"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    int quantidade = 0;
    // fCapturas reports the number of entries through quantidade and returns the array; the loop
    // reads exactly that many entries.
    const auto *capturas = CapturasAdministracao::fCapturas(quantidade);
    for (int i = 0; i < quantidade; ++i) {
        // The unique_ptr destroys each window at the end of its iteration, so only one captured
        // window is open at a time.
        std::unique_ptr<QWidget> janela(capturas[i].abrir(nullptr));
        pMostrar(janela.get());
        const QString arquivo = QDir(pasta).filePath(capturas[i].nome + QStringLiteral(".png"));
        // grab renders the shown window into a pixmap, and save picks the PNG format from the
        // ".png" suffix; a failed save reports the file's path.
        EXPECT_TRUE(janela->grab().save(arquivo)) << arquivo.toStdString();
    }
    qunsetenv("CORVEX_PKCS11_MODULE");
    // Any message raised while the windows opened fails the test, with all the texts joined one
    // per line.
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

} // namespace
