// The details of a staged row, driven as a person uses them: the buttons a row's state
// offers, the row's own descriptions from its real return, the XML view and its file,
// and the follow-up operations sent through the engine to the local Reinf service.
#include "DetalhesTeste.h"

#include "screens/exportacao/TFrmDetalhesDados.h"

#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using namespace LinhasStagingTeste;

namespace {

using TBotao = TFrmDetalhesDados::TBotao;

QList<QAbstractButton *> fBotoesDe(const TFrmDetalhesDados &janela)
{
    QList<QAbstractButton *> botoes;
    for (int i = 0; i <= int(TBotao::Exportar); ++i)
        botoes << janela.fBotao(TBotao(i));
    return botoes;
}

QDomElement fPrimeiro(const QDomElement &pai, const QString &nome)
{
    const QDomNodeList nos = pai.elementsByTagName(nome);
    return nos.isEmpty() ? QDomElement() : nos.at(0).toElement();
}

// What a return says of one event, read with a DOM parser: the description of its
// status and its occurrences ("codResp - dscResp").
QStringList fDescricoesDom(const QString &retorno, const QString &idEvento)
{
    QDomDocument doc;
    if (!doc.setContent(retorno))
        return {QStringLiteral("<XML ilegível>")};
    const QDomNodeList eventos = doc.elementsByTagName(QStringLiteral("evento"));
    for (int i = 0; i < eventos.size(); ++i) {
        const QDomElement evento = eventos.at(i).toElement();
        if (evento.attribute(QStringLiteral("id")) != idEvento
            && fPrimeiro(evento, QStringLiteral("idEv")).text().trimmed() != idEvento)
            continue;
        QStringList lista{fPrimeiro(fPrimeiro(evento, QStringLiteral("ideStatus")), QStringLiteral("descRetorno")).text().trimmed()};
        const QDomNodeList ocorrencias = evento.elementsByTagName(QStringLiteral("regOcorrs"));
        for (int j = 0; j < ocorrencias.size(); ++j) {
            const QDomElement o = ocorrencias.at(j).toElement();
            lista << fPrimeiro(o, QStringLiteral("codResp")).text().trimmed() + QStringLiteral(" - ")
                         + fPrimeiro(o, QStringLiteral("dscResp")).text().trimmed();
        }
        return lista;
    }
    return {QStringLiteral("<evento não encontrado>")};
}

// The `evento` elements of a batch return, as text.
QStringList fBlocosEvento(const QString &retorno)
{
    QStringList blocos;
    const QRegularExpression evento(QStringLiteral("<evento[ >].*?</evento>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto it = evento.globalMatch(retorno); it.hasNext();)
        blocos << it.next().captured(0);
    return blocos;
}

class DetalhesDadosJanela : public TTesteDetalhes
{
protected:
    void pClicar(TFrmDetalhesDados &janela, TBotao botao)
    {
        QPushButton *b = janela.fBotao(botao);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // After any operation the window is usable again: nothing left disabled or waiting.
    static void pConferirLiberada(TFrmDetalhesDados &janela)
    {
        for (QAbstractButton *b : fBotoesDe(janela))
            EXPECT_EQ(b->isEnabled(), b->isVisibleTo(&janela)) << b->text().toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        auto *espera = janela.findChild<QWidget *>(QStringLiteral("PnlEspera"));
        ASSERT_NE(espera, nullptr);
        EXPECT_FALSE(espera->isVisible());
    }
};

class DetalhesDadosBotoes : public TTesteDetalhesBanco
{
};

} // namespace

// The buttons each state of a row offers, read from the database as the window opens.
TEST_F(DetalhesDadosBotoes, ConformeEstadoOperacaoEEventoDaLinha)
{
    struct rCaso
    {
        int tabela;
        int statu;
        int opera;
        const char *proto;
        const char *reabe;
        QStringList visiveis;
    };
    const QString consultar = QStringLiteral("Consultar");
    const rCaso casos[] = {
        {1000, 4, 0, "1.2.1", "N", {QStringLiteral("Excluir"), QStringLiteral("Alterar"), consultar}},
        {1070, 4, 1, "1.2.2", "N", {QStringLiteral("Excluir"), QStringLiteral("Alterar"), consultar}},
        {1000, 4, 2, "1.2.3", "N", {QStringLiteral("Incluir"), consultar}},
        {1070, 1, 0, "", "N", {QStringLiteral("Exportar")}},
        {2010, 1, 0, "", "N", {QStringLiteral("Exportar")}},
        {2010, 0, 0, "1.2.4", "N", {consultar}},
        {2010, 0, 0, "", "N", {}},
        {2010, 2, 0, "1.2.5", "N", {consultar}},
        {2010, 4, 0, "1.2.6", "N", {consultar}},
        {2099, 0, 0, "", "N", {QStringLiteral("Exportar")}},
        {2099, 3, 0, "1.2.7", "N", {consultar}},
        {2099, 4, 0, "1.2.8", "N", {QStringLiteral("Reabrir"), consultar}},
        {2099, 4, 0, "1.2.9", "S", {QStringLiteral("Fechar Novamente"), consultar}},
    };
    for (const rCaso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 status %2 operação %3 protocolo '%4' reabertura %5")
                         .arg(c.tabela).arg(c.statu).arg(c.opera).arg(QLatin1String(c.proto), QLatin1String(c.reabe))
                         .toStdString());
        TBancoTeste::instancia().pEsvaziarTabelas({QStringLiteral("TabRe%1").arg(c.tabela)});
        rExportacao l = fLinhaBase();
        l.Opera = c.opera;
        l.Reabe = QLatin1String(c.reabe);
        ASSERT_TRUE(fInserir(c.tabela, l));
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe%1 SET Statu_%1 = ?, Proto_%1 = ?").arg(c.tabela),
                              {c.statu, QLatin1String(c.proto)}));
        // The workbench hands over the key; the state comes from the database.
        rTransmissao t;
        t.nTabela = c.tabela;
        t.Consulta.Empre = l.Empre;
        t.Consulta.Compe = l.Compe;
        t.Consulta.Dtope = l.Dtope;
        t.Consulta.Ambie = l.Ambie;
        t.Consulta.Opera = l.Opera;
        t.Consulta.Codig = l.Codig;
        t.Consulta.Filia = l.Filia;
        t.Consulta.Proce = l.Proce;
        t.Consulta.Reabe = l.Reabe;
        TFrmDetalhesDados janela(t);
        janela.show();
        EXPECT_EQ(fBotoesVisiveis(&janela, fBotoesDe(janela)), c.visiveis);
        auto *barra = janela.findChild<QWidget *>(QStringLiteral("BarraBotoes"));
        EXPECT_EQ(barra->isVisible(), !c.visiveis.isEmpty());
        EXPECT_FALSE(janela.fAtualizarGridTelaExportacao());
        EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A stored return that cannot be read (compressed data damaged): the window says so,
// opens with the key it was given and can still be used.
TEST_F(DetalhesDadosBotoes, RetornoGuardadoIlegivel)
{
    rExportacao l = fLinhaBase();
    ASSERT_TRUE(fInserir(1000, l));
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe1000 SET Statu_1000 = 4, Proto_1000 = '1.2.1', Xmlrt_1000 = ?"),
                          {QStringLiteral("QUJDREVGR0g=")}));
    rTransmissao t;
    t.nTabela = 1000;
    t.Consulta.Empre = l.Empre;
    t.Consulta.Compe = l.Compe;
    t.Consulta.Dtope = l.Dtope;
    t.Consulta.Ambie = l.Ambie;
    TFrmDetalhesDados janela(t);
    janela.show();
    EXPECT_TRUE(mensagens.textos.contains(QStringLiteral("Não foi possível consultar o dado !"))) << fMensagens();
    EXPECT_TRUE(mensagens.textos.contains(QStringLiteral("Não foi possível consultar detalhes do dado !"))) << fMensagens();
    EXPECT_TRUE(janela.fDescricoes().isEmpty());
    EXPECT_EQ(janela.fDados().nTabela, 1000);
    EXPECT_EQ(janela.fDados().Consulta.Empre, l.Empre);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Ctrl+F10 in the list offers every button; "Retificar" is not built yet.
TEST_F(DetalhesDadosBotoes, CtrlF10LiberaTodosOsBotoes)
{
    rExportacao l = fLinhaBase();
    ASSERT_TRUE(fInserir(2010, l));
    rTransmissao t;
    t.nTabela = 2010;
    t.Consulta.Empre = l.Empre;
    t.Consulta.Compe = l.Compe;
    t.Consulta.Dtope = l.Dtope;
    t.Consulta.Ambie = l.Ambie;
    t.Consulta.Codig = l.Codig;
    t.Consulta.Filia = l.Filia;
    TFrmDetalhesDados janela(t);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    EXPECT_TRUE(fBotoesVisiveis(&janela, fBotoesDe(janela)).isEmpty());
    auto *grade = janela.findChild<QWidget *>(QStringLiteral("GrdDescricao"));
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_F10, Qt::ControlModifier);
    EXPECT_EQ(fBotoesVisiveis(&janela, fBotoesDe(janela)).size(), 7);
    EXPECT_EQ(mensagens.textos, QStringList{QStringLiteral("Botões liberados !")});
    QTest::mouseClick(janela.fBotao(TBotao::Retificar), Qt::LeftButton);
    EXPECT_EQ(mensagens.textos.last(), QStringLiteral("Em desenvolvimento..."));
}

