// Generates, signs and validates 100 R-2010 events of 10 invoices each and prints the
// milliseconds per event and, measured in the same run, the ratio to the bare cost of
// the RSA-2048 signatures alone over the same canonical SignedInfo bytes.
//
// Usage: bench_documentos [EVENTOS [ROUNDS]]  (defaults 100 and 5; the median round counts)
// The certificate is the test A1 made by tools/certs/make-test-certs.sh in the build tree.

#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "tests/support/CertificadosTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// One CNPJ serves as both the contributor's inscription and the establishment's, so every event
// names the same contributor and establishment.
const QString Cnpj = QStringLiteral("11222333000181");

// Appends one R-2010 with ten invoices and builds the provider totals inside the loop. With
// vlrBruto 1000 to 1009, the gross and base totals grow by 10045, and the retention total grows by
// 1104.95 (11% of each invoice).
void pPreencherR2010(TReinfEventos &eventos, int sequencial)
{
    TevtServTom &e = eventos.R2010.Add().evtServTom();
    e.Sequencial = sequencial;
    e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("CorvexReinf 2.650");
    e.ideEvento.perApur = QStringLiteral("2018-05");
    e.ideContri.TpInsc = TtpInsc::tiCNPJ;
    e.ideContri.NrInsc = Cnpj;
    TideEstabObra &est = e.infoServTom.ideEstabObra;
    est.nrInscEstab = Cnpj;
    TidePrestServ &prest = est.idePrestServ;
    prest.cnpjPrestador = QStringLiteral("45763012000106");
    for (int n = 0; n < 10; ++n) {
        TnfsCollectionItem &nf = prest.nfs.Add();
        nf.serie = QStringLiteral("1");
        nf.numDocto = QString::number(1000 + n);
        // Issue dates run from 1 to 10 May, because n stays below 10.
        nf.dtEmissaoNF = QDate(2018, 5, 1 + n);
        nf.vlrBruto = 1000.0 + n;
        nf.obs = QStringLiteral("Serviço de limpeza & conservação");
        TinfoTpServCollectionItem &tp = nf.infoTpServ.Add();
        tp.tpServico = QStringLiteral("100000003");
        tp.vlrBaseRet = nf.vlrBruto;
        tp.vlrRetencao = nf.vlrBruto * 0.11;
        prest.vlrTotalBruto += nf.vlrBruto;
        prest.vlrTotalBaseRet += tp.vlrBaseRet;
        prest.vlrTotalRetPrinc += tp.vlrRetencao;
    }
}

// Builds a component for OpenSSL, layout 1.03.02, the source tree's schemas and the test A1. Every
// component built here is given the same fixed date and time through pFixarAgora.
std::unique_ptr<TCvxReinf> fComponente(const TCertificadoTesteA1 &cert)
{
    auto reinf = std::make_unique<TCvxReinf>();
    TConfiguracoesReinf &conf = reinf->Configuracoes();
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().SetVersaoDF(TVersaoReinf::v1_03_02);
    conf.Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas"));
    conf.Certificados().SetArquivoPFX(cert.pfx);
    conf.Certificados().SetSenha(cert.senha.toUtf8());
    reinf->pFixarAgora(QDateTime(QDate(2018, 6, 1), QTime(9, 30, 0)));
    return reinf;
}

// The SignedInfo element of a signed document in Canonical XML 1.0, as the signer hashed it.
int fSomenteSignedInfo(void *raiz, xmlNodePtr no, xmlNodePtr pai)
{
    // Visibility filter for xmlC14NExecute: a node is kept only if raiz is the node itself or one
    // of its ancestors. libxml2 passes namespace declarations with their owning element in pai, so
    // those are tested through pai.
    for (xmlNodePtr n = no->type == XML_NAMESPACE_DECL ? pai : no; n; n = n->parent)
        if (n == static_cast<xmlNodePtr>(raiz))
            return 1;
    return 0;
}

