// A send of N R-2010 events (100 by default) to the local Reinf service over HTTPS, end
// to end through the export controller: the data source reading the ERP's invoices, the
// certificate and signing, the post and the storing of every reported XML with its rows,
// on a Firebird database made for the run (embedded engine). The time the service takes
// to answer (measured by the service itself, the service running in this process) is
// left out; what remains is the client's own time, against building and signing the
// same events alone:
//
//   envio:   (fExportarDados - the service's answering) / (filling + signing). Goal: at most 1.5.
//
//   bench-envio [--eventos 100] [--repeticoes 3] [--rest]
//
// --rest sends on layout 2.1.2 to the service's REST reception, as the tax authority
// takes events today: the send ends with the batch's protocol stored on every row
// (the rows wait for the query that fetches the answers), so the storing is that of
// the batch alone; the yardstick builds and signs on layout 2.1.2.
//
// Each figure is the median of the repetitions; the ratio is of the medians. Where the
// client's time goes is printed beside it: the data source alone, and the storing of
// the two reported XMLs (the batch before the post, its return), with the floor the
// storing sets for the ratio: a send signs the events and stores both phases, so it
// cannot go under (building and signing + storing) / building and signing.

#include "bench/comum/AssinaturaBench.h"
#include "bench/comum/BancoBench.h"
#include "bench/comum/OpcoesBench.h"
#include "common/CaminhoAplicacao.h"
#include "common/Mensagens.h"
#include "common/SegredosSistema.h"
#include "data/AmbienteFirebird.h"
#include "data/CriadorBanco.h"
#include "data/EsquemaBanco.h"
#include "data/data_module.h"
#include "data/login_state.h"
#include "erp/demo/DocumentosDemo.h"
#include "export/controller/SelecaoLinhasExportacao.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/fontes/FontesDadosEventos.h"
#include "reinf/documents/TevtServTom.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "support/CertificadosTeste.h"
#include "support/ServicoReinfTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <functional>

namespace {

QTextStream saida(stdout);
QTextStream erros(stderr);

using BancoBench::TMensagensContadas;
using BancoBench::fExecutar;
using BancoBench::fMediana;

constexpr int Empresa = 12;
constexpr int Estabelecimento = 13;
constexpr int NotasPorEvento = 4;
const QString Competencia = QStringLiteral("202405");


int fFornecedor(int i) { return 1000 + i; }
double fValorNota(int n) { return 1000.0 + 10.0 * n; }
double fRetidoNota(int n) { return 110.0 + n; }

// The head office with the test A1 certificate, its establishment, the service code of
// the municipality, and per event a provider with its invoices of the period and the
// staged row of R-2010.
bool fPovoar(int eventos, const TCertificadosTeste &c, TArrExportacao &linhas)
{
    if (!fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Munic_Empr)"
                                  " VALUES (?, 'EMPRESA TESTE', ?, 100)"),
                   {Empresa, c.a1Valido.cnpj})
        || !fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2, Modct_Emp2, Pfxct_Emp2, Pasct_Emp2,"
                                     " Cltri_Emp2, Nomct_Emp2, Cpfct_Emp2, Fixct_Emp2, Emact_Emp2)"
                                     " VALUES (?, 'S', 1, ?, ?, 99, 'Maria da Silva', '11144477735', '(11) 3333-4444',"
                                     " 'maria@example.com')"),
                      {Empresa, c.a1Valido.pfx, c.a1Valido.senha})
        || !fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Munic_Empr, Estab_Empr,"
                                     " Matri_Empr) VALUES (?, 'FILIAL', '11222333000262', 100, 1, ?)"),
                      {Estabelecimento, Empresa})
        || !fExecutar(QStringLiteral("INSERT INTO TabFiServ (Munic_Serv, Codig_Serv, Descr_Serv, Reinf_Serv)"
                                     " VALUES (100, 'S1', 'LIMPEZA', '100000001')"))
        || !fExecutar(QStringLiteral("UPDATE OR INSERT INTO TabReUser (Descr_User, Impre_User) VALUES ('ANA', '2')")))
        return false;
    for (int i = 0; i < eventos; ++i) {
        if (!fExecutar(QStringLiteral("INSERT INTO TabGrForn (Plano_Forn, Codig_Forn, Razao_Forn, Nocgc_Forn, Munic_Forn)"
                                      " VALUES (1, ?, ?, ?, 200)"),
                       {fFornecedor(i), QStringLiteral("PRESTADOR %1").arg(i), TDocumentosDemo::fCnpj(quint32(45000000 + i), 1)}))
            return false;
        for (int n = 0; n < NotasPorEvento; ++n)
            if (!fExecutar(QStringLiteral("INSERT INTO TabFiIs56 (Empre_Is56, Compe_Is56, Plano_Is56, Forne_Is56,"
                                          " Notaf_Is56, Serie_Is56, Dtemi_Is56, Vlnot_Is56, Inssr_Is56, Servi_Is56,"
                                          " Obser_Is56) VALUES (?, ?, 1, ?, ?, 'A1', ?, ?, ?, 'S1', ?)"),
                           {Estabelecimento, Competencia, fFornecedor(i), QString::number(1000 * i + n),
                            QDate(2024, 5, 6 + n), fValorNota(n), fRetidoNota(n),
                            QStringLiteral("Serviços de limpeza predial – São Paulo")}))
                return false;
        rExportacao l;
        l.Empre = Empresa;
        l.Compe = Competencia;
        l.Dtope = QDateTime(QDate(2024, 5, 10), QTime(0, 0));
        l.Ambie = 2;
        l.Codig = fFornecedor(i);
        l.Filia = Estabelecimento;
        if (!fExecutar(QStringLiteral("INSERT INTO TabRe2010 (Empre_2010, Compe_2010, Dtope_2010, Ambie_2010, Opera_2010,"
                                      " Seque_2010, Codig_2010, Filia_2010) VALUES (?, ?, ?, 2, 0, 0, ?, ?)"),
                       {l.Empre, l.Compe, l.Dtope, l.Codig, l.Filia}))
            return false;
        linhas << l;
    }
    return TDm::instance().pCommit();
}

