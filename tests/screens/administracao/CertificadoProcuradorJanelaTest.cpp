// The proxy certificate window over the run's database: the company's checks, the
// checks of each box and of the PFX file (real test certificates), the save with the
// password protected, every company switched to the proxy on "Sim", and deleting.
#include "ApoioAdministracao.h"

#include "erp/ConfiguracaoTemporaria.h"
#include "erp/ObterCertificados.h"
#include "erp/TProtecaoDados.h"
#include "screens/administracao/TFrmCertificadoProcurador.h"
#include "support/CertificadosTeste.h"
#include "support/QStringGTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include <optional>

namespace {

// Decodes UTF-8 literals, so the accented labels and messages written in the source compare equal
// to the window's QStrings.
QString u(const char *t) { return QString::fromUtf8(t); }

// The only company given a CNPJ; the inscription box and the stored value of code "04" are
// compared against it.
const QString CnpjAcme = QStringLiteral("11222333000181");

class JanelaProcurador : public TTesteJanelaAdministracao
{
protected:
    void SetUp() override
    {
        TTesteJanelaAdministracao::SetUp();
        // A fatal failure in the base setup leaves no usable database, so the inserts below are
        // skipped rather than piling up further failures.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fEmpresa(1, u("ACME LTDA"), CnpjAcme));
        ASSERT_TRUE(fEmpresa(2, u("BETA SERVIÇOS")));
        ASSERT_TRUE(fEmpresa(3, u("GAMA O'BRIEN")));
        // Esoci_Emp2 'S' makes companies 1 and 3 obliged and company 2 not; Modct_Emp2 starts at 1
        // for all three, so fEmpresasProcurador stays 0 until a save switches them to 3.
        for (const auto &[codigo, esocial] : {std::pair{1, "S"}, std::pair{2, "N"}, std::pair{3, "S"}})
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2, Modct_Emp2)"
                                                 " VALUES (?, ?, 1)"),
                                  {codigo, QString::fromLatin1(esocial)}));
        // ANA may work on company 1 and 2 only.
        for (int empresa : {1, 2})
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabREEusu (Usuar_Eusu, Empre_Eusu) VALUES ('ANA', ?)"),
                                  {empresa}));
        // The protection key of the test lives in a folder of its own.
        configuracao.emplace();
    }
    void TearDown() override
    {
        // Torn down in the reverse order of SetUp: the configuration goes before the base
        // fixture's teardown.
        configuracao.reset();
        TTesteJanelaAdministracao::TearDown();
    }
    // An optional, so the configuration is created only after the base SetUp succeeded and
    // destroyed before the base TearDown runs.
    std::optional<ConfiguracaoTemporaria> configuracao;

    // The window and the controls found in it by accessible name; any pointer may be nullptr when
    // its lookup failed, which fControle has already recorded as a failure.
    struct Tela
    {
        std::unique_ptr<TFrmCertificadoProcurador> janela;
        QLineEdit *empresa = nullptr, *pfx = nullptr, *serie = nullptr, *senha = nullptr, *inscricao = nullptr;
        QLabel *razao = nullptr;
        QComboBox *modelo = nullptr;
        QPushButton *gravar = nullptr, *excluir = nullptr, *cancelar = nullptr;
        QToolButton *consultaEmpresa = nullptr, *consultaSerie = nullptr;
    };
    // An empty selecionar is replaced by one that returns an empty string, so the window always
    // gets a callable for it; consultaEmpresa is passed on as given, possibly empty.
    Tela fAbrir(std::function<QString()> consultaEmpresa = {}, std::function<QString()> selecionar = {})
    {
        Tela t;
        if (!selecionar)
            selecionar = [] { return QString(); };
        t.janela = std::make_unique<TFrmCertificadoProcurador>(nullptr, std::move(consultaEmpresa), std::move(selecionar));
        // The window is shown and made active before its controls are looked up, so the focus
        // checks in the tests behave as for a person.
        pMostrar(t.janela.get());
        QWidget *j = t.janela.get();
        t.empresa = fControle<QLineEdit>(j, u("Empresa"));
        t.razao = fControle<QLabel>(j, u("Razão Social"));
        t.modelo = fControle<QComboBox>(j, u("Modelo"));
        t.pfx = fControle<QLineEdit>(j, u("Arquivo PFX"));
        t.serie = fControle<QLineEdit>(j, u("Número de Série"));
        t.senha = fControle<QLineEdit>(j, u("Senha"));
        t.inscricao = fControle<QLineEdit>(j, u("CNPJ/CPF"));
        t.gravar = fControle<QPushButton>(j, u("Gravar"));
        t.excluir = fControle<QPushButton>(j, u("Excluir"));
        t.cancelar = fControle<QPushButton>(j, u("Cancelar"));
        t.consultaEmpresa = fControle<QToolButton>(j, u("Consultar empresas"));
        t.consultaSerie = fControle<QToolButton>(j, u("Consultar certificados"));
        return t;
    }
    // Clears the box and puts the caret at 0 before typing, so the typed code replaces any earlier
    // one; the Enter is what makes the window check the code.
    void pEmpresa(Tela &t, const QString &codigo)
    {
        t.empresa->setFocus();
        t.empresa->clear();
        t.empresa->setCursorPosition(0);
        QTest::keyClicks(t.empresa, codigo);
        pEnter(t.empresa);
    }
    // Gives ANA the one company she lacks: she may now work on all of them.
    void pPermitirTodas()
    {
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabREEusu (Usuar_Eusu, Empre_Eusu) VALUES ('ANA', 3)")));
    }
    // Counts every row of TabReParg, whatever its module or company.
    static qlonglong fLinhasCert() { return TBancoTeste::instancia().fContar(QStringLiteral("TabReParg")); }
    static qlonglong fEmpresasProcurador()
    {
        // Setup leaves every company at Modct_Emp2 = 1, so this count is 0 until a save answered
        // "Sim" switches companies to 3.
        return fLinhas(QStringLiteral("SELECT COUNT(*) FROM TabGrEmp2 WHERE Modct_Emp2 = 3"));
    }
    // One CERT value for a code and a company; a missing row gives "<sem linha>", which differs
    // from a stored empty value, so QString() in a check means the row exists but is empty.
    static QString fValor(const char *codigo, int empresa)
    {
        TErpDAO dao;
        auto q = dao.fCriarQuery();
        if (!dao.fAbrir(*q, QStringLiteral("SELECT Valor_Parg FROM TabReParg WHERE Modul_Parg = 'CERT'"
                                          " AND Codig_Parg = ? AND Empre_Parg = ?"),
                        {QString::fromLatin1(codigo), empresa})
            || !q->next())
            return QStringLiteral("<sem linha>");
        return q->value(0).toString();
    }
};

