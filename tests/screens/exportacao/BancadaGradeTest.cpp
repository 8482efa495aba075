// The export workbench on rows staged by the test: each event's grid with its texts and
// colours, the selection box and its header, the company check, the production
// confirmation answered "Não", the details of a row and the deletion of a row never sent.
#include "screens/exportacao/BancadaTeste.h"

#include "export/staging/rTransmissao.h"
#include "support/QStringGTest.h"

#include <QApplication>
#include <QScreen>
#include <QLineEdit>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

// What a person reads in a coloured row: red with white text, yellow, green.
enum class TCor { Nenhuma, Vermelha, Amarela, Verde };
TCor fCor(const QVariant &fundo)
{
    if (!fundo.isValid())
        return TCor::Nenhuma;
    const QColor cor = fundo.value<QColor>();
    const int matiz = cor.hslHue();
    if (cor.hslSaturation() < 80)
        return TCor::Nenhuma;
    if (matiz < 20 || matiz > 340)
        return TCor::Vermelha;
    if (matiz >= 40 && matiz <= 70)
        return TCor::Amarela;
    if (matiz >= 90 && matiz <= 150)
        return TCor::Verde;
    return TCor::Nenhuma;
}

class BancadaGrade : public BancadaJanela
{
protected:
    void SetUp() override
    {
        BancadaJanela::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(fCadastros());
        ASSERT_TRUE(fUsuarioNoAmbiente(QStringLiteral("2")));
        ASSERT_TRUE(fAdicionarAoVisualizar(false));
    }
};

