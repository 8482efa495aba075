// Sends and queries of the controller through the local Reinf service over HTTPS, with
// the test certificates and real signatures: rows staged, sent in batches, answered and
// stored, a failed batch marked, and the protocol of a batch queried.
#include "../LinhasStagingTeste.h"

#include "common/IProgresso.h"
#include "common/CaminhoAplicacao.h"
#include "common/QStringGTest.h"
#include "common/SegredosSistema.h"
#include "erp/ConfiguracaoTemporaria.h"
#include "common/StatusExportacao.h"
#include "erp/ErpBancoTeste.h"
#include "erp/demo/DocumentosDemo.h"
#include "common/RotinasDocumento.h"
#include "export/controller/ExecucaoExportacao.h"
#include "export/controller/SelecaoLinhasExportacao.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/staging/TCompactacaoService.h"
#include "reinf/transmission/TArquivosConfReinf.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "support/CertificadosTeste.h"
#include "support/SchemasAlfanumericosTeste.h"
#include "support/ServicoReinfTeste.h"
#include "tools/reinf-service/OpcoesServico.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace LinhasStagingTeste;

namespace {

constexpr int Empresa = 12;
// What the parent passes to a child process of the send (see EnvioServicoLocalFilho).
const char *const VariavelEnvioFilho = "CORVEX_ENVIO_FILHO";

// Records the positions the bar goes through.
class TBarraGravada : public IProgresso
{
public:
    void pMaximo(int maximo) override { Maximos << maximo; }
    void pPosicao(int posicao) override { Posicoes << posicao; }
    void pProcessarEventos() override { ++Processados; }
    QList<int> Maximos;
    QList<int> Posicoes;
    int Processados = 0;
};


// Providers' CNPJ, with their check digits.
QString fCnpjPrestador(int i) { return TDocumentosDemo::fCnpj(quint32(45763000 + i), 1); }
QString fCnpjValido(int n) { return TDocumentosDemo::fCnpj(quint32(40000000 + n), 1); }

// The part of a stored text that belongs to a row: one event only, the row's own.
void pConferirSoOEventoDaLinha(const QVariantMap &g, const QString &conteudoProprio)
{
    const QString evento = g.value(QStringLiteral("EVENT")).toString().trimmed();
    const QString enviado = TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLEN")).toString());
    const QString retorno = TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLRT")).toString());
    EXPECT_EQ(enviado.count(QStringLiteral("</evento>")), 1) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains(QStringLiteral("<evento id=\"") + evento + QLatin1Char('"')));
    EXPECT_TRUE(enviado.contains(conteudoProprio)) << conteudoProprio.toStdString();
    EXPECT_TRUE(enviado.contains(QStringLiteral("<DigestValue>") + g.value(QStringLiteral("HASHE")).toString().trimmed()));
    EXPECT_EQ(retorno.count(QStringLiteral("</evento>")), 1) << retorno.toStdString();
    EXPECT_TRUE(retorno.contains(QStringLiteral("retornoEventos")));
    EXPECT_TRUE(retorno.contains(QStringLiteral("<evento id=\"") + evento + QLatin1Char('"'))) << retorno.toStdString();
    EXPECT_TRUE(retorno.contains(g.value(QStringLiteral("PROTO")).toString().trimmed()));
}

std::string fMensagens(const TMensagensGravadas &m)
{
    return (m.textos + m.errosPreenchimento).join(QLatin1Char('\n')).toStdString();
}

class EnvioServicoLocal : public TTesteErp
{
protected:
    void SetUp() override
    {
        TTesteErp::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_pasta.isValid());
        // The software house every R-1000 names, from the installation's secrets.
        m_segredos.emplace();
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseCnpj, QStringLiteral("45997418000153")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseNome, QStringLiteral("Corvex Sistemas Ltda")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseContato, QStringLiteral("Suporte")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseTelefone, QStringLiteral("1130304050")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseEmail, QStringLiteral("suporte@exemplo.com.br")));
        pDefinirCaminhoAplicacao(m_pasta.path() + QLatin1Char('/'));
        const TCertificadosTeste &c = fCertificadosTeste();
        ASSERT_TRUE(fEmpresa(Empresa, QStringLiteral("Empresa Teste"), c.a1Valido.cnpj));
        ASSERT_TRUE(fExecutar(QStringLiteral(
                                  "INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2, Modct_Emp2, Pfxct_Emp2, Pasct_Emp2,"
                                  " Cltri_Emp2, Nomct_Emp2, Cpfct_Emp2, Fixct_Emp2, Emact_Emp2)"
                                  " VALUES (?, 'S', 1, ?, ?, 99, 'Maria da Silva', '11144477735', '(11) 3333-4444',"
                                  " 'maria@example.com')"),
                              {Empresa, c.a1Valido.pfx, c.a1Valido.senha}));
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE OR INSERT INTO TabReUser (Descr_User, Impre_User) VALUES ('ANA', '2')")));
        const QString ini = m_pasta.filePath(QStringLiteral("CvxReinfServicos.ini"));
        QFile arquivo(ini);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(m_servico.fIniServicos().toUtf8());
        arquivo.close();
        m_ajuste = [ini](TCvxReinf &reinf) {
            reinf.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas/"));
            reinf.Configuracoes().Arquivos().SetIniServicos(ini);
            reinf.SSL().setArquivoCA(fCertificadosTeste().caCrt);
        };
        m_controller.pDefinirAjusteComponente(m_ajuste);
        // The SOAP sends of layout 1.03.02, stated: a new installation starts on 2.1.2.
        ASSERT_TRUE(fParametro(QStringLiteral("EXCO"), QStringLiteral("12"), 0,
                               QString::number(int(TVersaoReinf::v1_03_02))));
    }

    // The service takes events of a contributor only after its registration (R-1000):
    // one R-1000 row is staged and sent with a controller of its own, so the bar and
    // the messages of the controller under test see only what the test sends.
    void pRegistrarContribuinte()
    {
        rExportacao l = fLinhaBase();
        l.Seque = 99;
        ASSERT_TRUE(fInserir(1000, l));
        TBarraGravada barra;
        TBaseExportacaoController controller(&barra);
        controller.pDefinirAjusteComponente(m_ajuste);
        rDadosSoap dados;
        dados.aExportacao = {l};
        ASSERT_TRUE(controller.fExportarDados(1000, dados)) << fMensagens(mensagens);
        ASSERT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
        const QList<QVariantMap> r1000 = fLinhas(1000, QStringLiteral("Seque"));
        ASSERT_EQ(r1000.size(), 1);
        ASSERT_EQ(r1000.first().value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado))
            << TCompactacaoService::GetXMLBanco(r1000.first().value(QStringLiteral("XMLRT")).toString()).toStdString();
        mensagens.pLimpar();
    }
    void TearDown() override
    {
        pDefinirCaminhoAplicacao(QString());
        m_segredos.reset();
        TTesteErp::TearDown();
    }

    // n processes of the company staged for R-1070; `semValor` gets a type without a
    // Reinf value.
    static TArrExportacao fProcessos(int n, int semValorDe = -1, int semValorAte = -1)
    {
        TArrExportacao linhas;
        for (int i = 0; i < n; ++i) {
            rExportacao l = fLinhaBase();
            l.Proce = QStringLiteral("%1").arg(1000000 + i);
            const int tipo = i >= semValorDe && i < semValorAte ? 3 : 1; // administrative: no court data needed
            EXPECT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFpProc (Empre_Proc, Numer_Proc, Tipop_Proc, Autor_Proc)"
                                                 " VALUES (?, ?, ?, 1)"),
                                  {Empresa, l.Proce, tipo}));
            EXPECT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFpSusp (Empre_Susp, Nproc_Susp, Codig_Susp, Indic_Susp,"
                                                 " Datas_Susp, Depos_Susp) VALUES (?, ?, '01', 1, '2024-01-10', 'N')"),
                                  {Empresa, l.Proce}));
            EXPECT_TRUE(fInserir(1070, l));
            linhas << l;
        }
        return linhas;
    }
    static QList<QVariantMap> fLinhasPorProcesso() { return fLinhas(1070, QStringLiteral("Proce")); }

    // n providers of plan 1 (codes 345 on), each with an invoice of the period taken by
    // establishment 13 of the company with service S1 of its municipality, staged for R-2010.
    static TArrExportacao fServicosTomados(int n)
    {
        EXPECT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmpr SET Munic_Empr = 100 WHERE Codig_Empr = ?"), {Empresa}));
        EXPECT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Munic_Empr,"
                                             " Estab_Empr, Matri_Empr) VALUES (13, 'FILIAL', '11222333000262', 100, 1, ?)"),
                              {Empresa}));
        EXPECT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiServ (Munic_Serv, Codig_Serv, Descr_Serv, Reinf_Serv)"
                                             " VALUES (100, 'S1', 'LIMPEZA', '100000001')")));
        TArrExportacao linhas;
        for (int i = 0; i < n; ++i) {
            const int fornecedor = 345 + i;
            EXPECT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrForn (Plano_Forn, Codig_Forn, Razao_Forn, Nocgc_Forn,"
                                                 " Munic_Forn) VALUES (1, ?, 'PRESTADOR', ?, 200)"),
                                  {fornecedor, fCnpjPrestador(i)}));
            EXPECT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiIs56 (Empre_Is56, Compe_Is56, Plano_Is56, Forne_Is56,"
                                                 " Notaf_Is56, Serie_Is56, Dtemi_Is56, Vlnot_Is56, Inssr_Is56, Servi_Is56,"
                                                 " Obser_Is56) VALUES (13, '202405', 1, ?, ?, 'A1', ?, 1000.00, 110.00,"
                                                 " 'S1', 'Obs')"),
                                  {fornecedor, QString::number(500 + i), QDate(2024, 5, 6)}));
            rExportacao l = fLinhaBase();
            l.Codig = fornecedor;
            EXPECT_TRUE(fInserir(2010, l));
            linhas << l;
        }
        return linhas;
    }

    QTemporaryDir m_pasta;
    std::optional<ConfiguracaoTemporaria> m_segredos;
    TServicoReinfTeste m_servico;
    std::function<void(TCvxReinf &)> m_ajuste;
    TBarraGravada m_barra;
    TBaseExportacaoController m_controller{&m_barra};
};

} // namespace

