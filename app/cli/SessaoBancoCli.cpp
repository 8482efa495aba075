/*
 * Turns the shared command-line options of the database commands into a live session. The period
 * and company text are checked first, then the database path is resolved to a folder and the data
 * module is connected. The user is then logged in against a fresh login context, and that
 * context's period and company are replaced for this run. pIniciar must run before Estado, Empresa
 * or PastaBanco are used, since the context and the folder are set only there. The destructor
 * drops the context before it disconnects the data module singleton. fOpcaoEvento and
 * fEventoDaOpcao build the --evento option and check its value against the staged events.
 */
#include "app/cli/SessaoBancoCli.h"

#include "data/data_module.h"
#include "erp/Ambiente.h"
#include "erp/LoginUsuario.h"
#include "export/controller/ValidacaoEmpresaExportacao.h"
#include "export/staging/DescricaoEventos.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <stdexcept>

namespace {

// Every validation failure in this file goes through here, so callers see a std::runtime_error
// carrying the message converted to a std::string.
[[noreturn]] void pFalhar(const QString &mensagem)
{
    throw std::runtime_error(mensagem.toStdString());
}

// Only a file with exactly this name is accepted as the database, and QString compares it
// case-sensitively, so "kempa.gdb" is refused.
const QString NomeBanco = QStringLiteral("KEMPA.GDB");

} // namespace

TSessaoBancoCli::TSessaoBancoCli(bool comEmpresa)
    : FComEmpresa(comEmpresa)
    , FBanco(QStringLiteral("banco"), QStringLiteral("Banco de dados (KEMPA.GDB ou a pasta dele)"), QStringLiteral("ARQUIVO"))
    , FServidor(QStringLiteral("servidor"), QStringLiteral("Servidor Firebird (modo REMOTO)"), QStringLiteral("HOST"))
    , FUsuario(QStringLiteral("usuario"), QStringLiteral("Usuário do sistema"), QStringLiteral("NOME"))
    , FSenha(QStringLiteral("senha"), QStringLiteral("Senha do usuário (- lê da entrada padrão)"), QStringLiteral("SENHA"))
    , FCompetencia(QStringLiteral("competencia"), QStringLiteral("Competência desta execução"), QStringLiteral("AAAAMM"))
    , FEmpresa(QStringLiteral("empresa"), QStringLiteral("Empresa desta execução"), QStringLiteral("C"))
{
}

TSessaoBancoCli::~TSessaoBancoCli()
{
    // The login context is released while the connection is still open, before the singleton
    // disconnects.
    FContexto.reset();
    TDm::instance().pDesconectar();
}

QList<QCommandLineOption> TSessaoBancoCli::Opcoes() const
{
    // FEmpresa is added only when the session was built with comEmpresa, so a command built with
    // false, like adicionar, never accepts --empresa.
    QList<QCommandLineOption> opcoes{FBanco, FServidor, FUsuario, FSenha, FCompetencia};
    if (FComEmpresa)
        opcoes << FEmpresa;
    return opcoes;
}

QByteArray TSessaoBancoCli::fSenha(const QCommandLineParser &parser) const
{
    // Without --senha the password comes from the environment; when the variable is unset qgetenv
    // yields an empty array, and that is what the login receives.
    if (!parser.isSet(FSenha))
        return qgetenv("CORVEX_REINF_SENHA_USUARIO");
    if (parser.value(FSenha) == QLatin1String("-")) {
        // Only the first line of standard input is read, without its line ending.
        QTextStream entrada(stdin);
        return entrada.readLine().toUtf8();
    }
    return parser.value(FSenha).toUtf8();
}

