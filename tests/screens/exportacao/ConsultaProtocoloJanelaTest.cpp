// The protocol query window, typed into as a person does: the closing's totals answered
// by the local Reinf service over HTTPS, formatted and saved; the refusals of the
// protocol and of the company with their messages; nothing stored in the database.
#include "DetalhesTeste.h"

#include "common/RotinasTexto.h"
#include "screens/exportacao/TFrmConsultaProtocolo.h"
#include "screens/principal/RegistroJanelas.h"
#include "screens/principal/TmdiMenu.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace LinhasStagingTeste;

namespace {

class ConsultaProtocoloJanela : public TTesteDetalhes
{
protected:
    static QLineEdit *fCampo(QWidget *janela, const char *nome) { return janela->findChild<QLineEdit *>(QLatin1String(nome)); }
    static void pDigitar(QLineEdit *campo, const QString &texto)
    {
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
    }
    static void pAcao(QPlainTextEdit *memo, const QString &texto)
    {
        const auto acoes = memo->findChild<QMenu *>(QStringLiteral("PopupXml"))->actions();
        for (QAction *acao : acoes)
            if (acao->text() == texto)
                acao->trigger();
    }
};

class ConsultaProtocoloRecusas : public TTesteDetalhesBanco
{
};

} // namespace

TEST_F(ConsultaProtocoloJanela, RespostaDoFechamentoFormatadaESalvaSemGravarNoBanco)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(fEnviar(2099, {fLinhaBase()})) << fMensagens();
    const QVariantMap antes = fLinhas(2099).first();
    const QString protocolo = antes.value(QStringLiteral("PROTO")).toString().trimmed();
    ASSERT_FALSE(protocolo.isEmpty());
    mensagens.pLimpar();

    TFrmConsultaProtocolo janela;
    janela.show();
    pConferirNomesAcessiveis(&janela);
    // The work context's company, checked as the window shows.
    EXPECT_EQ(fCampo(&janela, "EdtEmpresa")->text(), QStringLiteral("0012"));
    EXPECT_EQ(fCampo(&janela, "MmEmpresa")->text().trimmed(), QStringLiteral("Empresa Teste"));
    // The mask keeps out what a protocol never holds.
    QLineEdit *campo = fCampo(&janela, "EdtProtocolo");
    pDigitar(campo, QStringLiteral("x/") + protocolo + QStringLiteral(" "));
    EXPECT_EQ(campo->text(), protocolo);
    QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar")), Qt::LeftButton);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
    auto *memo = janela.findChild<QPlainTextEdit *>(QStringLiteral("MmXML"));
    const QString resposta = memo->toPlainText();
    EXPECT_TRUE(resposta.contains(QStringLiteral("evtTotalContrib"))) << resposta.toStdString();
    EXPECT_TRUE(resposta.contains(QStringLiteral("<nrProtEntr>") + protocolo + QStringLiteral("</nrProtEntr>")));
    EXPECT_EQ(janela.fProtocolo(), protocolo);
    EXPECT_EQ(janela.fEmpresa(), Empresa);
    EXPECT_TRUE(janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar"))->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Nothing reached the staging table.
    const QVariantMap depois = fLinhas(2099).first();
    EXPECT_EQ(depois.value(QStringLiteral("STATU")), antes.value(QStringLiteral("STATU")));
    EXPECT_EQ(depois.value(QStringLiteral("XMLRT")), antes.value(QStringLiteral("XMLRT")));
    EXPECT_EQ(depois.value(QStringLiteral("FLUXO")), antes.value(QStringLiteral("FLUXO")));

    pAcao(memo, QStringLiteral("Formatar XML"));
    EXPECT_GT(memo->document()->blockCount(), 10);
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("evtTotalContrib")));

    // The protocol's name suggested; saved under the name the user gave, and told where.
    QTemporaryDir pasta;
    QString sugerido;
    const QString escolhido = pasta.filePath(QStringLiteral("fechamento de maio.xml"));
    janela.pDefinirEscolhaArquivo([&](QWidget *, const QString &nome) {
        sugerido = nome;
        return escolhido;
    });
    pAcao(memo, QStringLiteral("Salvar arquivo XML"));
    EXPECT_EQ(sugerido, QStringLiteral("Consulta_") + protocolo + QStringLiteral(".xml"));
    QFile salvo(escolhido);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(salvo.readAll()).trimmed(), memo->toPlainText().trimmed());
    EXPECT_EQ(mensagens.textos, QStringList{QStringLiteral("Arquivo salvo com sucesso em %1 !").arg(escolhido)});

    // A protocol the service does not know: its refusal is the answer shown.
    mensagens.pLimpar();
    pDigitar(campo, QStringLiteral("1.2.202405.") + QString(38, QLatin1Char('9')));
    QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar")), Qt::LeftButton);
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("Protocolo de fechamento não encontrado"))) << memo->toPlainText().toStdString();
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
}