TEST_F(JanelaProcurador, EmpresaAceitaMostraARazaoELiberaAEdicao)
{
    Tela t = fAbrir();
    EXPECT_EQ(t.janela->windowTitle(), u("Certificado do procurador"));
    EXPECT_FALSE(t.modelo->isEnabled());
    EXPECT_FALSE(t.gravar->isEnabled());
    // Three entries: index 0 is the entry with no model, 1 is A1 and 2 is A3; the saves below
    // store this index as code "00" ("0", "1" or "2").
    EXPECT_EQ(t.modelo->count(), 3);
    EXPECT_EQ(t.modelo->itemText(1), u("A1"));
    EXPECT_EQ(t.modelo->itemText(2), u("A3"));
    pConferirNomes(t.janela.get());

    pEmpresa(t, u("1"));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    // The typed "1" is padded to four digits, "0001".
    EXPECT_EQ(t.empresa->text(), u("0001"));
    // The company name is shown with a leading space.
    EXPECT_EQ(t.razao->text(), u(" ACME LTDA"));
    EXPECT_FALSE(t.empresa->isEnabled());
    EXPECT_TRUE(t.modelo->isEnabled());
    EXPECT_TRUE(t.modelo->hasFocus());
    // Entering a box shows its hint in the status bar.
    auto *barra = t.janela->findChild<QStatusBar *>();
    ASSERT_NE(barra, nullptr);
    const QList<std::pair<QWidget *, QString>> dicas = {{t.modelo, u("Modelo")},
                                                        {t.serie, u("Número de Série")},
                                                        {t.senha, u("Senha")},
                                                        {t.inscricao, u("Número do CNPJ ou CPF do certificado")}};
    // Each box is focused in turn and the status bar must show its hint; the CNPJ/CPF box's hint
    // differs from its accessible name.
    for (const auto &[caixa, dica] : dicas) {
        caixa->setFocus();
        EXPECT_EQ(barra->currentMessage(), dica);
    }
    EXPECT_FALSE(t.pfx->isEnabled()) << "the PFX box is for A1 only";
    // Choosing A1 enables the PFX box; going on to A3 then disables it and clears the text typed
    // under A1.
    t.modelo->setCurrentIndex(1);
    EXPECT_TRUE(t.pfx->isEnabled());
    t.pfx->setText(u("/tmp/x.pfx"));
    t.modelo->setCurrentIndex(2);
    EXPECT_FALSE(t.pfx->isEnabled());
    EXPECT_EQ(t.pfx->text(), QString());

    // Cancel brings back the initial state: the company box enabled and focused, the model back to
    // the empty entry.
    QTest::mouseClick(t.cancelar, Qt::LeftButton);
    EXPECT_TRUE(t.empresa->isEnabled());
    EXPECT_EQ(t.modelo->currentIndex(), 0);
    EXPECT_TRUE(t.empresa->hasFocus());

    // Company 0 stands for every company: refused to ANA, who may not work on company 3.
    pEmpresa(t, u("0"));
    // The message for company 0 differs from the one for a single company the user may not open
    // (company 3 in RecusasDaEmpresa).
    EXPECT_EQ(mensagens.textos, QStringList{u("O usuário não tem permissão para acessar todas as empresas.")});
    EXPECT_FALSE(t.modelo->isEnabled());
    mensagens.textos.clear();
    // With company 3 granted, the same code 0 is accepted and labelled " TODAS AS EMPRESAS".
    pPermitirTodas();
    pEmpresa(t, u("0"));
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(t.razao->text(), u(" TODAS AS EMPRESAS"));
    EXPECT_TRUE(t.modelo->isEnabled());
}