// 250 rows go as batches of 100, 100 and 50, in staging order; every row stores its own
// event of the batch and of its return, with its protocol.
TEST_F(EnvioServicoLocal, LotesDe100ArmazenadosCadaLinhaComSeuEvento)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    struct TCaso
    {
        int evento;
        std::function<TArrExportacao()> preparar;
        const char *ordem;
        // What only the row's own event of the batch holds.
        std::function<QString(const rExportacao &, int)> conteudo;
    };
    const QList<TCaso> casos = {
        {1070, [] { return fProcessos(250); }, "Proce",
         [](const rExportacao &l, int) -> QString { return QStringLiteral("<nrProc>") + l.Proce + QStringLiteral("</nrProc>"); }},
        {2010, [] { return fServicosTomados(250); }, "Codig",
         [](const rExportacao &, int i) -> QString {
             return QStringLiteral("<cnpjPrestador>") + fCnpjPrestador(i) + QStringLiteral("</cnpjPrestador>");
         }},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.evento);
        m_barra = TBarraGravada();
        const TArrExportacao linhas = caso.preparar();
        rDadosSoap dados;
        dados.aExportacao = linhas;
        ASSERT_TRUE(m_controller.fExportarDados(caso.evento, dados)) << fMensagens(mensagens);
        EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
        EXPECT_EQ(m_barra.Maximos, QList<int>({3}));
        EXPECT_EQ(m_barra.Posicoes, QList<int>({0, 1, 2, 3, 0}));
        EXPECT_EQ(m_barra.Processados, 3);

        const QList<QVariantMap> gravadas = fLinhas(caso.evento, QString::fromLatin1(caso.ordem));
        ASSERT_EQ(gravadas.size(), 250);
        QSet<QString> protocolos;
        for (int i = 0; i < gravadas.size(); ++i) {
            const QVariantMap &g = gravadas.at(i);
            SCOPED_TRACE(i);
            EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado));
            EXPECT_EQ(g.value(QStringLiteral("FLUXO")).toInt(), int(TFluxoExportacao::EnvioLote));
            EXPECT_FALSE(g.value(QStringLiteral("PROTO")).toString().trimmed().isEmpty());
            EXPECT_FALSE(g.value(QStringLiteral("RECAR")).toString().trimmed().isEmpty());
            EXPECT_FALSE(g.value(QStringLiteral("EVENT")).toString().trimmed().isEmpty());
            EXPECT_FALSE(g.value(QStringLiteral("HASHE")).toString().trimmed().isEmpty());
            pConferirSoOEventoDaLinha(g, caso.conteudo(linhas.at(i), i));
            protocolos.insert(g.value(QStringLiteral("PROTO")).toString());
        }
        // The service gives every accepted event a protocol of its own: each row keeps the
        // one of its own event's return.
        EXPECT_EQ(protocolos.size(), 250);
        // The rows sent are no longer offered.
        const TConjuntoDados &master = m_controller.fObterDados(2, caso.evento, Empresa);
        ASSERT_EQ(master.fQuantidade(), 250);
        for (qsizetype i = 0; i < master.fQuantidade(); ++i)
            EXPECT_TRUE(master.fValor(i, QStringLiteral("ENVIO")).isNull());
    }
}

// The middle batch fails: only its rows are marked, the next batch goes on, and the
// send's result says it failed although the last batch went through.
TEST_F(EnvioServicoLocal, LoteDoMeioComFalhaMarcaSoSuasLinhasEOResultadoAcusaAFalha)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    // Rows 100..199 form the second batch; one of them has a process type without value.
    fProcessos(250, 150, 151);
    rDadosSoap dados;
    dados.aExportacao.clear();
    for (const QVariantMap &g : fLinhasPorProcesso()) {
        rExportacao l = fLinhaBase();
        l.Proce = g.value(QStringLiteral("PROCE")).toString();
        dados.aExportacao << l;
    }
    EXPECT_FALSE(m_controller.fExportarDados(1070, dados));
    ASSERT_EQ(mensagens.errosPreenchimento.size(), 1);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    const QList<QVariantMap> gravadas = fLinhasPorProcesso();
    ASSERT_EQ(gravadas.size(), 250);
    for (int i = 0; i < gravadas.size(); ++i) {
        SCOPED_TRACE(i);
        const bool doMeio = i >= 100 && i < 200;
        EXPECT_EQ(gravadas.at(i).value(QStringLiteral("STATU")).toInt(),
                  int(doMeio ? TStatusExportacao::Erro : TStatusExportacao::Finalizado));
        EXPECT_EQ(gravadas.at(i).value(QStringLiteral("FLUXO")).toInt(), int(TFluxoExportacao::EnvioLote));
        EXPECT_EQ(gravadas.at(i).value(QStringLiteral("PROTO")).toString().trimmed().isEmpty(), doMeio);
    }
    // Now the last batch fails: the result is false although the first went through.
    // (Rows already finalized are not claimed again: the last row is set back to "Erro".)
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabFpProc SET Tipop_Proc = 3 WHERE Numer_Proc = ?"),
                          {dados.aExportacao.at(249).Proce}));
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe1070 SET Statu_1070 = 1 WHERE Proce_1070 = ?"),
                          {dados.aExportacao.at(249).Proce}));
    EXPECT_FALSE(m_controller.fExportarDados(1070, dados));
}

// Before signing: among valid rows, one whose invoice has a service type outside
// Tabela 06 and one whose provider has no invoice left are not sent; both get "Erro"
// with their messages stored as a refused answer would be, the list goes to the error
// window, and the other rows are sent. With the advanced setting the rule-breaking row
// is sent anyway and the service refuses it by the same rule.
TEST_F(EnvioServicoLocal, LinhaQueQuebraRegraDoLeiauteFicaComErroEAsOutrasSaoEnviadas)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    TArrExportacao linhas = fServicosTomados(4);
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiServ (Munic_Serv, Codig_Serv, Descr_Serv, Reinf_Serv)"
                                         " VALUES (100, 'S9', 'OUTRO', '100000099')")));
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabFiIs56 SET Servi_Is56 = 'S9' WHERE Forne_Is56 = 346")));
    ASSERT_TRUE(fExecutar(QStringLiteral("DELETE FROM TabFiIs56 WHERE Forne_Is56 = 347")));
    rDadosSoap dados;
    dados.aExportacao = linhas;
    EXPECT_TRUE(m_controller.fExportarDados(2010, dados)) << fMensagens(mensagens);
    ASSERT_EQ(mensagens.errosPreenchimento.size(), 1) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.errosPreenchimento.first().contains(QStringLiteral("Tabela 06")))
        << mensagens.errosPreenchimento.first().toStdString();
    EXPECT_TRUE(mensagens.errosPreenchimento.first().contains(QStringLiteral("Nenhuma nota fiscal encontrada para o prestador 347")))
        << mensagens.errosPreenchimento.first().toStdString();

    const auto fSituacao = [](const char *ordem) {
        QMap<int, QVariantMap> porPrestador;
        for (const QVariantMap &g : fLinhas(2010, QString::fromLatin1(ordem)))
            porPrestador.insert(g.value(QStringLiteral("CODIG")).toInt(), g);
        return porPrestador;
    };
    QMap<int, QVariantMap> gravadas = fSituacao("Codig");
    ASSERT_EQ(gravadas.size(), 4);
    for (int prestador : {345, 348}) {
        SCOPED_TRACE(prestador);
        EXPECT_EQ(gravadas[prestador].value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado));
        EXPECT_FALSE(gravadas[prestador].value(QStringLiteral("PROTO")).toString().trimmed().isEmpty());
    }
    const struct
    {
        int Prestador;
        const char *Trecho;
    } recusadas[] = {{346, "O código informado deve existir na Tabela 06."}, {347, "Nenhuma nota fiscal encontrada"}};
    for (const auto &r : recusadas) {
        SCOPED_TRACE(r.Prestador);
        const QVariantMap &g = gravadas[r.Prestador];
        EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Erro));
        EXPECT_EQ(g.value(QStringLiteral("RESPO")).toString().trimmed(), QStringLiteral("REGRAS"));
        EXPECT_TRUE(g.value(QStringLiteral("PROTO")).toString().trimmed().isEmpty());
        const QString retorno = TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLRT")).toString());
        EXPECT_TRUE(retorno.contains(QStringLiteral("<regOcorrs>"))) << retorno.toStdString();
        EXPECT_TRUE(retorno.contains(QString::fromUtf8(r.Trecho))) << retorno.toStdString();
    }

    // The advanced setting sends it anyway: the service refuses it by the same rule.
    mensagens.pLimpar();
    ASSERT_TRUE(fParametro(QStringLiteral("EXML"), QStringLiteral("03"), 0, QStringLiteral("1")));
    rDadosSoap outra;
    outra.aExportacao = {linhas.at(1)};
    EXPECT_TRUE(m_controller.fExportarDados(2010, outra)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.errosPreenchimento.isEmpty()) << fMensagens(mensagens);
    gravadas = fSituacao("Codig");
    EXPECT_EQ(gravadas[346].value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Erro));
    EXPECT_NE(gravadas[346].value(QStringLiteral("RESPO")).toString().trimmed(), QStringLiteral("REGRAS"));
    const QString retorno = TCompactacaoService::GetXMLBanco(gravadas[346].value(QStringLiteral("XMLRT")).toString());
    EXPECT_TRUE(retorno.contains(QStringLiteral("MS0030"))) << retorno.toStdString();
    EXPECT_TRUE(retorno.contains(QStringLiteral("Tabela 06"))) << retorno.toStdString();
}

