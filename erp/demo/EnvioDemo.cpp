/*
 * Looks up, in an open demo database, the head offices the demo flow sends for, and installs a
 * company's A1 certificate file. Both lookups read the TabGrEmpr rows with Estab_Empr = 0 in code
 * order. fInstalarCertificado names the copied file after the company's CNPJ, CPF or code,
 * restricts it to its owner and registers it through TCertificadoDigitalDAO. Failures return
 * false, with the text in the optional erro.
 */
#include "erp/demo/EnvioDemo.h"

#include "common/RotinasDocumento.h"
#include "erp/TCertificadoDigitalDAO.h"
#include "erp/TErpDAO.h"
#include "erp/demo/HistoricoDemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Leaves erro untouched when the caller passed no pointer.
void pFalha(QString *erro, const QString &mensagem)
{
    if (erro)
        *erro = mensagem;
}

} // namespace

int TEnvioDemo::fEmpresa()
{
    TErpDAO dao;
    auto q = dao.fCriarQuery();
    if (!dao.fAbrir(*q, QStringLiteral("SELECT Codig_Empr FROM TabGrEmpr WHERE Estab_Empr = 0 ORDER BY Codig_Empr"), {}))
        return 0;
    // Rows are counted from zero, so an IndiceClienteNovo of 1 returns the second head office.
    // With fewer rows the loop ends and the result is 0.
    for (int i = 0; q->next(); ++i)
        if (i == THistoricoDemo::IndiceClienteNovo)
            return q->value(0).toInt();
    return 0;
}

int TEnvioDemo::fEmpresaAlfanumerica()
{
    TErpDAO dao;
    auto q = dao.fCriarQuery();
    if (!dao.fAbrir(*q, QStringLiteral("SELECT Codig_Empr, Nocgc_Empr FROM TabGrEmpr WHERE Estab_Empr = 0"
                                       " ORDER BY Codig_Empr"), {}))
        return 0;
    // The first head office in code order whose CNPJ fInscricaoAlfanumerica accepts is returned.
    while (q->next())
        if (fInscricaoAlfanumerica(q->value(1).toString()))
            return q->value(0).toInt();
    return 0;
}

bool TEnvioDemo::fInstalarCertificado(int empresa, const QString &pfx, const QString &senha, const QString &pastaBanco,
                                      QString *erro)
{
    if (!QFileInfo(pfx).isFile()) {
        pFalha(erro, QStringLiteral("Arquivo PFX não localizado: %1").arg(pfx));
        return false;
    }
    TErpDAO dao;
    auto q = dao.fCriarQuery();
    if (!dao.fAbrir(*q, QStringLiteral("SELECT Nocgc_Empr, Nocpf_Empr FROM TabGrEmpr WHERE Codig_Empr = ?"), {empresa})
        || !q->next()) {
        pFalha(erro, QStringLiteral("Empresa não cadastrada !"));
        return false;
    }
    // The file name is the CNPJ, else the CPF, else the company code: code 7 with neither becomes
    // 7.pfx.
    QString inscricao = q->value(0).toString().trimmed();
    if (inscricao.isEmpty())
        inscricao = q->value(1).toString().trimmed();
    if (inscricao.isEmpty())
        inscricao = QString::number(empresa);
    // Releases the query before the folder work and the certificate DAO run.
    q.reset();

    const QDir pasta(QDir(pastaBanco).filePath(QStringLiteral("Certificados")));
    if (!pasta.exists() && !QDir().mkpath(pasta.path())) {
        pFalha(erro, QStringLiteral("Não foi possível criar a pasta %1").arg(pasta.path()));
        return false;
    }
    const QString destino = pasta.absoluteFilePath(inscricao + QStringLiteral(".pfx"));
    // When the given file already is the destination, removing it first would delete the source,
    // so the copy is skipped.
    if (QFileInfo(destino).absoluteFilePath() != QFileInfo(pfx).absoluteFilePath()) {
        // QFile::copy does not overwrite, so an earlier certificate of the same name is removed
        // first.
        if (QFileInfo::exists(destino) && !QFile::remove(destino)) {
            pFalha(erro, QStringLiteral("Não foi possível substituir %1").arg(destino));
            return false;
        }
        if (!QFile::copy(pfx, destino)) {
            pFalha(erro, QStringLiteral("Não foi possível copiar o certificado para %1").arg(destino));
            return false;
        }
    }
    if (!QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner)) {
        pFalha(erro, QStringLiteral("Não foi possível restringir o acesso a %1").arg(destino));
        return false;
    }
    if (!TCertificadoDigitalDAO().fGravarA1(empresa, destino, senha)) {
        pFalha(erro, QStringLiteral("Não foi possível registrar o certificado da empresa."));
        return false;
    }
    return true;
}
