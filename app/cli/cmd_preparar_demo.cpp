#include "app/cli/ComandosCli.h"
#include "app/cli/OpcoesCli.h"
#include "app/cli/SessaoBancoCli.h"

#include "erp/demo/EnvioDemo.h"
#include "export/componente/LeituraArquivoPfx.h"
#include "export/controller/ValidacaoEmpresaExportacao.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

// Gets a demo database ready for the demo flow: the new clients of the office (the
// companies of the demo whose first events are still to go: the new client and the one
// with an alphanumeric CNPJ) sign with the A1 certificate given. Prints the companies
// and the period of the run.
int fExecutar(const QStringList &argumentos)
{
    TSessaoBancoCli sessao(false);
    QCommandLineParser parser;
    const QCommandLineOption pfx(QStringLiteral("pfx"), QStringLiteral("Certificado A1 (PKCS#12)"),
                                 QStringLiteral("CERT.pfx"));
    const QCommandLineOption senhaPfx(QStringLiteral("senha-pfx"),
                                      QStringLiteral("Senha do certificado (- lê da entrada padrão)"),
                                      QStringLiteral("SENHA"));
    parser.addOptions(sessao.Opcoes());
    parser.addOptions({pfx, senhaPfx});
    pAnalisarOpcoes(parser, argumentos, sessao.Obrigatorias() << pfx);
    if (parser.value(senhaPfx) == QLatin1String("-") && parser.value(QStringLiteral("senha")) == QLatin1String("-"))
        throw std::runtime_error("Só uma das senhas pode ser lida da entrada padrão.");
    // Read before the login, so that the user's password given as "-" is the only
    // other line of the input.
    const QByteArray senhaCertificado = fSenhaDaOpcao(parser, senhaPfx);

    sessao.pIniciar(parser);
    if (!sessao.Estado().AcessoTotal)
        throw std::runtime_error("Só um usuário supervisor prepara o banco de demonstração.");
    const int empresa = TEnvioDemo::fEmpresa();
    if (empresa == 0)
        throw std::runtime_error("O banco não tem a empresa nova da demonstração (a segunda matriz).");
    QString razao;
    QString erro;
    if (!ValidacaoEmpresaExportacao::fValidarEmpresa(empresa, &erro, &razao))
        throw std::runtime_error(erro.toStdString());
    // The password is checked as the certificate window checks it: a certificate that
    // cannot be read, or has expired, is not stored for the company.
    if (QFileInfo(parser.value(pfx)).isFile()) {
        const rLeituraArquivoPfx leitura = fLerArquivoPfx(parser.value(pfx), senhaCertificado);
        if (!leitura.Lido)
            throw std::runtime_error(QString(leitura.Erro + QStringLiteral("\nNada foi gravado.")).toStdString());
        if (leitura.fVencido())
            throw std::runtime_error("Certificado com validade vencida !\nNada foi gravado.");
    }
    if (!TEnvioDemo::fInstalarCertificado(empresa, parser.value(pfx), QString::fromUtf8(senhaCertificado),
                                          sessao.PastaBanco(), &erro))
        throw std::runtime_error(erro.toStdString());

    QJsonObject saida{{QStringLiteral("empresa"), empresa},
                      {QStringLiteral("razao"), razao},
                      {QStringLiteral("competencia"), sessao.Estado().CompetenciaAtual}};
    // A database of fewer than five head offices has no company with an alphanumeric CNPJ.
    if (const int alfanumerica = TEnvioDemo::fEmpresaAlfanumerica(); alfanumerica != 0) {
        QString razaoAlfanumerica;
        if (!ValidacaoEmpresaExportacao::fValidarEmpresa(alfanumerica, &erro, &razaoAlfanumerica)
            || !TEnvioDemo::fInstalarCertificado(alfanumerica, parser.value(pfx), QString::fromUtf8(senhaCertificado),
                                                 sessao.PastaBanco(), &erro))
            throw std::runtime_error(erro.toStdString());
        saida.insert(QStringLiteral("empresaAlfanumerica"), alfanumerica);
        saida.insert(QStringLiteral("razaoAlfanumerica"), razaoAlfanumerica);
    }
    const QJsonDocument json(saida);
    pSaida(QString::fromUtf8(json.toJson(QJsonDocument::Indented)).trimmed());
    return 0;
}

const bool Registrado = fRegistrarComandoCli(
    {QStringLiteral("preparar-demo"),
     QStringLiteral("preparar-demo --banco ARQUIVO [--servidor HOST] --usuario NOME [--senha SENHA|-] "
                    "--pfx CERT.pfx [--senha-pfx SENHA|-]"),
     fExecutar});

} // namespace