// A finalized R-1000: "Alterar", then "Excluir", then "Incluir" again; each asks first,
// naming the event and the company, then sends a new row and the window follows it.
TEST_F(DetalhesDadosJanela, R1000FinalizadoAlteraExcluiEIncluiDeNovo)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    const QVariantMap original = fLinhas(1000).first();
    TFrmDetalhesDados janela(fLinhaDaGrade(1000, original));
    janela.show();
    pConferirNomesAcessiveis(&janela);
    EXPECT_EQ(fBotoesVisiveis(&janela, fBotoesDe(janela)),
              QStringList({QStringLiteral("Excluir"), QStringLiteral("Alterar"), QStringLiteral("Consultar")}));
    EXPECT_EQ(janela.fDescricoes(), fDescricoesDom(fXml(original, "XMLRT"), original.value(QStringLiteral("EVENT")).toString().trimmed()));
    EXPECT_FALSE(janela.fDescricoes().first().isEmpty());

    struct rPasso
    {
        TBotao botao;
        int opera;
        const char *grupo; // the group the sent event carries
        QStringList botoesDepois;
    };
    const rPasso passos[] = {
        {TBotao::Alterar, 1, "<alteracao>", {QStringLiteral("Excluir"), QStringLiteral("Alterar"), QStringLiteral("Consultar")}},
        {TBotao::Excluir, 2, "<exclusao>", {QStringLiteral("Incluir"), QStringLiteral("Consultar")}},
        {TBotao::Incluir, 0, "<inclusao>", {QStringLiteral("Excluir"), QStringLiteral("Alterar"), QStringLiteral("Consultar")}},
    };
    const char *verbos[] = {"Alterar", "Excluir", "Incluir"};
    int linhas = 1;
    for (const rPasso &p : passos) {
        SCOPED_TRACE(p.grupo);
        mensagens.pProximaResposta(true);
        pClicar(janela, p.botao);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
        ASSERT_EQ(mensagens.perguntas.size(), 1) << "every send is asked first";
        EXPECT_TRUE(mensagens.perguntas.first().startsWith(QStringLiteral("%1 o evento R-1000 da empresa 0012")
                                                               .arg(QLatin1String(verbos[&p - passos]))))
            << mensagens.perguntas.first().toStdString();
        mensagens.pLimpar();
        const QList<QVariantMap> gravadas = fLinhas(1000);
        ASSERT_EQ(gravadas.size(), ++linhas);
        // The new row: the operation, the next sequence of its key and operation, sent
        // and answered.
        QVariantMap nova;
        for (const QVariantMap &g : gravadas)
            if (g.value(QStringLiteral("OPERA")).toInt() == p.opera
                && g.value(QStringLiteral("SEQUE")).toInt() == janela.fDados().Consulta.Seque)
                nova = g;
        ASSERT_FALSE(nova.isEmpty());
        EXPECT_EQ(janela.fDados().Consulta.Opera, p.opera);
        EXPECT_EQ(nova.value(QStringLiteral("SEQUE")).toInt(), 1);
        EXPECT_EQ(nova.value(QStringLiteral("STATU")).toInt(), 4) << fXml(nova, "XMLRT").toStdString();
        EXPECT_TRUE(fXml(nova, "XMLEN").contains(QLatin1String(p.grupo))) << fXml(nova, "XMLEN").toStdString();
        EXPECT_EQ(janela.fDados().Consulta.Event, nova.value(QStringLiteral("EVENT")).toString().trimmed());
        EXPECT_EQ(janela.fDescricoes(), fDescricoesDom(fXml(nova, "XMLRT"), janela.fDados().Consulta.Event));
        EXPECT_EQ(fBotoesVisiveis(&janela, fBotoesDe(janela)), p.botoesDepois);
        EXPECT_TRUE(janela.fAtualizarGridTelaExportacao());
        pConferirLiberada(janela);
    }
    // The original row kept its own state.
    for (const QVariantMap &g : fLinhas(1000))
        EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), 4);

    // "Não" to the question: nothing is staged or sent.
    mensagens.pProximaResposta(false);
    pClicar(janela, TBotao::Excluir);
    EXPECT_EQ(fLinhas(1000).size(), linhas);
    pConferirLiberada(janela);
}

