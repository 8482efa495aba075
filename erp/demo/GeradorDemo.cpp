/*
 * Builds a fresh demo database file. It creates KEMPA.GDB without forced writes, connects the data
 * module, creates the schema and runs the default script. It then runs the demo generators in a
 * fixed order over one TContextoDemo and commits once. Generators report failure by throwing
 * EGeracaoDemo; every failure after the file exists deletes it, first rolling back and
 * disconnecting while connected. Forced writes are turned on only after the disconnect, since
 * fAtivarGravacaoSincrona works on a file nobody has open.
 */
#include "erp/demo/GeradorDemo.h"

#include "data/CriadorBanco.h"
#include "data/EsquemaBanco.h"
#include "data/data_module.h"
#include "erp/demo/ApuracaoDemo.h"
#include "erp/demo/CadastrosDemo.h"
#include "erp/demo/ContextoDemo.h"
#include "erp/demo/EmpresasDemo.h"
#include "erp/demo/GravacaoSincrona.h"
#include "erp/demo/HistoricoDemo.h"
#include "erp/demo/NotasDemo.h"
#include "erp/demo/PagamentosDemo.h"
#include "erp/demo/ProcessosDemo.h"
#include "erp/demo/UsuariosDemo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {

// QDir::absolutePath has no trailing slash except at the root, so one is added: a relative "demo"
// run from /tmp gives "/tmp/demo/".
QString fPastaComSeparador(const QString &pasta)
{
    const QString absoluta = QDir(pasta).absolutePath();
    return absoluta.endsWith(QLatin1Char('/')) ? absoluta : absoluta + QLatin1Char('/');
}

bool fFalhar(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
    return false;
}

} // namespace

QString TGeradorDemo::fArquivoBanco(const QString &pasta)
{
    return fPastaComSeparador(pasta) + QStringLiteral("KEMPA.GDB");
}

bool TGeradorDemo::fGerar(const QString &pasta, const TOpcoesDemo &opcoes, TResumoDemo *resumo, QString *erro)
{
    const QString separada = fPastaComSeparador(pasta);
    const QString arquivo = fArquivoBanco(pasta);
    // An existing database is never overwritten or reused.
    if (QFileInfo::exists(arquivo))
        return fFalhar(erro, QStringLiteral("O banco %1 já existe.").arg(arquivo));
    if (!QDir().mkpath(separada))
        return fFalhar(erro, QStringLiteral("Não foi possível criar a pasta %1.").arg(separada));

    QString falha;
    // Without forced writes while filling: they are turned on once the data is in.
    if (!TCriadorBanco::fCriarBanco(arquivo, &falha, false))
        return fFalhar(erro, QStringLiteral("Não foi possível criar o banco %1: %2").arg(arquivo, falha));

    TDm &dm = TDm::instance();
    // Undo for every failure while connected: roll back, disconnect, then delete the file so the
    // next run starts from nothing.
    const auto desfazer = [&](const QString &texto) {
        dm.pRollback();
        dm.pDesconectar();
        QFile::remove(arquivo);
        return fFalhar(erro, texto);
    };
    if (!dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), separada, QString()))
        return desfazer(QStringLiteral("Não foi possível abrir o banco %1: %2").arg(arquivo, dm.fUltimoErroConexao()));
    QStringList falhas;
    if (!TEsquemaBanco::fCriarEsquema(&falhas))
        return desfazer(QStringLiteral("O esquema do banco falhou:\n") + falhas.join(QLatin1Char('\n')));
    dm.pExecutarScriptBanco(TDm::fScriptPadrao());

    // The generators share this context, and their order matters because later ones read what
    // earlier ones fill. For example, TNotasDemo fills the first-period partner lists that
    // THistoricoDemo reads.
    TContextoDemo contexto(opcoes);
    contexto.PastaBanco = separada;
    QElapsedTimer relogio;
    relogio.start();
    try {
        TCadastrosDemo::pGerar(contexto);
        TEmpresasDemo::pGerar(contexto);
        TApuracaoDemo::pGerar(contexto);
        TNotasDemo::pGerar(contexto);
        TProcessosDemo::pGerar(contexto);
        TUsuariosDemo::pGerar(contexto);
        THistoricoDemo::pGerar(contexto);
        // Last, so that the draws of everything before stay those of the same seed.
        TPagamentosDemo::pGerar(contexto);
    } catch (const EGeracaoDemo &e) {
        return desfazer(QString::fromStdString(e.what()));
    }
    // Nothing is stored until this single commit; a failed commit also goes through the undo.
    if (!dm.pCommit())
        return desfazer(QStringLiteral("Não foi possível gravar os dados de demonstração."));
    // The time covers the generators and the commit, not the schema.
    const qint64 milissegundos = relogio.elapsed();
    dm.pDesconectar();

    // The connection is already closed here, so a failure only deletes the file.
    if (opcoes.GravacaoSincrona && !fAtivarGravacaoSincrona(arquivo, &falha)) {
        QFile::remove(arquivo);
        return fFalhar(erro, QStringLiteral("Não foi possível ativar a gravação síncrona de %1: %2").arg(arquivo, falha));
    }
    // The result is ignored, so generation succeeds even if the permissions stay as they were.
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    if (resumo) {
        resumo->Arquivo = arquivo;
        resumo->Linhas = contexto.Linhas;
        resumo->Total = contexto.fTotalLinhas();
        resumo->Milissegundos = milissegundos;
    }
    return true;
}
