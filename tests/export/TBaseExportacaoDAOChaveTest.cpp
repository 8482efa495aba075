// Sequences, duplication, deletion and protocol look-up of staged rows over a real
// Firebird database: every statement must use exactly the key columns of its table.

#include "LinhasStagingTeste.h"

#include "export/staging/TBaseExportacaoDAO.h"
#include "export/staging/rTransmissao.h"
#include "support/BancoTeste.h"
#include "support/MensagensGravadas.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <functional>
#include <utility>

using namespace LinhasStagingTeste;

namespace {

// Rows that share the key of the base row but for one column, each with a sequence
// that would show up in a look-up that left that column out of its condition.
QList<rExportacao> fVizinhas(int tabela, const rExportacao &base)
{
    // Each neighbour differs from base in exactly one key column. The optional columns of the
    // table decide how many such changes exist beyond the four columns every table has.
    const TOpcionais o = fOpcionais(tabela);
    QList<std::function<void(rExportacao &)>> mudancas = {
        [](rExportacao &l) { l.Empre = 13; },
        [](rExportacao &l) { l.Compe = QStringLiteral("202406"); },
        [](rExportacao &l) { l.Dtope = l.Dtope.addDays(1); },
        [](rExportacao &l) { l.Ambie = 1; },
    };
    if (o.codig) mudancas << [](rExportacao &l) { l.Codig = 346; };
    if (o.filia) mudancas << [](rExportacao &l) { l.Filia = 14; };
    if (o.proce) mudancas << [](rExportacao &l) { l.Proce = QStringLiteral("0001'23-5"); };
    if (o.reabe) mudancas << [](rExportacao &l) { l.Reabe = QStringLiteral("S"); };
    QList<rExportacao> vizinhas;
    // Neighbour sequences start at 40, far above the 0 to 3 the tests expect for the base key. A
    // look-up that left a column out of its condition would return one of them.
    int seque = 40;
    for (const auto &mudar : mudancas) {
        // Each change is applied under operations 0, 1 and 2, so any operation counted by a faulty
        // look-up sees a neighbour. For table 1000 this makes 4 × 3 = 12 neighbours, sequences 40
        // to 51. For 2010 it makes 6 × 3 = 18, sequences 40 to 57.
        for (int opera : {0, 1, 2}) {
            rExportacao l = base;
            mudar(l);
            l.Opera = opera;
            l.Seque = seque++;
            vizinhas << l;
        }
    }
    return vizinhas;
}

// The (operation, sequence) pairs of the rows with base's key, in fLinhas' default "Opera, Seque"
// order, so they compare against a fixed list.
QList<std::pair<int, int>> fOperacoesDaChave(int tabela, const rExportacao &base)
{
    QList<std::pair<int, int>> operacoes;
    for (const QVariantMap &linha : fLinhas(tabela)) {
        if (fMesmaChave(tabela, linha, base))
            operacoes << std::pair{linha.value(QStringLiteral("OPERA")).toInt(),
                                   linha.value(QStringLiteral("SEQUE")).toInt()};
    }
    return operacoes;
}

// Fixture parameterised by table number. Each test starts with the base row (operation 0, sequence
// 0) plus its neighbours.
class ChaveDaTabela : public TTesteComBanco, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        TTesteComBanco::SetUp();
        if (HasFatalFailure())
            return;
        base = fLinhaBase();
        ASSERT_TRUE(fInserir(tabela(), base));
        vizinhas = fVizinhas(tabela(), base);
        for (const rExportacao &l : vizinhas)
            ASSERT_TRUE(fInserir(tabela(), l));
    }
    int tabela() const { return GetParam(); }

    TMensagensGravadas mensagens;
    TBaseExportacaoDAO dao;
    rExportacao base;
    QList<rExportacao> vizinhas;
};