void TSessaoBancoCli::pIniciar(const QCommandLineParser &parser)
{
    // The period and the company are read before anything is opened.
    std::optional<QString> competencia;
    if (parser.isSet(FCompetencia)) {
        const QString valor = parser.value(FCompetencia).trimmed();
        // Appending "01" makes "202413" the date 20241301, which is invalid and rejected, while
        // "202403" gives 1 March 2024, whose year falls in range.
        const QDate primeiro = QDate::fromString(valor + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        // The layout's periods run from 2010 to 2099: a year outside them would stage rows
        // no event can carry.
        if (valor.size() != 6 || !primeiro.isValid() || primeiro.year() < 2010 || primeiro.year() > 2099)
            pFalhar(QStringLiteral("Informe uma competência válida! (%1; use AAAAMM)").arg(valor));
        competencia = valor;
    }
    if (FComEmpresa && parser.isSet(FEmpresa)) {
        bool ok = false;
        // toInt leaves ok false on text such as "12a"; negatives and zero are rejected separately
        // so each gets its own message.
        FEmpresaInformada = parser.value(FEmpresa).trimmed().toInt(&ok);
        if (!ok || FEmpresaInformada < 0)
            pFalhar(QStringLiteral("Empresa inválida: %1").arg(parser.value(FEmpresa)));
        if (FEmpresaInformada == 0)
            pFalhar(QStringLiteral("Código da empresa obrigatório !"));
    }

    // The database: the file KEMPA.GDB or the folder holding it.
    const bool remoto = parser.isSet(FServidor);
    const QString banco = parser.value(FBanco).trimmed();
    const QFileInfo info(banco);
    // A remote path is never checked on this machine: with --servidor the value only has to name
    // KEMPA.GDB and is passed as the server sees it.
    if (!remoto && info.isDir()) {
        FPasta = QDir(info.absoluteFilePath()).path() + QLatin1Char('/');
    } else {
        // The data module opens KEMPA.GDB of a folder.
        if (info.fileName() != NomeBanco)
            pFalhar(QStringLiteral("O banco deve ser o arquivo %1 (ou a pasta dele): %2").arg(NomeBanco, banco));
        if (!remoto && !info.isFile())
            pFalhar(QStringLiteral("Banco não encontrado: %1").arg(banco));
        // Remote paths keep the form given, through path(); local ones are made absolute, so
        // "dados/KEMPA.GDB" run from /srv gives "/srv/dados/".
        FPasta = (remoto ? info.path() : info.absolutePath()) + QLatin1Char('/');
    }
    TDm &dm = TDm::instance();
    // The data module receives the folder, not the file; on failure its own last error text is
    // preferred over the generic message.
    if (!dm.fConectarBanco(remoto ? QStringLiteral("REMOTO") : QStringLiteral("LOCAL"), parser.value(FServidor).trimmed(),
                           FPasta, QString())) {
        const QString motivo = dm.fUltimoErroConexao();
        pFalhar(motivo.isEmpty() ? QStringLiteral("Não foi possível conectar-se ao banco.") : motivo);
    }

    // The context is created only after the connection succeeds, so a failed connection leaves
    // FContexto empty and Estado must not be called.
    FContexto.emplace();
    QString erro;
    const QByteArray senha = fSenha(parser);
    // The login fills this context's state; erro receives the reason when it refuses.
    if (!TLoginUsuario::fEntrar(parser.value(FUsuario), QString::fromUtf8(senha), FContexto->Estado(), &erro))
        pFalhar(erro);
    // What the login runs once the user is in: the parameter procedure kept current.
    dm.pExecutarScriptBanco(TDm::fScriptPadrao());

    TLoginState &estado = FContexto->Estado();
    // Applied after the login has filled the state, so these values replace the saved ones for
    // this run; "202403" sets year "2024" and month "03".
    if (competencia) {
        estado.CompetenciaAtual = *competencia;
        estado.AnoCompetencia = competencia->left(4);
        estado.MesCompetencia = competencia->mid(4, 2);
    }
    if (FEmpresaInformada != 0) {
        // Checked only once logged in, against the open database; TipoProcessamento 1 then marks
        // the context as a single company.
        if (!ValidacaoEmpresaExportacao::fValidarEmpresa(FEmpresaInformada, &erro))
            pFalhar(erro);
        estado.TipoProcessamento = 1;
        estado.EmpresaAtual = FEmpresaInformada;
    }
}

int TSessaoBancoCli::Empresa() const
{
    // The option wins; otherwise the saved company counts only when the saved context is
    // single-company, else 0.
    if (FEmpresaInformada != 0)
        return FEmpresaInformada;
    const TLoginState &estado = Estado();
    return estado.TipoProcessamento == 1 ? estado.EmpresaAtual : 0;
}

int TSessaoBancoCli::fAmbiente()
{
    // The environment number is text; toInt turns it into the number, giving 0 when it is not
    // numeric.
    return fAmbienteNumero().toInt();
}

QCommandLineOption fOpcaoEvento()
{
    // The help text lists the staged event numbers as they are when the option is built.
    return QCommandLineOption(QStringLiteral("evento"), QStringLiteral("Evento (%1)").arg(DescricaoEventos::fListaNumeros()),
                              QStringLiteral("N"));
}

int fEventoDaOpcao(const QString &valor)
{
    bool ok = false;
    const int evento = valor.trimmed().toInt(&ok);
    // A number is accepted only when DescricaoEventos knows the event; "abc" fails toInt and goes
    // straight to pFalhar, which never returns.
    if (ok && DescricaoEventos::fEvento(evento))
        return evento;
    pFalhar(QStringLiteral("Evento inválido: %1 (use %2)")
                .arg(valor, DescricaoEventos::fListaNumeros(QStringLiteral("ou"))));
}