// The same R-2010 the data source fills from the rows above, from values in memory.
void pPreencherR2010(TReinfEventos &eventos, int i, const QString &cnpjEmpresa)
{
    TevtServTom &e = AssinaturaBench::fNovoR2010(eventos, i + 1, cnpjEmpresa);
    TideEstabObra &est = e.infoServTom.ideEstabObra;
    est.nrInscEstab = QStringLiteral("11222333000262");
    TidePrestServ &prest = est.idePrestServ;
    prest.cnpjPrestador = TDocumentosDemo::fCnpj(quint32(45000000 + i), 1);
    for (int n = 0; n < NotasPorEvento; ++n) {
        TnfsCollectionItem &nf = prest.nfs.Add();
        nf.serie = QStringLiteral("A1");
        nf.numDocto = QString::number(1000 * i + n);
        nf.dtEmissaoNF = QDate(2024, 5, 6 + n);
        nf.vlrBruto = fValorNota(n);
        nf.obs = QStringLiteral("Servicos de limpeza predial - Sao Paulo");
        TinfoTpServCollectionItem &tp = nf.infoTpServ.Add();
        tp.tpServico = QStringLiteral("100000001");
        tp.vlrBaseRet = nf.vlrBruto;
        tp.vlrRetencao = fRetidoNota(n);
        prest.vlrTotalBruto += nf.vlrBruto;
        prest.vlrTotalBaseRet += nf.vlrBruto;
        prest.vlrTotalRetPrinc += tp.vlrRetencao;
    }
}