// Digits typed into the code box count wherever the click left the caret, and an empty
// box is no company at all (only a typed 0 is every company).
TEST_F(JanelaProcurador, CodigoDigitadoContaOndeEstiverOCursor)
{
    // One click-and-type case: where the click lands, the box's text before it, the keys typed,
    // and the code, name and messages expected after Enter.
    struct rCaso
    {
        const char *nome;
        bool cliqueADireita;
        const char *antes; // the box's text before the click
        const char *digitado;
        const char *codigo;
        const char *razao;
        const char *mensagem;
    };
    // Case 2: a click in the left third of the empty box, then "2", gives "0002", refused as not
    // obliged. Case 3: "0003" replaced by the typed "0001". Case 4: Enter alone gives the
    // required-code message.
    const rCaso casos[] = {
        {"vazia, clique à direita", true, "", "0001", "0001", " ACME LTDA", ""},
        {"vazia, clique à esquerda", false, "", "2", "0002", "", "Empresa não contém obrigatoriedade para o e-Reinf !"},
        {"cheia, clique no meio", false, "0003", "0001", "0001", " ACME LTDA", ""},
        {"vazia, só Enter", true, "", "", "", "", "Código da empresa obrigatório !"},
    };
    for (const rCaso &c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.pLimpar();
        Tela t = fAbrir();
        // The text is set while the focus is moved to the model box, so the mouse click is what
        // brings the focus into the company box.
        t.empresa->setText(u(c.antes));
        t.modelo->setFocus();
        const QRect caixa = t.empresa->rect();
        // Either 3 pixels from the right edge or a third of the width in, both at mid-height.
        QTest::mouseClick(t.empresa, Qt::LeftButton, {}, c.cliqueADireita ? QPoint(caixa.right() - 3, caixa.center().y())
                                                                           : QPoint(caixa.width() / 3, caixa.center().y()));
        // Lets the events queued by the click run before the keys arrive.
        QTest::qWait(1);
        QTest::keyClicks(t.empresa, u(c.digitado));
        pEnter(t.empresa);
        EXPECT_EQ(t.empresa->text(), u(c.codigo));
        EXPECT_EQ(t.razao->text(), u(c.razao));
        // All messages joined by newlines, so an empty expected text means no message was raised
        // at all.
        EXPECT_EQ(mensagens.textos.join(QLatin1Char('\n')), u(c.mensagem));
        // No case, not even the empty box, may fall into company 0.
        EXPECT_NE(t.razao->text(), u(" TODAS AS EMPRESAS"));
    }
}

