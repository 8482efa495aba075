/*
 * Reads and writes the login's connection settings through INI-format QSettings named by
 * organisation and program, each value under one fixed group. fLer takes each value from the
 * user's file, falls back value by value to the system-wide file, then fills what is still blank
 * with defaults. pGravar and pGravarEsquemaCores write only the user's file. The default database
 * folder is a process-wide static that pDefinirPastaPadrao sets and fLer uses when no folder is
 * configured.
 */
#include "screens/login/TConfiguracoesConexao.h"

#include "erp/TProtecaoDados.h"

#include <QSettings>

namespace {

const QString Grupo = QStringLiteral("VaZevo");
const QString Organizacao = QStringLiteral("CorvexReinf");
const QString Programa = QStringLiteral("CorvexReinf");

QString fLerValor(const QString &nome)
{
    QSettings usuario(QSettings::IniFormat, QSettings::UserScope, Organizacao, Programa);
    QString valor = usuario.value(Grupo + QLatin1Char('/') + nome).toString();
    // A value that is blank or only spaces counts as unset; the system value is then returned as
    // it is, even when it is blank too.
    if (!valor.trimmed().isEmpty())
        return valor;
    QSettings sistema(QSettings::IniFormat, QSettings::SystemScope, Organizacao, Programa);
    return sistema.value(Grupo + QLatin1Char('/') + nome).toString();
}


QString &fPastaPadraoDefinida()
{
    // A function-local static lasts for the whole process and starts empty, so fPastaPadrao gives
    // an empty string until pDefinirPastaPadrao is called.
    static QString pasta;
    return pasta;
}

} // namespace

QString TConfiguracoesConexao::fPastaPadrao()
{
    return fPastaPadraoDefinida();
}

void TConfiguracoesConexao::pDefinirPastaPadrao(const QString &pasta)
{
    fPastaPadraoDefinida() = pasta;
}

QString TConfiguracoesConexao::fNomeUsuarioSistema()
{
    // The first non-empty of USER, LOGNAME and USERNAME wins; the result is empty when none is
    // set.
    QString nome = qEnvironmentVariable("USER");
    if (nome.isEmpty())
        nome = qEnvironmentVariable("LOGNAME");
    if (nome.isEmpty())
        nome = qEnvironmentVariable("USERNAME");
    return nome;
}

TConfiguracoesConexao TConfiguracoesConexao::fLer()
{
    TConfiguracoesConexao c;
    c.UsuarioPadrao = fLerValor(QStringLiteral("QdUser"));
    c.ServidorDados = fLerValor(QStringLiteral("QdServer"));
    c.CaminhoBanco = fLerValor(QStringLiteral("QdDrive"));
    // The database password may be kept protected (TProtecaoDados); one that cannot be
    // read back counts as blank, and the configured administrator password applies.
    c.SenhaBanco = TProtecaoDados::fDesproteger(fLerValor(QStringLiteral("QdSysdba"))).value_or(QString());
    // Only the exact text REMOTO after trimming selects remote mode; blank, lower case or any
    // other text gives LOCAL.
    c.ModoServidor = fLerValor(QStringLiteral("QdLocal")).trimmed() == QLatin1String("REMOTO") ? QStringLiteral("REMOTO")
                                                                                              : QStringLiteral("LOCAL");
    c.ImpressoraPadrao = fLerValor(QStringLiteral("QdPrinter"));
    c.EsquemaCores = fLerValor(QStringLiteral("QdCor"));

    if (c.CaminhoBanco.trimmed().isEmpty())
        c.CaminhoBanco = fPastaPadrao();
    else if (c.CaminhoBanco.trimmed().size() == 1)
        c.CaminhoBanco = c.CaminhoBanco.trimmed() + QStringLiteral(":\\VANTRELIX\\DATABASE\\");
    if (c.ImpressoraPadrao.trimmed().isEmpty())
        c.ImpressoraPadrao = QStringLiteral("LPT1");
    if (c.EsquemaCores.trimmed().isEmpty())
        c.EsquemaCores = QStringLiteral("Blue");
    if (c.UsuarioPadrao.trimmed().isEmpty()) {
        const QString sistema = fNomeUsuarioSistema();
        // A login name longer than 9 characters leaves the user blank rather than cutting it
        // short.
        if (sistema.size() <= 9)
            c.UsuarioPadrao = sistema.toUpper();
    }
    return c;
}

void TConfiguracoesConexao::pGravar() const
{
    // Neither the database password nor the colour scheme is written here; the scheme has its own
    // writer below.
    QSettings usuario(QSettings::IniFormat, QSettings::UserScope, Organizacao, Programa);
    usuario.beginGroup(Grupo);
    usuario.setValue(QStringLiteral("QdUser"), UsuarioPadrao);
    usuario.setValue(QStringLiteral("QdServer"), ServidorDados);
    usuario.setValue(QStringLiteral("QdPrinter"), ImpressoraPadrao);
    usuario.setValue(QStringLiteral("QdDrive"), CaminhoBanco);
    usuario.setValue(QStringLiteral("QdLocal"), fRemoto() ? QStringLiteral("REMOTO") : QStringLiteral("LOCAL"));
}

void TConfiguracoesConexao::pGravarEsquemaCores(const QString &nome)
{
    QSettings usuario(QSettings::IniFormat, QSettings::UserScope, Organizacao, Programa);
    // A group-qualified key gives the same group/QdCor entry that fLer reads, without beginGroup.
    usuario.setValue(Grupo + QStringLiteral("/QdCor"), nome);
}