// Waits for the next second of the clock: events are numbered by the second they are
// made in, and a send repeated within one second would repeat their identifiers.
void pProximoSegundo()
{
    const QTime agora = QTime::currentTime();
    QThread::msleep(static_cast<unsigned long>(1000 - agora.msec() + 5));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int eventos = 100;
    int repeticoes = 3;
    OpcoesBench::TOpcoes opcoes(QStringLiteral("bench-envio"));
    opcoes.pNumero(QStringLiteral("--eventos"), eventos, 1, 100);
    opcoes.pNumero(QStringLiteral("--repeticoes"), repeticoes);
    bool rest = false;
    opcoes.pMarca(QStringLiteral("--rest"), rest);
    if (!opcoes.fLer(app.arguments()))
        return 2;

    QTemporaryDir pasta;
    if (!pasta.isValid())
        return 1;
    qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(pasta.filePath(QStringLiteral("segredos.ini"))));
    pDefinirCaminhoAplicacao(pasta.path() + QLatin1Char('/'));
    TMensagensContadas mensagens;
    pDefinirMensagens(&mensagens);
    TContextoLogin login;
    login.Estado().UsuarioLogado = QStringLiteral("ANA");
    login.Estado().AcessoTotal = true;
    login.Estado().ModuloSistema = QStringLiteral("RE");
    login.Estado().FiltroEmpresas = QStringLiteral(" <> 0 ");
    login.Estado().CompetenciaAtual = Competencia;
    login.Estado().AnoCompetencia = Competencia.left(4);
    login.Estado().MesCompetencia = Competencia.mid(4);
    // The software house every R-1000 names.
    if (!SegredosSistema::fGravar(SegredosSistema::SoftwareHouseCnpj, QStringLiteral("45997418000153"))
        || !SegredosSistema::fGravar(SegredosSistema::SoftwareHouseNome, QStringLiteral("Corvex Sistemas Ltda"))
        || !SegredosSistema::fGravar(SegredosSistema::SoftwareHouseContato, QStringLiteral("Suporte"))
        || !SegredosSistema::fGravar(SegredosSistema::SoftwareHouseTelefone, QStringLiteral("1130304050"))
        || !SegredosSistema::fGravar(SegredosSistema::SoftwareHouseEmail, QStringLiteral("suporte@exemplo.com.br")))
        return 1;

    const QString dirBanco = pasta.path() + QLatin1Char('/');
    if (!BancoBench::fCriarBanco(dirBanco))
        return 1;
    TDm &dm = TDm::instance();
    const TCertificadosTeste &certs = fCertificadosTeste();
    TArrExportacao linhas;
    if (!fPovoar(eventos, certs, linhas))
        return 1;
    const TVersaoReinf versao = rest ? TVersaoReinf::v2_01_02 : TVersaoReinf::v1_03_02;
    if (rest
        && (!fExecutar(QStringLiteral("INSERT INTO TabReParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg)"
                                      " VALUES ('EXCO', '12', 0, ?)"),
                       {QString::number(int(versao))})
            || !dm.pCommit() || !TBaseExportacaoController::fLeiauteAssincrono()))
        return 1;

    TServicoReinfTeste servico;
    const QString ini = pasta.filePath(QStringLiteral("CvxReinfServicos.ini"));
    {
        QFile arquivo(ini);
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(servico.fIniServicos().toUtf8()) < 0)
            return 1;
    }
    // Where each send's time goes besides signing: the storing of what the component reports.
    qint64 nsGravacao = 0;
    const auto ajuste = [&](TCvxReinf &reinf) {
        reinf.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas/"));
        reinf.Configuracoes().Arquivos().SetIniServicos(ini);
        reinf.SSL().setArquivoCA(certs.caCrt);
        auto gravar = reinf.OnTransmissaoEventos;
        reinf.OnTransmissaoEventos = [gravar, &nsGravacao](const QByteArray &xml, TEventosReinf tipo) {
            QElapsedTimer relogio;
            relogio.start();
            gravar(xml, tipo);
            nsGravacao += relogio.nsecsElapsed();
        };
    };
    TBaseExportacaoController controller;
    controller.pDefinirAjusteComponente(ajuste);

    // The service takes events of a contributor only after its R-1000.
    {
        rExportacao cadastro = linhas.first();
        cadastro.Codig = 0;
        cadastro.Filia = 0;
        cadastro.Seque = 99;
        if (!fExecutar(QStringLiteral("INSERT INTO TabRe1000 (Empre_1000, Compe_1000, Dtope_1000, Ambie_1000, Opera_1000,"
                                      " Seque_1000) VALUES (?, ?, ?, 2, 0, 99)"),
                       {cadastro.Empre, cadastro.Compe, cadastro.Dtope})
            || !dm.pCommit())
            return 1;
        rDadosSoap dados;
        dados.aExportacao = {cadastro};
        bool aceito = controller.fExportarDados(1000, dados) && mensagens.falhas == 0;
        if (aceito && rest) {
            rDadosSoap consulta;
            consulta.aConsulta =
                SelecaoLinhasExportacao::fLinhasParaConsultar(controller.fObterDados(2, 1000, Empresa), 1000);
            aceito = controller.fConsultarDados(1000, consulta) && mensagens.falhas == 0;
        }
        if (!aceito) {
            erros << "o R-1000 do contribuinte não foi aceito" << Qt::endl;
            return 1;
        }
    }

    const auto fLimparEnvios = [&] {
        return fExecutar(QStringLiteral("UPDATE TabRe2010 SET Fluxo_2010 = NULL, Statu_2010 = NULL, Event_2010 = NULL,"
                                        " Hashe_2010 = NULL, Xmlen_2010 = NULL, Xmlrt_2010 = NULL, Proto_2010 = NULL,"
                                        " RecAr_2010 = NULL, Dtrec_2010 = NULL, Respo_2010 = NULL"))
               && dm.pCommit();
    };
    // Over SOAP every row ends finished with its receipt; over REST every row waits
    // with the batch's protocol.
    const QString conferencia =
        rest ? QStringLiteral("SELECT COUNT(*) FROM TabRe2010 WHERE Statu_2010 = 2 AND Xmlen_2010 IS NOT NULL"
                              " AND Proto_2010 <> '' AND Event_2010 <> ''")
             : QStringLiteral("SELECT COUNT(*) FROM TabRe2010 WHERE Statu_2010 = 4 AND Fluxo_2010 = 1"
                              " AND Xmlen_2010 IS NOT NULL AND Xmlrt_2010 IS NOT NULL"
                              " AND Proto_2010 <> '' AND RecAr_2010 <> '' AND Event_2010 <> ''");
    const auto fConferir = [&] {
        QSqlQuery q(dm.IdbCorvex());
        const bool certo = q.exec(conferencia)
                           && q.next() && q.value(0).toInt() == eventos && mensagens.falhas == 0;
        q.finish();
        return certo;
    };

    rDadosSoap dados;
    dados.aExportacao = linhas;
    QList<double> cliente, total, atendimento, gravacao, fonte, assinar;
    for (int r = 0; r < repeticoes; ++r) {
        if (!fLimparEnvios())
            return 1;
        pProximoSegundo();
        nsGravacao = 0;
        const auto antes = servico.fTempoAtendendo();
        QElapsedTimer relogio;
        relogio.start();
        const bool enviado = controller.fExportarDados(2010, dados);
        const double s = double(relogio.nsecsElapsed()) / 1e9;
        const double sServico = double((servico.fTempoAtendendo() - antes).count()) / 1e9;
        if (!enviado || !fConferir()) {
            erros << "o envio não deixou as " << eventos << (rest ? " linhas aguardando" : " linhas finalizadas")
                  << Qt::endl;
            return 1;
        }
        total << s;
        atendimento << sServico;
        cliente << s - sServico;
        gravacao << double(nsGravacao) / 1e9;

        // The data source alone: the same rows read into a component's events.
        relogio.restart();
        {
            TCvxReinf componente;
            if (!FontesDadosEventos::fAddDadosEventos(2010, componente, linhas)
                || componente.Eventos().ReinfEventos.R2010.Count() != eventos)
                return 1;
        }
        fonte << double(relogio.nsecsElapsed()) / 1e9;

        // Building and signing the same events alone.
        relogio.restart();
        {
            TCvxReinf reinf;
            AssinaturaTeste::pConfigurarSoAssinar(reinf, versao);
            for (int i = 0; i < eventos; ++i)
                pPreencherR2010(reinf.Eventos().ReinfEventos, i, certs.a1Valido.cnpj);
            reinf.AssinarEventos();
            if (reinf.Eventos().ReinfEventos.R2010[eventos - 1].evtServTom().XML().isEmpty())
                return 1;
        }
        assinar << double(relogio.nsecsElapsed()) / 1e9;
    }

    const double sCliente = fMediana(cliente);
    const double sAssinar = fMediana(assinar);
    const auto ms = [](double s) { return QString::number(s * 1000.0, 'f', 1); };
    saida << "envio ao serviço local" << (rest ? " (leiaute 2.1.2, REST)" : " (leiaute 1.03.02, SOAP)") << ": " << eventos
          << " eventos R-2010 num lote, " << repeticoes
          << " repetições (medianas)" << Qt::endl;
    saida << "  envio inteiro " << ms(fMediana(total)) << " ms, dos quais o serviço respondendo "
          << ms(fMediana(atendimento)) << " ms (deixado de fora)" << Qt::endl;
    saida << "  cliente " << ms(sCliente) << " ms, montar e assinar " << ms(sAssinar) << " ms, razão "
          << QString::number(sCliente / sAssinar, 'f', 2) << " (meta <= 1.5)" << Qt::endl;
    const double sGravacao = fMediana(gravacao);
    saida << "  do cliente: fonte de dados " << ms(fMediana(fonte)) << " ms";
    // Over REST the batch is stored by the send itself, not through what the component
    // reports, so only the SOAP send times its storing apart.
    if (!rest) {
        saida << ", gravação do lote e do retorno " << ms(sGravacao) << " ms" << Qt::endl;
        // Signing and storing both phases cannot be left out of a send: their sum over
        // building and signing is the least ratio this send can show.
        saida << "  piso (montar e assinar + gravação) / montar e assinar: "
              << QString::number((sAssinar + sGravacao) / sAssinar, 'f', 2);
    }
    saida << Qt::endl;
    dm.pDesconectar();
    pDefinirMensagens(nullptr);
    return 0;
}