// A failing send leaves the window usable and shows the database state: the new row
// is staged and marked "Erro", the window stays on the row it showed.
TEST_F(DetalhesDadosJanela, EnvioQueFalhaNaoDeixaAJanelaDesabilitada)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    const QVariantMap original = fLinhas(1000).first();
    TFrmDetalhesDados janela(fLinhaDaGrade(1000, original));
    // The service's address is one where nothing answers.
    const QString ini = m_pasta.filePath(QStringLiteral("Fora.ini"));
    QFile arquivo(ini);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(m_servico.fIniServicos().replace(m_servico.UrlBase(), QStringLiteral("https://127.0.0.1:9")).toUtf8());
    arquivo.close();
    janela.Base().pDefinirAjusteComponente([this, ini](TCvxReinf &reinf) {
        m_ajuste(reinf);
        reinf.Configuracoes().Arquivos().SetIniServicos(ini);
    });
    janela.show();
    mensagens.pProximaResposta(true);
    pClicar(janela, TBotao::Alterar);
    ASSERT_GE(mensagens.textos.size(), 2) << fMensagens();
    EXPECT_EQ(mensagens.textos.last(), QStringLiteral("Error ao alterar !"));
    const QList<QVariantMap> gravadas = fLinhas(1000);
    ASSERT_EQ(gravadas.size(), 2);
    EXPECT_EQ(gravadas.last().value(QStringLiteral("OPERA")).toInt(), 1);
    EXPECT_EQ(gravadas.last().value(QStringLiteral("STATU")).toInt(), 1);
    EXPECT_EQ(janela.fDados().Consulta.Opera, 0);
    EXPECT_EQ(fBotoesVisiveis(&janela, fBotoesDe(janela)),
              QStringList({QStringLiteral("Excluir"), QStringLiteral("Alterar"), QStringLiteral("Consultar")}));
    EXPECT_TRUE(janela.fAtualizarGridTelaExportacao());
    pConferirLiberada(janela);
}

