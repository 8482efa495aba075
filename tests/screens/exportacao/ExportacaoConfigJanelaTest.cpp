// The export settings window as a person uses it: what it opens with, the library
// cascade of each certificate page through the window's own component, "Padrão" and
// "Salvar" of the sixteen stored values, the proxy password kept protected, and a
// stored value outside its list kept as it was.
#include "DetalhesTeste.h"

#include "erp/Parametros.h"
#include "erp/TProtecaoDados.h"
#include "export/componente/ConfiguracoesExportacao.h"
#include "screens/exportacao/TFrmExportacaoConfig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

using TPagina = TFrmExportacaoConfig::TPagina;

class ExportacaoConfigJanela : public TTesteDetalhesBanco
{
protected:
    // Every stored "EXCO" value of company 0, by code.
    static QMap<QString, QString> fGravados()
    {
        QMap<QString, QString> valores;
        QSqlQuery q(TDm::instance().IdbCorvex());
        static_cast<void>(TDm::instance().pIniciarTransacao());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT Codig_Parg, Valor_Parg FROM TabReParg WHERE Modul_Parg = 'EXCO'"
                                          " AND Empre_Parg = 0")));
        while (q.next())
            valores.insert(q.value(0).toString().trimmed(), q.value(1).toString());
        return valores;
    }
    // A choice of the user in a list, with the keyboard: from the first entry down.
    static void pEscolher(QComboBox *lista, const QString &texto)
    {
        // findText gives -1 for a text that is not in the list. The assertion then ends only this
        // helper, not the calling test, so the checks after it still run and report the wrong
        // current text.
        const int alvo = lista->findText(texto);
        ASSERT_GE(alvo, 0) << texto.toStdString();
        lista->setFocus();
        // Home and then one Down per entry deliver the choice as key events, the way a person's
        // would. Each entry passed on the way becomes current for a moment. For example,
        // libWinCrypt at index 4 takes Home and four Downs.
        QTest::keyClick(lista, Qt::Key_Home);
        for (int i = 0; i < alvo; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
        ASSERT_EQ(lista->currentText(), texto);
    }
    static QStringList fPagina(const TFrmExportacaoConfig &janela, TPagina pagina)
    {
        // The four lists of one certificate page, read in the order SSL, crypt, HTTP, XML
        // signature that the expected lists below follow.
        const auto l = janela.fListas(pagina);
        return {l.SSLLib->currentText(), l.CryptLib->currentText(), l.HttpLib->currentText(), l.XmlSignLib->currentText()};
    }
    static QStringList fTextos(QComboBox *lista)
    {
        QStringList textos;
        for (int i = 0; i < lista->count(); ++i)
            textos << lista->itemText(i);
        return textos;
    }
    // Looks a list up by its object name and returns null when no child has that name.
    static QComboBox *fLista(QWidget *janela, const char *nome) { return janela->findChild<QComboBox *>(QLatin1String(nome)); }
};

} // namespace