QByteArray fSignedInfoCanonico(const QByteArray &documento)
{
    // XML_PARSE_NONET stops the parser from fetching anything over the network.
    xmlDocPtr doc = xmlReadMemory(documento.constData(), static_cast<int>(documento.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        throw std::runtime_error("documento assinado ilegível");
    xmlNodePtr signedInfo = nullptr;
    // Depth-first search over a stack of sibling chains. Each popped chain is walked sideways, and
    // each child chain is pushed. The first element whose local name is SignedInfo wins, whatever
    // its namespace.
    std::vector<xmlNodePtr> pilha{xmlDocGetRootElement(doc)};
    while (!pilha.empty() && !signedInfo) {
        xmlNodePtr n = pilha.back();
        pilha.pop_back();
        for (; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>("SignedInfo"))) {
                signedInfo = n;
                break;
            }
            if (n->children)
                pilha.push_back(n->children);
        }
    }
    QByteArray canonico;
    if (signedInfo) {
        // A buffer with no encoder, so the canonical bytes collect in memory as UTF-8.
        xmlOutputBufferPtr saida = xmlAllocOutputBuffer(nullptr);
        // Inclusive Canonical XML 1.0, with comments left out (the final 0), restricted by the
        // filter to the SignedInfo subtree.
        if (xmlC14NExecute(doc, fSomenteSignedInfo, signedInfo, XML_C14N_1_0, nullptr, 0, saida) >= 0)
            canonico = QByteArray(reinterpret_cast<const char *>(xmlOutputBufferGetContent(saida)),
                                  static_cast<qsizetype>(xmlOutputBufferGetSize(saida)));
        xmlOutputBufferClose(saida);
    }
    xmlFreeDoc(doc);
    // An empty result covers two cases, no SignedInfo and a failed canonicalization, and both
    // throw.
    if (canonico.isEmpty())
        throw std::runtime_error("SignedInfo não encontrado");
    return canonico;
}

// Opens the PFX with its password and frees the certificate at once. Only the private key is
// returned, and the caller must free it with EVP_PKEY_free.
EVP_PKEY *fChave(const TCertificadoTesteA1 &cert)
{
    QFile f(cert.pfx);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("PFX ilegível");
    const QByteArray dados = f.readAll();
    const unsigned char *p = reinterpret_cast<const unsigned char *>(dados.constData());
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(dados.size()));
    EVP_PKEY *chave = nullptr;
    X509 *x509 = nullptr;
    if (!p12 || !PKCS12_parse(p12, cert.senha.toUtf8().constData(), &chave, &x509, nullptr))
        throw std::runtime_error("PKCS#12 não abriu");
    X509_free(x509);
    PKCS12_free(p12);
    return chave;
}

// SHA-256 with the RSA key. The first EVP_DigestSignFinal, given a null buffer, reports the
// maximum length. The second call writes the signature and lowers tamanho to the real length, and
// the resize trims to that. A failure at any step leaves the array empty and throws.
QByteArray fAssinarRsa(EVP_PKEY *chave, const QByteArray &dados)
{
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t tamanho = 0;
    QByteArray assinatura;
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, chave) == 1
        && EVP_DigestSignUpdate(ctx, dados.constData(), static_cast<size_t>(dados.size())) == 1
        && EVP_DigestSignFinal(ctx, nullptr, &tamanho) == 1) {
        assinatura.resize(static_cast<qsizetype>(tamanho));
        if (EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char *>(assinatura.data()), &tamanho) != 1)
            assinatura.clear();
        assinatura.resize(static_cast<qsizetype>(tamanho));
    }
    EVP_MD_CTX_free(ctx);
    if (assinatura.isEmpty())
        throw std::runtime_error("EVP_DigestSign falhou");
    return assinatura;
}