TEST_P(ChaveDaTabela, SequenciasEDuplicacoesSoContamAsLinhasDaChave)
{
    const int n = tabela();
    rExportacao alteracao = base;
    alteracao.Opera = 1;
    // With only operation 0 stored for the key, operation 1 has sequence 0, and its incremented
    // sequence is 1.
    EXPECT_EQ(dao.getSeque(n, base), 0);
    EXPECT_EQ(dao.getSeque(n, alteracao), 0);
    EXPECT_EQ(dao.getSequeIncrementada(n, alteracao), 1);

    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaAlterar(n, base));
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaAlterar(n, base));
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaExcluir(n, base));
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaIncluir(n, base));

    // Each operation keeps its own counter for the key. Two alter copies give (1,1) and (1,2), the
    // delete copy gives (2,1), and the include copy gives (0,1) next to the original (0,0).
    const QList<std::pair<int, int>> esperadas = {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 1}};
    EXPECT_EQ(fOperacoesDaChave(n, base), esperadas);
    // Original plus neighbours plus four copies. For table 1000 that is 1 + 12 + 4 = 17 rows.
    EXPECT_EQ(fLinhas(n).size(), 1 + vizinhas.size() + 4) << "a neighbour row was changed or removed";
    // getSeque gives the highest sequence of operation 1 (2); the incremented form gives the next
    // one (3).
    EXPECT_EQ(dao.getSeque(n, alteracao), 2);
    EXPECT_EQ(dao.getSequeIncrementada(n, alteracao), 3);

    // The look-up of a transmission takes its key from the query side.
    rTransmissao transmissao;
    transmissao.nTabela = n;
    transmissao.Consulta.Empre = base.Empre;
    transmissao.Consulta.Compe = base.Compe;
    transmissao.Consulta.Dtope = base.Dtope;
    transmissao.Consulta.Ambie = base.Ambie;
    transmissao.Consulta.Opera = 1;
    transmissao.Consulta.Codig = base.Codig;
    transmissao.Consulta.Filia = base.Filia;
    transmissao.Consulta.Proce = base.Proce;
    transmissao.Consulta.Reabe = base.Reabe;
    transmissao.Exportacao.Opera = 2; // not the side the look-up reads
    // The Consulta side says operation 1, hence 2 and 3 as above, even though the Exportacao side
    // says 2.
    EXPECT_EQ(dao.getSeque(transmissao), 2);
    EXPECT_EQ(dao.getSequeIncrementada(transmissao), 3);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
}

TEST_P(ChaveDaTabela, DuplicacaoCopiaSoAsColunasDaChave)
{
    const int n = tabela();
    // The original row already went through a send: none of that is copied.
    ASSERT_TRUE(TBancoTeste::instancia().fExecutar(
        QStringLiteral("UPDATE TabRe%1 SET Fluxo_%1 = 1, Statu_%1 = 4, Event_%1 = 'ID1', Proto_%1 = 'P',"
                       " Recib_%1 = 'R', Xmlen_%1 = 'x' WHERE Seque_%1 = 0")
            .arg(n)));
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaExcluir(n, base));
    QList<QVariantMap> novas;
    for (const QVariantMap &linha : fLinhas(n)) {
        if (fMesmaChave(n, linha, base) && linha.value(QStringLiteral("OPERA")).toInt() == 2)
            novas << linha;
    }
    ASSERT_EQ(novas.size(), 1);
    const QVariantMap &nova = novas.first();
    // The delete copy takes operation 2 and sequence 1 (the first for that operation). None of the
    // send columns comes across, including ones never set here, such as HASHE.
    EXPECT_EQ(nova.value(QStringLiteral("SEQUE")).toInt(), 1);
    for (const char *coluna : {"FLUXO", "STATU", "EVENT", "HASHE", "XMLEN", "XMLRT", "PROTO", "RECAR", "DTREC",
                               "RESPO", "RECIB", "DTPRO"})
        EXPECT_TRUE(nova.value(QLatin1String(coluna)).isNull()) << coluna;
}