// A user limited to some companies changes the certificate of their own company only:
// they are not offered to switch every company to the proxy.
TEST_F(JanelaProcurador, UsuarioLimitadoNaoPassaTodasAsEmpresasAoProcurador)
{
    Tela t = fAbrir();
    pEmpresa(t, u("1"));
    t.modelo->setCurrentIndex(2);
    t.serie->setText(u("0a1b"));
    t.senha->setText(u("1234"));
    t.inscricao->setText(CnpjAcme);
    // A "yes" is queued, yet the checks below show no question was asked and no company was
    // switched to the proxy.
    mensagens.pProximaResposta(true);
    QTest::mouseClick(t.gravar, Qt::LeftButton);
    EXPECT_TRUE(mensagens.perguntas.isEmpty());
    EXPECT_EQ(mensagens.textos, QStringList{u("Dados gravados com sucesso !")});
    EXPECT_FALSE(t.janela->fTodasAsEmpresas());
    // Code "02" holds the serial exactly as typed, lowercase kept.
    EXPECT_EQ(fValor("02", 1), u("0a1b"));
    EXPECT_EQ(fEmpresasProcurador(), 0);
}

struct CasoEmpresa
{
    const char *codigo;
    const char *mensagem;
};

// Makes gtest print each parameter by its company code in test names and failure output.
void PrintTo(const CasoEmpresa &caso, std::ostream *saida) { *saida << "empresa " << caso.codigo; }

class RecusasDaEmpresa : public JanelaProcurador, public ::testing::WithParamInterface<CasoEmpresa>
{
protected:
    void SetUp() override
    {
        JanelaProcurador::SetUp();
        if (HasFatalFailure())
            return;
        // A company ANA may work on that has no row of the obligation table: with only
        // obliged companies counting (the default) it is not obliged.
        ASSERT_TRUE(fEmpresa(4, u("DELTA SEM OBRIGAÇÃO")));
        // Company 4 is put in the user's list, so the only ground left to refuse it is the missing
        // obligation row.
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabREEusu (Usuar_Eusu, Empre_Eusu) VALUES ('ANA', 4)")));
    }
};

// After each refusal the window stays waiting for a company: code box enabled and focused, editing
// off, name blank.
TEST_P(RecusasDaEmpresa, MensagemSemEdicao)
{
    Tela t = fAbrir();
    pEmpresa(t, u(GetParam().codigo));
    EXPECT_EQ(mensagens.textos, QStringList{u(GetParam().mensagem)});
    EXPECT_TRUE(t.empresa->isEnabled());
    EXPECT_TRUE(t.empresa->hasFocus());
    EXPECT_FALSE(t.modelo->isEnabled());
    EXPECT_FALSE(t.gravar->isEnabled());
    EXPECT_EQ(t.razao->text(), QString());
}

// Refusals by cause: 2 is marked not obliged, 4 has no obligation row, 9 is not registered, 3 is
// outside the user's companies.
INSTANTIATE_TEST_SUITE_P(Empresas, RecusasDaEmpresa,
                         ::testing::Values(CasoEmpresa{"2", "Empresa não contém obrigatoriedade para o e-Reinf !"},
                                           CasoEmpresa{"4", "Empresa não contém obrigatoriedade para o e-Reinf !"},
                                           CasoEmpresa{"9", "Empresa não cadastrada !"},
                                           CasoEmpresa{"3", "O usuário não tem permissão para acessar esta empresa."}));

// The boxes of one refused save. "<valido>" and "<vencido>" stand for the test PFX files,
// "<serie>" and "<senha>" for the serial number and password of the valid one.
struct CasoCaixas
{
    // Index chosen in the model box (0 none, 1 A1, 2 A3).
    int modelo;
    const char *pfx;
    const char *serie;
    const char *senha;
    const char *inscricao;
    const char *mensagem; // nullptr: the certificate component's own message (an error)
    // Accessible name of the control that must hold the focus after the refusal.
    const char *foco;
};

