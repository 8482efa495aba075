/*
 * Declares --servicos and --ca for the commands that work through the export controller. It checks
 * any named files, then stores one adjustment callback on the controller that writes the schema
 * folder, and the named files, into a TCvxReinf component.
 */
#include "app/cli/OpcoesServicosCli.h"

#include "app/cli/OpcoesCli.h"

#include "export/controller/TBaseExportacaoController.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

QString fArquivoExistente(const QString &caminho, const QString &descricao)
{
    const QFileInfo info(caminho);
    if (!info.isFile())
        throw std::runtime_error(QStringLiteral("%1 não encontrado: %2").arg(descricao, caminho).toStdString());
    return info.absoluteFilePath();
}

} // namespace

OpcoesServicosCli::OpcoesServicosCli()
    : FServicos(QStringLiteral("servicos"), QStringLiteral("INI de endereços dos serviços"), QStringLiteral("ARQUIVO.ini"))
    , FCa(QStringLiteral("ca"), QStringLiteral("CA adicional para o certificado do servidor (PEM)"), QStringLiteral("ARQUIVO"))
{
}

void OpcoesServicosCli::pAplicar(const QCommandLineParser &parser, TBaseExportacaoController &controller) const
{
    // The files are checked here, while options are applied, so a missing file raises before the
    // callback is stored.
    const QString servicos = parser.isSet(FServicos)
                                 ? fArquivoExistente(parser.value(FServicos), QStringLiteral("Arquivo de serviços"))
                                 : QString();
    const QString ca = parser.isSet(FCa) ? fArquivoExistente(parser.value(FCa), QStringLiteral("Arquivo da CA")) : QString();
    // The schema folder is found once and applied in every case, while the INI and the CA are
    // applied only when they were named.
    const QString schemas = fPastaSchemasInstalada();
    // Captured by value, so the callback keeps its own copies after pAplicar returns; an empty
    // string means the option was not given.
    controller.pDefinirAjusteComponente([servicos, ca, schemas](TCvxReinf &reinf) {
        reinf.Configuracoes().Arquivos().SetPathSchemas(schemas);
        if (!servicos.isEmpty())
            reinf.Configuracoes().Arquivos().SetIniServicos(servicos);
        if (!ca.isEmpty())
            reinf.SSL().setArquivoCA(ca);
    });
}