TEST_P(ChaveDaTabela, ExclusaoApagaSoALinhaDaChaveCompleta)
{
    const int n = tabela();
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaAlterar(n, base));
    ASSERT_TRUE(dao.fDuplicarRegistroComOperacaoParaAlterar(n, base));
    // Counted after the two alter copies (1,1) and (1,2), so the drop below proves exactly one row
    // went.
    const qsizetype antes = fLinhas(n).size();

    rTransmissao transmissao;
    transmissao.nTabela = n;
    transmissao.Exportacao = base;
    transmissao.Exportacao.Opera = 1;
    transmissao.Exportacao.Seque = 1;
    EXPECT_TRUE(dao.pDeletarRegistroDoBanco(transmissao));

    // Only the row matching the full key plus operation 1 and sequence 1 is removed.
    const QList<std::pair<int, int>> esperadas = {{0, 0}, {1, 2}};
    EXPECT_EQ(fOperacoesDaChave(n, base), esperadas);
    EXPECT_EQ(fLinhas(n).size(), antes - 1);
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

TEST_P(ChaveDaTabela, ProtocoloTrazAsLinhasComChaveEEvento)
{
    const int n = tabela();
    // The last neighbour differs in the last column of the table's key and has operation 2. For
    // table 1000 that is Ambie = 1, sequence 51.
    const rExportacao &vizinha = vizinhas.last();
    auto marcar = [&](const rExportacao &l, const QString &proto, const QString &event) {
        return TBancoTeste::instancia().fExecutar(
            QStringLiteral("UPDATE TabRe%1 SET Proto_%1 = ?, Event_%1 = ? WHERE Seque_%1 = ?").arg(n),
            {proto, event, l.Seque});
    };
    ASSERT_TRUE(marcar(base, QStringLiteral("1.2.201805.0001"), QStringLiteral("ID-BASE")));
    ASSERT_TRUE(marcar(vizinha, QStringLiteral("1.2.201805.0001"), QStringLiteral("ID-VIZINHA")));
    // The first neighbour (Empre 13, operation 0, sequence 40) gets a different protocol and must
    // stay out of the list.
    ASSERT_TRUE(marcar(vizinhas.first(), QStringLiteral("1.2.201805.0002"), QStringLiteral("ID-OUTRO")));

    // The protocol is passed with surrounding spaces, so the look-up is expected to trim it.
    const rArrTransmissao lista = dao.fPegarTodosRegistrosComMesmoProtocolo(QStringLiteral("  1.2.201805.0001 "), n);
    ASSERT_EQ(lista.size(), 2);
    const TOpcionais o = fOpcionais(n);
    for (const rTransmissao &t : lista) {
        const bool ehBase = t.Consulta.Event == QStringLiteral("ID-BASE");
        const rExportacao &esperada = ehBase ? base : vizinha;
        EXPECT_TRUE(ehBase || t.Consulta.Event == QStringLiteral("ID-VIZINHA")) << t.Consulta.Event.toStdString();
        EXPECT_EQ(t.nTabela, n);
        EXPECT_EQ(t.Exportacao.Empre, esperada.Empre);
        EXPECT_EQ(t.Exportacao.Compe, esperada.Compe);
        EXPECT_EQ(t.Exportacao.Dtope, esperada.Dtope);
        EXPECT_EQ(t.Exportacao.Ambie, esperada.Ambie);
        EXPECT_EQ(t.Exportacao.Opera, esperada.Opera);
        EXPECT_EQ(t.Exportacao.Seque, esperada.Seque);
        // Key columns the table lacks come back as 0 or an empty string.
        EXPECT_EQ(t.Exportacao.Codig, o.codig ? esperada.Codig : 0);
        EXPECT_EQ(t.Exportacao.Filia, o.filia ? esperada.Filia : 0);
        EXPECT_EQ(t.Exportacao.Proce, o.proce ? esperada.Proce : QString());
        EXPECT_EQ(t.Exportacao.Reabe, o.reabe ? esperada.Reabe : QString());
    }
    // An unknown protocol gives an empty list and shows no message.
    EXPECT_TRUE(dao.fPegarTodosRegistrosComMesmoProtocolo(QStringLiteral("1.2.201805.0009"), n).isEmpty());
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

// Tables with no optional key column (1000, 2060), with the process (1070), with code and branch
// (2010, 2020), and with reopening (2099).
INSTANTIATE_TEST_SUITE_P(TabelasDoBanco, ChaveDaTabela, testing::Values(1000, 1070, 2010, 2020, 2060, 2099),
                         [](const testing::TestParamInfo<int> &info) { return "TabRe" + std::to_string(info.param); });

// --- tables the database may lack ------------------------------------------------

class TabelaNoBanco : public TTesteComBanco, public testing::WithParamInterface<std::pair<const char *, bool>> {};

TEST_P(TabelaNoBanco, ExisteSoParaTabelasDoUsuario)
{
    // The recorder spans the call. The existence check must show no message, whether the answer is
    // true or false.
    TMensagensGravadas mensagens;
    EXPECT_EQ(TBaseExportacaoDAO().fExisteTabelaNoBanco(QString::fromUtf8(GetParam().first)), GetParam().second);
    EXPECT_TRUE(mensagens.textos.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Nomes, TabelaNoBanco,
    testing::Values(std::pair{"TabRe2010", true}, std::pair{"  tabre2010 ", true}, std::pair{"TABRE1000", true},
                    std::pair{"TabReParg", true}, std::pair{"TabRe2030", false}, std::pair{"TabRe2040", false},
                    std::pair{"TabRe2050", false}, std::pair{"TabRe2070", false},
                    std::pair{"RDB$RELATIONS", false}, std::pair{"TabRe2010' OR '1'='1", false},
                    std::pair{"", false}));

struct CasoTabelaAusente
{
    const char *nome;
    int tabela;
    // Runs the operation; gives false when its result does not show the failure.
    std::function<bool(const TBaseExportacaoDAO &, const rTransmissao &)> operacao;
    QStringList mensagens; // in the order shown; empty: nothing is shown
};

class TabelaAusente : public TTesteComBanco, public testing::WithParamInterface<CasoTabelaAusente> {};

TEST_P(TabelaAusente, FalhaComAMensagemESemQuebrarATransacao)
{
    const CasoTabelaAusente &caso = GetParam();
    TMensagensGravadas mensagens;
    TBaseExportacaoDAO dao;
    rTransmissao t;
    // Only the table, the Exportacao row and the Consulta company are filled in; the operations
    // must fail on the missing table before needing more.
    t.nTabela = caso.tabela;
    t.Exportacao = fLinhaBase();
    t.Consulta.Empre = t.Exportacao.Empre;
    EXPECT_TRUE(caso.operacao(dao, t));
    ASSERT_EQ(mensagens.textos.size(), caso.mensagens.size()) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    for (qsizetype i = 0; i < caso.mensagens.size(); ++i) {
        EXPECT_EQ(mensagens.textos.at(i), caso.mensagens.at(i));
        // Every message is shown as a warning (Aviso).
        EXPECT_EQ(mensagens.tipos.at(i), TTipoMensagem::Aviso);
    }

    // The connection goes on working after the rollback.
    const rExportacao linha = fLinhaBase();
    // A row plus its alter copy in TabRe2010 makes two rows, which shows the failed operation left
    // no broken transaction.
    ASSERT_TRUE(fInserir(2010, linha));
    EXPECT_TRUE(dao.fDuplicarRegistroComOperacaoParaAlterar(2010, linha));
    EXPECT_EQ(TBancoTeste::instancia().fContar(QStringLiteral("TabRe2010")), 2);
}

// Same UTF-8 reading as u, for the expected messages.
QString u8s(const char *t) { return QString::fromUtf8(t); }
using D = const TBaseExportacaoDAO &;
using T = const rTransmissao &;

INSTANTIATE_TEST_SUITE_P(
    Operacoes, TabelaAusente,
    testing::Values(
        CasoTabelaAusente{"Sequencia2030", 2030, [](D d, T t) { return d.getSeque(t) == 0; },
                          {u8s("Não foi possível consultar o número da sequência !")}},
        CasoTabelaAusente{"SequenciaIncrementada2050", 2050,
                          [](D d, T t) { return d.getSequeIncrementada(t.nTabela, t.Exportacao) == 1; },
                          {u8s("Não foi possível consultar o número da sequência !")}},
        CasoTabelaAusente{"Duplicar2040", 2040,
                          [](D d, T t) { return !d.fDuplicarRegistroComOperacaoParaAlterar(t.nTabela, t.Exportacao); },
                          // No insert with a sequence that was never read.
                          {u8s("Não foi possível consultar o número da sequência !"),
                           u8s("Não foi possível duplicar o registro !")}},
        CasoTabelaAusente{"DeletarTabelaAusenteNaoMostraNada", 2070,
                          [](D d, T t) { return d.pDeletarRegistroDoBanco(t); }, {}},
        CasoTabelaAusente{"Protocolo2030", 2030,
                          [](D d, T t) { return d.fPegarTodosRegistrosComMesmoProtocolo(QStringLiteral("P"), t.nTabela).isEmpty(); },
                          {u8s("Não foi possível consultar o lista de dados do protocolo !")}},
        CasoTabelaAusente{"Fluxo2040", 2040,
                          [](D d, T t) { return !d.pSalvarFluxo(TFluxoExportacao::EnvioLote, t); },
                          {u8s("Não foi possível salvar o fluxo de envio!")}},
        CasoTabelaAusente{"Status2050", 2050,
                          [](D d, T t) { return !d.pSalvarStatus(TStatusExportacao::Erro, t); },
                          {u8s("Não foi possível salvar o status de envio!")}},
        CasoTabelaAusente{"XmlEnvio2070", 2070,
                          [](D d, T t) { return !d.pSalvarXMLEnvioConsulta(QStringLiteral("<a/>"), t); },
                          {u8s("Não foi possível salvar o XML de envio!")}},
        CasoTabelaAusente{"XmlRetorno2030", 2030,
                          [](D d, T t) { return !d.pSalvarXMLDoRetornoLote(QStringLiteral("<a/>"), t); },
                          {u8s("Não foi possível salvar o XML de retorno!")}},
        CasoTabelaAusente{"DadosEnvio2040", 2040,
                          [](D d, T t) { return !d.pSalvarDadosDoEnvioConsulta(QStringLiteral("<a/>"), t); },
                          {u8s("Não foi possível salvar os dados do retorno da consulta !")}},
        CasoTabelaAusente{"DadosRetornoLote2050", 2050,
                          [](D d, T t) { return !d.pSalvarDadosDoRetornoConsulta(QStringLiteral("<a/>"), t); },
                          {u8s("Não foi possível salvar os dados do retorno da consulta !")}},
        CasoTabelaAusente{"DadosRetornoConsulta2070", 2070,
                          [](D d, T t) { return !d.pSalvarDadosDoRetornoLote(QStringLiteral("<a/>"), t); },
                          {u8s("Não foi possível salvar os dados do retorno do lote !")}},
        CasoTabelaAusente{"XmlRetornoLido2030", 2030,
                          [](D d, T t) { return d.getXmlRetorno(t).isEmpty(); },
                          {u8s("Não foi possível consultar detalhes do dado !")}}),
    [](const testing::TestParamInfo<CasoTabelaAusente> &info) { return std::string(info.param.nome); });

} // namespace