// A finalized closing offers "Reabrir"; the reopening (R-2098) is sent and its row, once
// finalized, offers "Fechar Novamente", which closes the period again.
TEST_F(DetalhesDadosJanela, FechamentoReabertoEFechadoNovamente)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(fEnviar(2099, {fLinhaBase()})) << fMensagens();
    const QString protocolo = fLinhas(2099).first().value(QStringLiteral("PROTO")).toString().trimmed();
    ASSERT_FALSE(protocolo.isEmpty());
    ASSERT_TRUE(fConsultar(2099, protocolo)) << fMensagens();
    const QVariantMap fechamento = fLinhas(2099).first();
    ASSERT_EQ(fechamento.value(QStringLiteral("STATU")).toInt(), 4) << fXml(fechamento, "XMLRT").toStdString();
    mensagens.pLimpar();

    TFrmDetalhesDados janela(fLinhaDaGrade(2099, fechamento));
    janela.show();
    EXPECT_EQ(fBotoesVisiveis(&janela, fBotoesDe(janela)), QStringList({QStringLiteral("Reabrir"), QStringLiteral("Consultar")}));
    const QString compe = fechamento.value(QStringLiteral("COMPE")).toString().trimmed();
    const QString periodo = compe.mid(4, 2) + QLatin1Char('/') + compe.left(4);

    // "Não" (the default) to the question: nothing is sent.
    pClicar(janela, TBotao::Reabrir);
    EXPECT_EQ(mensagens.perguntas, QStringList{QStringLiteral("Reabrir o período %1 da empresa 0012?").arg(periodo)});
    EXPECT_EQ(fLinhas(2099).size(), 1);
    mensagens.pLimpar();

    mensagens.pProximaResposta(true);
    pClicar(janela, TBotao::Reabrir);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
    QList<QVariantMap> linhas = fLinhas(2099, QStringLiteral("Reabe, Seque"));
    ASSERT_EQ(linhas.size(), 2);
    const QVariantMap reabertura = linhas.last();
    EXPECT_EQ(reabertura.value(QStringLiteral("REABE")).toString(), QStringLiteral("S"));
    EXPECT_EQ(reabertura.value(QStringLiteral("OPERA")).toInt(), 0);
    EXPECT_TRUE(fXml(reabertura, "XMLEN").contains(QStringLiteral("evtReabreEvPer"))) << fXml(reabertura, "XMLEN").toStdString();
    EXPECT_EQ(reabertura.value(QStringLiteral("STATU")).toInt(), 4) << fXml(reabertura, "XMLRT").toStdString();
    EXPECT_EQ(janela.fDados().Consulta.Reabe, QStringLiteral("S"));
    EXPECT_EQ(janela.fDados().Consulta.Seque, reabertura.value(QStringLiteral("SEQUE")).toInt());
    EXPECT_EQ(janela.fBotao(TBotao::Reabrir)->text(), QStringLiteral("&Fechar Novamente"));
    pConferirLiberada(janela);

    mensagens.pLimpar();
    mensagens.pProximaResposta(true);
    pClicar(janela, TBotao::Reabrir);
    EXPECT_EQ(mensagens.perguntas, QStringList{QStringLiteral("Fechar novamente o período %1 da empresa 0012?").arg(periodo)});
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens();
    linhas = fLinhas(2099, QStringLiteral("Reabe, Seque"));
    ASSERT_EQ(linhas.size(), 3);
    // The new closing was sent and its protocol queried at once: the totals are in.
    const QVariantMap novoFechamento = linhas.at(1);
    EXPECT_EQ(novoFechamento.value(QStringLiteral("REABE")).toString(), QStringLiteral("N"));
    EXPECT_EQ(novoFechamento.value(QStringLiteral("SEQUE")).toInt(), 1);
    EXPECT_TRUE(fXml(novoFechamento, "XMLEN").contains(QStringLiteral("evtFechaEvPer")));
    EXPECT_EQ(novoFechamento.value(QStringLiteral("STATU")).toInt(), 4) << fXml(novoFechamento, "XMLRT").toStdString();
    EXPECT_TRUE(fXml(novoFechamento, "XMLRT").contains(QStringLiteral("evtTotalContrib")));
    EXPECT_EQ(janela.fBotao(TBotao::Reabrir)->text(), QStringLiteral("&Reabrir"));
    EXPECT_TRUE(janela.fAtualizarGridTelaExportacao());
    pConferirLiberada(janela);
}