// A company whose certificate cannot be set up: the translated message, the memo
// emptied, the button given back.
TEST_F(ConsultaProtocoloJanela, FalhaDoCertificadoEsvaziaOMemo)
{
    ASSERT_TRUE(fEmpresa(13, QStringLiteral("Sem Certificado"), QStringLiteral("11222333000181")));
    TFrmConsultaProtocolo janela;
    janela.show();
    auto *memo = janela.findChild<QPlainTextEdit *>(QStringLiteral("MmXML"));
    memo->setPlainText(QStringLiteral("<resposta anterior/>"));
    pDigitar(fCampo(&janela, "EdtEmpresa"), QStringLiteral("13"));
    QTest::keyClick(fCampo(&janela, "EdtEmpresa"), Qt::Key_Return);
    EXPECT_EQ(fCampo(&janela, "MmEmpresa")->text().trimmed(), QStringLiteral("Sem Certificado"));
    pDigitar(fCampo(&janela, "EdtProtocolo"), QStringLiteral("1.2.202405.1"));
    QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar")), Qt::LeftButton);
    EXPECT_EQ(mensagens.textos, QStringList{QStringLiteral("Modelo do certificado não definido !")});
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    pAcao(memo, QStringLiteral("Formatar XML"));
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_TRUE(janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar"))->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A company whose A3 token is absent: the three notices and the question of the wait,
// then, answered "Não", the query fails with its message and the window is usable.
TEST_F(ConsultaProtocoloJanela, TokenA3AusenteAvisaAntesDeFalhar)
{
    // The tokens of the test's PKCS#11 module, for this test only.
    struct TModulo
    {
        QByteArray anterior = qgetenv("CORVEX_PKCS11_MODULE");
        TModulo() { qputenv("CORVEX_PKCS11_MODULE", fCertificadosTeste().moduloPkcs11.toLocal8Bit()); }
        ~TModulo()
        {
            if (anterior.isNull())
                qunsetenv("CORVEX_PKCS11_MODULE");
            else
                qputenv("CORVEX_PKCS11_MODULE", anterior);
        }
    } modulo;
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr) VALUES (14, 'Com Token', ?)"),
                          {fCertificadosTeste().a3Cnpj}));
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2, Modct_Emp2, Certi_Emp2, Pasct_Emp2)"
                                         " VALUES (14, 'S', 2, '0A0B0C0D0E0F', ?)"),
                          {fCertificadosTeste().pinA3}));
    TFrmConsultaProtocolo janela;
    QList<int> esperas;
    janela.Controller().Base().Configurador().pDefinirEspera([&esperas](int ms) { esperas << ms; });
    janela.show();
    pDigitar(fCampo(&janela, "EdtEmpresa"), QStringLiteral("14"));
    pDigitar(fCampo(&janela, "EdtProtocolo"), QStringLiteral("1.2.202405.1"));
    QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar")), Qt::LeftButton);
    const QString aviso = QStringLiteral("Certificado A3 não conectado, favor conectar e tentar novamente !");
    ASSERT_EQ(mensagens.textos.size(), 4) << fMensagens();
    EXPECT_EQ(mensagens.textos.mid(0, 3), QStringList({aviso, aviso, aviso}));
    EXPECT_EQ(esperas, QList<int>({1000, 1000, 1000}));
    EXPECT_EQ(mensagens.perguntas, QStringList{QStringLiteral("Erro ao tentar ler o certificado A3\nDeseja continuar tentando?")});
    EXPECT_TRUE(janela.findChild<QPlainTextEdit *>(QStringLiteral("MmXML"))->toPlainText().isEmpty());
    EXPECT_TRUE(janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar"))->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Every refusal of the protocol and of the company with its message; the refused field
// takes the focus and nothing is queried.
TEST_F(ConsultaProtocoloRecusas, MensagensDoProtocoloEDaEmpresa)
{
    ASSERT_TRUE(fEmpresa(Empresa, QStringLiteral("Empresa Teste"), QStringLiteral("11222333000181")));
    ASSERT_TRUE(fEmpresa(20, QStringLiteral("Fora do eSocial"), QStringLiteral("11444777000161"), QStringLiteral("N")));
    ASSERT_TRUE(fEmpresa(30, QStringLiteral("De outro usuário"), QStringLiteral("33000167000101")));
    // A plain user with a list of companies: 12 and 20, not 30.
    estado().AcessoTotal = false;
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabReUser SET Acess_User = 'N' WHERE Descr_User = 'ANA'")));
    ASSERT_TRUE(fAcesso(QStringLiteral("ANA"), Empresa));
    ASSERT_TRUE(fAcesso(QStringLiteral("ANA"), 20));

    struct rCaso
    {
        const char *protocolo;
        const char *empresa;
        bool somenteObrigadas;
        const char *mensagem;
        const char *foco;
    };
    const rCaso casos[] = {
        {"", "12", false, "Número de protocolo vazio !", "EdtProtocolo"},
        {"abc", "12", false, "Número de protocolo vazio !", "EdtProtocolo"},
        {"1.2.3", "0", false, "Código da empresa obrigatório !", "EdtEmpresa"},
        {"1.2.3", "99", false, "Empresa não cadastrada !", "EdtEmpresa"},
        {"1.2.3", "30", false, "O usuário não tem permissão para acessar esta empresa.", "EdtEmpresa"},
        {"1.2.3", "20", true, "Empresa não contém obrigatoriedade para o Reinf !", "EdtEmpresa"},
    };
    for (const rCaso &c : casos) {
        SCOPED_TRACE(std::string(c.mensagem) + " / " + c.empresa);
        TBancoTeste::instancia().pEsvaziarTabelas({QStringLiteral("TabReParg")});
        // "Somente empresas com obrigatoriedade para o eSocial": 1 Sim, 2 Não.
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabReParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg)"
                                             " VALUES ('AMBI', '01', 0, ?)"),
                              {c.somenteObrigadas ? QStringLiteral("1") : QStringLiteral("2")}));
        TFrmConsultaProtocolo janela;
        janela.show();
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
        ASSERT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
        auto *protocolo = janela.findChild<QLineEdit *>(QStringLiteral("EdtProtocolo"));
        auto *empresa = janela.findChild<QLineEdit *>(QStringLiteral("EdtEmpresa"));
        QTest::keyClicks(protocolo, QLatin1String(c.protocolo));
        empresa->selectAll();
        QTest::keyClick(empresa, Qt::Key_Delete);
        QTest::keyClicks(empresa, QLatin1String(c.empresa));
        QTest::mouseClick(janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar")), Qt::LeftButton);
        EXPECT_EQ(mensagens.textos, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(janela.findChild<QWidget *>(QLatin1String(c.foco))->hasFocus());
        // The company's code is rewritten with four digits once it is checked.
        if (QLatin1String(c.foco) == QLatin1String("EdtEmpresa")) {
            EXPECT_EQ(empresa->text(), fStrZero(QString::fromLatin1(c.empresa).toInt(), 4));
        }
        EXPECT_TRUE(janela.findChild<QPlainTextEdit *>(QStringLiteral("MmXML"))->toPlainText().isEmpty());
        mensagens.pLimpar();
    }

    // Saving before any query.
    TFrmConsultaProtocolo janela;
    janela.show();
    bool perguntou = false;
    janela.pDefinirEscolhaArquivo([&perguntou](QWidget *, const QString &) {
        perguntou = true;
        return QString();
    });
    janela.pSalvarArquivo();
    EXPECT_EQ(mensagens.textos, QStringList{QStringLiteral("Por favor, faça antes uma consulta !")});
    EXPECT_FALSE(perguntou);
}