// Names each case by its model and expected message in gtest output.
void PrintTo(const CasoCaixas &caso, std::ostream *saida)
{
    *saida << "modelo " << caso.modelo << ": " << (caso.mensagem ? caso.mensagem : "erro do componente");
}

class RecusasDasCaixas : public JanelaProcurador, public ::testing::WithParamInterface<CasoCaixas>
{
protected:
    // Turns the placeholders into the test certificates' paths, serials and password; any other
    // text, empty included, is returned unchanged.
    static QString fTroca(const char *texto)
    {
        const auto &c = fCertificadosTeste();
        const QString t = u(texto);
        if (t == u("<valido>"))
            return c.a1Valido.pfx;
        if (t == u("<vencido>"))
            return c.a1Vencido.pfx;
        if (t == u("<serie>"))
            return c.a1Valido.serie;
        if (t == u("<serie-vencido>"))
            return c.a1Vencido.serie;
        if (t == u("<senha>"))
            return c.a1Valido.senha;
        return t;
    }
};

TEST_P(RecusasDasCaixas, GravarRecusaSemEscreverNada)
{
    const CasoCaixas &caso = GetParam();
    Tela t = fAbrir();
    pEmpresa(t, u("1"));
    t.modelo->setCurrentIndex(caso.modelo);
    // The PFX text is set only when the model enabled the box (A1), so for the other models the
    // case's pfx field is ignored.
    if (t.pfx->isEnabled())
        t.pfx->setText(fTroca(caso.pfx));
    t.serie->setText(fTroca(caso.serie));
    t.senha->setText(fTroca(caso.senha));
    t.inscricao->setText(fTroca(caso.inscricao));
    // A "yes" is ready should a question come; the check on perguntas below then proves the
    // refusal came before any question.
    mensagens.respostas = {true};
    QTest::mouseClick(t.gravar, Qt::LeftButton);

    // Exactly one message; the ASSERT stops the test before first() could read an empty list.
    ASSERT_EQ(mensagens.textos.size(), 1) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    if (caso.mensagem) {
        EXPECT_EQ(mensagens.textos.first(), u(caso.mensagem));
        EXPECT_EQ(mensagens.tipos.first(), TTipoMensagem::Aviso);
    } else {
        EXPECT_FALSE(mensagens.textos.first().isEmpty());
        EXPECT_EQ(mensagens.tipos.first(), TTipoMensagem::Erro);
    }
    EXPECT_TRUE(mensagens.perguntas.isEmpty()) << "no question before the checks hold";
    QWidget *foco = fControle<QWidget>(t.janela.get(), u(caso.foco));
    ASSERT_NE(foco, nullptr);
    EXPECT_TRUE(foco->hasFocus()) << caso.foco;
    EXPECT_EQ(fLinhasCert(), 0) << "nothing written on refusal";
    EXPECT_EQ(fEmpresasProcurador(), 0);
    EXPECT_TRUE(t.gravar->isEnabled()) << "the window stays in edit mode";
}

// Model 0 with a serial or a password is refused for the model, but with all boxes empty the check
// reaches the inscription; a wrong password yields the certificate component's error and puts the
// focus on Senha.
INSTANTIATE_TEST_SUITE_P(
    Caixas, RecusasDasCaixas,
    ::testing::Values(
        CasoCaixas{0, "", "ABC", "", "11222333000181", "Modelo obrigatório !", "Modelo"},
        CasoCaixas{0, "", "", "x", "11222333000181", "Modelo obrigatório !", "Modelo"},
        CasoCaixas{1, "", "<serie>", "<senha>", "11222333000181", "Arquivo PFX obrigatório !", "Arquivo PFX"},
        CasoCaixas{1, "/nao/existe/cert.pfx", "<serie>", "<senha>", "11222333000181", "Arquivo informado não existe !",
                   "Arquivo PFX"},
        CasoCaixas{2, "", "", "1234", "11222333000181", "Número de série é obrigatório !", "Número de Série"},
        CasoCaixas{2, "", "0A1B", "", "11222333000181", "Senha é obrigatória !", "Senha"},
        CasoCaixas{2, "", "0A1B", "1234", "", "Inscrição é obrigatória !", "CNPJ/CPF"},
        CasoCaixas{0, "", "", "", "", "Inscrição é obrigatória !", "CNPJ/CPF"},
        CasoCaixas{1, "<valido>", "0A1B2C", "<senha>", "11222333000181",
                   "Número de série digitado é diferente do número de série do arquivo PFX !", "Número de Série"},
        CasoCaixas{1, "<vencido>", "<serie-vencido>", "<senha>", "11222333000181", "Certificado com validade vencida !",
                   "Arquivo PFX"},
        CasoCaixas{1, "<valido>", "<serie>", "senha errada", "11222333000181", nullptr, "Senha"}));