TEST_F(ExportacaoConfigJanela, AbreComOPadraoEEmCascataPorPagina)
{
    TFrmExportacaoConfig janela;
    janela.show();
    pConferirNomesAcessiveis(&janela);
    // The lists hold their enumerations in ordinal order.
    EXPECT_EQ(fTextos(janela.fListas(TPagina::A1).SSLLib),
              QStringList({QStringLiteral("libNone"), QStringLiteral("libOpenSSL"), QStringLiteral("libCapicom"),
                           QStringLiteral("libCapicomSoap"), QStringLiteral("libWinCrypt"), QStringLiteral("libCustom")}));
    EXPECT_EQ(fTextos(fLista(&janela, "CmbSSLType")).first(), QStringLiteral("LT_all"));
    // Only the first three layout versions are checked. v1_03_00 at index 1 is what a stored "12"
    // of "1" opens with in the next test.
    EXPECT_EQ(fTextos(fLista(&janela, "CmbVersaoLayout")).mid(0, 3),
              QStringList({QStringLiteral("v1_02_00"), QStringLiteral("v1_03_00"), QStringLiteral("v1_03_02")}));
    EXPECT_EQ(fLista(&janela, "CmbUFDestino")->count(), 27);

    // Nothing stored: the built-in values.
    const QStringList a1Padrao = {QStringLiteral("libOpenSSL"), QStringLiteral("cryOpenSSL"), QStringLiteral("httpOpenSSL"),
                                  QStringLiteral("xsXmlSec")};
    const QStringList a3Padrao = {QStringLiteral("libCustom"), QStringLiteral("cryWinCrypt"), QStringLiteral("httpWinHttp"),
                                  QStringLiteral("xsLibXml2")};
    EXPECT_EQ(fPagina(janela, TPagina::A1), a1Padrao);
    EXPECT_EQ(fPagina(janela, TPagina::A3), a3Padrao);
    EXPECT_EQ(fLista(&janela, "CmbUFDestino")->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(fLista(&janela, "CmbSSLType")->currentText(), QStringLiteral("LT_all"));
    EXPECT_EQ(fLista(&janela, "CmbVersaoLayout")->currentText(), QStringLiteral("v2_01_02"));
    EXPECT_EQ(fLista(&janela, "CmbA3PedirSenha")->currentText(), QStringLiteral("Cadastro"));

    struct rPasso
    {
        TPagina pagina;
        const char *lista; // which of the four
        const char *escolha;
        QStringList a1;
        QStringList a3;
    };
    const auto a3 = [](const char *ssl, const char *cry, const char *http, const char *xs) {
        return QStringList({QLatin1String(ssl), QLatin1String(cry), QLatin1String(http), QLatin1String(xs)});
    };
    // The steps run in order on one window, each starting from what the previous one left. For
    // example, the third step sets A1's HTTP role to httpWinHttp, which turns A1's SSL shortcut to
    // libCustom while A3 keeps what step two gave it.
    const rPasso passos[] = {
        // A shortcut fills its page's three roles; the other page stays.
        {TPagina::A3, "SSLLib", "libWinCrypt", a1Padrao, a3("libWinCrypt", "cryWinCrypt", "httpWinHttp", "xsLibXml2")},
        // One role of the shortcut's row changed: the other two stay, the shortcut is custom.
        {TPagina::A3, "XmlSignLib", "xsMsXml", a1Padrao, a3("libCustom", "cryWinCrypt", "httpWinHttp", "xsMsXml")},
        {TPagina::A1, "HttpLib", "httpWinHttp", a3("libCustom", "cryOpenSSL", "httpWinHttp", "xsXmlSec"),
         a3("libCustom", "cryWinCrypt", "httpWinHttp", "xsMsXml")},
        {TPagina::A1, "SSLLib", "libOpenSSL", a1Padrao, a3("libCustom", "cryWinCrypt", "httpWinHttp", "xsMsXml")},
    };
    // The last step shows that a shortcut resets all its roles: picking libOpenSSL on A1 brings
    // back a1Padrao in full, undoing the httpWinHttp of step three.
    for (const rPasso &p : passos) {
        SCOPED_TRACE(p.escolha);
        const auto l = janela.fListas(p.pagina);
        // Picks the list by the name in the step; any name other than the three tested falls to
        // CryptLib.
        QComboBox *lista = QLatin1String(p.lista) == QLatin1String("SSLLib")       ? l.SSLLib
                           : QLatin1String(p.lista) == QLatin1String("XmlSignLib") ? l.XmlSignLib
                           : QLatin1String(p.lista) == QLatin1String("HttpLib")    ? l.HttpLib
                                                                                    : l.CryptLib;
        pEscolher(lista, QLatin1String(p.escolha));
        // Both pages are checked after every step, so a change that spreads from one page to the
        // other shows up.
        EXPECT_EQ(fPagina(janela, TPagina::A1), p.a1);
        EXPECT_EQ(fPagina(janela, TPagina::A3), p.a3);
    }
    // Nothing is stored before "Salvar".
    EXPECT_TRUE(fGravados().isEmpty());
}

// Ten codes are stored beforehand, then "Padrão" is pressed, then "Salvar". The expected map
// afterwards has sixteen codes, 00 to 09 and 11 to 16, so "Salvar" writes every value the window
// holds, defaults included, and no code 10.
TEST_F(ExportacaoConfigJanela, PadraoESalvarGravamOsDezesseisValores)
{
    // A stored state other than the defaults, the proxy's password protected.
    const QMap<QString, QString> antes = {
        {QStringLiteral("00"), QStringLiteral("RJ")},        {QStringLiteral("01"), QStringLiteral("5")},
        {QStringLiteral("02"), QStringLiteral("4")},         {QStringLiteral("06"), QStringLiteral("1")},
        {QStringLiteral("11"), QStringLiteral("pin")},       {QStringLiteral("12"), QStringLiteral("1")},
        {QStringLiteral("13"), QStringLiteral("proxy.lan")}, {QStringLiteral("14"), QStringLiteral("3128")},
        {QStringLiteral("15"), QStringLiteral("joana")},     {QStringLiteral("16"), *TProtecaoDados::fProteger(QStringLiteral("s3nh@"))},
    };
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        ASSERT_TRUE(pGravarParametro(QStringLiteral("EXCO"), it.key(), it.value(), QStringLiteral("0")));
    {
        // The window lives in its own block so it is destroyed before the stored rows are read
        // back.
        TFrmExportacaoConfig janela;
        janela.show();
        EXPECT_EQ(fLista(&janela, "CmbUFDestino")->currentText(), QStringLiteral("RJ"));
        EXPECT_EQ(fLista(&janela, "CmbSSLType")->currentText(), QStringLiteral("LT_TLSv1_2"));
        EXPECT_EQ(fLista(&janela, "CmbA3PedirSenha")->currentText(), QStringLiteral("PIN"));
        EXPECT_EQ(janela.fListas(TPagina::A1).SSLLib->currentText(), QStringLiteral("libWinCrypt"));
        // The protected value stored under "16" comes back in clear in the box, which hides it
        // with Password echo.
        EXPECT_EQ(janela.findChild<QLineEdit *>(QStringLiteral("EdtProxySenha"))->text(), QStringLiteral("s3nh@"));
        EXPECT_EQ(janela.findChild<QLineEdit *>(QStringLiteral("EdtProxySenha"))->echoMode(), QLineEdit::Password);
        // The stored "12" of "1" selects the entry at index 1 of the layout list.
        EXPECT_EQ(fLista(&janela, "CmbVersaoLayout")->currentText(), QStringLiteral("v1_03_00"));
        // "Padrão" changes only the controls: the layout goes back to v2_01_02, but the stored
        // rows still equal antes until "Salvar".
        QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnPadrao")), Qt::LeftButton);
        EXPECT_EQ(fLista(&janela, "CmbVersaoLayout")->currentText(), QStringLiteral("v2_01_02"));
        EXPECT_EQ(fGravados(), antes);
        QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnSalvar")), Qt::LeftButton);
        EXPECT_EQ(mensagens.textos, QStringList{QStringLiteral("Dados gravados com sucesso !")});
        // "Salvar" reports success and closes the window after writing.
        EXPECT_FALSE(janela.isVisible());
    }
    // Defaults for all sixteen codes. The proxy's host, port, user and password are written as
    // empty strings, not left out, and "12" gets the "3" that the window showed as v2_01_02.
    const QMap<QString, QString> padrao = {
        {QStringLiteral("00"), QStringLiteral("SP")}, {QStringLiteral("01"), QStringLiteral("0")},
        {QStringLiteral("02"), QStringLiteral("1")},  {QStringLiteral("03"), QStringLiteral("1")},
        {QStringLiteral("04"), QStringLiteral("3")},  {QStringLiteral("05"), QStringLiteral("1")},
        {QStringLiteral("06"), QStringLiteral("5")},  {QStringLiteral("07"), QStringLiteral("3")},
        {QStringLiteral("08"), QStringLiteral("2")},  {QStringLiteral("09"), QStringLiteral("4")},
        {QStringLiteral("11"), QStringLiteral("Cadastro")}, {QStringLiteral("12"), QStringLiteral("3")},
        {QStringLiteral("13"), QString()},            {QStringLiteral("14"), QString()},
        {QStringLiteral("15"), QString()},            {QStringLiteral("16"), QString()},
    };
    EXPECT_EQ(fGravados(), padrao);

    // A password typed in is stored protected and read back in clear by the engine and
    // by the window.
    {
        TFrmExportacaoConfig janela;
        janela.show();
        // The boxes are empty after the defaults were saved, so the typed text becomes the whole
        // value.
        QTest::keyClicks(janela.findChild<QLineEdit *>(QStringLiteral("EdtProxySenha")), QStringLiteral("outra senha"));
        // Of the six digits typed here, only "8080" reaches the stored "14", as checked below.
        QTest::keyClicks(janela.findChild<QLineEdit *>(QStringLiteral("EdtProxyPorta")), QStringLiteral("808080"));
        QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnSalvar")), Qt::LeftButton);
    }
    const QString guardada = fGravados().value(QStringLiteral("16"));
    // The column holds the protected form: fProtegido recognizes it, and the clear text does not
    // appear in it.
    EXPECT_TRUE(TProtecaoDados::fProtegido(guardada)) << guardada.toStdString();
    EXPECT_FALSE(guardada.contains(QStringLiteral("outra senha")));
    // The engine's own reader gives back the clear password from the protected column.
    EXPECT_EQ(getConfigPadraoComponenteCvxNoBanco(TConfigCert::ProxyPass).toString(), QStringLiteral("outra senha"));
    EXPECT_EQ(fGravados().value(QStringLiteral("14")), QStringLiteral("8080"));
    // A fresh window that is never shown already fills the box when it is built.
    TFrmExportacaoConfig janela;
    EXPECT_EQ(janela.findChild<QLineEdit *>(QStringLiteral("EdtProxySenha"))->text(), QStringLiteral("outra senha"));
}

// A stored value that names no entry opens its list without a selection and is kept
// as it was by "Salvar"; the engine then reads its built-in value.
TEST_F(ExportacaoConfigJanela, ValorGuardadoForaDaListaFicaComoEstava)
{
    // "00" = "XX" and "03" = "9" name no entry of their lists.
    ASSERT_TRUE(pGravarParametro(QStringLiteral("EXCO"), QStringLiteral("00"), QStringLiteral("XX"), QStringLiteral("0")));
    ASSERT_TRUE(pGravarParametro(QStringLiteral("EXCO"), QStringLiteral("03"), QStringLiteral("9"), QStringLiteral("0")));
    TFrmExportacaoConfig janela;
    janela.show();
    // An unknown value opens with index -1, meaning no selection, instead of falling back to the
    // default.
    EXPECT_EQ(fLista(&janela, "CmbUFDestino")->currentIndex(), -1);
    EXPECT_EQ(janela.fListas(TPagina::A1).CryptLib->currentIndex(), -1);
    // The unlisted crypt value does not turn the A1 shortcut to libCustom; it stays libOpenSSL.
    EXPECT_EQ(janela.fListas(TPagina::A1).SSLLib->currentText(), QStringLiteral("libOpenSSL"));
    QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnSalvar")), Qt::LeftButton);
    const QMap<QString, QString> gravados = fGravados();
    // "Salvar" writes all sixteen codes. The two unselected lists keep their stored text, and
    // "02", never stored, gets its default "1".
    EXPECT_EQ(gravados.size(), 16);
    EXPECT_EQ(gravados.value(QStringLiteral("00")), QStringLiteral("XX"));
    EXPECT_EQ(gravados.value(QStringLiteral("03")), QStringLiteral("9"));
    EXPECT_EQ(gravados.value(QStringLiteral("02")), QStringLiteral("1"));
    // The engine does not use the stored "9" and returns 1, the same value the defaults map gives
    // "03".
    EXPECT_EQ(fOrdinalConfigCert(TConfigCert::A1CryptLib, 4), 1);
}