// "Consulta Protocolo" of the main window opens the window modally, and its "Configurar"
// the export settings over it.
TEST_F(ConsultaProtocoloRecusas, AbertaPelaJanelaPrincipalComConfigurar)
{
    ASSERT_TRUE(fEmpresa(Empresa, QStringLiteral("Empresa Teste"), QStringLiteral("11222333000181")));
    TmdiMenu menu(estado(), {});
    QStringList titulos;
    QTimer::singleShot(0, &menu, [&titulos] {
        QWidget *consulta = QApplication::activeModalWidget();
        if (!consulta) {
            ADD_FAILURE() << "nenhuma janela modal";
            return;
        }
        titulos << consulta->windowTitle();
        QTimer::singleShot(0, consulta, [&titulos] {
            if (QWidget *configuracao = QApplication::activeModalWidget()) {
                titulos << configuracao->windowTitle();
                configuracao->close();
            }
        });
        if (auto *configurar = consulta->findChild<QAction *>(QStringLiteral("ActConfigurar")))
            configurar->trigger();
        consulta->close();
    });
    menu.pAbrirJanela(QLatin1String(JanelasSistema::ConsultaProtocolo));
    EXPECT_EQ(titulos, QStringList({QStringLiteral("Consulta de protocolo"), QStringLiteral("Configurações para a exportação")}));
    EXPECT_FALSE(mensagens.textos.contains(QStringLiteral("Disponível em breve")));
}