// Each event's grid: its first column, the texts of "Operação", "Fluxo" and "Status"
// and the colour of each row's status, the rows in the order of the grid's index.
TEST_F(BancadaGrade, CadaEventoMostraSeusTextosECores)
{
    struct Estado
    {
        QVariant statu, fluxo, opera;
        const char *status, *fluxoTexto, *operacao;
        TCor cor;
    };
    const Estado estados[] = {
        {QVariant(), QVariant(), 0, "Nenhum", "Sem operação", "Inclusão", TCor::Nenhuma},
        {0, 0, 1, "Nenhum", "Sem operação", "Alteração", TCor::Nenhuma},
        {1, 1, 0, "Erro", "Envio do Lote", "Inclusão", TCor::Vermelha},
        {2, 1, 2, "Aguardando", "Envio do Lote", "Exclusão", TCor::Amarela},
        {3, 2, 3, "Consultar", "Retorno Eventos", "Cancelar", TCor::Amarela},
        {4, 2, 7, "Finalizado", "Retorno Eventos", "7", TCor::Verde},
    };
    struct Evento
    {
        int tabela;
        const char *primeira, *texto;
    };
    const Evento eventos[] = {
        {1000, "Empresa", "0012 - EMPRESA TESTE"},
        {1070, "Processo", "0012.0001-23 (1 - Administrativo)"},
        {2010, "Prestador do Serviço", "0013.000345 - PRESTADOR A"},
        {2020, "Tomador do Serviço", "0013.000345 - PRESTADOR A"},
        {2060, "Empresa", "0012 - EMPRESA TESTE"},
        {2099, "Período", "Maio de 2024"},
    };
    for (const Evento &evento : eventos) {
        int seque = 0;
        for (const Estado &e : estados) {
            rLinhaEncenada l;
            l.Tabela = evento.tabela;
            // Staged in the reverse order of the grid's.
            l.Dtope = QDateTime(QDate(2024, 6, 3), QTime(8, 0)).addSecs(-60 * seque);
            l.Seque = seque++;
            l.Opera = e.opera;
            l.Statu = e.statu;
            l.Fluxo = e.fluxo;
            ASSERT_TRUE(fEncenar(l));
        }
    }
    // A reopening and the counterpart that sorts first in the 2010 grid.
    rLinhaEncenada reabertura;
    reabertura.Tabela = 2099;
    reabertura.Reabe = QStringLiteral("S");
    reabertura.Seque = 10;
    reabertura.Dtope = QDateTime(QDate(2024, 7, 1), QTime(9, 0));
    ASSERT_TRUE(fEncenar(reabertura));
    rLinhaEncenada outro;
    outro.Codig = 7;
    ASSERT_TRUE(fEncenar(outro));

    TFrmExportacao janela;
    pAbrir(janela);
    EXPECT_EQ(janela.windowTitle(), u("Exportação Reinf - PRODUÇÃO RESTRITA ( AMBIENTE DE TESTE )"));
    // Resizable, and within the screen it opens on.
    EXPECT_NE(janela.minimumSize(), janela.maximumSize());
    EXPECT_TRUE(janela.screen()->availableGeometry().contains(QRect(QPoint(0, 0), janela.size()).translated(
        janela.screen()->availableGeometry().topLeft())));
    pConferirNomesAcessiveis(&janela);
    for (const Evento &evento : eventos) {
        SCOPED_TRACE(evento.tabela);
        pEscolherEvento(janela, evento.tabela);
        const TModeloGradeExportacao *modelo = janela.fGrade()->fModelo();
        ASSERT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), u(evento.primeira));
        const int extra = evento.tabela == 2099 || evento.tabela == 2010 ? 1 : 0;
        ASSERT_EQ(fLinhas(janela), int(std::size(estados)) + extra);
        const int primeira = evento.tabela == 2010 ? 1 : 0; // provider 7 sorts first
        if (evento.tabela == 2010) {
            EXPECT_EQ(fCelula(janela, 0, u(evento.primeira)).toString(), QStringLiteral("0013.000007 - PRESTADOR B"));
        }
        for (int i = 0; i < int(std::size(estados)); ++i) {
            SCOPED_TRACE(i);
            // Oldest first: the last staged state is the first row.
            const Estado &e = estados[std::size(estados) - 1 - i];
            const int linha = primeira + i;
            EXPECT_EQ(fCelula(janela, linha, u(evento.primeira)).toString(), u(evento.texto));
            EXPECT_EQ(fCelula(janela, linha, QStringLiteral("Status")).toString(), u(e.status));
            EXPECT_EQ(fCelula(janela, linha, QStringLiteral("Fluxo")).toString(), u(e.fluxoTexto));
            EXPECT_EQ(fCelula(janela, linha, u("Operação")).toString(),
                      evento.tabela == 2099 ? u("Fechamento") : u(e.operacao));
            EXPECT_EQ(fCor(fCelula(janela, linha, QStringLiteral("Data"), Qt::BackgroundRole)), e.cor);
            if (e.cor == TCor::Vermelha) {
                EXPECT_EQ(fCelula(janela, linha, QStringLiteral("Status"), Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
            }
        }
        if (evento.tabela == 2099) {
            EXPECT_EQ(fCelula(janela, fLinhas(janela) - 1, u("Operação")).toString(), QStringLiteral("Reabertura"));
        }
        // On layout 2.1.2 (nothing stored: a new installation's) every event's rows wait for
        // their batch's answer, so "Consultar" is on every grid; the company controls belong
        // to the events filtered by company.
        EXPECT_TRUE(fBotao(janela, QStringLiteral("Consultar"))->isVisible());
        EXPECT_EQ(janela.findChild<QLineEdit *>(QStringLiteral("EdtEmpresa"))->isVisible(),
                  evento.tabela != 1000 && evento.tabela != 2060);
    }
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

// A grid with no row says so; a refused company keeps the grid empty, and the company
// can be corrected in its field.
TEST_F(BancadaGrade, EmpresaRecusadaDeixaAGradeVazia)
{
    rLinhaEncenada l;
    l.Tabela = 1070;
    ASSERT_TRUE(fEncenar(l));
    l.Tabela = 1000;
    ASSERT_TRUE(fEncenar(l));
    pContexto(0, QStringLiteral("202405"));
    TFrmExportacao janela;
    pAbrir(janela);
    EXPECT_EQ(fLinhas(janela), 1) << "R-1000 is not filtered by company";

    // Company 0 from the work context, then a code not registered typed in the field.
    auto *codigo = janela.findChild<QLineEdit *>(QStringLiteral("EdtEmpresa"));
    const auto recusada = [&](const char *mensagem) {
        EXPECT_EQ(mensagens.textos, QStringList{u(mensagem)});
        EXPECT_EQ(fLinhas(janela), 0);
        EXPECT_EQ(janela.focusWidget(), codigo);
        EXPECT_TRUE(fBotao(janela, QStringLiteral("Exportar"))->isEnabled()) << "the window is not left disabled";
        mensagens.pLimpar();
    };
    pEscolherNaLista(janela, 1070);
    recusada("Código da empresa obrigatório !");
    ASSERT_TRUE(fEmpresa(77, QStringLiteral("SEM OBRIGACAO"), QStringLiteral("45763012000106"), QStringLiteral("N")));
    codigo->setText(QStringLiteral("77"));
    QTest::keyClick(codigo, Qt::Key_Return);
    recusada("Empresa não contém obrigatoriedade para o Reinf !");
    // A code in neither company table is not registered, whatever the obligation filter.
    codigo->setText(QStringLiteral("99"));
    QTest::keyClick(codigo, Qt::Key_Return);
    recusada("Empresa não cadastrada !");
    mensagens.pLimpar();
    codigo->setText(QStringLiteral("12"));
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(codigo->text(), QStringLiteral("0012"));
    EXPECT_EQ(janela.fTabela(), 1070);
    EXPECT_EQ(fLinhas(janela), 1);
    EXPECT_EQ(janela.findChild<QLineEdit *>(QStringLiteral("MemRazao"))->text(), QStringLiteral("EMPRESA TESTE"));
}

// The selection: a row with a receipt, waiting or of another operation stays grey
// whatever is clicked; the header clears and restores exactly the sendable rows; in
// production "Não" to the confirmation sends nothing and keeps the ticks.
TEST_F(BancadaGrade, SelecaoSoDasLinhasQuePodemSerEnviadas)
{
    ASSERT_TRUE(fUsuarioNoAmbiente(QStringLiteral("1")));
    struct Caso
    {
        QVariant statu, opera, recib;
        bool enviavel;
    };
    const Caso casos[] = {
        {QVariant(), 0, QVariant(), true},
        {1, 0, QVariant(), true},                       // "Erro", never answered: sendable
        {4, 0, QStringLiteral("1-05-2024-2010-1"), false}, // with a receipt
        {2, 0, QVariant(), false},                      // waiting
        {0, 1, QVariant(), false},                      // an alteration
    };
    for (int i = 0; i < int(std::size(casos)); ++i) {
        rLinhaEncenada l;
        l.Ambie = 1;
        l.Seque = i;
        l.Dtope = QDateTime(QDate(2024, 6, 3), QTime(8, 0)).addSecs(60 * i);
        l.Statu = casos[i].statu;
        l.Opera = casos[i].opera;
        l.Recib = casos[i].recib;
        ASSERT_TRUE(fEncenar(l));
    }
    TFrmExportacao janela;
    pAbrir(janela);
    EXPECT_EQ(janela.windowTitle(), u("Exportação Reinf - PRODUÇÃO ( AMBIENTE OFICIAL )"));
    pEscolherEvento(janela, 2010);
    ASSERT_EQ(fLinhas(janela), int(std::size(casos)));
    const auto marcas = [&] {
        QList<Qt::CheckState> m;
        for (int i = 0; i < fLinhas(janela); ++i)
            m << fMarca(janela, i);
        return m;
    };
    const auto esperadas = [&](Qt::CheckState enviavel) {
        QList<Qt::CheckState> m;
        for (const Caso &c : casos)
            m << (c.enviavel ? enviavel : Qt::PartiallyChecked);
        return m;
    };
    EXPECT_EQ(marcas(), esperadas(Qt::Checked));
    EXPECT_TRUE(janela.fGrade()->fModelo()->fTodosSelecionados());

    // Ticking a grey box leaves it grey.
    for (int i = 0; i < int(std::size(casos)); ++i)
        if (!casos[i].enviavel)
            pClicarMarca(janela, i);
    EXPECT_EQ(marcas(), esperadas(Qt::Checked));

    // The header: cleared, then restored; only the sendable rows change.
    pClicarCabecalho(janela);
    EXPECT_FALSE(janela.fGrade()->fModelo()->fTodosSelecionados());
    EXPECT_EQ(marcas(), esperadas(Qt::Unchecked));
    pClicarCabecalho(janela);
    EXPECT_EQ(marcas(), esperadas(Qt::Checked));
    // A click on the header beside its box changes nothing.
    TCabecalhoSelecao *cabecalho = janela.fGrade()->fCabecalho();
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, QPoint(cabecalho->fRetanguloMarca().left() - 200, 4));
    EXPECT_EQ(marcas(), esperadas(Qt::Checked));

    // Unticking one sendable row clears the header's box.
    pClicarMarca(janela, 0);
    EXPECT_EQ(fMarca(janela, 0), Qt::Unchecked);
    EXPECT_FALSE(janela.fGrade()->fModelo()->fTodosSelecionados());

    // Production: "Não" sends nothing, and the ticks stay as they were.
    const QList<Qt::CheckState> antes = marcas();
    mensagens.pProximaResposta(false);
    fBotao(janela, QStringLiteral("Exportar"))->click();
    EXPECT_EQ(mensagens.perguntas, QStringList{u("Você deseja realmente enviar os dados no ambiente oficial?")});
    EXPECT_EQ(marcas(), antes);
    EXPECT_EQ(fContarOnde(QStringLiteral("TabRe2010"), QStringLiteral("Fluxo_2010 IS NOT NULL")), 0);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

// R-2060 lists every company's rows, but only the work context's company's start
// ticked; ticking another company's row makes "Exportar" ask once, and "Não" sends
// nothing. The rows come back the same after the grid is read again.
TEST_F(BancadaGrade, OutrasEmpresasListadasSemMarcaEPerguntaAntesDeEnviar)
{
    for (const auto &[codigo, cnpj] : {std::pair{9, "45763012000106"}, std::pair{18, "11444777000161"}})
        ASSERT_TRUE(fEmpresa(codigo, QStringLiteral("OUTRO CLIENTE %1").arg(codigo), QString::fromLatin1(cnpj)));
    for (int empresa : {9, Empresa, 18}) {
        rLinhaEncenada l;
        l.Tabela = 2060;
        l.Empre = empresa;
        ASSERT_TRUE(fEncenar(l));
    }
    TFrmExportacao janela;
    pAbrir(janela);
    pEscolherEvento(janela, 2060);
    ASSERT_EQ(fLinhas(janela), 3);
    const auto marcaDa = [&](int empresa) {
        const int linha = fLinhaDe(janela, QStringLiteral("%1").arg(empresa, 4, 10, QLatin1Char('0')));
        EXPECT_GE(linha, 0) << empresa;
        return linha < 0 ? Qt::PartiallyChecked : fMarca(janela, linha);
    };
    for (int ciclo = 0; ciclo < 2; ++ciclo) {
        SCOPED_TRACE(ciclo == 0 ? "opened" : "read again");
        EXPECT_EQ(marcaDa(Empresa), Qt::Checked);
        EXPECT_EQ(marcaDa(9), Qt::Unchecked);
        EXPECT_EQ(marcaDa(18), Qt::Unchecked);
        pEscolherNaLista(janela, 1000);
        pEscolherEvento(janela, 2060);
    }

    pClicarMarca(janela, fLinhaDe(janela, QStringLiteral("0009")));
    ASSERT_EQ(marcaDa(9), Qt::Checked);
    mensagens.pLimpar();
    mensagens.pProximaResposta(false);
    fBotao(janela, QStringLiteral("Exportar"))->click();
    EXPECT_EQ(mensagens.perguntas, QStringList{u("Enviar também eventos de outras empresas?")});
    EXPECT_EQ(marcaDa(9), Qt::Checked) << "the user's tick stays";
    EXPECT_EQ(fContarOnde(QStringLiteral("TabRe2060"), QStringLiteral("Fluxo_2060 IS NOT NULL")), 0);
}

// The keyboard: Tab leaves the grid without moving its row and reaches "Exportar";
// Alt+E presses "Exportar" (in production its question comes, answered "Não").
TEST_F(BancadaGrade, TabSaiDaGradeEAltEExporta)
{
    ASSERT_TRUE(fUsuarioNoAmbiente(QStringLiteral("1")));
    for (int i = 0; i < 2; ++i) {
        rLinhaEncenada l;
        l.Ambie = 1;
        l.Seque = i;
        l.Dtope = QDateTime(QDate(2024, 6, 3), QTime(8, 0)).addSecs(60 * i);
        ASSERT_TRUE(fEncenar(l));
    }
    TFrmExportacao janela;
    pAbrir(janela);
    pEscolherEvento(janela, 2010);
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    TGradeExportacao *grade = janela.fGrade();
    grade->setFocus();
    grade->setCurrentIndex(grade->fModelo()->index(0, 1));
    QTest::keyClick(grade, Qt::Key_Tab);
    EXPECT_FALSE(grade->hasFocus()) << "Tab never leaves the grid";
    EXPECT_EQ(grade->currentIndex().row(), 0);
    QPushButton *exportar = fBotao(janela, QStringLiteral("Exportar"));
    for (int i = 0; i < 12 && QApplication::focusWidget() != exportar; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), exportar) << "Exportar cannot be reached with Tab";

    grade->setFocus();
    mensagens.pProximaResposta(false);
    QTest::keyClick(grade, Qt::Key_E, Qt::AltModifier);
    // A mnemonic presses its button as a click shown on screen, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mensagens.perguntas.isEmpty(); }, 2000));
    EXPECT_EQ(mensagens.perguntas, QStringList{u("Você deseja realmente enviar os dados no ambiente oficial?")});
    EXPECT_EQ(fContarOnde(QStringLiteral("TabRe2010"), QStringLiteral("Fluxo_2010 IS NOT NULL")), 0);
}