TEST_F(JanelaProcurador, GravarA3ComSimPassaTodasAsEmpresasAoProcuradorESenhaProtegida)
{
    pPermitirTodas();
    Tela t = fAbrir();
    pEmpresa(t, u("1"));
    t.modelo->setCurrentIndex(2);
    // A serial with spaces and a password with an apostrophe; the serial is stored as typed.
    t.serie->setText(u("0a 1b 2c"));
    t.senha->setText(u("pin'1234"));
    t.inscricao->setText(CnpjAcme);
    mensagens.pProximaResposta(true);
    QTest::mouseClick(t.gravar, Qt::LeftButton);

    EXPECT_EQ(mensagens.perguntas,
              QStringList{u("Deseja alterar o \"Modelo\" do certificado para \"Procurador\" para TODAS as empresas ?")});
    EXPECT_EQ(mensagens.textos, QStringList{u("Dados gravados com sucesso !")});
    EXPECT_TRUE(t.janela->fTodasAsEmpresas());
    // For company 1: code "00" holds the model index 2 (A3), "01" an empty PFX path, "02" the
    // serial, "04" the CNPJ and "03" the password.
    EXPECT_EQ(fValor("00", 1), u("2"));
    EXPECT_EQ(fValor("01", 1), QString());
    EXPECT_EQ(fValor("02", 1), u("0a 1b 2c"));
    EXPECT_EQ(fValor("04", 1), CnpjAcme);
    const QString guardada = fValor("03", 1);
    EXPECT_NE(guardada, u("pin'1234")) << "the password is never stored in clear";
    // The stored password carries the data-protection prefix; pObterCertificados below reads it
    // back in clear and the model as 2.
    EXPECT_TRUE(guardada.startsWith(TProtecaoDados::fPrefixo()));
    rCertificados lido;
    pObterCertificados(u("1"), lido);
    EXPECT_EQ(lido.cSenha, u("pin'1234"));
    EXPECT_EQ(lido.nTipoCertificado, 2);
    // All three companies now have Modct_Emp2 = 3.
    EXPECT_EQ(fEmpresasProcurador(), 3) << "every company now uses the proxy";
    // Back to the initial state.
    EXPECT_TRUE(t.empresa->isEnabled());
    // After a successful save the window is back to waiting for a company, with the code box
    // empty.
    EXPECT_EQ(t.empresa->text(), QString());
    EXPECT_FALSE(t.gravar->isEnabled());
}

TEST_F(JanelaProcurador, GravarA1ConferidoComNaoMantemOsModelosDasEmpresas)
{
    const auto &c = fCertificadosTeste();
    pPermitirTodas();
    Tela t = fAbrir();
    pEmpresa(t, u("0"));
    t.modelo->setCurrentIndex(1);
    t.pfx->setText(c.a1Valido.pfx);
    // The serial typed in lowercase is still accepted against the PFX file's serial.
    t.serie->setText(c.a1Valido.serie.toLower());
    t.senha->setText(c.a1Valido.senha);
    t.inscricao->setText(c.a1Valido.cnpj);
    // No answer is queued, so the question after saving is answered "Não" and no company's model
    // changes.
    QTest::mouseClick(t.gravar, Qt::LeftButton); // the question answered "Não"
    EXPECT_EQ(mensagens.textos, QStringList{u("Dados gravados com sucesso !")});
    EXPECT_FALSE(t.janela->fTodasAsEmpresas());
    // Saved under company 0, the code typed for every company.
    EXPECT_EQ(fValor("00", 0), u("1"));
    EXPECT_EQ(fValor("01", 0), c.a1Valido.pfx);
    EXPECT_EQ(fEmpresasProcurador(), 0);

    // Opening company 0 again shows what was stored, the password in clear.
    pEmpresa(t, u("0"));
    // Reopening company 0 loads the stored values back into the boxes, the password unprotected.
    EXPECT_EQ(t.modelo->currentText(), u("A1"));
    EXPECT_EQ(t.pfx->text(), c.a1Valido.pfx);
    EXPECT_EQ(t.senha->text(), c.a1Valido.senha);
    EXPECT_EQ(t.inscricao->text(), c.a1Valido.cnpj);
}