// The keyboard: Alt+C presses "Consultar" (an empty protocol is refused) and Alt+F
// opens the export settings; the buttons' names are read without the '&'.
TEST_F(ConsultaProtocoloRecusas, AltCConsultaEAltFConfigura)
{
    ASSERT_TRUE(fEmpresa(Empresa, QStringLiteral("Empresa Teste"), QStringLiteral("11222333000181")));
    TFrmConsultaProtocolo janela;
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    auto *consultar = janela.findChild<QPushButton *>(QStringLiteral("BtnConsultar"));
    ASSERT_NE(consultar, nullptr);
    EXPECT_EQ(consultar->accessibleName(), QStringLiteral("Consultar"));
    mensagens.pLimpar();
    auto *protocolo = janela.findChild<QLineEdit *>(QStringLiteral("EdtProtocolo"));
    protocolo->setFocus();
    QTest::keyClick(protocolo, Qt::Key_C, Qt::AltModifier);
    // A mnemonic presses its button as a click shown on screen, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mensagens.textos.isEmpty(); }, 2000));
    EXPECT_EQ(mensagens.textos, QStringList{QStringLiteral("Número de protocolo vazio !")});

    // The settings open modally: a timer looks for them and closes them.
    QString titulo;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &janela, [&titulo, &janela] {
        QWidget *configuracao = QApplication::activeModalWidget();
        if (configuracao && configuracao != &janela) {
            titulo = configuracao->windowTitle();
            configuracao->close();
        }
    });
    vigia.start(50);
    protocolo->setFocus();
    QTest::keyClick(protocolo, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !titulo.isEmpty(); }, 2000));
    EXPECT_EQ(titulo, QStringLiteral("Configurações para a exportação"));
}