// Delete on a row: asked and done only for a row never answered (no receipt, status
// at most "Erro"); the grid is read again.
TEST_F(BancadaGrade, DeletaSoLinhaNuncaEnviada)
{
    struct Caso
    {
        QVariant statu, recib;
        bool deletavel;
    };
    const Caso casos[] = {{1, QVariant(), true}, {2, QVariant(), false}, {4, QStringLiteral("1-05-2024-2010-1"), false},
                          {QVariant(), QVariant(), true}};
    for (int i = 0; i < int(std::size(casos)); ++i) {
        rLinhaEncenada l;
        l.Seque = i;
        l.Dtope = QDateTime(QDate(2024, 6, 3), QTime(8, 0)).addSecs(60 * i);
        l.Statu = casos[i].statu;
        l.Recib = casos[i].recib;
        ASSERT_TRUE(fEncenar(l));
    }
    TFrmExportacao janela;
    pAbrir(janela);
    pEscolherEvento(janela, 2010);
    ASSERT_EQ(fLinhas(janela), 4);
    // Refused rows: nothing is asked.
    for (int i = 0; i < 4; ++i) {
        if (casos[i].deletavel)
            continue;
        pFocarLinha(janela, i);
        QTest::keyClick(janela.fGrade(), Qt::Key_Delete);
    }
    EXPECT_TRUE(mensagens.perguntas.isEmpty());
    // "Não" keeps the row; "Sim" deletes it.
    pFocarLinha(janela, 0);
    QTest::keyClick(janela.fGrade(), Qt::Key_Delete);
    EXPECT_EQ(mensagens.perguntas, QStringList{u("Você realmente deseja deletar esse registro do banco de dados?")});
    EXPECT_EQ(fLinhas(janela), 4);
    mensagens.pProximaResposta(true);
    pFocarLinha(janela, 0);
    QTest::keyClick(janela.fGrade(), Qt::Key_Delete);
    ASSERT_EQ(fLinhas(janela), 3);
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabRe2010")), 3);
    EXPECT_EQ(fCelula(janela, 0, QStringLiteral("Status")).toString(), QStringLiteral("Aguardando"));
}

