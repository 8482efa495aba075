/*
 * Appends messages to a text log whose folder, file name, header and alert flag come from an
 * rSistemaLog. The file is opened in append mode and closed again for each message, so no handle
 * is held between calls. pLogInterno builds a fresh logger from fConfiguracaoLogInterno every
 * time.
 */
#include "common/SistemaDeLogInterno.h"

#include "common/CaminhoAplicacao.h"
#include "common/CodificacaoAnsi.h"
#include "common/Mensagens.h"
#include "common/RotinasTexto.h"

#include <QDir>
#include <QFile>

TSistemaDeLogInterno::TSistemaDeLogInterno(const rSistemaLog &sistemaLog)
    : m_sistemaLog(sistemaLog)
{
    if (m_sistemaLog.Registrar && !QDir(m_sistemaLog.CaminhoParaSalvarLog).exists())
        QDir().mkpath(m_sistemaLog.CaminhoParaSalvarLog);
}

void TSistemaDeLogInterno::pSistemaDeLogInterno(const QString &msgLog)
{
    if (!m_sistemaLog.Registrar)
        return;
    const QString caminho = m_sistemaLog.CaminhoParaSalvarLog + m_sistemaLog.NomeDoArquivo;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
        throw ELogInterno(QStringLiteral("Não foi possível abrir o log interno %1: %2")
                              .arg(caminho, arquivo.errorString()).toStdString());
    QString linha = msgLog;
    // A blank message gets no header and is written as it is.
    if (fPreenchido(linha))
        linha.prepend(m_sistemaLog.CabecalhoDosLogs);
    // The alert is shown before the write, so it appears even when the write then fails.
    if (m_sistemaLog.ExibirAlerta)
        pMostrarInformacao(linha);
    const QByteArray bytes = fParaAnsi(linha) + QByteArrayLiteral("\r\n");
    if (arquivo.write(bytes) != bytes.size())
        throw ELogInterno(QStringLiteral("Não foi possível gravar o log interno %1: %2")
                              .arg(caminho, arquivo.errorString()).toStdString());
    arquivo.close();
}

rSistemaLog fConfiguracaoLogInterno()
{
    rSistemaLog s;
    // With recording off, pLogInterno returns at once without touching the disk.
    s.Registrar = false;
    s.ExibirAlerta = false;
    s.SalvarArquivo = true;
    s.CaminhoParaSalvarLog = fCaminhoAplicacao() + QStringLiteral("Log_Interno/");
    s.NomeDoArquivo = QStringLiteral("Log_Exportacao.Txt");
    s.CabecalhoDosLogs = QStringLiteral("[Padrão] - ");
    return s;
}

void pLogInterno(const QString &mensagem)
{
    TSistemaDeLogInterno logger(fConfiguracaoLogInterno());
    logger.pSistemaDeLogInterno(mensagem);
}
