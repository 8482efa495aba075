/*
 * Prepares a TCvxReinf component in separate steps run on the same instance: the fixed values and
 * stored settings, the company's certificate, the A3 libraries for sending and the contributor's
 * identification. Settings are read by TConfigCert key through fConfig and fTexto. Each
 * certificate step reads the record again from TCertificadoDigitalDAO. Between calls the object
 * keeps only FConsultar, which picks the A3 libraries, and FEspera, the pause used by the A3 wait.
 */
#include "export/componente/TConfiguradorCvxReinf.h"

#include "common/CaminhoAplicacao.h"
#include "common/Mensagens.h"
#include "common/RotinasDocumento.h"
#include "common/RotinasTexto.h"
#include "common/SegredosSistema.h"
#include "erp/Ambiente.h"
#include "erp/T1000DAO.h"
#include "erp/TCertificadoDigitalDAO.h"
#include "export/componente/ConfiguracoesExportacao.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"

#include <QFileInfo>
#include <QThread>

#include <exception>

namespace {

// The number of values of each library and protocol enumeration: a stored ordinal
// outside them takes the built-in value.
constexpr int TamanhoSSLLib = 6;
constexpr int TamanhoSSLCryptLib = 4;
constexpr int TamanhoSSLHttpLib = 5;
constexpr int TamanhoSSLXmlSignLib = 5;
constexpr int TamanhoSSLType = 7;

// Reads the stored ordinal of `config`, bounded by `tamanho`, and casts it to E, so `tamanho` must
// equal the number of values of E.
template <typename E>
E fConfig(TConfigCert config, int tamanho)
{
    return static_cast<E>(fOrdinalConfigCert(config, tamanho));
}

QString fTexto(TConfigCert config)
{
    return getConfigPadraoComponenteCvxNoBanco(config).toString();
}

} // namespace

// The default pause blocks the calling thread with QThread::msleep for the given number of
// milliseconds.
TConfiguradorCvxReinf::TConfiguradorCvxReinf(bool consultar)
    : FConsultar(consultar), FEspera([](int milissegundos) { QThread::msleep(static_cast<unsigned long>(milissegundos)); })
{
}

void TConfiguradorCvxReinf::pDefinirEspera(std::function<void(int)> espera)
{
    // An empty function is ignored, so FEspera is never left empty and the A3 wait can always call
    // it.
    if (espera)
        FEspera = std::move(espera);
}

