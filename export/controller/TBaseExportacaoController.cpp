#include "export/controller/TBaseExportacaoController.h"

#include "common/IProgresso.h"
#include "common/CaminhoAplicacao.h"
#include "common/SistemaDeLogInterno.h"
#include "export/fontes/TInicioValidade.h"
#include "export/staging/TCompactacaoService.h"
#include "export/staging/TabelasReinf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TBaseExportacaoController::TBaseExportacaoController(IProgresso *barra)
    : FTabelasReinf(::getListaTabelasReinf())
    , FPBCarregamento(barra ? barra : &fProgressoNulo())
{
    // The internal log of the export records nothing by itself; creating it makes its
    // folder exist beside the program.
    rSistemaLog log;
    log.Registrar = true;
    log.CaminhoParaSalvarLog = fCaminhoAplicacao() + QStringLiteral("Log_Interno/");
    log.NomeDoArquivo = QStringLiteral("Log_Exportacao.Txt");
    log.CabecalhoDosLogs = QStringLiteral("[Exportação] - ");
    const TSistemaDeLogInterno logger(log);
}

TBaseExportacaoController::~TBaseExportacaoController() = default;

QString TBaseExportacaoController::GetXMLBanco(const QString &armazenado)
{
    return TCompactacaoService::GetXMLBanco(armazenado);
}

namespace {

// Removes a folder entry without ever following a link out of the folder.
void pRemoverEntrada(const QString &caminho)
{
    const QFileInfo info(caminho);
    if (info.isSymLink() || !info.isDir()) {
        QFile::remove(caminho);
        return;
    }
    // QDir::removeRecursively removes links found inside as links, not their targets.
    QDir(caminho).removeRecursively();
}

} // namespace

void TBaseExportacaoController::LimparDocsPasta()
{
    // The component saves into "docs"; on a file system that tells case apart the
    // folder may also exist as "Docs": both are the one folder of saved documents.
    const QDir programa(fCaminhoAplicacao());
    for (const QString &nome : {QStringLiteral("Docs"), QStringLiteral("docs")}) {
        const QString caminho = programa.filePath(nome);
        if (QFileInfo(caminho).exists() || QFileInfo(caminho).isSymLink())
            pRemoverEntrada(caminho);
    }
    programa.mkpath(QStringLiteral("docs"));
}

int TBaseExportacaoController::getSeque(const rTransmissao &transmissao) const { return FDao.getSeque(transmissao); }

int TBaseExportacaoController::getSeque(int tabela, const rExportacao &exportacao) const
{
    return FDao.getSeque(tabela, exportacao);
}

int TBaseExportacaoController::getSequeIncrementada(const rTransmissao &transmissao) const
{
    return FDao.getSequeIncrementada(transmissao);
}

int TBaseExportacaoController::getSequeIncrementada(int tabela, const rExportacao &exportacao) const
{
    return FDao.getSequeIncrementada(tabela, exportacao);
}

QString TBaseExportacaoController::fGetIniValid(const rExportacao &exportacao, int tabela) const
{
    return TInicioValidade(exportacao, tabela).fRetornarInicioValidade();
}
