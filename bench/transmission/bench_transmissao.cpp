// Sends batches of R-2010 events to the local Reinf service over HTTPS with the test A1
// certificate and prints, per batch, the milliseconds to build and sign the events and
// the batch, to post it, and to read the answer.
//
// Usage: bench_transmissao [LOTES [EVENTOS]]  (defaults 10 and 100)
//
// The service runs in this process on 127.0.0.1 (its own threads) with the test
// certificates made by tools/certs/make-test-certs.sh in the build tree. The answer is
// read inside the component's call, right after the post; "ler" is that reading done
// again on the same answer with a new reader, and "postar" is the time from the batch's
// notification (built and checked, nothing posted yet) to the answer's notification,
// less that reading.

#include "reinf/documents/TRetEnvioLote.h"
#include "reinf/documents/TevtInfoContri.h"
#include "reinf/documents/TevtServTom.h"
#include "reinf/transmission/RotinasSoap.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "reinf/transmission/TWebServices.h"
#include "tools/reinf-service/ServicoReinfLocal.h"
#include "tests/support/CertificadosTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// Contributor and period shared by every event sent.
const QString Cnpj = QStringLiteral("11222333000181");
const QString Periodo = QStringLiteral("2018-05");

// ideEvento fields shared by the R-1000 and every R-2010.
void pPreencherIdeEvento(TIdeEvento &ide)
{
    ide.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    ide.ProcEmi = TprocEmi::peAplicEmpregador;
    ide.VerProc = QStringLiteral("CorvexReinf 2.650");
}

// The contributor's registration, valid from 2018-01, sent once before the timed batches.
void pPreencherR1000(TReinfEventos &eventos, int sequencial)
{
    TevtInfoContri &e = eventos.R1000.Add().evtInfoContri();
    e.Sequencial = sequencial;
    pPreencherIdeEvento(e.ideEvento);
    e.ideContri.TpInsc = TtpInsc::tiCNPJ;
    e.ideContri.NrInsc = Cnpj;
    e.infoContribuinte.idePeriodo.IniValid = QStringLiteral("2018-01");
    TInfoCadastro &cad = e.infoContribuinte.infoCadastro();
    cad.ClassTrib = TpClassTrib::ct99;
    cad.indEscrituracao = TindEscrituracao::ieObrig;
    cad.Contato.NmCtt = QStringLiteral("Maria da Silva");
    cad.Contato.CpfCtt = QStringLiteral("11144477735");
    cad.Contato.FoneFixo = QStringLiteral("1133334444");
}

// One service taken per event, each from a different invoice.
void pPreencherR2010(TReinfEventos &eventos, int sequencial)
{
    TevtServTom &e = eventos.R2010.Add().evtServTom();
    e.Sequencial = sequencial;
    pPreencherIdeEvento(e.ideEvento);
    e.ideEvento.perApur = Periodo;
    e.ideContri.TpInsc = TtpInsc::tiCNPJ;
    e.ideContri.NrInsc = Cnpj;
    TideEstabObra &est = e.infoServTom.ideEstabObra;
    est.nrInscEstab = Cnpj;
    TidePrestServ &prest = est.idePrestServ;
    prest.cnpjPrestador = QStringLiteral("45763012000106");
    TnfsCollectionItem &nf = prest.nfs.Add();
    nf.serie = QStringLiteral("1");
    // numDocto is the sequence number, so each event's invoice is different.
    nf.numDocto = QString::number(sequencial);
    nf.dtEmissaoNF = QDate(2018, 5, 10);
    nf.vlrBruto = 1000.0 + sequencial;
    TinfoTpServCollectionItem &tp = nf.infoTpServ.Add();
    tp.tpServico = QStringLiteral("100000003");
    tp.vlrBaseRet = nf.vlrBruto;
    // An 11% retention rounded to cents: vlrBruto 1002 gives qRound(11022) / 100 = 110.22.
    tp.vlrRetencao = qRound(nf.vlrBruto * 11.0) / 100.0;
    // With one invoice, the provider's totals equal that invoice's values.
    prest.vlrTotalBruto = nf.vlrBruto;
    prest.vlrTotalBaseRet = tp.vlrBaseRet;
    prest.vlrTotalRetPrinc = tp.vlrRetencao;
}