// `empresa` is not read here: everything comes from the program folder, the stored settings and
// the environment number.
void TConfiguradorCvxReinf::pConfigurarComponenteCvxReinf(TCvxReinf &cvxReinf, [[maybe_unused]] int empresa) const
{
    const QString pasta = fCaminhoAplicacao();
    TConfiguracoesReinf &conf = cvxReinf.Configuracoes();

    conf.Arquivos().SetSalvar(true);
    conf.Arquivos().SetPathSalvar(pasta + QStringLiteral("docs"));
    conf.Arquivos().SetPathSchemas(pasta + QStringLiteral("Schemas_Reinf"));
    // The endpoint file beside the program may name a service whose certificate comes
    // from a CA of its own (a local stand-in of the tax authority): that CA is then
    // kept beside it and trusted besides the system's.
    const QString ca = pasta + QLatin1String(NomeCaServicos);
    // Without the file, the component keeps its own trust settings, and nothing is reset.
    if (QFileInfo(ca).isFile())
        cvxReinf.SSL().setArquivoCA(ca);

    TGeralConfReinf &geral = conf.Geral();
    geral.SetExibirErroSchema(true);
    geral.SetFormaEmissao(TpcnTipoEmissao::teNormal);
    geral.SetRetirarAcentos(true);
    geral.SetRetirarEspacos(true);
    geral.SetFormatoAlerta(QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    geral.SetVersaoDF(fConfig<TVersaoReinf>(TConfigCert::VersaoLayout, fTamanhoTabela<TVersaoReinf>()));
    geral.SetSalvar(true);
    geral.SetValidarDigest(true);

    TWebServicesConf &web = conf.WebServices();
    web.SetUF(fTexto(TConfigCert::UFDestino));
    const QString ambiente = fAmbienteNumero();
    // Only "1" and "2" set the environment; any other number leaves the component's current value
    // in place.
    if (ambiente == QStringLiteral("1"))
        web.SetAmbiente(TpcnTipoAmbiente::taProducao);
    else if (ambiente == QStringLiteral("2"))
        web.SetAmbiente(TpcnTipoAmbiente::taHomologacao);
    web.SetVisualizar(false);
    web.SetSalvar(false);
    web.SetAjustaAguardaConsultaRet(false);
    // Five attempts with no pause between them, and a timeout of 5000 in the component's unit.
    web.SetTentativas(5);
    web.SetIntervaloTentativas(0);
    web.SetTimeOut(5000);
    web.SetProxyHost(fTexto(TConfigCert::ProxyHost));
    web.SetProxyPort(fTexto(TConfigCert::ProxyPort));
    web.SetProxyUser(fTexto(TConfigCert::ProxyUser));
    web.SetProxyPass(fTexto(TConfigCert::ProxyPass));
}

// Every case either returns or leaves the switch for the final throw, so a model other than A1 or
// A3, or any unlisted value, always raises.
void TConfiguradorCvxReinf::fValidarModeloCertificado(const rCertificadoDigital &certificado)
{
    switch (certificado.Modelo) {
    case TTipoCertificado::A1:
        // An A1 needs a non-blank path that names an existing file; its password is not checked
        // here, so an empty one passes.
        if (certificado.ArquivoPFX.trimmed().isEmpty())
            throw ECvxReinfException(QStringLiteral("Arquivo PFX não definido !"));
        if (!QFileInfo(certificado.ArquivoPFX).isFile())
            throw ECvxReinfException(QStringLiteral("Arquivo PFX não localizado !"));
        return;
    case TTipoCertificado::A3:
        if (certificado.NumeroSerie.trimmed().isEmpty())
            throw ECvxReinfException(QStringLiteral("Número de série do certificado A3 não definido !"));
        if (certificado.Senha.trimmed().isEmpty())
            throw ECvxReinfException(QStringLiteral("Senha do certificado A3 não definida !"));
        return;
    case TTipoCertificado::NaoDefinido:
    case TTipoCertificado::Procurador:
        // A record always describes the certificate that signs (the proxy's for a
        // represented company), so anything but A1 or A3 cannot sign.
        break;
    }
    throw ECvxReinfException(QStringLiteral("Modelo do certificado não definido !"));
}

// The old certificate is unloaded first, so a component reused for another company cannot sign
// with the previous one. The digest, the SSL type and the validity check are set for both models.
void TConfiguradorCvxReinf::pAplicarCertificado(TCvxReinf &cvxReinf, const rCertificadoDigital &certificado) const
{
    TConfiguracoesReinf &conf = cvxReinf.Configuracoes();
    TGeralConfReinf &geral = conf.Geral();
    cvxReinf.SSL().DescarregarCertificado();
    cvxReinf.SSL().setSSLDgst(TSSLDgst::dgstSHA256);
    conf.WebServices().SetSSLType(fConfig<TSSLType>(TConfigCert::SSLType, TamanhoSSLType));
    conf.Certificados().SetVerificarValidade(true);

    if (certificado.Modelo == TTipoCertificado::A1) {
        geral.SetSSLLib(fConfig<TSSLLib>(TConfigCert::A1SSLLib, TamanhoSSLLib));
        geral.SetSSLCryptLib(fConfig<TSSLCryptLib>(TConfigCert::A1CryptLib, TamanhoSSLCryptLib));
        geral.SetSSLHttpLib(fConfig<TSSLHttpLib>(TConfigCert::A1HttpLib, TamanhoSSLHttpLib));
        geral.SetSSLXmlSignLib(fConfig<TSSLXmlSignLib>(TConfigCert::A1XmlSignLib, TamanhoSSLXmlSignLib));
        conf.Certificados().SetArquivoPFX(certificado.ArquivoPFX);
        conf.Certificados().SetSenha(certificado.Senha.toUtf8());
        return;
    }

    // A3: the certificate of a token, found by its serial number; the key signs on the
    // token in process, whatever the libraries are called.
    if (FConsultar) {
        geral.SetSSLLib(TSSLLib::libWinCrypt);
        geral.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
        geral.SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
        geral.SetSSLXmlSignLib(TSSLXmlSignLib::xsMsXml);
    } else {
        geral.SetSSLLib(TSSLLib::libCustom);
        geral.SetSSLCryptLib(TSSLCryptLib::cryWinCrypt);
        geral.SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
        geral.SetSSLXmlSignLib(TSSLXmlSignLib::xsNone);
    }
    // No token here asks for its PIN on its own: the stored one opens the key for a
    // query as well as for a send, unless the settings say the PIN is asked for.
    if (!getPedirSenhaA3())
        conf.Certificados().SetSenha(certificado.Senha.toUtf8());
    conf.Certificados().SetNumeroSerie(certificado.NumeroSerie);
}

// Validation runs before the component is touched, so a record that cannot sign leaves it
// unchanged. Only an A3 is loaded here, so a missing token raises at once; an A1 is loaded on
// first use by pConfigurarIdentificacao.
void TConfiguradorCvxReinf::pConfigurarCertificacao(TCvxReinf &cvxReinf, int empresa) const
{
    const rCertificadoDigital certificado = TCertificadoDigitalDAO().Obter(empresa);
    fValidarModeloCertificado(certificado);
    pAplicarCertificado(cvxReinf, certificado);
    if (certificado.Modelo == TTipoCertificado::A3)
        cvxReinf.SSL().CarregarCertificado();
}

void TConfiguradorCvxReinf::pConfigurarBibliotecasA3Envio(TCvxReinf &cvxReinf, int empresa) const
{
    // The record is read again; any other model keeps the libraries that pAplicarCertificado set.
    if (TCertificadoDigitalDAO().Obter(empresa).Modelo != TTipoCertificado::A3)
        return;
    TGeralConfReinf &geral = cvxReinf.Configuracoes().Geral();
    geral.SetSSLLib(fConfig<TSSLLib>(TConfigCert::A3SSLib, TamanhoSSLLib));
    geral.SetSSLCryptLib(fConfig<TSSLCryptLib>(TConfigCert::A3CryptLib, TamanhoSSLCryptLib));
    geral.SetSSLHttpLib(fConfig<TSSLHttpLib>(TConfigCert::A3HttpLib, TamanhoSSLHttpLib));
    geral.SetSSLXmlSignLib(fConfig<TSSLXmlSignLib>(TConfigCert::A3XMLSignLib, TamanhoSSLXmlSignLib));
}

bool TConfiguradorCvxReinf::fCertificadoA3Conectado(int empresa) const
{
    const rCertificadoDigital certificado = TCertificadoDigitalDAO().Obter(empresa);
    fValidarModeloCertificado(certificado);
    // A scratch component takes the certificate, so the probe never changes the caller's
    // component.
    TCvxReinf rascunho;
    pAplicarCertificado(rascunho, certificado);
    // A token that is not plugged in lists no certificate here (the platform store of
    // the desktop keeps the certificate and only loses the key): both mean "not
    // connected". A token that is there but refuses the key raises like any failure.
    TDFeSSL &ssl = rascunho.SSL();
    ssl.LerCertificadosStore();
    bool noToken = false;
    // The token counts as present when any listed certificate has the serial the SSL layer was
    // given; a serial listed twice changes nothing.
    for (const TDadosCertificado &dados : ssl.ListaCertificados())
        noToken = noToken || dados.NumeroSerie == ssl.NumeroSerie();
    if (!noToken)
        return false;
    // Loading can still raise; a known certificate type after loading means the token is
    // connected.
    ssl.CarregarCertificado();
    return ssl.CertTipo() != TSSLTipoCertificado::tpcDesconhecido;
}

void TConfiguradorCvxReinf::pAguardarConectarCertificadoA3SeNecessario(int empresa) const
{
    if (TCertificadoDigitalDAO().Obter(empresa).Modelo != TTipoCertificado::A3)
        return;
    // Counts the notices since the last question. A token that is never plugged in gives three
    // notices and three one-second waits, then the question. "Yes" resets the count for three more
    // notices. "No" returns without raising, so the caller goes on with no token connected.
    int avisos = 0;
    while (!fCertificadoA3Conectado(empresa)) {
        if (avisos < 3) {
            pMostrarAviso(QStringLiteral("Certificado A3 não conectado, favor conectar e tentar novamente !"));
            FEspera(1000);
            ++avisos;
            continue;
        }
        if (!fConfirmar(QStringLiteral("Erro ao tentar ler o certificado A3\nDeseja continuar tentando?")))
            return;
        avisos = 0;
    }
}

// The number falls back step by step: the certificate's CNPJ, then a CPF from its subject, then
// the proxy's inscription or the company's CNPJ. A certificate that cannot be read counts as
// giving nothing.
void TConfiguradorCvxReinf::pConfigurarIdentificacao(TCvxReinf &cvxReinf, int empresa) const
{
    QString cnpjCertificado;
    QString sujeito;
    try {
        cvxReinf.SSL().CarregarCertificadoSeNecessario();
        cnpjCertificado = cvxReinf.SSL().CertCNPJ();
        sujeito = cvxReinf.SSL().CertSubjectName();
    } catch (const std::exception &) {
        // A certificate that cannot be read leaves the company's and the proxy's numbers.
    }

    const std::unique_ptr<TTabGrEmpr> registro = T1000DAO().Obter(empresa);
    const QString cnpjEmpresa = registro ? registro->NOCGC_EMPR.valor() : QString();
    const TCertificadoDigitalDAO certificados;
    const QString inscricao = certificados.Obter(empresa).NumeroInscricao.trimmed();
    const bool procurador = certificados.IsProcurador(empresa);

    QString cpfCertificado;
    // A CPF is looked for in the subject only when the certificate gives no CNPJ.
    if (cnpjCertificado.isEmpty())
        cpfCertificado = getCPFCertificado(sujeito);
    if (cnpjCertificado.isEmpty() && cpfCertificado.isEmpty())
        cnpjCertificado = procurador ? inscricao : cnpjEmpresa;

    if (!fCNPJValido(cnpjCertificado) && !fCNPJValido(inscricao) && !fCPFValido(inscricao)
        && !fCPFValido(cpfCertificado))
        throw ECvxReinfException(QStringLiteral(
            "Erro ao ler CNPJ/CPF do certificado, CNPJ do cadastro de empresa e inscrição do procurador !"));

    TGeralConfReinf &geral = cvxReinf.Configuracoes().Geral();
    // Example: a company with a blank CNPJ and a proxy inscription that is a valid CPF gets that
    // inscription as its number and a natural person as its kind. When no CNPJ is valid and the
    // inscription is not a valid CPF, the kind stays as the component had it.
    geral.SetIdContribuinte(fVazio(cnpjEmpresa) ? inscricao : cnpjEmpresa);
    if (fCNPJValido(cnpjEmpresa) || fCNPJValido(inscricao))
        geral.SetTipoContribuinte(TContribuinte::tcPessoaJuridica);
    else if (fCPFValido(inscricao))
        geral.SetTipoContribuinte(TContribuinte::tcPessoaFisica);
}

// Takes the first "CN=", the first colon after it and the next 11 characters, then keeps only the
// digits. So "CN=X:123.456.789-09" yields only "123456789", and that result must still pass
// fCPFValido to be returned.
QString TConfiguradorCvxReinf::getCPFCertificado(const QString &subject)
{
    const qsizetype cn = subject.indexOf(QStringLiteral("CN="));
    if (cn < 0)
        return QString();
    const qsizetype doisPontos = subject.indexOf(QLatin1Char(':'), cn);
    if (doisPontos < 0)
        return QString();
    const QString cpf = fSomenteNumeros(subject.mid(doisPontos + 1, 11)).trimmed();
    return fCPFValido(cpf) ? cpf : QString();
}

// Each field is read from SegredosSistema on every call; nothing is cached.
rDadosCorvex TConfiguradorCvxReinf::GetDadosCorvex()
{
    rDadosCorvex dados;
    dados.CNPJ = SegredosSistema::fValor(SegredosSistema::SoftwareHouseCnpj);
    dados.Razao = SegredosSistema::fValor(SegredosSistema::SoftwareHouseNome);
    dados.Contato = SegredosSistema::fValor(SegredosSistema::SoftwareHouseContato);
    dados.Telefone = SegredosSistema::fValor(SegredosSistema::SoftwareHouseTelefone);
    dados.Email = SegredosSistema::fValor(SegredosSistema::SoftwareHouseEmail);
    return dados;
}