TEST_F(JanelaProcurador, SoAInscricaoEAceitaSemModelo)
{
    Tela t = fAbrir();
    pEmpresa(t, u("1"));
    t.inscricao->setText(CnpjAcme);
    QTest::mouseClick(t.gravar, Qt::LeftButton);
    EXPECT_EQ(mensagens.textos, QStringList{u("Dados gravados com sucesso !")});
    // With only the inscription filled the save goes through and stores model index "0".
    EXPECT_EQ(fValor("00", 1), u("0"));
    EXPECT_EQ(fValor("04", 1), CnpjAcme);
}

TEST_F(JanelaProcurador, EnterConfereACaixaEPassaAdiante)
{
    Tela t = fAbrir();
    pEmpresa(t, u("1"));
    t.modelo->setCurrentIndex(2);
    t.modelo->setFocus();
    pEnter(t.modelo);
    // Enter on the model box moves on, skipping the disabled PFX box for A3.
    EXPECT_TRUE(t.serie->hasFocus()) << "the PFX box is skipped for an A3";
    pEnter(t.serie);
    // An empty serial is checked on Enter: one message, and the focus stays in the box.
    EXPECT_EQ(mensagens.textos, QStringList{u("Número de série é obrigatório !")});
    EXPECT_TRUE(t.serie->hasFocus());
    QTest::keyClicks(t.serie, u("0A1B"));
    pEnter(t.serie);
    EXPECT_TRUE(t.senha->hasFocus());
    // Moving through the boxes with Enter writes nothing.
    EXPECT_EQ(fLinhasCert(), 0);
}

TEST_F(JanelaProcurador, ConsultasPreenchemEmpresaESerie)
{
    // The company lookup returns these in order: first an empty string (closed without a choice),
    // then "0001".
    QStringList empresas = {QString(), u("0001")};
    Tela t = fAbrir([&empresas] { return empresas.takeFirst(); }, [] { return u("0A1B2C"); });
    QTest::mouseClick(t.consultaEmpresa, Qt::LeftButton);
    EXPECT_TRUE(t.empresa->isEnabled()) << "closed without a choice";
    QTest::mouseClick(t.consultaEmpresa, Qt::LeftButton);
    // The code from the lookup is taken as if typed and accepted, showing the company name.
    EXPECT_EQ(t.razao->text(), u(" ACME LTDA"));
    QTest::mouseClick(t.consultaSerie, Qt::LeftButton);
    EXPECT_EQ(t.serie->text(), u("0A1B2C"));
}

TEST_F(JanelaProcurador, ExcluirSoComSim)
{
    rCertificados certificado;
    certificado.cNumeroInscricao = CnpjAcme;
    ASSERT_TRUE(TCertificadoProcuradorDao().fGravar(1, certificado));
    // Saved for companies 1 and 0, ten rows in all, five for each company.
    ASSERT_TRUE(TCertificadoProcuradorDao().fGravar(0, certificado));
    Tela t = fAbrir();
    pEmpresa(t, u("1"));
    EXPECT_EQ(t.inscricao->text(), CnpjAcme);
    QTest::mouseClick(t.excluir, Qt::LeftButton); // "Não"
    EXPECT_EQ(mensagens.perguntas, QStringList{u("Tem certeza que deseja excluir esta empresa ?")});
    // After "Não" nothing is deleted: still ten rows.
    EXPECT_EQ(fLinhasCert(), 10);
    mensagens.pProximaResposta(true);
    QTest::mouseClick(t.excluir, Qt::LeftButton);
    // With "Sim" company 1's five rows go, and company 0's CNPJ is still stored.
    EXPECT_EQ(fLinhasCert(), 5) << "only the company's own rows go";
    EXPECT_EQ(fValor("04", 0), CnpjAcme);
    EXPECT_TRUE(t.empresa->isEnabled());
    EXPECT_EQ(t.empresa->text(), QString());
}

} // namespace