TEST_F(EnvioServicoLocal, CincoR1000SaoCincoEnvios)
{
    rDadosSoap dados;
    for (int i = 0; i < 5; ++i) {
        rExportacao l = fLinhaBase();
        l.Seque = i;
        ASSERT_TRUE(fInserir(1000, l));
        dados.aExportacao << l;
    }
    ASSERT_TRUE(m_controller.fExportarDados(1000, dados)) << fMensagens(mensagens);
    EXPECT_EQ(m_barra.Maximos, QList<int>({5}));
    EXPECT_EQ(m_barra.Posicoes, QList<int>({0, 1, 2, 3, 4, 5, 0}));
    const QList<QVariantMap> gravadas = fLinhas(1000, QStringLiteral("Seque"));
    ASSERT_EQ(gravadas.size(), 5);
    QSet<QString> eventos;
    QSet<QString> retornos;
    for (int i = 0; i < gravadas.size(); ++i) {
        const QVariantMap &g = gravadas.at(i);
        SCOPED_TRACE(i);
        // The first registers the contributor; the service refuses the next ones as
        // repeated registrations, each in its own answer. A refused event gets no
        // protocol of delivery, so only the first row has one.
        const QString retorno = TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLRT")).toString());
        EXPECT_EQ(g.value(QStringLiteral("PROTO")).toString().trimmed().isEmpty(), i > 0);
        if (i == 0) {
            EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado)) << retorno.toStdString();
        } else {
            EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Erro)) << retorno.toStdString();
            EXPECT_TRUE(retorno.contains(QStringLiteral("O contribuinte já tem informações cadastrais"))) << retorno.toStdString();
        }
        const QString enviado = TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLEN")).toString());
        EXPECT_EQ(enviado.count(QStringLiteral("</evento>")), 1);
        EXPECT_TRUE(enviado.contains(QStringLiteral("<classTrib>99</classTrib>")));
        eventos.insert(g.value(QStringLiteral("EVENT")).toString());
        retornos.insert(retorno);
    }
    // Five sends: five events, each answered on its own.
    EXPECT_EQ(eventos.size(), 5);
    EXPECT_EQ(retornos.size(), 5);
}

// Two programs on one database send events of the same contributor in the same second
// (the clock of both fixed at one moment): each a process of its own, as two desktops
// or a desktop and the command line. Their identifiers differ and the tax authority
// takes both.
TEST_F(EnvioServicoLocal, DoisProcessosNoMesmoSegundoTemIdentificadoresDistintos)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    const TArrExportacao linhas = fProcessos(2);
    TBancoTeste &banco = TBancoTeste::instancia();
    TDm::instance().pDesconectar();
    for (const rExportacao &linha : linhas) {
        SCOPED_TRACE(linha.Proce.toStdString());
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(VariavelEnvioFilho),
                        QStringList{banco.fPasta(), m_pasta.filePath(QStringLiteral("CvxReinfServicos.ini")),
                                    m_pasta.path() + QLatin1Char('/'), linha.Proce}
                            .join(QLatin1Char('\n')));
        filho.setProcessEnvironment(ambiente);
        filho.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                    {QStringLiteral("--gtest_filter=EnvioServicoLocalFilho.DISABLED_EnviarProcesso"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(filho.waitForFinished(180000));
        EXPECT_EQ(filho.exitCode(), 0) << filho.readAllStandardOutput().toStdString()
                                       << filho.readAllStandardError().toStdString();
    }
    ASSERT_TRUE(banco.fConectar());
    const QList<QVariantMap> gravadas = fLinhasPorProcesso();
    ASSERT_EQ(gravadas.size(), 2);
    QSet<QString> eventos;
    for (const QVariantMap &g : gravadas) {
        const QString retorno = TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLRT")).toString());
        EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado)) << retorno.toStdString();
        EXPECT_FALSE(retorno.contains(QStringLiteral("MS0004"))) << retorno.toStdString();
        const QString evento = g.value(QStringLiteral("EVENT")).toString().trimmed();
        // Both made in the same second.
        EXPECT_EQ(evento.mid(17, 14), QStringLiteral("20240603100000")) << evento.toStdString();
        eventos.insert(evento);
    }
    EXPECT_EQ(eventos.size(), 2);
}

// The engine's routine of every send (the workbench, the details window, the command
// line) waits for the next second before it sends: two sends of one row each, one right
// after the other, make identifiers of two seconds, each after the second the routine
// was called in.
TEST_F(EnvioServicoLocal, RotinaDeEnvioEsperaOProximoSegundo)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    const TArrExportacao linhas = fProcessos(2);
    QStringList segundos;
    for (const rExportacao &linha : linhas) {
        SCOPED_TRACE(linha.Proce.toStdString());
        const QString chamada = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        rDadosSoap dados;
        dados.aExportacao = {linha};
        ASSERT_TRUE(ExecucaoExportacao::fExecutar(m_controller, 1070, ExecucaoExportacao::TAcao::Enviar, dados))
            << fMensagens(mensagens);
        QString evento;
        for (const QVariantMap &g : fLinhasPorProcesso())
            if (g.value(QStringLiteral("PROCE")).toString().trimmed() == linha.Proce)
                evento = g.value(QStringLiteral("EVENT")).toString().trimmed();
        ASSERT_EQ(evento.size(), 36) << evento.toStdString();
        // "ID" + inscription type + inscription (14) + the second it was made in + sequence.
        const QString segundo = evento.mid(17, 14);
        EXPECT_GT(segundo, chamada) << evento.toStdString();
        segundos << segundo;
    }
    EXPECT_NE(segundos.first(), segundos.last());
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
}

// The child of the test above: connects to the database, sends the process's R-1070 with
// the clock fixed at the moment both children use, and ends.
TEST(EnvioServicoLocalFilho, DISABLED_EnviarProcesso)
{
    const QStringList argumentos = QString::fromLocal8Bit(qgetenv(VariavelEnvioFilho)).split(QLatin1Char('\n'));
    ASSERT_EQ(argumentos.size(), 4) << "só roda como processo filho";
    TMensagensGravadas mensagens;
    TContextoLogin contexto;
    TLoginState &login = contexto.Estado();
    login.UsuarioLogado = QStringLiteral("ANA");
    login.ModuloSistema = QStringLiteral("RE");
    login.FiltroEmpresas = QStringLiteral(" <> 0 ");
    login.CompetenciaAtual = QStringLiteral("202405");
    TDm &dm = TDm::instance();
    ASSERT_TRUE(dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), argumentos.at(0),
                                  TBancoTeste::fSenhaAdministradorTeste()))
        << dm.fUltimoErroConexao().toStdString();
    pDefinirCaminhoAplicacao(argumentos.at(2));
    TBaseExportacaoController controller;
    const QString ini = argumentos.at(1);
    controller.pDefinirAjusteComponente([ini](TCvxReinf &reinf) {
        reinf.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas/"));
        reinf.Configuracoes().Arquivos().SetIniServicos(ini);
        reinf.SSL().setArquivoCA(fCertificadosTeste().caCrt);
        reinf.pFixarAgora(QDateTime(QDate(2024, 6, 3), QTime(10, 0, 0)));
    });
    rExportacao linha = fLinhaBase();
    linha.Proce = argumentos.at(3);
    rDadosSoap dados;
    dados.aExportacao = {linha};
    EXPECT_TRUE(controller.fExportarDados(1070, dados)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    dm.pDesconectar();
}