// Makes a new component for each batch. It uses OpenSSL, the layout version, no saved files,
// schemas from the source tree, endpoints from ini, a 60 s timeout and the A1 test certificate,
// and it trusts the same CA file that is given to the service.
std::unique_ptr<TCvxReinf> fComponente(const TCertificadosTeste &certs, const QStringList &ini)
{
    auto reinf = std::make_unique<TCvxReinf>();
    TConfiguracoesReinf &conf = reinf->Configuracoes();
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().SetVersaoDF(TVersaoReinf::v1_03_02);
    conf.Geral().SetSalvar(false);
    conf.Arquivos().SetSalvar(false);
    conf.Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas"));
    conf.WebServices().SetParams(ini);
    conf.WebServices().SetTimeOut(60000);
    conf.Certificados().SetArquivoPFX(certs.a1Valido.pfx);
    conf.Certificados().SetSenha(certs.a1Valido.senha.toUtf8());
    reinf->SSL().setArquivoCA(certs.caCrt);
    return reinf;
}

// Times in milliseconds. aceitos counts events whose cdRetorno is "0", and cdStatus stays -1 until
// the answer has been read.
struct TMedida
{
    double montarAssinar = 0;
    double postar = 0;
    double ler = 0;
    int aceitos = 0;
    int cdStatus = -1;
};