// Returns the text between the first occurrence of inicio and the next occurrence of fim, or an
// empty array if either is missing. For example, "<a>x</a>" with "<a>" and "</a>" gives "x".
QByteArray fEntre(const QByteArray &texto, const char *inicio, const char *fim)
{
    const qsizetype a = texto.indexOf(inicio);
    const qsizetype b = texto.indexOf(fim, a);
    return a < 0 || b < 0 ? QByteArray() : texto.mid(a + qstrlen(inicio), b - a - qstrlen(inicio));
}

// Takes a copy so the caller's samples keep their order. With an even count it picks the upper
// middle value: for 4 values, index 2 after sorting. The vector must not be empty, and rodadas is
// at least 1.
double fMediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for non-numeric text, and std::max raises that to 1.
    const int quantidade = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
    const int rodadas = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    try {
        const TCertificadoTesteA1 &cert = fCertificadosTeste().a1Valido;

        // Warm-up: the first event loads the certificate and compiles the schema once
        // per process; neither belongs to the cost per event.
        {
            // The warm-up component is destroyed at the end of this block, before any timing
            // starts.
            auto aquecimento = fComponente(cert);
            pPreencherR2010(aquecimento->Eventos().ReinfEventos, 1);
            aquecimento->Eventos().GerarXMLs();
        }

        std::vector<double> porEvento;
        std::vector<double> porAssinatura;
        // The key is loaded once, outside every timed section.
        EVP_PKEY *chave = fChave(cert);
        for (int r = 0; r < rodadas; ++r) {
            auto reinf = fComponente(cert);
            // The certificate is loaded before the clock starts, so it stays out of the per-event
            // figure.
            reinf->SSL().CarregarCertificado();
            for (int i = 0; i < quantidade; ++i)
                pPreencherR2010(reinf->Eventos().ReinfEventos, i + 1);

            QElapsedTimer relogio;
            relogio.start();
            reinf->Eventos().GerarXMLs();
            // Nanoseconds to milliseconds per event: 250,000,000 ns for 100 events gives 2.5 ms.
            porEvento.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6 / quantidade);

            // The same SignedInfo bytes the component signed, checked against its
            // SignatureValue so the baseline signs exactly what the component signed.
            std::vector<QByteArray> signedInfos;
            TR2010Collection &r2010 = reinf->Eventos().ReinfEventos.R2010;
            for (int i = 0; i < r2010.Count(); ++i)
                signedInfos.push_back(fSignedInfoCanonico(r2010[i].evtServTom().XML()));
            // RSA signing with EVP's default PKCS#1 v1.5 padding is deterministic, so equal bytes
            // must give an equal base64 signature. Only the first event is compared.
            const QByteArray primeira = fAssinarRsa(chave, signedInfos.front()).toBase64();
            if (primeira != fEntre(r2010[0].evtServTom().XML(), "<SignatureValue>", "</SignatureValue>"))
                throw std::runtime_error("a assinatura de referência difere da do componente");

            relogio.restart();
            // The signatures are discarded, because only the elapsed time matters.
            for (const QByteArray &si : signedInfos)
                fAssinarRsa(chave, si);
            // Divided by the same event count as porEvento, so the ratio compares per-event costs.
            porAssinatura.push_back(static_cast<double>(relogio.nsecsElapsed()) / 1e6 / quantidade);
        }
        EVP_PKEY_free(chave);

        const double evento = fMediana(porEvento);
        const double assinatura = fMediana(porAssinatura);
        std::printf("R-2010 com 10 notas: %d eventos x %d rodadas (mediana)\n", quantidade, rodadas);
        std::printf("gerar+assinar+validar: %.3f ms por evento\n", evento);
        std::printf("assinatura RSA-2048 pura (mesmo SignedInfo): %.3f ms por evento\n", assinatura);
        // For example, 3.0 ms per event against 1.5 ms of bare signing prints 2.00, which is
        // exactly the goal.
        std::printf("razão: %.2f (meta <= 2)\n", evento / assinatura);
        return 0;
    } catch (const std::exception &e) {
        // Any failure, from parsing to a signature mismatch, ends with its message and exit code
        // 1.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