// On 1.03 only a closing's protocol has a query: the query of R-1070 rows says so and
// leaves them as their send left them. A refused query answer stored with the rows of a
// protocol (as a query of any other protocol would be answered) never takes their
// receipt or their finalized status.
TEST_F(EnvioServicoLocal, ConsultaNaoDestroiOsRecibosDoProtocolo)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    fProcessos(3);
    rDadosSoap dados;
    for (const QVariantMap &g : fLinhasPorProcesso()) {
        rExportacao l = fLinhaBase();
        l.Proce = g.value(QStringLiteral("PROCE")).toString();
        dados.aExportacao << l;
    }
    ASSERT_TRUE(m_controller.fExportarDados(1070, dados)) << fMensagens(mensagens);
    const QList<QVariantMap> enviadas = fLinhasPorProcesso();
    ASSERT_EQ(enviadas.size(), 3);
    const QString protocolo = enviadas.first().value(QStringLiteral("PROTO")).toString();
    ASSERT_FALSE(protocolo.trimmed().isEmpty());
    rConsulta consulta;
    consulta.Empre = Empresa;
    consulta.Proto = protocolo;
    rDadosSoap consultas;
    consultas.aConsulta = {consulta};
    mensagens.textos.clear();
    ASSERT_TRUE(m_controller.fConsultarDados(1070, consultas)) << fMensagens(mensagens);
    EXPECT_NE(fMensagens(mensagens).find("só o fechamento (R-2099) é consultado por protocolo"), std::string::npos)
        << fMensagens(mensagens);
    EXPECT_EQ(fLinhasPorProcesso(), enviadas);

    // A refusal of the query (MS0011) stored with the rows of the protocol.
    m_controller.Transmissao() = rTransmissao();
    m_controller.Transmissao().Consulta.Proto = protocolo;
    m_controller.pTransmissaoConsultar(
        QStringLiteral("<retornoTotalizadorContribuinte><ideStatus><cdRetorno>1</cdRetorno><descRetorno>ERRO</descRetorno>"
                       "<regOcorrs><tpOcorr>1</tpOcorr><codResp>MS0011</codResp><dscResp>Protocolo de fechamento não "
                       "encontrado</dscResp></regOcorrs></ideStatus></retornoTotalizadorContribuinte>"),
        TEventosReinf::erRetornoConsulta);
    const QList<QVariantMap> depois = fLinhasPorProcesso();
    ASSERT_EQ(depois.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        for (const char *coluna : {"STATU", "RECAR", "RECIB", "XMLRT", "FLUXO"})
            EXPECT_EQ(depois.at(i).value(QLatin1String(coluna)), enviadas.at(i).value(QLatin1String(coluna))) << coluna;
        EXPECT_EQ(depois.at(i).value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado));
    }
}

// Rows claimed by a sender that died before its batch was stored (killed while
// signing): no other send takes them; the query frees them (nothing of them was posted)
// and they go once.
TEST_F(EnvioServicoLocal, ReservaDeUmEnvioMortoAntesDoLoteELiberadaPelaConsulta)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    fProcessos(2);
    rDadosSoap dados;
    for (const QVariantMap &g : fLinhasPorProcesso()) {
        rExportacao l = fLinhaBase();
        l.Proce = g.value(QStringLiteral("PROCE")).toString();
        dados.aExportacao << l;
    }
    {
        TBaseExportacaoController morto;
        ASSERT_EQ(morto.fReservarLinhas(1070, dados.aExportacao).size(), 2);
    }
    mensagens.textos.clear();
    EXPECT_TRUE(m_controller.fExportarDados(1070, dados));
    EXPECT_NE(fMensagens(mensagens).find("já estão sendo enviados por outro usuário"), std::string::npos)
        << fMensagens(mensagens);
    for (const QVariantMap &g : fLinhasPorProcesso()) {
        EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Aguardando));
        EXPECT_TRUE(g.value(QStringLiteral("EVENT")).toString().trimmed().isEmpty());
    }

    rConsulta consulta;
    consulta.Empre = Empresa;
    consulta.Ambie = dados.aExportacao.first().Ambie;
    consulta.Compe = dados.aExportacao.first().Compe;
    rDadosSoap consultas;
    consultas.aConsulta = {consulta};
    EXPECT_TRUE(m_controller.fConsultarDados(1070, consultas)) << fMensagens(mensagens);
    for (const QVariantMap &g : fLinhasPorProcesso())
        EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Erro));

    ASSERT_TRUE(m_controller.fExportarDados(1070, dados)) << fMensagens(mensagens);
    QSet<QString> eventos;
    for (const QVariantMap &g : fLinhasPorProcesso()) {
        EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado));
        eventos.insert(g.value(QStringLiteral("EVENT")).toString());
    }
    EXPECT_EQ(eventos.size(), 2);
}

TEST_F(EnvioServicoLocal, RespostaDeProtocoloDesconhecidoNaoGravaNada)
{
    fProcessos(2);
    m_controller.Transmissao().Consulta.Proto = QStringLiteral("1.2.999");
    m_controller.pTransmissaoConsultar(QStringLiteral("<Reinf><cdRetorno>0</cdRetorno></Reinf>"),
                                       TEventosReinf::erRetornoConsulta);
    for (const QVariantMap &g : fLinhasPorProcesso()) {
        EXPECT_TRUE(g.value(QStringLiteral("XMLRT")).isNull());
        EXPECT_TRUE(g.value(QStringLiteral("STATU")).isNull());
    }
}

// The whole path of a period: services taken staged for R-2010 and sent in one batch,
// the period closed by an R-2099 and the closing's protocol queried for the totals.
TEST_F(EnvioServicoLocal, LoteDe2010EFechamentoEnviadosEConsultaDoFechamentoGravada)
{
    pRegistrarContribuinte();
    if (HasFatalFailure())
        return;
    rDadosSoap servicos;
    servicos.aExportacao = fServicosTomados(3);
    ASSERT_TRUE(m_controller.fExportarDados(2010, servicos)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    const QList<QVariantMap> tomados = fLinhas(2010, QStringLiteral("Codig"));
    ASSERT_EQ(tomados.size(), 3);
    QSet<QString> eventos;
    QSet<QString> recibos;
    QString protocoloLote;
    for (int i = 0; i < tomados.size(); ++i) {
        const QVariantMap &g = tomados.at(i);
        SCOPED_TRACE(i);
        const QString retorno = TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLRT")).toString());
        const QString enviado = TCompactacaoService::GetXMLBanco(g.value(QStringLiteral("XMLEN")).toString());
        EXPECT_EQ(g.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado)) << retorno.toStdString();
        EXPECT_EQ(g.value(QStringLiteral("FLUXO")).toInt(), int(TFluxoExportacao::EnvioLote));
        EXPECT_TRUE(enviado.contains(QStringLiteral("<cnpjPrestador>") + fCnpjPrestador(i) + QStringLiteral("</cnpjPrestador>")));
        EXPECT_TRUE(retorno.contains(g.value(QStringLiteral("EVENT")).toString()));
        EXPECT_FALSE(g.value(QStringLiteral("PROTO")).toString().trimmed().isEmpty());
        EXPECT_FALSE(g.value(QStringLiteral("RECAR")).toString().trimmed().isEmpty());
        eventos.insert(g.value(QStringLiteral("EVENT")).toString());
        recibos.insert(g.value(QStringLiteral("RECAR")).toString());
        protocoloLote = g.value(QStringLiteral("PROTO")).toString();
    }
    // Events made in the same second still have identifiers and receipts of their own.
    EXPECT_EQ(eventos.size(), 3);
    EXPECT_EQ(recibos.size(), 3);

    // The closing of the period.
    rExportacao fechamento = fLinhaBase();
    ASSERT_TRUE(fInserir(2099, fechamento));
    rDadosSoap fechar;
    fechar.aExportacao = {fechamento};
    ASSERT_TRUE(m_controller.fExportarDados(2099, fechar)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    QList<QVariantMap> fechados = fLinhas(2099);
    ASSERT_EQ(fechados.size(), 1);
    const QString enviado = TCompactacaoService::GetXMLBanco(fechados.first().value(QStringLiteral("XMLEN")).toString());
    EXPECT_TRUE(enviado.contains(QStringLiteral("evtFechaEvPer")));
    EXPECT_TRUE(enviado.contains(QStringLiteral("<perApur>2024-05</perApur>")));
    EXPECT_TRUE(enviado.contains(QStringLiteral("<evtServTm>S</evtServTm>"))) << enviado.toStdString();
    const QString protocolo = fechados.first().value(QStringLiteral("PROTO")).toString().trimmed();
    ASSERT_FALSE(protocolo.isEmpty())
        << TCompactacaoService::GetXMLBanco(fechados.first().value(QStringLiteral("XMLRT")).toString()).toStdString();
    EXPECT_NE(protocolo, protocoloLote.trimmed());
    // The closing waits for the totals of the period.
    EXPECT_NE(fechados.first().value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado));

    rConsulta consulta;
    consulta.Empre = Empresa;
    consulta.Proto = protocolo;
    rDadosSoap consultas;
    consultas.aConsulta = {consulta};
    ASSERT_TRUE(m_controller.fConsultarDados(2099, consultas)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    fechados = fLinhas(2099);
    ASSERT_EQ(fechados.size(), 1);
    const QVariantMap &f = fechados.first();
    const QString totais = TCompactacaoService::GetXMLBanco(f.value(QStringLiteral("XMLRT")).toString());
    EXPECT_EQ(f.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado)) << totais.toStdString();
    EXPECT_EQ(f.value(QStringLiteral("FLUXO")).toInt(), int(TFluxoExportacao::RetornoEventos));
    EXPECT_EQ(f.value(QStringLiteral("PROTO")).toString().trimmed(), protocolo);
    EXPECT_TRUE(totais.contains(QStringLiteral("evtTotalContrib"))) << totais.toStdString();
    EXPECT_TRUE(totais.contains(protocolo));
    EXPECT_FALSE(f.value(QStringLiteral("RECIB")).toString().trimmed().isEmpty());
    // The batch of R-2010 keeps what its own send stored.
    for (const QVariantMap &g : fLinhas(2010, QStringLiteral("Codig")))
        EXPECT_EQ(g.value(QStringLiteral("FLUXO")).toInt(), int(TFluxoExportacao::EnvioLote));

    // The closed period reopened ("Reabrir"): a new row of the closing's key with the
    // reopening flag, sent at once as an R-2098, answered and stored.
    rExportacao reabrir = fechamento;
    reabrir.Reabe = QStringLiteral("S");
    rDadosSoap reabertura;
    reabertura.aExportacao = {reabrir};
    ASSERT_TRUE(m_controller.fIncluirDados(2099, reabertura)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    fechados = fLinhas(2099, QStringLiteral("Reabe"));
    ASSERT_EQ(fechados.size(), 2);
    EXPECT_EQ(fechados.first().value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado));
    const QVariantMap &r = fechados.last();
    ASSERT_EQ(r.value(QStringLiteral("REABE")).toString().trimmed(), QStringLiteral("S"));
    const QString reaberto = TCompactacaoService::GetXMLBanco(r.value(QStringLiteral("XMLEN")).toString());
    EXPECT_TRUE(reaberto.contains(QStringLiteral("evtReabreEvPer"))) << reaberto.toStdString();
    EXPECT_TRUE(reaberto.contains(QStringLiteral("<perApur>2024-05</perApur>")));
    EXPECT_EQ(r.value(QStringLiteral("STATU")).toInt(), int(TStatusExportacao::Finalizado))
        << TCompactacaoService::GetXMLBanco(r.value(QStringLiteral("XMLRT")).toString()).toStdString();
    EXPECT_EQ(r.value(QStringLiteral("FLUXO")).toInt(), int(TFluxoExportacao::EnvioLote));
    EXPECT_EQ(r.value(QStringLiteral("OPERA")).toInt(), 0);
    EXPECT_FALSE(r.value(QStringLiteral("PROTO")).toString().trimmed().isEmpty());
    EXPECT_NE(r.value(QStringLiteral("PROTO")).toString().trimmed(), protocolo);
    EXPECT_FALSE(r.value(QStringLiteral("RECAR")).toString().trimmed().isEmpty());
    pConferirSoOEventoDaLinha(r, QStringLiteral("evtReabreEvPer"));
}