// Sends one batch; `preencher` adds its events.
TMedida fEnviar(const TCertificadosTeste &certs, const QStringList &ini,
                const std::function<void(TReinfEventos &)> &preencher)
{
    auto reinf = fComponente(certs, ini);
    QElapsedTimer relogio;
    relogio.start();
    qint64 loteMontado = -1;
    qint64 respostaLida = -1;
    // Clock readings at the two notifications. The batch's notification marks the end of building
    // and signing, and the answer's notification comes after the component has read the answer.
    reinf->OnTransmissaoEventos = [&](const QByteArray &, TEventosReinf tipo) {
        if (tipo == TEventosReinf::erEnvioLote)
            loteMontado = relogio.nsecsElapsed();
        else if (tipo == TEventosReinf::erRetornoLote)
            respostaLida = relogio.nsecsElapsed();
    };
    preencher(reinf->Eventos().ReinfEventos);
    reinf->AssinarEventos();
    if (!reinf->Enviar())
        throw std::runtime_error("o lote não foi enviado");
    // Throws when either notification never came, since the figures depend on both.
    if (loteMontado < 0 || respostaLida < 0)
        throw std::runtime_error("notificações do lote ausentes");

    // The same reading the component did, on the same answer, with a new reader.
    const QByteArray retWS = reinf->WebServices().EnvioLote.RetWS;
    QElapsedTimer leitura;
    leitura.start();
    auto ret = std::make_unique<TRetEnvioLote>();
    // The raw answer is decoded to text before loading, and that decoding is included in the "ler"
    // time.
    ret->Leitor.CarregarArquivo(DecodificarTextoXml(retWS));
    if (!ret->LerXml())
        throw std::runtime_error("retorno não lido: " + ret->Erro().toStdString());
    const qint64 ler = leitura.nsecsElapsed();

    TMedida m;
    m.montarAssinar = loteMontado / 1e6;
    m.ler = ler / 1e6;
    // Post time is the answer's timestamp minus the batch's, less the reread, and never below 0.
    // For example, batch at 200 ms, answer at 350 ms and a 20 ms read give 130 ms.
    m.postar = std::max<qint64>(0, respostaLida - loteMontado - ler) / 1e6;
    // Status and acceptances come from the component's own reading, not from the reread.
    const TRetEnvioLote &lido = reinf->WebServices().EnvioLote.RetEnvioLote();
    m.cdStatus = lido.Status.cdStatus;
    for (int i = 0; i < lido.evento.Count(); ++i)
        if (lido.evento.Items(i).evtTotal.IdeStatus.cdRetorno == QLatin1String("0"))
            ++m.aceitos;
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int lotes = args.size() > 1 ? args[1].toInt() : 10;
    const int porLote = args.size() > 2 ? args[2].toInt() : 100;
    // Batch count must be positive, and events per batch must be between 1 and 1000. A non-numeric
    // argument reads as 0 and is refused with 2.
    if (lotes <= 0 || porLote <= 0 || porLote > 1000) {
        std::fprintf(stderr, "uso: bench_transmissao [LOTES [EVENTOS (1 a 1000)]]\n");
        return 2;
    }
    try {
        const TCertificadosTeste &certs = fCertificadosTeste();
        QTemporaryDir estado;
        ServicoReinf::OpcoesServico opcoes;
        opcoes.certificado = certs.servicoCrt.toStdString();
        opcoes.chave = certs.servicoChave.toStdString();
        opcoes.ca = certs.caCrt.toStdString();
        opcoes.schemas = CORVEX_SOURCE_DIR "/resources/schemas";
        // The service keeps its state file in a temporary folder that is removed at the end of the
        // try block.
        opcoes.estado = estado.filePath(QStringLiteral("estado.json")).toStdString();
        ServicoReinf::ServicoReinfLocal servico(opcoes);
        servico.fIniciar();
        const QString url = QString::fromStdString(servico.fUrlBase());
        // Only the batch-send endpoint is mapped, under [Reinf_H], to the local service's URL.
        const QStringList ini{QStringLiteral("[Reinf_H]"),
                              QStringLiteral("EnviarLoteEventos_1.32=") + url + QStringLiteral("/WsREINF/RecepcaoLoteReinf.svc")};

        // The contributor's registration first, outside the figures.
        const TMedida cadastro = fEnviar(certs, ini, [](TReinfEventos &e) { pPreencherR1000(e, 1); });
        // Every R-2010 names this contributor, so the run stops if its registration is refused.
        if (cadastro.aceitos != 1)
            throw std::runtime_error("o R-1000 do contribuinte foi recusado");

        std::printf("lotes de %d eventos R-2010 para %s (ms)\n", porLote, qPrintable(url));
        std::printf("%5s %8s %14s %10s %8s %8s\n", "lote", "aceitos", "montar+assinar", "postar", "ler", "total");
        double soma[3] = {0, 0, 0};
        for (int lote = 0; lote < lotes; ++lote) {
            // Sequence numbers continue across batches after the R-1000's 1. With 100 events per
            // batch, batch 0 uses 2 to 101 and batch 1 uses 102 to 201.
            const int primeiro = 2 + lote * porLote;
            const TMedida m = fEnviar(certs, ini, [&](TReinfEventos &e) {
                for (int i = 0; i < porLote; ++i)
                    pPreencherR2010(e, primeiro + i);
            });
            std::printf("%5d %8d %14.1f %10.1f %8.1f %8.1f\n", lote + 1, m.aceitos, m.montarAssinar, m.postar, m.ler,
                        m.montarAssinar + m.postar + m.ler);
            std::fflush(stdout);
            // A batch with refused events is reported, but it still counts in the averages and the
            // run goes on.
            if (m.aceitos != porLote)
                std::fprintf(stderr, "lote %d: %d de %d eventos aceitos (cdStatus %d)\n", lote + 1, m.aceitos, porLote,
                             m.cdStatus);
            soma[0] += m.montarAssinar;
            soma[1] += m.postar;
            soma[2] += m.ler;
        }
        // Averages over all batches. The total column adds the three averages.
        std::printf("%5s %8s %14.1f %10.1f %8.1f %8.1f\n", "média", "", soma[0] / lotes, soma[1] / lotes,
                    soma[2] / lotes, (soma[0] + soma[1] + soma[2]) / lotes);
        servico.fParar();
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_transmissao: %s\n", e.what());
        return 1;
    }
}