// The list shows the row's own event of the stored return, found by its id even when
// it is the last of three; the XML view shows the stored request and saves it.
TEST_F(DetalhesDadosJanela, DescricoesDoProprioEventoEXmlSalvo)
{
    // The first R-1000 registers the contributor; the next two are refused with an
    // occurrence each.
    rExportacao l = fLinhaBase();
    TArrExportacao tres;
    for (int i = 0; i < 3; ++i) {
        l.Seque = i;
        tres << l;
    }
    ASSERT_TRUE(fEnviar(1000, tres));
    mensagens.pLimpar();
    QList<QVariantMap> linhas = fLinhas(1000, QStringLiteral("Seque"));
    ASSERT_EQ(linhas.size(), 3);
    const QVariantMap recusada = linhas.at(1);
    ASSERT_EQ(recusada.value(QStringLiteral("STATU")).toInt(), 1);
    {
        TFrmDetalhesDados janela(fLinhaDaGrade(1000, recusada));
        const QStringList descricoes = janela.fDescricoes();
        ASSERT_EQ(descricoes.size(), 2);
        EXPECT_EQ(descricoes, fDescricoesDom(fXml(recusada, "XMLRT"), recusada.value(QStringLiteral("EVENT")).toString().trimmed()));
        EXPECT_TRUE(descricoes.at(1).contains(QStringLiteral("O contribuinte já tem informações cadastrais")));
        EXPECT_EQ(fBotoesVisiveis(&janela, fBotoesDe(janela)), QStringList{QStringLiteral("Exportar")});
    }

    // One return holding the three events, the accepted one last.
    const QVariantMap aceita = linhas.at(0);
    const QString retornoAceita = fXml(aceita, "XMLRT");
    const QStringList blocos = fBlocosEvento(retornoAceita);
    ASSERT_EQ(blocos.size(), 1);
    QString juntos = retornoAceita;
    juntos.replace(blocos.first(), fBlocosEvento(fXml(linhas.at(1), "XMLRT")).value(0)
                                       + fBlocosEvento(fXml(linhas.at(2), "XMLRT")).value(0) + blocos.first());
    ASSERT_EQ(fBlocosEvento(juntos).size(), 3);
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe1000 SET Xmlrt_1000 = ? WHERE Seque_1000 = 0"),
                          {TCompactacaoService::compactarXML(juntos)}));
    TFrmDetalhesDados janela(fLinhaDaGrade(1000, aceita));
    janela.show();
    const QStringList proprias = janela.fDescricoes();
    EXPECT_EQ(proprias, fDescricoesDom(juntos, aceita.value(QStringLiteral("EVENT")).toString().trimmed()));
    EXPECT_EQ(proprias.size(), 1);
    EXPECT_FALSE(proprias.join(QLatin1Char('\n')).contains(QStringLiteral("O contribuinte já tem")));

    // The XML view: the choice panel in place of the buttons, then the request as stored.
    auto *barra = janela.findChild<QWidget *>(QStringLiteral("BarraBotoes"));
    auto *painel = janela.findChild<QWidget *>(QStringLiteral("PnlSelecionarXml"));
    auto *memo = janela.findChild<QPlainTextEdit *>(QStringLiteral("MmXML"));
    auto *exibir = fControle<QToolButton>(&janela, QStringLiteral("Exibir o XML"));
    ASSERT_NE(exibir, nullptr);
    QTest::mouseClick(exibir, Qt::LeftButton);
    EXPECT_TRUE(painel->isVisible());
    EXPECT_FALSE(barra->isVisible());
    QTest::mouseClick(janela.findChild<QRadioButton *>(QStringLiteral("RbEnvio")), Qt::LeftButton);
    QTest::mouseClick(janela.findChild<QToolButton *>(QStringLiteral("BtnOkXml")), Qt::LeftButton);
    EXPECT_FALSE(painel->isVisible());
    ASSERT_TRUE(memo->isVisible());
    EXPECT_EQ(memo->toPlainText(), fXml(aceita, "XMLEN"));
    const int linhasAntes = memo->document()->blockCount();
    const auto acoes = memo->findChild<QMenu *>(QStringLiteral("PopupXml"))->actions();
    for (QAction *acao : acoes)
        if (acao->text() == QStringLiteral("Formatar XML"))
            acao->trigger();
    EXPECT_GT(memo->document()->blockCount(), linhasAntes + 5);
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("evtInfoContri id=\"") + aceita.value(QStringLiteral("EVENT")).toString().trimmed()))
        << memo->toPlainText().left(600).toStdString();

    // The event and the company in the suggested name; the file the user named written.
    QTemporaryDir pasta;
    QString sugerido;
    const QString escolhido = pasta.filePath(QStringLiteral("XML"));
    janela.pDefinirEscolhaArquivo([&](QWidget *, const QString &nome) {
        sugerido = nome;
        return escolhido;
    });
    for (QAction *acao : acoes)
        if (acao->text() == QStringLiteral("Salvar arquivo XML"))
            acao->trigger();
    EXPECT_TRUE(sugerido.startsWith(QStringLiteral("R1000_0012_")) && sugerido.endsWith(QStringLiteral(".xml")))
        << sugerido.toStdString();
    QFile salvo(escolhido);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(salvo.readAll()).trimmed(), memo->toPlainText().trimmed());
    EXPECT_EQ(mensagens.textos.last(), QStringLiteral("Arquivo salvo com sucesso em %1 !").arg(escolhido));

    // The icon again: the list and the buttons are back.
    QTest::mouseClick(exibir, Qt::LeftButton);
    EXPECT_FALSE(memo->isVisible());
    EXPECT_TRUE(barra->isVisible());
    EXPECT_FALSE(janela.fAtualizarGridTelaExportacao());
}