// ---- Layout 2.1.2: batches of at most 50 posted to the REST reception -------------------

namespace {


QString fTexto(const QVariantMap &linha, const char *coluna) { return linha.value(QLatin1String(coluna)).toString().trimmed(); }
int fInteiro(const QVariantMap &linha, const char *coluna) { return linha.value(QLatin1String(coluna)).toInt(); }
QString fXml(const QVariantMap &linha, const char *coluna)
{
    return TCompactacaoService::GetXMLBanco(linha.value(QLatin1String(coluna)).toString());
}

class EnvioAssincrono : public EnvioServicoLocal
{
protected:
    void SetUp() override
    {
        EnvioServicoLocal::SetUp();
        if (HasFatalFailure())
            return;
        login().AnoCompetencia = QStringLiteral("2024");
        login().MesCompetencia = QStringLiteral("05");
        // The stored layout setting: 2.1.2.
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabReParg SET Valor_Parg = ? WHERE Modul_Parg = 'EXCO'"
                                             " AND Codig_Parg = '12' AND Empre_Parg = 0"),
                              {QString::number(int(TVersaoReinf::v2_01_02))}));
        ASSERT_TRUE(TBaseExportacaoController::fLeiauteAssincrono());
    }

    // What the workbench's "Consultar" hands over: one row per protocol of the grid.
    bool fConsultar(int tabela)
    {
        rDadosSoap dados;
        dados.aConsulta = SelecaoLinhasExportacao::fLinhasParaConsultar(m_controller.fObterDados(2, tabela, Empresa), tabela);
        return m_controller.fConsultarDados(tabela, dados);
    }

    // The contributor registered: its R-1000 sent and its answer fetched.
    void pRegistrar()
    {
        rExportacao l = fLinhaBase();
        l.Seque = 99;
        ASSERT_TRUE(fInserir(1000, l));
        rDadosSoap dados;
        dados.aExportacao = {l};
        ASSERT_TRUE(m_controller.fExportarDados(1000, dados)) << fMensagens(mensagens);
        ASSERT_EQ(fInteiro(fLinhas(1000).first(), "STATU"), int(TStatusExportacao::Aguardando));
        ASSERT_TRUE(fConsultar(1000)) << fMensagens(mensagens);
        const QVariantMap r1000 = fLinhas(1000).first();
        ASSERT_EQ(fInteiro(r1000, "STATU"), int(TStatusExportacao::Finalizado)) << fXml(r1000, "XMLRT").toStdString();
        mensagens.pLimpar();
    }

    // The contributor registered, then n rows of R-2010 sent and their answers fetched;
    // `linhas` gets the rows as stored, by provider.
    void pFinalizados(int n, QList<QVariantMap> &linhas)
    {
        pRegistrar();
        if (HasFatalFailure())
            return;
        rDadosSoap dados;
        dados.aExportacao = fServicosTomados(n);
        ASSERT_TRUE(m_controller.fExportarDados(2010, dados)) << fMensagens(mensagens);
        ASSERT_TRUE(fConsultar(2010)) << fMensagens(mensagens);
        linhas = fLinhas(2010, QStringLiteral("Codig"));
    }

    // n providers of establishment 13, each with an invoice of the period, staged for R-2010.
    TArrExportacao fServicosTomados(int n, const QString &competencia = QStringLiteral("202405"))
    {
        EXPECT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmpr SET Munic_Empr = 100 WHERE Codig_Empr = ?"), {Empresa}));
        EXPECT_TRUE(fExecutar(QStringLiteral("UPDATE OR INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr,"
                                             " Munic_Empr, Estab_Empr, Matri_Empr) VALUES (13, 'FILIAL', '11222333000262',"
                                             " 100, 1, ?) MATCHING (Codig_Empr)"),
                              {Empresa}));
        EXPECT_TRUE(fExecutar(QStringLiteral("UPDATE OR INSERT INTO TabFiServ (Munic_Serv, Codig_Serv, Descr_Serv,"
                                             " Reinf_Serv) VALUES (100, 'S1', 'LIMPEZA', '100000001')"
                                             " MATCHING (Munic_Serv, Codig_Serv)")));
        TArrExportacao linhas;
        for (int i = 0; i < n; ++i) {
            const int fornecedor = 1000 + m_fornecedores++;
            EXPECT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrForn (Plano_Forn, Codig_Forn, Razao_Forn, Nocgc_Forn,"
                                                 " Munic_Forn) VALUES (1, ?, 'PRESTADOR', ?, 200)"),
                                  {fornecedor, fCnpjValido(fornecedor)}));
            EXPECT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFiIs56 (Empre_Is56, Compe_Is56, Plano_Is56, Forne_Is56,"
                                                 " Notaf_Is56, Serie_Is56, Dtemi_Is56, Vlnot_Is56, Inssr_Is56, Servi_Is56,"
                                                 " Obser_Is56) VALUES (13, ?, 1, ?, ?, 'A1', ?, 1000.00, 110.00, 'S1', 'Obs')"),
                                  {competencia, fornecedor, QString::number(500 + fornecedor),
                                   QDate(competencia.left(4).toInt(), competencia.mid(4).toInt(), 6)}));
            rExportacao l = fLinhaBase();
            l.Compe = competencia;
            l.Codig = fornecedor;
            EXPECT_TRUE(fInserir(2010, l));
            linhas << l;
        }
        return linhas;
    }

    // Points the controller to another service (a fault mode).
    void pUsarServico(const TServicoReinfTeste &servico) { pUsarEnderecos(servico.fIniServicos()); }

    // Points the controller to this endpoint table.
    void pUsarEnderecos(const QString &enderecos)
    {
        const QString ini = m_pasta.filePath(QStringLiteral("CvxReinfServicosFalha.ini"));
        QFile arquivo(ini);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(enderecos.toUtf8());
        arquivo.close();
        m_controller.pDefinirAjusteComponente([this, ini](TCvxReinf &reinf) {
            m_ajuste(reinf);
            reinf.Configuracoes().Arquivos().SetIniServicos(ini);
        });
    }

    int m_fornecedores = 0;
};

} // namespace

