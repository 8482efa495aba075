/*
 * Declares the certificate, endpoint and sending options and writes their parsed values into a
 * TCvxReinf configuration or a TDFeSSL facade. Each pAplicar method reads one group of options
 * from a parser that has already run, and pAplicarCertificado calls pAplicarModulo for tokens.
 * Named files must exist and are turned into absolute paths. A password or PIN comes from the
 * option, from standard input or from an environment variable. Every refusal is thrown as
 * std::runtime_error.
 */
#include "app/cli/OpcoesCertificadoCli.h"

#include "app/cli/OpcoesCli.h"

#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <stdexcept>

namespace {

[[noreturn]] void pFalhar(const QString &mensagem)
{
    throw std::runtime_error(mensagem.toStdString());
}

// The secret of an option: "-" reads the first line of standard input; without the
// option, the environment variable.
QByteArray fSegredo(const QCommandLineParser &parser, const QCommandLineOption &opcao, const char *variavel)
{
    // When the option is absent the environment variable is used, and an unset variable gives an
    // empty array, not an error.
    if (!parser.isSet(opcao))
        return qgetenv(variavel);
    if (parser.value(opcao) == QLatin1String("-")) {
        // Only the first line is read, without its line ending.
        QTextStream entrada(stdin);
        return entrada.readLine().toUtf8();
    }
    return parser.value(opcao).toUtf8();
}

QString fArquivoExistente(const QString &caminho, const QString &descricao)
{
    const QFileInfo info(caminho);
    // isFile is false both for a missing path and for a directory, so both are refused; the path
    // returned is absolute.
    if (!info.isFile())
        pFalhar(QStringLiteral("%1 não encontrado: %2").arg(descricao, caminho));
    return info.absoluteFilePath();
}

} // namespace

// Each option gets a name, a description and a value name. ambiente, versao and tempo also get
// defaults ("2", "1_03_02", "5000"), so value() returns those even when the option is absent,
// while isSet stays false.
OpcoesCertificadoCli::OpcoesCertificadoCli()
    : FPfx(QStringLiteral("pfx"), QStringLiteral("Certificado A1 (PKCS#12)"), QStringLiteral("CERT.pfx")),
      FSenha(QStringLiteral("senha"), QStringLiteral("Senha do PKCS#12 (\"-\": lida da entrada padrão)"),
             QStringLiteral("SENHA")),
      FSerie(QStringLiteral("serie"), QStringLiteral("Número de série do certificado A3 no token"),
             QStringLiteral("NUMERO")),
      FPin(QStringLiteral("pin"), QStringLiteral("PIN do token (\"-\": lido da entrada padrão)"),
           QStringLiteral("PIN")),
      FModulo(QStringLiteral("modulo"), QStringLiteral("Módulo PKCS#11 dos tokens"), QStringLiteral("ARQUIVO.so")),
      FAmbiente(QStringLiteral("ambiente"), QStringLiteral("1: produção, 2: produção restrita"),
                QStringLiteral("1|2"), QStringLiteral("2")),
      FServicos(QStringLiteral("servicos"), QStringLiteral("INI de endereços dos serviços"),
                QStringLiteral("ARQUIVO.ini")),
      FCa(QStringLiteral("ca"), QStringLiteral("CA adicional para o certificado do servidor (PEM)"),
          QStringLiteral("ARQUIVO")),
      FVersao(QStringLiteral("versao"), QStringLiteral("1_03_00, 1_03_02 ou 2_01_02"), QStringLiteral("VERSAO"),
              QStringLiteral("1_03_02")),
      FSchemas(QStringLiteral("schemas"), QStringLiteral("Pasta dos schemas"), QStringLiteral("PASTA")),
      FSaida(QStringLiteral("saida"), QStringLiteral("Pasta dos eventos assinados, pedidos e respostas"),
             QStringLiteral("PASTA")),
      FTempo(QStringLiteral("tempo"), QStringLiteral("Tempo limite de cada etapa HTTPS, em milissegundos"),
             QStringLiteral("MS"), QStringLiteral("5000"))
{
}

void OpcoesCertificadoCli::pAplicarModulo(const QCommandLineParser &parser, TDFeSSL &ssl) const
{
    // Without --modulo the facade keeps the module it already has.
    if (parser.isSet(FModulo))
        ssl.setModuloPKCS11(fArquivoExistente(parser.value(FModulo), QStringLiteral("Módulo PKCS#11")));
}

