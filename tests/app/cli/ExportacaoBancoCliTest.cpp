// corvex-reinf-cli adicionar, listar, exportar and consultar-protocolos as a user runs
// them: child processes on a demo database made by the program's main job, logged in
// as users of that database, sending over HTTPS to the local Reinf service with the
// test A1 certificate put in place for the demo's new client.
#include "ApoioCli.h"
#include "RetransmissorRetido.h"

#include "support/BancoTeste.h"
#include "support/CertificadosTeste.h"
#include "export/staging/TCompactacaoService.h"
#include "support/QStringGTest.h"
#include "tools/reinf-service/OpcoesServico.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace ApoioCli;

namespace {

const QString Supervisor = QStringLiteral("SUPERVISOR");
const QString SenhaSupervisor = QStringLiteral("ADM123");

// A demo database of its own (made by corvex-reinf in a home folder of its own), the
// local service with its endpoint file, and the environment of the child processes.
class ExportacaoBancoCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        QProcess programa;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &v : fAmbiente()) {
            const qsizetype igual = v.indexOf(QLatin1Char('='));
            env.insert(v.left(igual), v.mid(igual + 1));
        }
        programa.setProcessEnvironment(env);
        programa.start(QStringLiteral(CORVEX_REINF_PROGRAMA), {QStringLiteral("--pasta"), fPasta()});
        ASSERT_TRUE(programa.waitForFinished(300000));
        ASSERT_EQ(programa.exitCode(), 0) << programa.readAllStandardError().toStdString();
        // These tests follow the SOAP sends of layout 1.03.02 unless they switch: the demo
        // database itself is on 2.1.2.
        pSql(QStringLiteral("UPDATE OR INSERT INTO TabReParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg)"
                            " VALUES ('EXCO', '12', 0, '2') MATCHING (Modul_Parg, Codig_Parg, Empre_Parg);"));
    }

    QString fPasta() const { return m_home.filePath(QStringLiteral("banco")); }
    QString fBanco() const { return fPasta() + QStringLiteral("/KEMPA.GDB"); }

    // The child's environment: the test's home (secrets file, key of the protected
    // passwords), the folder of saved documents, and no user password inherited.
    QStringList fAmbiente(const QStringList &extra = {}) const
    {
        const QString casa = m_home.path();
        return QStringList{QStringLiteral("HOME=") + casa,
                           QStringLiteral("XDG_CONFIG_HOME=") + casa + QStringLiteral("/.config"),
                           QStringLiteral("XDG_DATA_HOME=") + casa + QStringLiteral("/.local/share"),
                           QStringLiteral("CORVEX_REINF_SEGREDOS=") + casa + QStringLiteral("/.config/CorvexReinf/segredos.ini"),
                           QStringLiteral("CORVEX_REINF_HOME=") + casa + QStringLiteral("/programa"),
                           QStringLiteral("CORVEX_REINF_SENHA_USUARIO=")}
               + extra;
    }

    // A command logged in as the supervisor (password on standard input).
    TSaidaCli fComando(const QString &comando, const QStringList &argumentos, const QString &usuario = Supervisor,
                       const QString &senha = SenhaSupervisor)
    {
        return fExecutarCli(QStringList{comando, QStringLiteral("--banco"), fBanco(), QStringLiteral("--usuario"), usuario,
                                        QStringLiteral("--senha"), QStringLiteral("-")}
                                + argumentos,
                            senha.toUtf8() + '\n', fAmbiente());
    }
    QStringList fServicos() const
    {
        return {QStringLiteral("--servicos"), m_servico.Ini(), QStringLiteral("--ca"), fCertificadosTeste().caCrt};
    }

    // The test A1 certificate for the new client; its code.
    int fPrepararEmpresa()
    {
        const TCertificadoTesteA1 &a1 = fCertificadosTeste().a1Valido;
        const TSaidaCli s = fExecutarCli({QStringLiteral("preparar-demo"), QStringLiteral("--banco"), fBanco(),
                                          QStringLiteral("--usuario"), Supervisor, QStringLiteral("--pfx"), a1.pfx},
                                         {}, fAmbiente({QStringLiteral("CORVEX_REINF_SENHA_USUARIO=") + SenhaSupervisor,
                                                        QStringLiteral("CORVEX_REINF_SENHA=") + a1.senha}));
        EXPECT_EQ(s.Codigo, 0) << s.Erro.toStdString();
        EXPECT_FALSE(s.Erro.contains(a1.senha));
        EXPECT_FALSE(QString::fromUtf8(s.Saida).contains(a1.senha));
        m_alfanumerica = s.Json().object().value(QStringLiteral("empresaAlfanumerica")).toInt();
        return s.Json().object().value(QStringLiteral("empresa")).toInt();
    }

    // Runs statements on the database with isql-fb (no program of the test holds it).
    void pSql(const QString &sql)
    {
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        ASSERT_FALSE(isql.isEmpty()) << "isql-fb (firebird3.0-utils) não está instalado";
        QProcess leitor;
        leitor.start(isql, {QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("SYSDBA"), fBanco()});
        leitor.write((sql + QStringLiteral("\nCOMMIT;\n")).toUtf8());
        leitor.closeWriteChannel();
        ASSERT_TRUE(leitor.waitForFinished(60000));
        ASSERT_EQ(leitor.exitCode(), 0) << leitor.readAllStandardError().toStdString();
    }

    static QJsonArray fLinhas(const TSaidaCli &s) { return s.Json().object().value(QStringLiteral("linhas")).toArray(); }
    static QString fValor(const QJsonValue &linha, const QString &coluna, int evento)
    {
        return linha.toObject().value(coluna + QLatin1Char('_') + QString::number(evento)).toVariant().toString().trimmed();
    }

    // The receipts the local service issued for events of the kind ("R-2010"), by
    // event Id, read from its state file: what the tax authority would hold.
    static QMap<QString, int> fRecibosNoServico(const QString &arquivoEstado, const QString &tipo)
    {
        QFile f(arquivoEstado);
        QMap<QString, int> recibos;
        if (!f.open(QIODevice::ReadOnly))
            return recibos;
        const QJsonArray lidos = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("recibos")).toArray();
        for (const QJsonValue &r : lidos)
            if (r.toObject().value(QStringLiteral("tpEv")).toString() == tipo)
                ++recibos[r.toObject().value(QStringLiteral("idEvento")).toString()];
        return recibos;
    }

    // A service (with the faults given) that knows what `origem` has received.
    static void pCopiarEstado(TServicoComIni &destino, const QString &origem)
    {
        QFile::remove(destino.Servico.ArquivoEstado());
        ASSERT_TRUE(QFile::copy(origem, destino.Servico.ArquivoEstado()));
        destino.Servico.fReiniciar();
        pGravar(destino.Ini(), destino.Servico.fIniServicos().toUtf8());
    }

    static QStringList fServicosDe(const TServicoComIni &servico)
    {
        return {QStringLiteral("--servicos"), servico.Ini(), QStringLiteral("--ca"), fCertificadosTeste().caCrt};
    }

    // The company of the test certificate with its R-1000 sent and its R-2010 rows added.
    QString fEmpresaCom2010()
    {
        const int empresa = fPrepararEmpresa();
        EXPECT_GT(empresa, 0);
        const QString codigo = QString::number(empresa);
        const TSaidaCli adicionar = fComando(QStringLiteral("adicionar"), {QStringLiteral("--evento"), QStringLiteral("1000"),
                                                                           QStringLiteral("--evento"), QStringLiteral("2010")});
        EXPECT_EQ(adicionar.Codigo, 0) << adicionar.Erro.toStdString();
        const TSaidaCli cadastro = fComando(QStringLiteral("exportar"), QStringList{QStringLiteral("--evento"), QStringLiteral("1000"),
                                                                                   QStringLiteral("--empresa"), codigo}
                                                                           + fServicos());
        EXPECT_EQ(cadastro.Codigo, 0) << cadastro.Erro.toStdString();
        return codigo;
    }

    TSaidaCli fEvento2010(const QString &comando, const QString &codigo, const TServicoComIni &servico,
                          const QStringList &extra = {})
    {
        return fComando(comando, QStringList{QStringLiteral("--evento"), QStringLiteral("2010"), QStringLiteral("--empresa"), codigo}
                                     + fServicosDe(servico) + extra);
    }

    // Rows of a post whose answer was lost or unreadable: waiting, flow "Envio do Lote",
    // each with its event as posted, not offered for sending, saying it may have been
    // received unless the answer that came back is kept instead. Their event Ids.
    QSet<QString> fConferirPossivelmenteRecebidas(const QJsonArray &linhas, bool respostaGuardada)
    {
        QSet<QString> eventos;
        for (const QJsonValue &l : linhas) {
            const QString evento = fValor(l, QStringLiteral("EVENT"), 2010);
            SCOPED_TRACE(evento.toStdString());
            EXPECT_EQ(l.toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Aguardando"));
            EXPECT_EQ(l.toObject().value(QStringLiteral("fluxo")).toString(), QStringLiteral("Envio do Lote"));
            EXPECT_TRUE(l.toObject().value(QStringLiteral("ENVIO")).isNull());
            EXPECT_TRUE(fValor(l, QStringLiteral("RECAR"), 2010).isEmpty());
            EXPECT_FALSE(evento.isEmpty());
            const QString retorno = TCompactacaoService::GetXMLBanco(fValor(l, QStringLiteral("XMLRT"), 2010));
            if (respostaGuardada)
                EXPECT_FALSE(retorno.contains(QStringLiteral("pode ter sido recebido"))) << retorno.toStdString();
            else
                EXPECT_TRUE(retorno.contains(QStringLiteral("o lote pode ter sido recebido; consulte antes de enviar de novo")))
                    << retorno.toStdString();
            EXPECT_FALSE(retorno.trimmed().isEmpty());
            eventos.insert(evento);
        }
        return eventos;
    }

    // After the recovery every row is finalized with the receipt of the event it was
    // posted with, and the service holds exactly one receipt per row.
    void pConferirUmReciboPorEvento(const QJsonArray &linhas, const QSet<QString> &eventos, const QString &arquivoEstado)
    {
        const QMap<QString, int> recibos = fRecibosNoServico(arquivoEstado, QStringLiteral("R-2010"));
        EXPECT_EQ(recibos.size(), linhas.size()) << QStringList(recibos.keys()).join(QLatin1Char(' ')).toStdString();
        for (const QJsonValue &l : linhas) {
            const QString evento = fValor(l, QStringLiteral("EVENT"), 2010);
            SCOPED_TRACE(evento.toStdString());
            EXPECT_EQ(l.toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Finalizado"));
            EXPECT_FALSE(fValor(l, QStringLiteral("RECAR"), 2010).isEmpty());
            EXPECT_TRUE(eventos.contains(evento));
            EXPECT_EQ(recibos.value(evento), 1);
        }
    }

    QTemporaryDir m_home;
    TServicoComIni m_servico;
    // The demo's company with an alphanumeric CNPJ, as preparar-demo names it.
    int m_alfanumerica = 0;
};

// The month of work of a demo database: the supervisor's saved period.
const QString Competencia = QStringLiteral("201806");

TEST_F(ExportacaoBancoCli, AdicionaEnviaEConsultaOFechamentoDaEmpresaNova)
{
    const int empresa = fPrepararEmpresa();
    ASSERT_GT(empresa, 0);
    const QString codigo = QString::number(empresa);

    // Adding: the first R-1000 of the new client and of the company with an alphanumeric
    // CNPJ (nothing of either was sent) and the rows of the period; again, nothing.
    const TSaidaCli adicionar = fComando(QStringLiteral("adicionar"), {});
    ASSERT_EQ(adicionar.Codigo, 0) << adicionar.Erro.toStdString();
    const QJsonObject adicionados = adicionar.Json().object().value(QStringLiteral("adicionados")).toObject();
    EXPECT_EQ(adicionados.keys(), QStringList({QStringLiteral("1000"), QStringLiteral("1070"), QStringLiteral("2010"),
                                               QStringLiteral("2020"), QStringLiteral("2060"), QStringLiteral("2099")}));
    EXPECT_EQ(adicionados.value(QStringLiteral("1000")).toInt(), 2);
    for (const QString &evento : adicionados.keys())
        EXPECT_GT(adicionados.value(evento).toInt(), 0) << evento.toStdString();
    const TSaidaCli deNovo = fComando(QStringLiteral("adicionar"), {QStringLiteral("--evento"), QStringLiteral("2099"),
                                                                    QStringLiteral("--evento"), QStringLiteral("1000")});
    ASSERT_EQ(deNovo.Codigo, 0) << deNovo.Erro.toStdString();
    EXPECT_EQ(deNovo.Json().object().value(QStringLiteral("adicionados")).toObject(),
              QJsonObject({{QStringLiteral("1000"), 0}, {QStringLiteral("2099"), 0}}));

    // Listing: the columns of the grid and the texts it shows.
    const TSaidaCli listar = fComando(QStringLiteral("listar"), {QStringLiteral("--evento"), QStringLiteral("1000"),
                                                                 QStringLiteral("--empresa"), codigo});
    ASSERT_EQ(listar.Codigo, 0) << listar.Erro.toStdString();
    ASSERT_EQ(fLinhas(listar).size(), 1);
    const QJsonObject novo = fLinhas(listar).first().toObject();
    EXPECT_EQ(novo.value(QStringLiteral("EMPRE_1000")).toInt(), empresa);
    EXPECT_TRUE(novo.value(QStringLiteral("EMPRESA")).toString().startsWith(QStringLiteral("%1 - ").arg(empresa, 4, 10, QLatin1Char('0'))));
    EXPECT_EQ(novo.value(QStringLiteral("ENVIO")), QJsonValue(true));
    EXPECT_EQ(novo.value(QStringLiteral("operacao")).toString(), QStringLiteral("Inclusão"));
    EXPECT_EQ(novo.value(QStringLiteral("fluxo")).toString(), QStringLiteral("Sem operação"));
    EXPECT_EQ(novo.value(QStringLiteral("status")).toString(), QStringLiteral("Nenhum"));

    // Sending in order: every row accepted, the closing waits for its totals.
    for (const int evento : {1000, 1070, 2010, 2020, 2060, 2099}) {
        SCOPED_TRACE(evento);
        const TSaidaCli s = fComando(QStringLiteral("exportar"),
                                     QStringList{QStringLiteral("--evento"), QString::number(evento),
                                                 QStringLiteral("--empresa"), codigo}
                                         + fServicos());
        ASSERT_EQ(s.Codigo, 0) << s.Erro.toStdString();
        EXPECT_TRUE(s.Erro.isEmpty()) << s.Erro.toStdString();
        const QJsonArray linhas = fLinhas(s);
        ASSERT_FALSE(linhas.isEmpty());
        for (const QJsonValue &l : linhas) {
            EXPECT_EQ(fValor(l, QStringLiteral("EMPRE"), evento).toInt(), empresa);
            EXPECT_EQ(l.toObject().value(QStringLiteral("status")).toString(),
                      evento == 2099 ? QStringLiteral("Aguardando") : QStringLiteral("Finalizado"));
            EXPECT_EQ(l.toObject().value(QStringLiteral("fluxo")).toString(), QStringLiteral("Envio do Lote"));
            EXPECT_FALSE(fValor(l, QStringLiteral("PROTO"), evento).isEmpty());
            EXPECT_FALSE(fValor(l, QStringLiteral("RECAR"), evento).isEmpty());
            EXPECT_TRUE(l.toObject().value(QStringLiteral("ENVIO")).isNull());
            // The row's own event as posted and its own event's return.
            const QString id = fValor(l, QStringLiteral("EVENT"), evento);
            const QString enviado = TCompactacaoService::GetXMLBanco(fValor(l, QStringLiteral("XMLEN"), evento));
            const QString retorno = TCompactacaoService::GetXMLBanco(fValor(l, QStringLiteral("XMLRT"), evento));
            EXPECT_EQ(enviado.count(QStringLiteral("</evento>")), 1);
            EXPECT_TRUE(enviado.contains(QStringLiteral("<evento id=\"") + id + QLatin1Char('"'))) << enviado.toStdString();
            EXPECT_TRUE(retorno.contains(QStringLiteral("<evento id=\"") + id + QLatin1Char('"'))) << retorno.toStdString();
            EXPECT_TRUE(retorno.contains(fValor(l, QStringLiteral("PROTO"), evento)));
            if (evento == 2099) {
                EXPECT_EQ(l.toObject().value(QStringLiteral("operacao")).toString(), QStringLiteral("Fechamento"));
                EXPECT_EQ(fValor(l, QStringLiteral("COMPE"), evento), Competencia);
            }
        }
    }

    // The closing's protocol queried: its totals stored, the row finalized.
    const TSaidaCli consulta = fComando(QStringLiteral("consultar-protocolos"),
                                        QStringList{QStringLiteral("--evento"), QStringLiteral("2099"),
                                                    QStringLiteral("--empresa"), codigo}
                                            + fServicos());
    ASSERT_EQ(consulta.Codigo, 0) << consulta.Erro.toStdString();
    ASSERT_EQ(fLinhas(consulta).size(), 1);
    const QJsonObject fechamento = fLinhas(consulta).first().toObject();
    EXPECT_EQ(fechamento.value(QStringLiteral("status")).toString(), QStringLiteral("Finalizado"));
    EXPECT_EQ(fechamento.value(QStringLiteral("fluxo")).toString(), QStringLiteral("Retorno Eventos"));

    // Sent again: nothing left to send, and it says so.
    const TSaidaCli nada = fComando(QStringLiteral("exportar"), QStringList{QStringLiteral("--evento"), QStringLiteral("2010"),
                                                                           QStringLiteral("--empresa"), codigo}
                                                                   + fServicos());
    EXPECT_EQ(nada.Codigo, 0) << nada.Erro.toStdString();
    EXPECT_TRUE(nada.Erro.contains(QStringLiteral("Nenhum registro a enviar do evento R-2010"))) << nada.Erro.toStdString();
    for (const QJsonValue &l : fLinhas(nada))
        EXPECT_EQ(l.toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Finalizado"));
}

// Without --empresa the supervisor's saved context (all companies) names none: the
// events the screen filters by company refuse, R-1000 lists every company's rows.
TEST_F(ExportacaoBancoCli, ContextoSalvoEOpcoesDaExecucao)
{
    const TSaidaCli todas = fComando(QStringLiteral("listar"), {QStringLiteral("--evento"), QStringLiteral("1000")});
    ASSERT_EQ(todas.Codigo, 0) << todas.Erro.toStdString();
    EXPECT_GT(fLinhas(todas).size(), 1);

    // Another period for this run only: the rows of 2099 of the demo's first period
    // (sent and finalized), then of the saved period (none yet).
    const TSaidaCli primeiro = fComando(QStringLiteral("listar"),
                                        {QStringLiteral("--evento"), QStringLiteral("2099"), QStringLiteral("--empresa"),
                                         QStringLiteral("1"), QStringLiteral("--competencia"), QStringLiteral("201805")});
    ASSERT_EQ(primeiro.Codigo, 0) << primeiro.Erro.toStdString();
    ASSERT_EQ(fLinhas(primeiro).size(), 1);
    EXPECT_EQ(fLinhas(primeiro).first().toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Finalizado"));
    EXPECT_EQ(fLinhas(primeiro).first().toObject().value(QStringLiteral("DESCR_PERI")).toString(), QStringLiteral("Maio de 2018"));
    const TSaidaCli salvo = fComando(QStringLiteral("listar"), {QStringLiteral("--evento"), QStringLiteral("2099"),
                                                                QStringLiteral("--empresa"), QStringLiteral("1")});
    ASSERT_EQ(salvo.Codigo, 0) << salvo.Erro.toStdString();
    EXPECT_TRUE(fLinhas(salvo).isEmpty());
}

// Every refusal: status 1, its message on standard error, nothing on standard output,
// and the password never shown.
struct TCasoRecusa
{
    const char *nome;
    const char *comando;
    QStringList argumentos;
    const char *usuario;
    const char *senha;
    const char *mensagem;
};

void PrintTo(const TCasoRecusa &c, std::ostream *os) { *os << c.nome; }

class RecusasCli : public ExportacaoBancoCli, public ::testing::WithParamInterface<TCasoRecusa>
{
};

// A user name far beyond the column's 10 characters.
const std::string UsuarioLongo(10000, 'A');

const TCasoRecusa CasosRecusa[] = {
    {"SenhaErrada", "listar", {QStringLiteral("--evento"), QStringLiteral("1000")}, "SUPERVISOR", "ADM124", "Senha Inválida !"},
    {"SenhaCurta", "adicionar", {}, "SUPERVISOR", "ADM12", "Informe a senha com 6 caracteres !"},
    {"UsuarioDesconhecido", "adicionar", {}, "FULANO", "ADM123", "Usuário não cadastrado !"},
    {"CompetenciaInvalida", "listar", {QStringLiteral("--evento"), QStringLiteral("1000"), QStringLiteral("--competencia"),
                                       QStringLiteral("201813")}, "SUPERVISOR", "ADM123", "Informe uma competência válida!"},
    {"CompetenciaCurta", "adicionar", {QStringLiteral("--competencia"), QStringLiteral("18-06")}, "SUPERVISOR", "ADM123",
     "Informe uma competência válida!"},
    // Periods outside the layout's years (2010 to 2099) are refused before anything is staged.
    {"CompetenciaAlemDoLeiaute", "adicionar", {QStringLiteral("--competencia"), QStringLiteral("999912")}, "SUPERVISOR",
     "ADM123", "Informe uma competência válida! (999912"},
    {"CompetenciaAntesDoLeiaute", "adicionar", {QStringLiteral("--competencia"), QStringLiteral("190001")}, "SUPERVISOR",
     "ADM123", "Informe uma competência válida! (190001"},
    {"UsuarioLongo", "listar", {QStringLiteral("--evento"), QStringLiteral("1000")}, UsuarioLongo.c_str(), "ADM123",
     "Usuário não cadastrado !"},
    {"EventoSemTela", "listar", {QStringLiteral("--evento"), QStringLiteral("2030")}, "SUPERVISOR", "ADM123",
     "Evento inválido: 2030"},
    {"EmpresaObrigatoria", "exportar", {QStringLiteral("--evento"), QStringLiteral("2010")}, "SUPERVISOR", "ADM123",
     "Código da empresa obrigatório !"},
    // A company the database lacks is not registered, though only companies obliged to
    // the eSocial are offered (the demo's default).
    {"EmpresaInexistente", "listar", {QStringLiteral("--evento"), QStringLiteral("1070"), QStringLiteral("--empresa"),
                                      QStringLiteral("999")}, "SUPERVISOR", "ADM123",
     "Empresa não cadastrada !"},
    // The plain user works on the first group only; the last head office is outside it.
    {"EmpresaSemPermissao", "consultar-protocolos", {QStringLiteral("--evento"), QStringLiteral("2099"),
                                                     QStringLiteral("--empresa"), QStringLiteral("28")},
     "CONTADOR", "REINF1", "O usuário não tem permissão para acessar esta empresa."},
};

TEST_P(RecusasCli, SaiComFalhaEOMotivo)
{
    const TCasoRecusa &caso = GetParam();
    const QString senha = QString::fromLatin1(caso.senha);
    const TSaidaCli s = fComando(QString::fromLatin1(caso.comando), caso.argumentos, QString::fromLatin1(caso.usuario), senha);
    EXPECT_EQ(s.Codigo, 1);
    EXPECT_TRUE(s.Erro.contains(QString::fromUtf8(caso.mensagem))) << s.Erro.toStdString();
    EXPECT_TRUE(s.Saida.isEmpty()) << s.Saida.toStdString();
    EXPECT_FALSE(s.Erro.contains(senha));
    // The database's own error texts never reach the user.
    EXPECT_FALSE(s.Erro.contains(QStringLiteral("truncation"), Qt::CaseInsensitive)) << s.Erro.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, RecusasCli, ::testing::ValuesIn(CasosRecusa),
                         [](const ::testing::TestParamInfo<TCasoRecusa> &i) { return std::string(i.param.nome); });

// Where the user's password comes from: the option, standard input ("-") or the
// environment when the option is left out.
TEST_F(ExportacaoBancoCli, SenhaDaOpcaoDaEntradaOuDoAmbiente)
{
    const QStringList base{QStringLiteral("listar"), QStringLiteral("--banco"), fBanco(), QStringLiteral("--usuario"),
                           QStringLiteral("contador"), QStringLiteral("--evento"), QStringLiteral("1000")};
    struct Caso
    {
        const char *nome;
        QStringList argumentos;
        QByteArray entrada;
        QString ambiente;
        int codigo;
    };
    const Caso casos[] = {
        {"opcao", {QStringLiteral("--senha"), QStringLiteral("REINF1")}, {}, {}, 0},
        {"entrada", {QStringLiteral("--senha"), QStringLiteral("-")}, "reinf1\n", {}, 0},
        {"entradaErrada", {QStringLiteral("--senha"), QStringLiteral("-")}, "REINF2\n", {}, 1},
        {"ambiente", {}, {}, QStringLiteral("REINF1"), 0},
        {"ambienteErrado", {}, {}, QStringLiteral("REINF2"), 1},
        {"nenhuma", {}, {}, {}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const TSaidaCli s = fExecutarCli(base + c.argumentos, c.entrada,
                                         fAmbiente({QStringLiteral("CORVEX_REINF_SENHA_USUARIO=") + c.ambiente}));
        EXPECT_EQ(s.Codigo, c.codigo) << s.Erro.toStdString();
        if (c.codigo == 0)
            EXPECT_TRUE(s.Json().object().value(QStringLiteral("linhas")).isArray());
        else
            EXPECT_TRUE(s.Erro.contains(QStringLiteral("Senha Inválida !")) || s.Erro.contains(QStringLiteral("6 caracteres")))
                << s.Erro.toStdString();
    }
}

// In the official environment nothing goes out without --confirmar-producao.
TEST_F(ExportacaoBancoCli, ProducaoSoComConfirmacao)
{
    const int empresa = fPrepararEmpresa();
    ASSERT_GT(empresa, 0);
    pSql(QStringLiteral("UPDATE TABREUSER SET IMPRE_USER = '1' WHERE DESCR_USER = 'SUPERVISOR';"));
    if (HasFatalFailure())
        return;
    const TSaidaCli adicionar = fComando(QStringLiteral("adicionar"), {QStringLiteral("--evento"), QStringLiteral("1000")});
    ASSERT_EQ(adicionar.Codigo, 0) << adicionar.Erro.toStdString();
    // Every head office's R-1000 of production is new.
    EXPECT_GT(adicionar.Json().object().value(QStringLiteral("adicionados")).toObject().value(QStringLiteral("1000")).toInt(), 1);

    QStringList argumentos = QStringList{QStringLiteral("--evento"), QStringLiteral("1000"), QStringLiteral("--empresa"),
                                               QString::number(empresa)}
                                   + fServicos();
    const TSaidaCli recusado = fComando(QStringLiteral("exportar"), argumentos);
    EXPECT_EQ(recusado.Codigo, 1);
    EXPECT_TRUE(recusado.Erro.contains(QStringLiteral("--confirmar-producao"))) << recusado.Erro.toStdString();
    EXPECT_TRUE(recusado.Saida.isEmpty());
    const TSaidaCli depois = fComando(QStringLiteral("listar"), {QStringLiteral("--evento"), QStringLiteral("1000"),
                                                                 QStringLiteral("--empresa"), QString::number(empresa)});
    ASSERT_EQ(fLinhas(depois).size(), 1);
    EXPECT_EQ(fValor(fLinhas(depois).first(), QStringLiteral("AMBIE"), 1000), QStringLiteral("1"));
    EXPECT_EQ(fLinhas(depois).first().toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Nenhum"));

    const TSaidaCli confirmado = fComando(QStringLiteral("exportar"), argumentos << QStringLiteral("--confirmar-producao"));
    ASSERT_EQ(confirmado.Codigo, 0) << confirmado.Erro.toStdString();
    ASSERT_EQ(fLinhas(confirmado).size(), 1);
    EXPECT_EQ(fLinhas(confirmado).first().toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Finalizado"));
}

// A send the engine answers false: the rows marked, the screen's messages on standard
// error, the rows printed, status 1.
TEST_F(ExportacaoBancoCli, EnvioQueFalhaMarcaAsLinhasESaiComFalha)
{
    // The first head office's certificate file is not where its record says.
    const TSaidaCli adicionar = fComando(QStringLiteral("adicionar"), {QStringLiteral("--evento"), QStringLiteral("2099")});
    ASSERT_EQ(adicionar.Codigo, 0) << adicionar.Erro.toStdString();
    const TSaidaCli s = fComando(QStringLiteral("exportar"), QStringList{QStringLiteral("--evento"), QStringLiteral("2099"),
                                                                        QStringLiteral("--empresa"), QStringLiteral("1")}
                                                                + fServicos());
    EXPECT_EQ(s.Codigo, 1);
    EXPECT_TRUE(s.Erro.contains(QStringLiteral("Arquivo PFX não localizado !"))) << s.Erro.toStdString();
    EXPECT_TRUE(s.Erro.contains(QStringLiteral("Error ao enviar !"))) << s.Erro.toStdString();
    ASSERT_EQ(fLinhas(s).size(), 1);
    EXPECT_EQ(fLinhas(s).first().toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Erro"));
    EXPECT_EQ(fLinhas(s).first().toObject().value(QStringLiteral("fluxo")).toString(), QStringLiteral("Envio do Lote"));
    // Still offered for sending.
    EXPECT_EQ(fLinhas(s).first().toObject().value(QStringLiteral("ENVIO")), QJsonValue(true));
}

// A send killed (SIGKILL) while the service holds its answer loses nothing and sends
// nothing twice: the batch as posted is in the database with each of its rows, which
// wait as possibly received and are not offered for sending; the query looks them up
// by their event's key and stores the receipts the service had issued.
TEST_F(ExportacaoBancoCli, EnvioMortoDuranteOPostNaoPerdeOLote)
{
    const int empresa = fPrepararEmpresa();
    ASSERT_GT(empresa, 0);
    const QString codigo = QString::number(empresa);
    const TSaidaCli adicionar = fComando(QStringLiteral("adicionar"), {QStringLiteral("--evento"), QStringLiteral("1000"),
                                                                       QStringLiteral("--evento"), QStringLiteral("2010")});
    ASSERT_EQ(adicionar.Codigo, 0) << adicionar.Erro.toStdString();
    const TSaidaCli cadastro = fComando(QStringLiteral("exportar"), QStringList{QStringLiteral("--evento"), QStringLiteral("1000"),
                                                                               QStringLiteral("--empresa"), codigo}
                                                                       + fServicos());
    ASSERT_EQ(cadastro.Codigo, 0) << cadastro.Erro.toStdString();

    // A service that knows the contributor (the state of the first one) and holds every
    // answer for two minutes after taking the batch in.
    TServicoComIni lento({ServicoReinf::TFalha::Atraso}, 120000);
    QFile::remove(lento.Servico.ArquivoEstado());
    ASSERT_TRUE(QFile::copy(m_servico.Servico.ArquivoEstado(), lento.Servico.ArquivoEstado()));
    lento.Servico.fReiniciar();
    pGravar(lento.Ini(), lento.Servico.fIniServicos().toUtf8());
    const auto fEstado = [&] {
        QFile f(lento.Servico.ArquivoEstado());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray antes = fEstado();
    ASSERT_FALSE(antes.isEmpty());

    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &v : fAmbiente({QStringLiteral("CORVEX_REINF_SENHA_USUARIO=") + SenhaSupervisor})) {
        const qsizetype igual = v.indexOf(QLatin1Char('='));
        env.insert(v.left(igual), v.mid(igual + 1));
    }
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(CORVEX_REINF_CLI),
              {QStringLiteral("exportar"), QStringLiteral("--banco"), fBanco(), QStringLiteral("--usuario"), Supervisor,
               QStringLiteral("--evento"), QStringLiteral("2010"), QStringLiteral("--empresa"), codigo,
               QStringLiteral("--servicos"), lento.Ini(), QStringLiteral("--ca"), fCertificadosTeste().caCrt});
    ASSERT_TRUE(cli.waitForStarted(60000));
    // The service writes its state once it has taken the batch in, before it holds the
    // answer: by then the client has stored the batch and is waiting in the post.
    const QDeadlineTimer prazo(90000);
    while (fEstado() == antes && cli.state() == QProcess::Running && !prazo.hasExpired())
        QThread::msleep(50);
    ASSERT_EQ(cli.state(), QProcess::Running) << cli.readAllStandardError().toStdString();
    ASSERT_NE(fEstado(), antes) << "o serviço não recebeu o lote";
    cli.kill(); // SIGKILL
    ASSERT_TRUE(cli.waitForFinished(30000));
    ASSERT_EQ(cli.exitStatus(), QProcess::CrashExit);

    const TSaidaCli listar = fComando(QStringLiteral("listar"), {QStringLiteral("--evento"), QStringLiteral("2010"),
                                                                 QStringLiteral("--empresa"), codigo});
    ASSERT_EQ(listar.Codigo, 0) << listar.Erro.toStdString();
    const QJsonArray postadas = fLinhas(listar);
    ASSERT_FALSE(postadas.isEmpty());
    for (const QJsonValue &l : postadas) {
        // The row's part of the batch as it was posted: its own event, signed.
        const QString enviado = TCompactacaoService::GetXMLBanco(fValor(l, QStringLiteral("XMLEN"), 2010));
        EXPECT_EQ(enviado.count(QStringLiteral("</evento>")), 1) << enviado.toStdString();
        EXPECT_TRUE(enviado.contains(QStringLiteral("<evento id=\"") + fValor(l, QStringLiteral("EVENT"), 2010) + QLatin1Char('"')));
        EXPECT_TRUE(enviado.contains(QStringLiteral("<DigestValue>") + fValor(l, QStringLiteral("HASHE"), 2010)));
    }
    const QSet<QString> eventos = fConferirPossivelmenteRecebidas(postadas, false);
    EXPECT_EQ(eventos.size(), postadas.size());

    // Not sent again blindly.
    const TSaidaCli deNovo = fEvento2010(QStringLiteral("exportar"), codigo, m_servico);
    EXPECT_TRUE(deNovo.Erro.contains(QStringLiteral("Nenhum registro a enviar do evento R-2010"))) << deNovo.Erro.toStdString();

    // The query (to a service that knows what the held one received) finds them by key.
    TServicoComIni atende;
    pCopiarEstado(atende, lento.Servico.ArquivoEstado());
    if (HasFatalFailure())
        return;
    const TSaidaCli consulta = fEvento2010(QStringLiteral("consultar-protocolos"), codigo, atende);
    ASSERT_EQ(consulta.Codigo, 0) << consulta.Erro.toStdString();
    ASSERT_EQ(fLinhas(consulta).size(), postadas.size());
    pConferirUmReciboPorEvento(fLinhas(consulta), eventos, atende.Servico.ArquivoEstado());
}

// Answers that leave it unsure whether the batch was received (layout 1.03): one that
// cannot be read, one that never comes (the client's time-out), a connection dropped.
// No row becomes "Finalizado" without a receipt, none is offered for sending again, and
// the query finds each by its key: exactly one receipt per event in the end.
struct TCasoRespostaPerdida
{
    const char *nome;
    ServicoReinf::TFalha falha;
    bool respostaGuardada; // what came back is kept with the rows
    bool recebido;         // the service took the batch before the fault
};

void PrintTo(const TCasoRespostaPerdida &c, std::ostream *os) { *os << c.nome; }

class RespostaPerdidaCli : public ExportacaoBancoCli, public ::testing::WithParamInterface<TCasoRespostaPerdida>
{
};

const TCasoRespostaPerdida CasosRespostaPerdida[] = {
    {"CorpoMalformado", ServicoReinf::TFalha::CorpoMalformado, true, true},
    {"PrefixoDesconhecido", ServicoReinf::TFalha::PrefixoDesconhecido, true, true},
    // The service holds its answer 15 s; the client gives up after 5 s without a byte.
    {"TempoEsgotado", ServicoReinf::TFalha::Atraso, false, true},
    // The connection dropped before the service took the batch.
    {"Queda", ServicoReinf::TFalha::Queda, false, false},
};

TEST_P(RespostaPerdidaCli, NadaFinalizadoSemReciboENadaEnviadoDuasVezes)
{
    const QString codigo = fEmpresaCom2010();
    if (HasFailure())
        return;
    TServicoComIni falho({GetParam().falha}, 15000);
    pCopiarEstado(falho, m_servico.Servico.ArquivoEstado());
    if (HasFatalFailure())
        return;

    const TSaidaCli envio = fEvento2010(QStringLiteral("exportar"), codigo, falho);
    EXPECT_EQ(envio.Codigo, 1);
    EXPECT_TRUE(envio.Erro.contains(QStringLiteral("o lote pode ter sido recebido; consulte antes de enviar de novo")))
        << envio.Erro.toStdString();
    ASSERT_FALSE(fLinhas(envio).isEmpty());
    const QSet<QString> eventos = fConferirPossivelmenteRecebidas(fLinhas(envio), GetParam().respostaGuardada);

    // Not offered again: nothing sent.
    const TSaidaCli deNovo = fEvento2010(QStringLiteral("exportar"), codigo, m_servico);
    EXPECT_TRUE(deNovo.Erro.contains(QStringLiteral("Nenhum registro a enviar do evento R-2010"))) << deNovo.Erro.toStdString();

    // The query, once the service answers, completes them by their key.
    TServicoComIni atende;
    pCopiarEstado(atende, falho.Servico.ArquivoEstado());
    if (HasFatalFailure())
        return;
    const TSaidaCli consulta = fEvento2010(QStringLiteral("consultar-protocolos"), codigo, atende);
    ASSERT_EQ(fLinhas(consulta).size(), fLinhas(envio).size());
    if (GetParam().recebido) {
        ASSERT_EQ(consulta.Codigo, 0) << consulta.Erro.toStdString();
        pConferirUmReciboPorEvento(fLinhas(consulta), eventos, atende.Servico.ArquivoEstado());
        return;
    }
    // Not found, and posted moments ago: they wait, until the user chooses to send them
    // again (looked up once more, then sent as new events).
    EXPECT_EQ(consulta.Codigo, 1);
    EXPECT_TRUE(consulta.Erro.contains(QStringLiteral("ainda não foram encontrados"))) << consulta.Erro.toStdString();
    fConferirPossivelmenteRecebidas(fLinhas(consulta), false);
    const TSaidaCli reenvio = fEvento2010(QStringLiteral("exportar"), codigo, atende, {QStringLiteral("--reenviar-aguardando")});
    ASSERT_EQ(reenvio.Codigo, 0) << reenvio.Erro.toStdString();
    QSet<QString> novos;
    for (const QJsonValue &l : fLinhas(reenvio))
        novos.insert(fValor(l, QStringLiteral("EVENT"), 2010));
    pConferirUmReciboPorEvento(fLinhas(reenvio), novos, atende.Servico.ArquivoEstado());
}

INSTANTIATE_TEST_SUITE_P(Casos, RespostaPerdidaCli, ::testing::ValuesIn(CasosRespostaPerdida),
                         [](const ::testing::TestParamInfo<TCasoRespostaPerdida> &i) { return std::string(i.param.nome); });

// A batch that cannot be stored before its post is not posted: the message, the rows
// free to be sent again, nothing received by the service; once the database takes the
// writes again, one send, one receipt per event.
TEST_F(ExportacaoBancoCli, LoteNaoGravadoNaoEPostado)
{
    const QString codigo = fEmpresaCom2010();
    if (HasFailure())
        return;
    // The database refuses to store a posted event with the rows.
    pSql(QStringLiteral("CREATE EXCEPTION E_TESTE_GRAVACAO 'gravacao recusada pelo teste';\n"
                        "SET TERM ^ ;\n"
                        "CREATE TRIGGER T_TESTE_GRAVACAO FOR TABRE2010 BEFORE UPDATE AS BEGIN "
                        "IF (COALESCE(NEW.EVENT_2010, '') <> '' AND COALESCE(NEW.EVENT_2010, '') <> COALESCE(OLD.EVENT_2010, '')) "
                        "THEN EXCEPTION E_TESTE_GRAVACAO; END^\n"
                        "SET TERM ; ^"));
    if (HasFatalFailure())
        return;
    const auto fRecebidos = [&] { return fRecibosNoServico(m_servico.Servico.ArquivoEstado(), QStringLiteral("R-2010")); };
    const TSaidaCli recusado = fEvento2010(QStringLiteral("exportar"), codigo, m_servico);
    EXPECT_EQ(recusado.Codigo, 1);
    EXPECT_TRUE(recusado.Erro.contains(QStringLiteral("Não foi possível salvar o XML de envio!"))) << recusado.Erro.toStdString();
    EXPECT_TRUE(recusado.Erro.contains(QStringLiteral("não foi enviado"))) << recusado.Erro.toStdString();
    EXPECT_TRUE(fRecebidos().isEmpty());
    ASSERT_FALSE(fLinhas(recusado).isEmpty());
    for (const QJsonValue &l : fLinhas(recusado)) {
        EXPECT_EQ(l.toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Erro"));
        EXPECT_EQ(l.toObject().value(QStringLiteral("ENVIO")), QJsonValue(true));
    }

    pSql(QStringLiteral("DROP TRIGGER T_TESTE_GRAVACAO;"));
    if (HasFatalFailure())
        return;
    const TSaidaCli enviado = fEvento2010(QStringLiteral("exportar"), codigo, m_servico);
    ASSERT_EQ(enviado.Codigo, 0) << enviado.Erro.toStdString();
    QSet<QString> eventos;
    for (const QJsonValue &l : fLinhas(enviado))
        eventos.insert(fValor(l, QStringLiteral("EVENT"), 2010));
    pConferirUmReciboPorEvento(fLinhas(enviado), eventos, m_servico.Servico.ArquivoEstado());
}

// On 1.03 only the closing is queried by protocol: querying R-2010 says so and leaves
// every finalized row with its receipt.
TEST_F(ExportacaoBancoCli, ConsultaNaoDestroiRecibosNoLeiaute103)
{
    const QString codigo = fEmpresaCom2010();
    if (HasFailure())
        return;
    const TSaidaCli enviado = fEvento2010(QStringLiteral("exportar"), codigo, m_servico);
    ASSERT_EQ(enviado.Codigo, 0) << enviado.Erro.toStdString();
    const TSaidaCli consulta = fEvento2010(QStringLiteral("consultar-protocolos"), codigo, m_servico);
    EXPECT_EQ(consulta.Codigo, 0) << consulta.Erro.toStdString();
    EXPECT_TRUE(consulta.Erro.contains(QStringLiteral("só o fechamento (R-2099) é consultado por protocolo")))
        << consulta.Erro.toStdString();
    ASSERT_EQ(fLinhas(consulta).size(), fLinhas(enviado).size());
    for (qsizetype i = 0; i < fLinhas(enviado).size(); ++i) {
        const QJsonValue antes = fLinhas(enviado).at(i);
        const QJsonValue depois = fLinhas(consulta).at(i);
        EXPECT_EQ(depois.toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Finalizado"));
        for (const char *coluna : {"RECAR", "RECIB", "PROTO", "XMLRT"})
            EXPECT_EQ(fValor(depois, QLatin1String(coluna), 2010), fValor(antes, QLatin1String(coluna), 2010)) << coluna;
    }
}

// Two senders of the same rows at once on one Firebird server (two desktops, or a
// desktop and the command line). Both have chosen the rows when a third transaction
// holds them; once it lets go, each row is claimed by one sender only, the other skips
// it and says so, and the service receives every event once.
TEST_F(ExportacaoBancoCli, DoisEnviosNoMesmoServidorReservamAsLinhas)
{
    const QString codigo = fEmpresaCom2010();
    if (HasFailure())
        return;
    // The server's administrator password is the one the program finds in its secrets.
    const QString senha = TBancoTeste::fSenhaAdministradorTeste();
    {
        QSettings segredos(m_home.path() + QStringLiteral("/.config/CorvexReinf/segredos.ini"), QSettings::IniFormat);
        segredos.setValue(QStringLiteral("Banco/SenhaAdministradorPadrao"), senha);
        segredos.sync();
        ASSERT_EQ(segredos.status(), QSettings::NoError);
    }
    TServidorFirebirdTeste servidor(senha);
    ASSERT_TRUE(servidor.fIniciar()) << servidor.fErro().toStdString();

    // A transaction of its own holds every row of the event (an update not committed).
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    ASSERT_FALSE(isql.isEmpty());
    QProcess trava;
    trava.start(isql, {QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("SYSDBA"), QStringLiteral("-p"), senha,
                       servidor.fServidor() + QLatin1Char(':') + fBanco()});
    ASSERT_TRUE(trava.waitForStarted());
    trava.write(QStringLiteral("SET AUTODDL OFF;\nUPDATE TABRE2010 SET DTEST_2010 = DTEST_2010 WHERE EMPRE_2010 = %1;\n"
                               "SELECT 'TRAVADO' FROM RDB$DATABASE;\n")
                    .arg(codigo)
                    .toUtf8());
    QDeadlineTimer prazoTrava(60000);
    QByteArray saidaTrava;
    while (!saidaTrava.contains("TRAVADO") && !prazoTrava.hasExpired()) {
        trava.waitForReadyRead(500);
        saidaTrava += trava.readAllStandardOutput();
    }
    ASSERT_TRUE(saidaTrava.contains("TRAVADO")) << trava.readAllStandardError().toStdString();

    QList<QProcess *> envios;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &v : fAmbiente({QStringLiteral("CORVEX_REINF_SENHA_USUARIO=") + SenhaSupervisor}))
        env.insert(v.left(v.indexOf(QLatin1Char('='))), v.mid(v.indexOf(QLatin1Char('=')) + 1));
    for (int i = 0; i < 2; ++i) {
        auto *cli = new QProcess;
        cli->setProcessEnvironment(env);
        cli->start(QStringLiteral(CORVEX_REINF_CLI),
                   QStringList{QStringLiteral("exportar"), QStringLiteral("--banco"), fBanco(), QStringLiteral("--servidor"),
                               servidor.fServidor(), QStringLiteral("--usuario"), Supervisor, QStringLiteral("--evento"),
                               QStringLiteral("2010"), QStringLiteral("--empresa"), codigo}
                       + fServicos());
        EXPECT_TRUE(cli->waitForStarted(60000));
        envios << cli;
    }
    // Both have read the rows and wait for the held ones; then the holder rolls back.
    QThread::sleep(15);
    for (QProcess *cli : envios)
        EXPECT_FALSE(cli->waitForFinished(10)) << cli->readAllStandardError().toStdString();
    trava.write("ROLLBACK;\nQUIT;\n");
    trava.closeWriteChannel();
    ASSERT_TRUE(trava.waitForFinished(60000));

    QString erros;
    for (QProcess *cli : envios) {
        EXPECT_TRUE(cli->waitForFinished(300000));
        erros += QString::fromUtf8(cli->readAllStandardError());
        delete cli;
    }
    EXPECT_TRUE(erros.contains(QStringLiteral("já estão sendo enviados por outro usuário"))) << erros.toStdString();
    // The database file goes back to the embedded engine of the commands below.
    servidor.pParar();

    // Both senders signed in the same second: the service may have refused the second
    // one's events for an identifier it had received (identifiers across processes are
    // a matter of their own). Those rows are refused, not lost: sent once more.
    const TSaidaCli resto = fEvento2010(QStringLiteral("exportar"), codigo, m_servico);
    ASSERT_FALSE(fLinhas(resto).isEmpty());
    QSet<QString> eventos;
    for (const QJsonValue &l : fLinhas(resto))
        eventos.insert(fValor(l, QStringLiteral("EVENT"), 2010));
    pConferirUmReciboPorEvento(fLinhas(resto), eventos, m_servico.Servico.ArquivoEstado());
}

// The user's rights are checked on every row the engine adds or sends, not only on the
// company of the run: a user refused the new client adds none of its rows, and its
// R-1000 (staged by the supervisor) is not sent by that user's exportar without
// --empresa, nor with it.
TEST_F(ExportacaoBancoCli, DireitosDoUsuarioValemEmCadaLinha)
{
    const int empresa = fPrepararEmpresa();
    ASSERT_GT(empresa, 0);
    ASSERT_GT(m_alfanumerica, 0);
    const QString codigo = QString::number(empresa);
    // Neither company without history is the user's.
    pSql(QStringLiteral("DELETE FROM TabREEusu WHERE Usuar_Eusu = 'CONTADOR' AND Empre_Eusu IN (%1, %2);")
             .arg(empresa)
             .arg(m_alfanumerica));
    const QString contador = QStringLiteral("CONTADOR");
    const QString senha = QStringLiteral("REINF1");

    const TSaidaCli semDireito = fComando(QStringLiteral("adicionar"), {QStringLiteral("--evento"), QStringLiteral("1000")},
                                          contador, senha);
    ASSERT_EQ(semDireito.Codigo, 0) << semDireito.Erro.toStdString();
    EXPECT_EQ(semDireito.Json().object().value(QStringLiteral("adicionados")).toObject().value(QStringLiteral("1000")).toInt(),
              0);
    const TSaidaCli supervisor = fComando(QStringLiteral("adicionar"), {QStringLiteral("--evento"), QStringLiteral("1000")});
    ASSERT_EQ(supervisor.Codigo, 0) << supervisor.Erro.toStdString();
    EXPECT_EQ(supervisor.Json().object().value(QStringLiteral("adicionados")).toObject().value(QStringLiteral("1000")).toInt(),
              2);

    const TSaidaCli todas = fComando(QStringLiteral("exportar"), QStringList{QStringLiteral("--evento"), QStringLiteral("1000")}
                                                                     + fServicos(),
                                     contador, senha);
    EXPECT_EQ(todas.Codigo, 1);
    EXPECT_TRUE(todas.Erro.contains(QStringLiteral("O usuário não tem permissão para acessar esta empresa. (empresa %1")
                                        .arg(empresa)))
        << todas.Erro.toStdString();
    const TSaidaCli daEmpresa = fComando(QStringLiteral("exportar"), QStringList{QStringLiteral("--evento"),
                                                                                  QStringLiteral("1000"),
                                                                                  QStringLiteral("--empresa"), codigo}
                                                                         + fServicos(),
                                         contador, senha);
    EXPECT_EQ(daEmpresa.Codigo, 1);
    EXPECT_TRUE(daEmpresa.Erro.contains(QStringLiteral("O usuário não tem permissão para acessar esta empresa.")))
        << daEmpresa.Erro.toStdString();

    // Nothing of the company went out: its row is as the supervisor added it.
    const TSaidaCli listar = fComando(QStringLiteral("listar"), {QStringLiteral("--evento"), QStringLiteral("1000"),
                                                                 QStringLiteral("--empresa"), codigo});
    ASSERT_EQ(listar.Codigo, 0) << listar.Erro.toStdString();
    ASSERT_EQ(fLinhas(listar).size(), 1);
    EXPECT_EQ(fLinhas(listar).first().toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Nenhum"));
    EXPECT_TRUE(fValor(fLinhas(listar).first(), QStringLiteral("EVENT"), 1000).isEmpty());
    EXPECT_TRUE(fValor(fLinhas(listar).first(), QStringLiteral("PROTO"), 1000).isEmpty());
}

// A failed send followed by a good one: the run fails, naming the failure on standard
// error, even though the last send went through.
TEST_F(ExportacaoBancoCli, FalhaAntesDeUmEnvioBemSucedidoFazOComandoFalhar)
{
    const int empresa = fPrepararEmpresa();
    ASSERT_GT(empresa, 0);
    // The first head office's registration staged again; its certificate file is missing.
    pSql(QStringLiteral("DELETE FROM TabRe1000 WHERE Empre_1000 = 1;"));
    const TSaidaCli adicionar = fComando(QStringLiteral("adicionar"), {QStringLiteral("--evento"), QStringLiteral("1000")});
    ASSERT_EQ(adicionar.Codigo, 0) << adicionar.Erro.toStdString();
    ASSERT_GT(m_alfanumerica, 0);
    ASSERT_EQ(adicionar.Json().object().value(QStringLiteral("adicionados")).toObject().value(QStringLiteral("1000")).toInt(),
              3);

    const TSaidaCli s = fComando(QStringLiteral("exportar"), QStringList{QStringLiteral("--evento"), QStringLiteral("1000")}
                                                                + fServicos());
    EXPECT_EQ(s.Codigo, 1);
    EXPECT_TRUE(s.Erro.contains(QStringLiteral("Arquivo PFX não localizado !"))) << s.Erro.toStdString();
    EXPECT_TRUE(s.Erro.contains(QStringLiteral("Falhou: R-1000 da empresa 1,"))) << s.Erro.toStdString();
    EXPECT_FALSE(s.Erro.contains(QStringLiteral("Falhou: R-1000 da empresa %1,").arg(empresa))) << s.Erro.toStdString();
    QMap<int, QString> status;
    for (const QJsonValue &l : fLinhas(s))
        status.insert(fValor(l, QStringLiteral("EMPRE"), 1000).toInt(), l.toObject().value(QStringLiteral("status")).toString());
    EXPECT_EQ(status.value(1), QStringLiteral("Erro"));
    EXPECT_EQ(status.value(empresa), QStringLiteral("Finalizado"));
    // The shipped schemas take digits only: the alphanumeric company's registration is
    // refused before it is signed, naming the missing package.
    EXPECT_EQ(status.value(m_alfanumerica), QStringLiteral("Erro"));
    EXPECT_TRUE(s.Erro.contains(QStringLiteral("falta o pacote de schemas do CNPJ alfanumérico"))) << s.Erro.toStdString();
}

// preparar-demo reads the certificate with the password given, as the certificate
// window does, before it stores anything: a wrong password or an expired certificate
// is refused and no certificate is put in place.
TEST_F(ExportacaoBancoCli, PrepararDemoConfereOCertificadoAntesDeGuardar)
{
    const TCertificadosTeste &c = fCertificadosTeste();
    struct TCaso
    {
        const char *nome;
        QString pfx;
        QString senha;
        const char *mensagem;
    };
    const TCaso casos[] = {
        {"senha-errada", c.a1Valido.pfx, QStringLiteral("senha-errada"), "Provavelmente a senha está errada"},
        {"vencido", c.a1Vencido.pfx, c.a1Vencido.senha, "Certificado com validade vencida !"},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TSaidaCli s = fExecutarCli({QStringLiteral("preparar-demo"), QStringLiteral("--banco"), fBanco(),
                                          QStringLiteral("--usuario"), Supervisor, QStringLiteral("--pfx"), caso.pfx},
                                         {}, fAmbiente({QStringLiteral("CORVEX_REINF_SENHA_USUARIO=") + SenhaSupervisor,
                                                        QStringLiteral("CORVEX_REINF_SENHA=") + caso.senha}));
        EXPECT_EQ(s.Codigo, 1);
        EXPECT_TRUE(s.Erro.contains(QString::fromUtf8(caso.mensagem))) << s.Erro.toStdString();
        EXPECT_TRUE(s.Erro.contains(QStringLiteral("Nada foi gravado."))) << s.Erro.toStdString();
        EXPECT_FALSE(s.Erro.contains(caso.senha));
        EXPECT_TRUE(QDir(fPasta() + QStringLiteral("/Certificados")).entryList({QStringLiteral("*.pfx")}).isEmpty());
    }
}

} // namespace

// Layout 2.1.2 from the stored settings: exportar leaves the rows waiting with their
// batch's protocol and consultar-protocolos completes them. A run of exportar killed
// (SIGKILL) after the service took its batch, before the answer reached it, leaves rows
// waiting without a protocol, which the next consultar-protocolos completes without
// sending anything as a new event.
TEST_F(ExportacaoBancoCli, Leiaute212EnvioMortoAposOPostEConcluidoPelaConsulta)
{
    const int empresa = fPrepararEmpresa();
    ASSERT_GT(empresa, 0);
    const QString codigo = QString::number(empresa);
    pSql(QStringLiteral("UPDATE OR INSERT INTO TabReParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg)"
                        " VALUES ('EXCO', '12', 0, '3') MATCHING (Modul_Parg, Codig_Parg, Empre_Parg);"));
    const TSaidaCli adicionar = fComando(QStringLiteral("adicionar"), {QStringLiteral("--evento"), QStringLiteral("1000"),
                                                                       QStringLiteral("--evento"), QStringLiteral("2010")});
    ASSERT_EQ(adicionar.Codigo, 0) << adicionar.Erro.toStdString();

    const auto fEvento = [&](const QString &comando, int evento) {
        return fComando(comando, QStringList{QStringLiteral("--evento"), QString::number(evento), QStringLiteral("--empresa"),
                                             codigo}
                                     + fServicos());
    };
    // The registration: waiting with its protocol, then finalized by the query.
    const TSaidaCli r1000 = fEvento(QStringLiteral("exportar"), 1000);
    ASSERT_EQ(r1000.Codigo, 0) << r1000.Erro.toStdString();
    ASSERT_EQ(fLinhas(r1000).size(), 1);
    EXPECT_EQ(fLinhas(r1000).first().toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Aguardando"));
    EXPECT_FALSE(fValor(fLinhas(r1000).first(), QStringLiteral("PROTO"), 1000).isEmpty());
    const TSaidaCli c1000 = fEvento(QStringLiteral("consultar-protocolos"), 1000);
    ASSERT_EQ(c1000.Codigo, 0) << c1000.Erro.toStdString();
    EXPECT_EQ(fLinhas(c1000).first().toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Finalizado"));
    EXPECT_FALSE(fValor(fLinhas(c1000).first(), QStringLiteral("RECIB"), 1000).isEmpty());

    // The services of R-2010 through a relay that keeps the answer of the batch post.
    const quint16 portaServico = quint16(QUrl(m_servico.Servico.UrlBase()).port());
    TRetransmissorRetido retransmissor(portaServico, m_servico.Servico.ArquivoEstado());
    ASSERT_GT(retransmissor.Porta(), 0);
    const QString iniRetido = m_servico.Caminho(QStringLiteral("retido.ini"));
    pGravar(iniRetido, m_servico.Servico.fIniServicos()
                           .replace(QStringLiteral("127.0.0.1:%1").arg(portaServico),
                                    QStringLiteral("127.0.0.1:%1").arg(retransmissor.Porta()))
                           .toUtf8());
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &v : fAmbiente())
        env.insert(v.left(v.indexOf(QLatin1Char('='))), v.mid(v.indexOf(QLatin1Char('=')) + 1));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(CORVEX_REINF_CLI),
              {QStringLiteral("exportar"), QStringLiteral("--banco"), fBanco(), QStringLiteral("--usuario"), Supervisor,
               QStringLiteral("--senha"), QStringLiteral("-"), QStringLiteral("--evento"), QStringLiteral("2010"),
               QStringLiteral("--empresa"), codigo, QStringLiteral("--servicos"), iniRetido, QStringLiteral("--ca"),
               fCertificadosTeste().caCrt});
    ASSERT_TRUE(cli.waitForStarted());
    cli.write(SenhaSupervisor.toUtf8() + '\n');
    cli.closeWriteChannel();
    QElapsedTimer relogio;
    relogio.start();
    while (!retransmissor.fRetido() && cli.state() == QProcess::Running && relogio.elapsed() < 180000)
        cli.waitForFinished(100);
    ASSERT_TRUE(retransmissor.fRetido()) << cli.readAllStandardError().toStdString();
    ASSERT_EQ(cli.state(), QProcess::Running);
    cli.kill();
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);

    // What the killed run left: the rows of its batch waiting, each with its event as
    // posted and no protocol.
    const TSaidaCli listar = fComando(QStringLiteral("listar"), {QStringLiteral("--evento"), QStringLiteral("2010"),
                                                                 QStringLiteral("--empresa"), codigo});
    ASSERT_EQ(listar.Codigo, 0) << listar.Erro.toStdString();
    QSet<QString> eventos;
    for (const QJsonValue &l : fLinhas(listar)) {
        if (l.toObject().value(QStringLiteral("status")).toString() != QLatin1String("Aguardando"))
            continue;
        EXPECT_TRUE(fValor(l, QStringLiteral("PROTO"), 2010).isEmpty());
        EXPECT_FALSE(fValor(l, QStringLiteral("EVENT"), 2010).isEmpty());
        eventos.insert(fValor(l, QStringLiteral("EVENT"), 2010));
    }
    ASSERT_FALSE(eventos.isEmpty());

    // The query completes them with the events posted before the kill, not new ones.
    const TSaidaCli consulta = fEvento(QStringLiteral("consultar-protocolos"), 2010);
    ASSERT_EQ(consulta.Codigo, 0) << consulta.Erro.toStdString();
    QSet<QString> recibos;
    int concluidas = 0;
    for (const QJsonValue &l : fLinhas(consulta)) {
        if (!eventos.contains(fValor(l, QStringLiteral("EVENT"), 2010)))
            continue;
        ++concluidas;
        EXPECT_EQ(l.toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Finalizado"));
        EXPECT_EQ(l.toObject().value(QStringLiteral("fluxo")).toString(), QStringLiteral("Retorno Eventos"));
        EXPECT_FALSE(fValor(l, QStringLiteral("PROTO"), 2010).isEmpty());
        recibos.insert(fValor(l, QStringLiteral("RECIB"), 2010));
    }
    EXPECT_EQ(concluidas, eventos.size());
    EXPECT_EQ(recibos.size(), eventos.size());
    EXPECT_FALSE(recibos.contains(QString()));
}

// Layout 2.1.2, a reception that keeps asking for a pause (423, Retry-After 30 s): a
// termination signal during the wait ends the run at once, and the batch's rows are left
// waiting with their events as posted (nothing was received).
TEST_F(ExportacaoBancoCli, Leiaute212SinalDeTerminoEncerraAEspera)
{
    const int empresa = fPrepararEmpresa();
    ASSERT_GT(empresa, 0);
    const QString codigo = QString::number(empresa);
    pSql(QStringLiteral("UPDATE OR INSERT INTO TabReParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg)"
                        " VALUES ('EXCO', '12', 0, '3') MATCHING (Modul_Parg, Codig_Parg, Empre_Parg);"));
    const TSaidaCli adicionar = fComando(QStringLiteral("adicionar"), {QStringLiteral("--evento"), QStringLiteral("1000")});
    ASSERT_EQ(adicionar.Codigo, 0) << adicionar.Erro.toStdString();

    TServicoComIni ocupado({ServicoReinf::TFalha::Http423}, 15000, 30);
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &v : fAmbiente({QStringLiteral("CORVEX_REINF_SENHA_USUARIO=") + SenhaSupervisor}))
        env.insert(v.left(v.indexOf(QLatin1Char('='))), v.mid(v.indexOf(QLatin1Char('=')) + 1));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(CORVEX_REINF_CLI),
              {QStringLiteral("exportar"), QStringLiteral("--banco"), fBanco(), QStringLiteral("--usuario"), Supervisor,
               QStringLiteral("--evento"), QStringLiteral("1000"), QStringLiteral("--empresa"), codigo,
               QStringLiteral("--servicos"), ocupado.Ini(), QStringLiteral("--ca"), fCertificadosTeste().caCrt});
    ASSERT_TRUE(cli.waitForStarted(60000));
    // The service answered the post with its 423: the program is now in its pause.
    const QDeadlineTimer prazo(120000);
    while (ocupado.Servico.fTempoAtendendo().count() == 0 && cli.state() == QProcess::Running && !prazo.hasExpired())
        cli.waitForFinished(50);
    ASSERT_EQ(cli.state(), QProcess::Running) << cli.readAllStandardError().toStdString();
    ASSERT_GT(ocupado.Servico.fTempoAtendendo().count(), 0) << "o serviço não recebeu o lote";
    QThread::msleep(500);
    QElapsedTimer relogio;
    relogio.start();
    cli.terminate(); // SIGTERM
    ASSERT_TRUE(cli.waitForFinished(20000)) << "o sinal não encerrou a espera";
    EXPECT_LT(relogio.elapsed(), 15000);
    EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);

    const TSaidaCli listar = fComando(QStringLiteral("listar"), {QStringLiteral("--evento"), QStringLiteral("1000"),
                                                                 QStringLiteral("--empresa"), codigo});
    ASSERT_EQ(listar.Codigo, 0) << listar.Erro.toStdString();
    ASSERT_EQ(fLinhas(listar).size(), 1);
    const QJsonValue linha = fLinhas(listar).first();
    EXPECT_EQ(linha.toObject().value(QStringLiteral("status")).toString(), QStringLiteral("Aguardando"));
    EXPECT_EQ(linha.toObject().value(QStringLiteral("fluxo")).toString(), QStringLiteral("Envio do Lote"));
    EXPECT_TRUE(fValor(linha, QStringLiteral("PROTO"), 1000).isEmpty());
    EXPECT_FALSE(fValor(linha, QStringLiteral("EVENT"), 1000).isEmpty());
}