TEST_F(EnvioAssincrono, Lotes2010De50AguardamComProtocoloEAConsultaOsFinaliza)
{
    pRegistrar();
    if (HasFatalFailure())
        return;
    const TArrExportacao linhas = fServicosTomados(120);
    rDadosSoap dados;
    dados.aExportacao = linhas;
    ASSERT_TRUE(m_controller.fExportarDados(2010, dados)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    EXPECT_EQ(m_barra.Maximos.last(), 3);

    // Each row waits with the protocol of its batch and its own event as posted.
    QList<QVariantMap> gravadas = fLinhas(2010, QStringLiteral("Codig"));
    ASSERT_EQ(gravadas.size(), 120);
    QStringList protocolos;
    for (int i = 0; i < gravadas.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &g = gravadas.at(i);
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Aguardando));
        EXPECT_EQ(fInteiro(g, "FLUXO"), int(TFluxoExportacao::EnvioLote));
        EXPECT_TRUE(fTexto(g, "RECIB").isEmpty());
        const QString enviado = fXml(g, "XMLEN");
        EXPECT_TRUE(enviado.contains(QStringLiteral("envioLoteEventosAssincrono/v1_00_00")));
        EXPECT_TRUE(enviado.contains(QStringLiteral("<cnpjPrestador>") + fCnpjValido(linhas.at(i).Codig)));
        EXPECT_TRUE(enviado.contains(QStringLiteral("<evento Id=\"") + fTexto(g, "EVENT") + QLatin1Char('"')));
        protocolos << fTexto(g, "PROTO");
    }
    // 50, 50 and 20 rows under three protocols, in staging order.
    const QStringList distintos = QStringList(QSet<QString>(protocolos.begin(), protocolos.end()).values());
    ASSERT_EQ(distintos.size(), 3);
    EXPECT_EQ(protocolos.count(protocolos.at(0)), 50);
    EXPECT_EQ(protocolos.count(protocolos.at(50)), 50);
    EXPECT_EQ(protocolos.count(protocolos.at(100)), 20);
    EXPECT_FALSE(protocolos.at(0).isEmpty());
    // Waiting rows are not offered for sending again.
    const TConjuntoDados &master = m_controller.fObterDados(2, 2010, Empresa);
    EXPECT_TRUE(SelecaoLinhasExportacao::fLinhasParaEnviar(master, 2010).isEmpty());

    ASSERT_TRUE(fConsultar(2010)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    gravadas = fLinhas(2010, QStringLiteral("Codig"));
    QSet<QString> recibos;
    for (int i = 0; i < gravadas.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &g = gravadas.at(i);
        const QString retorno = fXml(g, "XMLRT");
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Finalizado)) << retorno.toStdString();
        EXPECT_EQ(fInteiro(g, "FLUXO"), int(TFluxoExportacao::RetornoEventos));
        EXPECT_EQ(fTexto(g, "PROTO"), protocolos.at(i));
        // Its own event's R-9001, with the receipt stored.
        EXPECT_TRUE(retorno.contains(QStringLiteral("evtTotal"))) << retorno.toStdString();
        EXPECT_TRUE(retorno.contains(fTexto(g, "EVENT")));
        EXPECT_TRUE(retorno.contains(fTexto(g, "RECIB")));
        EXPECT_EQ(fTexto(g, "RECAR"), fTexto(g, "RECIB"));
        recibos.insert(fTexto(g, "RECIB"));
    }
    EXPECT_EQ(recibos.size(), 120);
    EXPECT_FALSE(recibos.contains(QString()));
}

TEST_F(EnvioAssincrono, EventoRecusadoNoLoteMarcaSoSuaLinhaEOFechamentoGuardaOR9011)
{
    pRegistrar();
    if (HasFatalFailure())
        return;
    // Every component of this test writes its identifiers at the same moment, and the
    // sequence of the identifiers goes round its 99999 values between the two batches:
    // the first event of the second batch repeats the identifier of the first batch's
    // event with another content, and the tax authority refuses that event alone.
    m_controller.pDefinirAjusteComponente([this](TCvxReinf &reinf) {
        m_ajuste(reinf);
        reinf.pFixarAgora(QDateTime(QDate(2024, 6, 3), QTime(10, 0, 0)));
    });
    const TArrExportacao linhas = fServicosTomados(3);
    rDadosSoap primeiro;
    primeiro.aExportacao = {linhas.at(0)};
    ASSERT_TRUE(m_controller.fExportarDados(2010, primeiro)) << fMensagens(mensagens);
    ASSERT_TRUE(fConsultar(2010)) << fMensagens(mensagens);
    for (int i = 0; i < 99999 - 1; ++i)
        static_cast<void>(RegrasFontesDados::fProximoSequencial());
    rDadosSoap segundo;
    segundo.aExportacao = {linhas.at(1), linhas.at(2)};
    ASSERT_TRUE(m_controller.fExportarDados(2010, segundo)) << fMensagens(mensagens);
    ASSERT_TRUE(fConsultar(2010)) << fMensagens(mensagens);
    const QList<QVariantMap> gravadas = fLinhas(2010, QStringLiteral("Codig"));
    ASSERT_EQ(gravadas.size(), 3);
    EXPECT_EQ(fTexto(gravadas.at(1), "PROTO"), fTexto(gravadas.at(2), "PROTO"));
    EXPECT_NE(fTexto(gravadas.at(0), "PROTO"), fTexto(gravadas.at(1), "PROTO"));
    for (int i = 0; i < gravadas.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &g = gravadas.at(i);
        const bool recusada = i == 1;
        const QString retorno = fXml(g, "XMLRT");
        EXPECT_EQ(fInteiro(g, "STATU"), int(recusada ? TStatusExportacao::Erro : TStatusExportacao::Finalizado))
            << retorno.toStdString();
        EXPECT_EQ(fInteiro(g, "FLUXO"), int(TFluxoExportacao::RetornoEventos));
        EXPECT_EQ(fTexto(g, "RECIB").isEmpty(), recusada);
        EXPECT_TRUE(retorno.contains(QStringLiteral("<cdRetorno>%1</cdRetorno>").arg(recusada ? 1 : 0)))
            << retorno.toStdString();
    }
    // The refused row is offered for sending again; the others are not.
    const TArrExportacao oferecidas = SelecaoLinhasExportacao::fLinhasParaEnviar(m_controller.fObterDados(2, 2010, Empresa), 2010);
    ASSERT_EQ(oferecidas.size(), 1);
    EXPECT_EQ(oferecidas.first().Codig, linhas.at(1).Codig);
    m_controller.pDefinirAjusteComponente(m_ajuste);

    // The closing: its R-9011 (the period's totals) stored with the R-2099 row.
    rExportacao fechamento = fLinhaBase();
    ASSERT_TRUE(fInserir(2099, fechamento));
    rDadosSoap fechar;
    fechar.aExportacao = {fechamento};
    ASSERT_TRUE(m_controller.fExportarDados(2099, fechar)) << fMensagens(mensagens);
    QVariantMap f = fLinhas(2099).first();
    EXPECT_EQ(fInteiro(f, "STATU"), int(TStatusExportacao::Aguardando));
    EXPECT_TRUE(fXml(f, "XMLEN").contains(QStringLiteral("evtFechaEvPer")));
    ASSERT_TRUE(fConsultar(2099)) << fMensagens(mensagens);
    f = fLinhas(2099).first();
    const QString totais = fXml(f, "XMLRT");
    EXPECT_EQ(fInteiro(f, "STATU"), int(TStatusExportacao::Finalizado)) << totais.toStdString();
    EXPECT_TRUE(totais.contains(QStringLiteral("evtTotalContrib"))) << totais.toStdString();
    EXPECT_TRUE(totais.contains(fTexto(f, "EVENT")));
    EXPECT_FALSE(fTexto(f, "RECIB").isEmpty());
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
}

// The batch's answer lost after the service processed it, and its protocol forgotten by
// the service: the rows still waiting are posted again exactly as they were and take the
// receipts their events got the first time.
TEST_F(EnvioAssincrono, ProtocoloDesconhecidoReenviaIgualETomaOReciboOriginal)
{
    QList<QVariantMap> originais;
    pFinalizados(3, originais);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(originais.size(), 3);
    // As if that answer had never reached the rows.
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe2010 SET Statu_2010 = 2, Fluxo_2010 = 1, Recib_2010 = '',"
                                         " Recar_2010 = '', Xmlrt_2010 = NULL")));
    m_servico.fReiniciar();
    QFile ini(m_pasta.filePath(QStringLiteral("CvxReinfServicos.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(m_servico.fIniServicos().toUtf8());
    ini.close();

    EXPECT_TRUE(fConsultar(2010));
    const QList<QVariantMap> gravadas = fLinhas(2010, QStringLiteral("Codig"));
    for (int i = 0; i < gravadas.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &g = gravadas.at(i);
        const QString retorno = fXml(g, "XMLRT");
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Finalizado)) << retorno.toStdString();
        EXPECT_TRUE(retorno.contains(QStringLiteral("MS0022"))) << retorno.toStdString();
        EXPECT_EQ(fTexto(g, "RECIB"), fTexto(originais.at(i), "RECIB"));
        EXPECT_EQ(fTexto(g, "EVENT"), fTexto(originais.at(i), "EVENT"));
        EXPECT_NE(fTexto(g, "PROTO"), fTexto(originais.at(i), "PROTO"));
    }
}

// A batch the reception refuses (or fails on): only its rows are marked, with the
// message; the next batch goes through (and the result says a batch failed). A
// reception asking for a pause is waited for.
TEST_F(EnvioAssincrono, FalhaDoPostMarcaSoOSeuLote)
{
    pRegistrar();
    if (HasFatalFailure())
        return;
    const TArrExportacao linhas = fServicosTomados(60);
    struct TCaso
    {
        ServicoReinf::TFalha falha;
        bool recusado;
        const char *mensagem;
    };
    const TCaso casos[] = {
        {ServicoReinf::TFalha::Http422, true, "Lote recusado pela EFD-Reinf"},
        {ServicoReinf::TFalha::Http500, true, "Erro interno na EFD-Reinf"},
        {ServicoReinf::TFalha::Http423, false, ""},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(int(caso.falha));
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe2010 SET Statu_2010 = NULL, Fluxo_2010 = NULL, Proto_2010 = NULL")));
        mensagens.pLimpar();
        // Only the first call of the REST API fails.
        TServicoReinfTeste falho({caso.falha}, 15000, 0, 1);
        pUsarServico(falho);
        rDadosSoap dados;
        dados.aExportacao = linhas;
        EXPECT_EQ(m_controller.fExportarDados(2010, dados), !caso.recusado);
        const QList<QVariantMap> gravadas = fLinhas(2010, QStringLiteral("Codig"));
        ASSERT_EQ(gravadas.size(), 60);
        for (int i = 0; i < gravadas.size(); ++i) {
            SCOPED_TRACE(i);
            const bool marcada = caso.recusado && i < 50;
            EXPECT_EQ(fInteiro(gravadas.at(i), "STATU"),
                      int(marcada ? TStatusExportacao::Erro : TStatusExportacao::Aguardando));
            EXPECT_EQ(fTexto(gravadas.at(i), "PROTO").isEmpty(), marcada);
        }
        if (caso.recusado) {
            ASSERT_EQ(mensagens.textos.size(), 1);
            EXPECT_TRUE(mensagens.textos.first().contains(QLatin1String(caso.mensagem))) << fMensagens(mensagens);
            EXPECT_FALSE(fXml(gravadas.first(), "XMLRT").isEmpty());
        } else {
            EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
        }
    }
}