void OpcoesCertificadoCli::pAplicarCertificado(const QCommandLineParser &parser, TCvxReinf &reinf) const
{
    const bool a1 = parser.isSet(FPfx);
    const bool a3 = parser.isSet(FSerie);
    // a1 == a3 is true both when the two options are given and when neither is, and both cases are
    // refused.
    if (a1 == a3)
        pFalhar(QStringLiteral("Informe --pfx ARQUIVO (A1) ou --serie NUMERO (A3)."));
    // A secret given with the option of the other certificate kind is refused rather than ignored.
    if (a1 && parser.isSet(FPin))
        pFalhar(QStringLiteral("--pin acompanha --serie; para --pfx use --senha."));
    if (a3 && parser.isSet(FSenha))
        pFalhar(QStringLiteral("--senha acompanha --pfx; para --serie use --pin."));

    TConfiguracoesReinf &conf = reinf.Configuracoes();
    // The certificate's validity is checked for both kinds.
    conf.Certificados().SetVerificarValidade(true);
    if (a1) {
        // An A1 file: OpenSSL for the key and the transport, xmlsec for the signatures.
        conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        conf.Certificados().SetArquivoPFX(fArquivoExistente(parser.value(FPfx), QStringLiteral("Arquivo PFX")));
        conf.Certificados().SetSenha(fSegredo(parser, FSenha, "CORVEX_REINF_SENHA"));
        return;
    }
    // A token: the store for the key (it signs on the token), libxml2 for the signatures.
    conf.Geral().SetSSLLib(TSSLLib::libWinCrypt);
    pAplicarModulo(parser, reinf.SSL());
    // The serial number is passed on as typed, with no check of its own.
    conf.Certificados().SetNumeroSerie(parser.value(FSerie));
    conf.Certificados().SetSenha(fSegredo(parser, FPin, "CORVEX_REINF_PIN"));
}

void OpcoesCertificadoCli::pAplicarEnvio(const QCommandLineParser &parser, TCvxReinf &reinf, TVersoesCli aceitas) const
{
    TConfiguracoesReinf &conf = reinf.Configuracoes();
    // Thanks to its default, --versao always has a value, so the version is always checked;
    // aceitas decides whether 2_01_02 is allowed.
    conf.Geral().SetVersaoDF(fVersaoDaOpcao(parser.value(FVersao), aceitas));
    conf.Arquivos().SetPathSchemas(parser.isSet(FSchemas) ? parser.value(FSchemas) : fPastaSchemasInstalada());
    const bool salvar = parser.isSet(FSaida);
    // One flag drives both general and file saving, web-service saving is always off, and the
    // folder is set only when saving.
    conf.Geral().SetSalvar(salvar);
    conf.Arquivos().SetSalvar(salvar);
    conf.WebServices().SetSalvar(false);
    if (salvar)
        conf.Arquivos().SetPathSalvar(QDir(parser.value(FSaida)).absolutePath());
    bool ok = false;
    // Example: "5000" gives 5000 ms, while "0", "-1" or "5s" fail toInt or the positive check and
    // raise, quoting the text given.
    const int tempo = parser.value(FTempo).toInt(&ok);
    if (!ok || tempo <= 0)
        pFalhar(QStringLiteral("Tempo inválido: %1 (use milissegundos, acima de zero)").arg(parser.value(FTempo)));
    conf.WebServices().SetTimeOut(tempo);
}

void OpcoesCertificadoCli::pAplicarServico(const QCommandLineParser &parser, TCvxReinf &reinf) const
{
    TConfiguracoesReinf &conf = reinf.Configuracoes();
    // The value is trimmed, so " 2 " is accepted; 1 maps to taProducao and 2 to taHomologacao, and
    // anything else raises.
    const QString ambiente = parser.value(FAmbiente).trimmed();
    if (ambiente == QLatin1String("1"))
        conf.WebServices().SetAmbiente(TpcnTipoAmbiente::taProducao);
    else if (ambiente == QLatin1String("2"))
        conf.WebServices().SetAmbiente(TpcnTipoAmbiente::taHomologacao);
    else
        pFalhar(QStringLiteral("Ambiente inválido: %1 (use 1 ou 2)").arg(ambiente));

    // A named INI that is missing would quietly fall back to the built-in addresses of
    // the tax authority: refused instead.
    if (parser.isSet(FServicos))
        conf.Arquivos().SetIniServicos(fArquivoExistente(parser.value(FServicos), QStringLiteral("Arquivo de serviços")));
    // The extra CA goes to the SSL facade, not to the configuration.
    if (parser.isSet(FCa))
        reinf.SSL().setArquivoCA(fArquivoExistente(parser.value(FCa), QStringLiteral("Arquivo da CA")));
}

// Works on a facade that is separate from any TCvxReinf configuration: it selects OpenSSL on the
// facade itself, sets the file and password, and loads the certificate right away.
void OpcoesCertificadoCli::pCarregarPfx(const QCommandLineParser &parser, TDFeSSL &ssl) const
{
    ssl.setSSLLib(TSSLLib::libOpenSSL);
    ssl.setArquivoPFX(fArquivoExistente(parser.value(FPfx), QStringLiteral("Arquivo PFX")));
    ssl.setSenha(fSegredo(parser, FSenha, "CORVEX_REINF_SENHA"));
    ssl.CarregarCertificado();
}
