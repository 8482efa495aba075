// The certificate list over a real store: the SoftHSM token of the test certificates,
// reached through PKCS#11 as the program reaches any token.
#include "ApoioAdministracao.h"

#include "screens/administracao/TFrmConsultaCertificados.h"
#include "support/CertificadosTeste.h"
#include "support/QStringGTest.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>

namespace {

// Decodes UTF-8 literals so accented texts compare equal to the window's QStrings.
QString u(const char *t) { return QString::fromUtf8(t); }

// Points the store at the given PKCS#11 module for the life of the object.
class ModuloDoStore
{
public:
    // The previous value is kept before it is replaced; qgetenv gives a null QByteArray when the
    // variable is unset, which the destructor tells apart from a set value.
    explicit ModuloDoStore(const QString &modulo) : m_anterior(qgetenv("CORVEX_PKCS11_MODULE"))
    {
        qputenv("CORVEX_PKCS11_MODULE", modulo.toLocal8Bit());
    }
    ~ModuloDoStore()
    {
        // An unset variable is unset again; any earlier value, empty included, is put back.
        if (m_anterior.isNull())
            qunsetenv("CORVEX_PKCS11_MODULE");
        else
            qputenv("CORVEX_PKCS11_MODULE", m_anterior);
    }

private:
    QByteArray m_anterior;
};

class JanelaCertificados : public TTesteJanelaAdministracao
{
protected:
    static QString fCelula(QTableView *grade, int linha, int coluna)
    {
        // The display text of a cell of the grid's model.
        return grade->model()->index(linha, coluna).data().toString();
    }
};

TEST_F(JanelaCertificados, ListaOCertificadoDoTokenEEscolheComEnter)
{
    const auto &c = fCertificadosTeste();
    ModuloDoStore modulo(c.moduloPkcs11);
    // The second argument puts the window in choice mode: Enter on the grid accepts the dialog,
    // unlike the default window of the next test.
    TFrmConsultaCertificados janela(nullptr, true);
    pMostrar(&janela);
    EXPECT_EQ(janela.windowTitle(), u("Consulta de certificados"));
    auto *grade = fControle<QTableView>(&janela, u("Certificados"));
    ASSERT_NE(grade, nullptr);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    QAbstractItemModel *modelo = grade->model();
    // One row: the test token holds exactly one certificate.
    ASSERT_EQ(modelo->rowCount(), 1);
    const QStringList titulos = {u("Razão Social"), u("CNPJ/CPF"), u("Número de série"), u("Validade"),
                                 u("Certificadora")};
    for (int i = 0; i < titulos.size(); ++i)
        EXPECT_EQ(modelo->headerData(i, Qt::Horizontal).toString(), titulos[i]);
    EXPECT_GE(grade->columnWidth(0), 350);
    EXPECT_GE(grade->columnWidth(1), 120);
    // The CNPJ column is at least as wide as its content needs, so the formatted number is not
    // cut.
    EXPECT_GE(grade->columnWidth(1), static_cast<QAbstractItemView *>(grade)->sizeHintForColumn(1)) << "the CNPJ is shown whole";
    EXPECT_EQ(fCelula(grade, 0, 0), c.a3Nome);
    const QString cnpj = c.a3Cnpj;
    // The 14 digits shown as 2.3.3/4-2; for 11222333000181 that is 11.222.333/0001-81.
    EXPECT_EQ(fCelula(grade, 0, 1), cnpj.left(2) + u(".") + cnpj.mid(2, 3) + u(".") + cnpj.mid(5, 3) + u("/")
                                        + cnpj.mid(8, 4) + u("-") + cnpj.mid(12, 2));
    EXPECT_EQ(fCelula(grade, 0, 2), c.serieA3);
    // Only the dd/mm/yyyy shape of the validity is checked, not a date.
    EXPECT_TRUE(QRegularExpression(u("^\\d\\d/\\d\\d/\\d{4}$")).match(fCelula(grade, 0, 3)).hasMatch())
        << fCelula(grade, 0, 3).toStdString();
    EXPECT_EQ(fCelula(grade, 0, 4), u("Corvex AC Teste"));

    // The right-click menu shows the names of the certificate.
    auto *menu = janela.findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), u("Subject Name"));
    EXPECT_EQ(menu->actions().at(1)->text(), u("Issuer Name"));
    // Triggering "Issuer Name" raises one message that contains the issuer's name shown in the
    // last column.
    menu->actions().at(1)->trigger();
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_TRUE(mensagens.textos.first().contains(u("Corvex AC Teste"))) << mensagens.textos.first().toStdString();

    grade->setFocus();
    pEnter(grade);
    // Enter accepts the dialog and the chosen certificate is the token's serial number.
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.fCertificadoEscolhido(), c.serieA3);
}

TEST_F(JanelaCertificados, ForaDoModoDeEscolhaEnterNaoFecha)
{
    const auto &c = fCertificadosTeste();
    ModuloDoStore modulo(c.moduloPkcs11);
    // The default window, not in choice mode: Enter leaves it open and chooses nothing.
    TFrmConsultaCertificados janela;
    pMostrar(&janela);
    auto *grade = fControle<QTableView>(&janela, u("Certificados"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 1);
    grade->setFocus();
    pEnter(grade);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(janela.fCertificadoEscolhido(), QString());
}

TEST_F(JanelaCertificados, StoreQueNaoAbreEMostradoComListaVazia)
{
    // A module path that does not exist: the list comes up empty with one error message and a
    // visible empty-list label.
    ModuloDoStore modulo(u("/nao/existe/modulo-pkcs11.so"));
    TFrmConsultaCertificados janela;
    pMostrar(&janela);
    auto *grade = fControle<QTableView>(&janela, u("Certificados"));
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->model()->rowCount(), 0);
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_EQ(mensagens.tipos.first(), TTipoMensagem::Erro);
    // The empty list says so.
    auto *vazio = fControle<QLabel>(&janela, u("Nenhum certificado encontrado"));
    ASSERT_NE(vazio, nullptr);
    EXPECT_TRUE(vazio->isVisible());
}

} // namespace