// A batch still being processed: the query leaves its rows waiting and says so; a later
// query stores each event's answer (here refusals: this service has no registration of
// the contributor).
TEST_F(EnvioAssincrono, ConsultaDuranteOProcessamentoDeixaAsLinhasAguardando)
{
    TServicoReinfTeste lento({}, 15000, 5000);
    pUsarServico(lento);
    rDadosSoap dados;
    dados.aExportacao = fServicosTomados(2);
    ASSERT_TRUE(m_controller.fExportarDados(2010, dados)) << fMensagens(mensagens);
    ASSERT_TRUE(fConsultar(2010)) << fMensagens(mensagens);
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_TRUE(mensagens.textos.first().contains(QStringLiteral("ainda está em processamento"))) << fMensagens(mensagens);
    for (const QVariantMap &g : fLinhas(2010))
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Aguardando));
    QThread::msleep(5100);
    mensagens.pLimpar();
    ASSERT_TRUE(fConsultar(2010)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    for (const QVariantMap &g : fLinhas(2010)) {
        const QString retorno = fXml(g, "XMLRT");
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Erro)) << retorno.toStdString();
        EXPECT_EQ(fInteiro(g, "FLUXO"), int(TFluxoExportacao::RetornoEventos));
        EXPECT_TRUE(retorno.contains(fTexto(g, "EVENT")));
        EXPECT_TRUE(fTexto(g, "RECIB").isEmpty());
    }
}

// Rows whose batch answer never came (no protocol) but whose events the service
// processed: the receipt query by each event's key gives them their receipts; nothing
// is posted again.
TEST_F(EnvioAssincrono, SemProtocoloORecibosVemDaConsultaPelaChave)
{
    QList<QVariantMap> originais;
    pFinalizados(3, originais);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe2010 SET Statu_2010 = 2, Fluxo_2010 = 1, Proto_2010 = '',"
                                         " Recib_2010 = '', Recar_2010 = '', Xmlrt_2010 = NULL")));
    ASSERT_TRUE(fConsultar(2010)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    const QList<QVariantMap> gravadas = fLinhas(2010, QStringLiteral("Codig"));
    ASSERT_EQ(gravadas.size(), originais.size());
    for (int i = 0; i < gravadas.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &g = gravadas.at(i);
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Finalizado));
        EXPECT_EQ(fInteiro(g, "FLUXO"), int(TFluxoExportacao::RetornoEventos));
        EXPECT_EQ(fTexto(g, "RECIB"), fTexto(originais.at(i), "RECIB"));
        EXPECT_TRUE(fTexto(g, "PROTO").isEmpty());
        EXPECT_TRUE(fXml(g, "XMLRT").contains(fTexto(g, "EVENT")));
    }
}

// A batch query answered 429 (too many calls) is asked again after a pause, during which
// the window's pending events are processed; an endpoint
// table without the REST addresses refuses the post before anything goes out, and the
// rows are offered again.
TEST_F(EnvioAssincrono, ConsultaComExcessoDeChamadasEEnderecoAusente)
{
    TServicoReinfTeste ocupado({ServicoReinf::TFalha::Http429}, 15000, 0, 1);
    pUsarServico(ocupado);
    rDadosSoap dados;
    dados.aExportacao = fServicosTomados(2);
    ASSERT_TRUE(m_controller.fExportarDados(2010, dados)) << fMensagens(mensagens);
    m_barra = TBarraGravada();
    ASSERT_TRUE(fConsultar(2010)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    for (const QVariantMap &g : fLinhas(2010))
        EXPECT_EQ(fInteiro(g, "FLUXO"), int(TFluxoExportacao::RetornoEventos));
    // The pause (5 s) kept the window's events going, not one long sleep.
    EXPECT_GE(m_barra.Processados, 50);

    // Only the SOAP addresses in the table.
    QString soap = m_servico.fIniServicos();
    soap.truncate(soap.indexOf(QStringLiteral("[ReinfRest_H]")));
    const QString ini = m_pasta.filePath(QStringLiteral("SoSoap.ini"));
    QFile arquivo(ini);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(soap.toUtf8());
    arquivo.close();
    m_controller.pDefinirAjusteComponente([this, ini](TCvxReinf &reinf) {
        m_ajuste(reinf);
        reinf.Configuracoes().Arquivos().SetIniServicos(ini);
    });
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabRe2010 SET Statu_2010 = NULL, Fluxo_2010 = NULL, Proto_2010 = NULL")));
    EXPECT_FALSE(m_controller.fExportarDados(2010, dados));
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_TRUE(mensagens.textos.first().contains(QStringLiteral("ReinfRest_H"))) << fMensagens(mensagens);
    for (const QVariantMap &g : fLinhas(2010))
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Erro));
    EXPECT_EQ(SelecaoLinhasExportacao::fLinhasParaEnviar(m_controller.fObterDados(2, 2010, Empresa), 2010).size(), 2);
}

// A reception asking for a pause of years (Retry-After: 99999999) is not waited for: the
// waits of a request are bounded by the setting (2 minutes by default), past which the
// rows stay waiting with their batch and the user is told to try later. The query
// made later, with the service answering, posts the same events again and completes them.
TEST_F(EnvioAssincrono, RetryAfterEnormeDeixaAsLinhasAguardandoSemPrenderOEnvio)
{
    pRegistrar();
    if (HasFatalFailure())
        return;
    TServicoReinfTeste ocupado({ServicoReinf::TFalha::Http423}, 15000, 0, 0, 99999999);
    pUsarServico(ocupado);
    rDadosSoap dados;
    dados.aExportacao = fServicosTomados(2);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(m_controller.fExportarDados(2010, dados));
    // Not a speed goal: the send must not hang on the server's request (it would for an hour).
    EXPECT_LT(relogio.elapsed(), 60000);
    ASSERT_EQ(mensagens.textos.size(), 1) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.first().contains(QStringLiteral("tente novamente mais tarde"))) << fMensagens(mensagens);
    QStringList eventos;
    for (const QVariantMap &g : fLinhas(2010, QStringLiteral("Codig"))) {
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Aguardando));
        EXPECT_EQ(fInteiro(g, "FLUXO"), int(TFluxoExportacao::EnvioLote));
        EXPECT_TRUE(fTexto(g, "PROTO").isEmpty());
        EXPECT_FALSE(fTexto(g, "EVENT").isEmpty());
        eventos << fTexto(g, "EVENT");
    }
    ASSERT_EQ(eventos.size(), 2);
    // Waiting, they are not offered for sending as new events.
    EXPECT_TRUE(SelecaoLinhasExportacao::fLinhasParaEnviar(m_controller.fObterDados(2, 2010, Empresa), 2010).isEmpty());

    // Later, with the service answering: the same events go, and are completed.
    m_controller.pDefinirAjusteComponente(m_ajuste);
    mensagens.pLimpar();
    static_cast<void>(fConsultar(2010));
    static_cast<void>(fConsultar(2010));
    const QList<QVariantMap> gravadas = fLinhas(2010, QStringLiteral("Codig"));
    ASSERT_EQ(gravadas.size(), 2);
    for (int i = 0; i < gravadas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fInteiro(gravadas.at(i), "STATU"), int(TStatusExportacao::Finalizado))
            << fXml(gravadas.at(i), "XMLRT").toStdString() << fMensagens(mensagens);
        EXPECT_EQ(fTexto(gravadas.at(i), "EVENT"), eventos.at(i));
        EXPECT_FALSE(fTexto(gravadas.at(i), "RECIB").isEmpty());
    }
}

// A batch query answered 404 without the tax authority's answer "no batch for this
// protocol" (here an address that is not the query's) says nothing about the batch: the
// rows keep waiting under their protocol, nothing is posted again, and the user is told
// which address to check.
TEST_F(EnvioAssincrono, Consulta404SemRespostaDoServicoNaoReenviaOLote)
{
    rDadosSoap dados;
    dados.aExportacao = fServicosTomados(2);
    ASSERT_TRUE(m_controller.fExportarDados(2010, dados)) << fMensagens(mensagens);
    const QList<QVariantMap> enviadas = fLinhas(2010, QStringLiteral("Codig"));
    ASSERT_EQ(enviadas.size(), 2);
    ASSERT_FALSE(fTexto(enviadas.first(), "PROTO").isEmpty());

    QString enderecos = m_servico.fIniServicos();
    enderecos.replace(QStringLiteral("/consulta/lotes"), QStringLiteral("/consulta/lotes-em-outro-lugar"));
    pUsarEnderecos(enderecos);
    EXPECT_FALSE(fConsultar(2010));
    ASSERT_EQ(mensagens.textos.size(), 1) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.first().contains(QStringLiteral("ConsultaLotes"))) << fMensagens(mensagens);
    const QList<QVariantMap> gravadas = fLinhas(2010, QStringLiteral("Codig"));
    for (int i = 0; i < gravadas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fInteiro(gravadas.at(i), "STATU"), int(TStatusExportacao::Aguardando));
        EXPECT_EQ(fTexto(gravadas.at(i), "PROTO"), fTexto(enviadas.at(i), "PROTO"));
        EXPECT_EQ(fXml(gravadas.at(i), "XMLEN"), fXml(enviadas.at(i), "XMLEN"));
    }
}