// Details: a row without a return says so; otherwise the details window gets the row's
// key and state, and the grid is read again when an operation ran there.
TEST_F(BancadaGrade, DetalhesDaLinha)
{
    rLinhaEncenada semRetorno;
    semRetorno.Tabela = 1070;
    ASSERT_TRUE(fEncenar(semRetorno));
    rLinhaEncenada finalizada;
    finalizada.Tabela = 1070;
    finalizada.Seque = 1;
    finalizada.Dtope = semRetorno.Dtope.addSecs(60);
    finalizada.Statu = 4;
    finalizada.Fluxo = 1;
    finalizada.Recib = QStringLiteral("1-05-2024-1070-9");
    finalizada.Proto = QStringLiteral("1.2.202405.0000000000000000009");
    finalizada.Xmlrt = QStringLiteral("<retornoEventos/>");
    ASSERT_TRUE(fEncenar(finalizada));

    QList<rTransmissao> pedidos;
    TFrmExportacao janela(nullptr, {}, [&](const rTransmissao &t, QWidget *) {
        pedidos << t;
        // An operation ran there: a new exclusion row.
        rLinhaEncenada exclusao = finalizada;
        exclusao.Seque = 2;
        exclusao.Opera = 2;
        exclusao.Statu = 4;
        exclusao.Dtope = finalizada.Dtope.addSecs(60);
        EXPECT_TRUE(fEncenar(exclusao));
        return true;
    });
    pAbrir(janela);
    pEscolherEvento(janela, 1070);
    ASSERT_EQ(fLinhas(janela), 2);
    // Moving in the 1070 grid shows the row's protocol and receipts.
    pFocarLinha(janela, 1);
    EXPECT_EQ(fControle<QLineEdit>(&janela, QStringLiteral("Protocolo"))->text(), finalizada.Proto.toString());
    EXPECT_EQ(fControle<QLineEdit>(&janela, QStringLiteral("Recibo"))->text(), finalizada.Recib.toString());

    pFocarLinha(janela, 0);
    QTest::keyClick(janela.fGrade(), Qt::Key_Return);
    EXPECT_EQ(mensagens.textos, QStringList{u("Esse dado não contém XML !")});
    EXPECT_TRUE(pedidos.isEmpty());

    TGradeExportacao *grade = janela.fGrade();
    const QModelIndex celula = grade->fModelo()->index(1, 0);
    // A double click: the first click of it, then the second.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    ASSERT_EQ(pedidos.size(), 1);
    const rTransmissao &t = pedidos.first();
    EXPECT_EQ(t.nTabela, 1070);
    EXPECT_EQ(t.Consulta.Empre, Empresa);
    EXPECT_EQ(t.Consulta.Seque, 1);
    EXPECT_EQ(t.Consulta.Statu, 4);
    EXPECT_EQ(t.Consulta.Proce, finalizada.Proce);
    EXPECT_EQ(t.Consulta.Recib, finalizada.Recib.toString());
    EXPECT_EQ(t.Consulta.Proto, finalizada.Proto.toString());
    EXPECT_EQ(t.Consulta.Dtope, finalizada.Dtope);
    EXPECT_EQ(fLinhas(janela), 3) << "read again after the details";
}

} // namespace