// The answer of a processed batch that leaves out one of its events: that row is not
// left waiting without an answer; it is looked for by its event's key and takes its
// receipt (the tax authority had processed it), without being posted again.
TEST_F(EnvioAssincrono, EventoAusenteDaRespostaDoLoteEhBuscadoPelaChave)
{
    TServicoReinfTeste incompleto({ServicoReinf::TFalha::EventoAusente});
    pUsarServico(incompleto);
    pRegistrar();
    if (HasFatalFailure())
        return;
    rDadosSoap dados;
    dados.aExportacao = fServicosTomados(3);
    ASSERT_TRUE(m_controller.fExportarDados(2010, dados)) << fMensagens(mensagens);
    const QList<QVariantMap> enviadas = fLinhas(2010, QStringLiteral("Codig"));
    ASSERT_TRUE(fConsultar(2010)) << fMensagens(mensagens);
    EXPECT_TRUE(mensagens.textos.isEmpty()) << fMensagens(mensagens);
    const QList<QVariantMap> gravadas = fLinhas(2010, QStringLiteral("Codig"));
    ASSERT_EQ(gravadas.size(), 3);
    QSet<QString> recibos;
    for (int i = 0; i < gravadas.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &g = gravadas.at(i);
        const QString retorno = fXml(g, "XMLRT");
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Finalizado)) << retorno.toStdString();
        EXPECT_EQ(fInteiro(g, "FLUXO"), int(TFluxoExportacao::RetornoEventos));
        EXPECT_TRUE(retorno.contains(fTexto(g, "EVENT"))) << retorno.toStdString();
        EXPECT_FALSE(fTexto(g, "RECIB").isEmpty());
        // Under the batch it was posted in: nothing was posted again.
        EXPECT_EQ(fTexto(g, "PROTO"), fTexto(enviadas.at(i), "PROTO"));
        recibos.insert(fTexto(g, "RECIB"));
    }
    EXPECT_EQ(recibos.size(), 3);
}

// A post answered with a status the reception does not answer with (here a gateway's
// 504 after the batch was taken in) may have been received: its rows are not marked as
// refused (they would be sent as new events) but wait without a protocol, keeping what
// came back (not the answer of an earlier send), and the next query completes them with
// the answers of their own events, same Id as posted.
TEST_F(EnvioAssincrono, PostRespondido504DeixaAsLinhasAguardandoParaAConsulta)
{
    // The first post refused (422), the second answered 504.
    TServicoReinfTeste gateway({ServicoReinf::TFalha::Http422, ServicoReinf::TFalha::Http504}, 15000, 0, 1);
    pUsarServico(gateway);
    rDadosSoap dados;
    dados.aExportacao = fServicosTomados(2);
    EXPECT_FALSE(m_controller.fExportarDados(2010, dados));
    for (const QVariantMap &g : fLinhas(2010)) {
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Erro));
        EXPECT_TRUE(fXml(g, "XMLRT").contains(QStringLiteral("<cdResposta>7</cdResposta>")));
    }
    mensagens.pLimpar();
    EXPECT_FALSE(m_controller.fExportarDados(2010, dados));
    ASSERT_EQ(mensagens.textos.size(), 1);
    EXPECT_TRUE(mensagens.textos.first().contains(QStringLiteral("pode ter sido recebido"))) << fMensagens(mensagens);
    const QList<QVariantMap> enviadas = fLinhas(2010, QStringLiteral("Codig"));
    ASSERT_EQ(enviadas.size(), 2);
    for (const QVariantMap &g : enviadas) {
        EXPECT_EQ(fInteiro(g, "STATU"), int(TStatusExportacao::Aguardando));
        EXPECT_TRUE(fTexto(g, "PROTO").isEmpty());
        EXPECT_FALSE(fTexto(g, "EVENT").isEmpty());
        EXPECT_TRUE(fXml(g, "XMLRT").contains(QStringLiteral("504 Gateway Time-out"))) << fXml(g, "XMLRT").toStdString();
        EXPECT_EQ(fTexto(g, "RESPO"), QStringLiteral("504"));
    }
    EXPECT_TRUE(SelecaoLinhasExportacao::fLinhasParaEnviar(m_controller.fObterDados(2, 2010, Empresa), 2010).isEmpty());

    mensagens.pLimpar();
    static_cast<void>(fConsultar(2010));
    const QList<QVariantMap> gravadas = fLinhas(2010, QStringLiteral("Codig"));
    for (int i = 0; i < gravadas.size(); ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &g = gravadas.at(i);
        EXPECT_EQ(fInteiro(g, "FLUXO"), int(TFluxoExportacao::RetornoEventos));
        EXPECT_EQ(fTexto(g, "EVENT"), fTexto(enviadas.at(i), "EVENT"));
        EXPECT_TRUE(fXml(g, "XMLRT").contains(fTexto(g, "EVENT"))) << fXml(g, "XMLRT").toStdString();
    }
}

// A company with an alphanumeric CNPJ: with the package that accepts it in the schema folder
// (program and service), its R-1000 is signed, posted, processed and answered with a receipt;
// without it, the event is refused before it is signed with the missing package named, and
// nothing reaches the service.
TEST_F(EnvioAssincrono, CnpjAlfanumericoEnviadoERespondidoComOPacoteQueOAceita)
{
    const QString cnpj = QStringLiteral("12ABC34501DE35");
    ASSERT_TRUE(fCNPJValido(cnpj));
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmpr SET Nocgc_Empr = ? WHERE Codig_Empr = ?"), {cnpj, Empresa}));

    // Without the package: refused before the signature, the row never posted.
    rExportacao l = fLinhaBase();
    l.Seque = 99;
    ASSERT_TRUE(fInserir(1000, l));
    rDadosSoap dados;
    dados.aExportacao = {l};
    EXPECT_FALSE(m_controller.fExportarDados(1000, dados));
    const QString recusa = (mensagens.textos + mensagens.errosPreenchimento).join(QLatin1Char('\n'));
    EXPECT_TRUE(recusa.contains(QStringLiteral("pacote de schemas do CNPJ alfanumérico"))) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("evtInfoContribuinte-v2_01_02.xsd"))) << recusa.toStdString();
    EXPECT_FALSE(recusa.contains(QStringLiteral("pattern"))) << "no raw schema error: " << recusa.toStdString();
    EXPECT_TRUE(fTexto(fLinhas(1000).first(), "PROTO").isEmpty());
    EXPECT_TRUE(fTexto(fLinhas(1000).first(), "EVENT").isEmpty());
    mensagens.pLimpar();

    // With it, in the program's and the service's schema folders.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString schemas = SchemasAlfanumericosTeste::fCriarPasta(pasta.path());
    ASSERT_FALSE(schemas.isEmpty());
    TServicoReinfTeste servico({}, 15000, 0, 0, 1, schemas);
    const QString ini = pasta.filePath(QStringLiteral("CvxReinfServicos.ini"));
    QFile arquivo(ini);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(servico.fIniServicos().toUtf8());
    arquivo.close();
    m_controller.pDefinirAjusteComponente([ini, schemas](TCvxReinf &reinf) {
        reinf.Configuracoes().Arquivos().SetPathSchemas(schemas);
        reinf.Configuracoes().Arquivos().SetIniServicos(ini);
        reinf.SSL().setArquivoCA(fCertificadosTeste().caCrt);
    });
    ASSERT_TRUE(m_controller.fExportarDados(1000, dados)) << fMensagens(mensagens);
    const QVariantMap postada = fLinhas(1000).first();
    EXPECT_EQ(fInteiro(postada, "STATU"), int(TStatusExportacao::Aguardando));
    // The Id keeps the root's letters.
    EXPECT_TRUE(fTexto(postada, "EVENT").startsWith(QStringLiteral("ID112ABC345000000"))) << fTexto(postada, "EVENT").toStdString();
    EXPECT_TRUE(fXml(postada, "XMLEN").contains(QStringLiteral("<nrInsc>12ABC345</nrInsc>")));
    ASSERT_TRUE(fConsultar(1000)) << fMensagens(mensagens);
    const QVariantMap respondida = fLinhas(1000).first();
    EXPECT_EQ(fInteiro(respondida, "STATU"), int(TStatusExportacao::Finalizado)) << fXml(respondida, "XMLRT").toStdString();
    EXPECT_FALSE(fTexto(respondida, "RECIB").isEmpty());
    EXPECT_TRUE(fXml(respondida, "XMLRT").contains(QStringLiteral("<nrInsc>12ABC345</nrInsc>")))
        << fXml(respondida, "XMLRT").toStdString();
}
