/*
 * Helpers for the CLI tests. fExecutarCli starts corvex-reinf-cli as a child process with an
 * environment free of inherited secrets, feeds its stdin and collects its exit code and outputs.
 * TServicoComIni starts the local service and writes its endpoint INI into a temporary folder.
 * fEntradaEventos builds a JSON events input from the R-1000, R-2010 and R-2099 builders, which
 * share the fIdeEvento and fIdeContri blocks.
 */
#include "ApoioCli.h"

#include "support/CertificadosTeste.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <stdexcept>

namespace ApoioCli {

namespace {

// An empty period leaves out perApur; fR1000 relies on this, since its event has no period of its
// own.
QJsonObject fIdeEvento(const QString &periodo)
{
    QJsonObject ide{{QStringLiteral("TpAmb"), QStringLiteral("taProducaoRestritaDadosReais")},
                    {QStringLiteral("ProcEmi"), QStringLiteral("peAplicEmpregador")},
                    {QStringLiteral("VerProc"), QStringLiteral("CorvexReinf 2.650")}};
    if (!periodo.isEmpty())
        ide.insert(QStringLiteral("perApur"), periodo);
    return ide;
}

QJsonObject fIdeContri(const QString &cnpj)
{
    return {{QStringLiteral("TpInsc"), QStringLiteral("tiCNPJ")}, {QStringLiteral("NrInsc"), cnpj}};
}

QJsonObject fR1000(const QString &cnpj)
{
    const QJsonObject cadastro{
        {QStringLiteral("ClassTrib"), QStringLiteral("ct99")},
        {QStringLiteral("indEscrituracao"), QStringLiteral("ieObrig")},
        {QStringLiteral("indDesoneracao"), QStringLiteral("idNaoAplic")},
        {QStringLiteral("indAcordoIsenMulta"), QStringLiteral("aiSemAcordo")},
        {QStringLiteral("indSitPJ"), QStringLiteral("spNormal")},
        {QStringLiteral("Contato"),
         QJsonObject{{QStringLiteral("NmCtt"), QStringLiteral("Maria da Silva")},
                     {QStringLiteral("CpfCtt"), QStringLiteral("11144477735")},
                     {QStringLiteral("FoneFixo"), QStringLiteral("1133334444")}}}};
    return {{QStringLiteral("ModoLancamento"), QStringLiteral("toInclusao")},
            {QStringLiteral("ideEvento"), fIdeEvento({})},
            {QStringLiteral("ideContri"), fIdeContri(cnpj)},
            {QStringLiteral("infoContribuinte"),
             QJsonObject{{QStringLiteral("idePeriodo"), QJsonObject{{QStringLiteral("IniValid"), QStringLiteral("2018-01")}}},
                         {QStringLiteral("infoCadastro"), cadastro}}}};
}

// The 11% is rounded to cents: for i = 3, base = 1003, base*11 = 11033, qRound gives 11033 and
// dividing by 100 gives 110.33. With a single note per event, the same base and withholding serve
// the note, its service type and the provider totals, so the totals always agree.
QJsonObject fR2010(const QString &cnpj, const QString &periodo, int i)
{
    const double base = 1000 + i;
    const double retido = qRound(base * 11.0) / 100.0;
    QJsonObject ide = fIdeEvento(periodo);
    ide.insert(QStringLiteral("indRetif"), QStringLiteral("trOriginal"));
    // The document number 1000 + i is different for each i, and the issue date is the 10th of the
    // period, e.g. "2018-05" gives "2018-05-10".
    const QJsonObject nota{{QStringLiteral("serie"), QStringLiteral("1")},
                           {QStringLiteral("numDocto"), QString::number(1000 + i)},
                           {QStringLiteral("dtEmissaoNF"), QString(periodo + QStringLiteral("-10"))},
                           {QStringLiteral("vlrBruto"), base},
                           {QStringLiteral("infoTpServ"),
                            QJsonArray{QJsonObject{{QStringLiteral("tpServico"), QStringLiteral("100000003")},
                                                   {QStringLiteral("vlrBaseRet"), base},
                                                   {QStringLiteral("vlrRetencao"), retido}}}}};
    const QJsonObject prestador{
        {QStringLiteral("cnpjPrestador"), QStringLiteral("45763012000106")},
        {QStringLiteral("vlrTotalBruto"), base},
        {QStringLiteral("vlrTotalBaseRet"), base},
        {QStringLiteral("vlrTotalRetPrinc"), retido},
        {QStringLiteral("indCPRB"), QStringLiteral("icNaoContribuintePrevidenciariaReceitaBruta")},
        {QStringLiteral("nfs"), QJsonArray{nota}}};
    const QJsonObject estab{{QStringLiteral("tpInscEstab"), QStringLiteral("tiCNPJ")},
                            {QStringLiteral("nrInscEstab"), cnpj},
                            {QStringLiteral("indObra"), QStringLiteral("ioNaoeObraDeConstrucaoCivil")},
                            {QStringLiteral("idePrestServ"), prestador}};
    return {{QStringLiteral("ideEvento"), ide},
            {QStringLiteral("ideContri"), fIdeContri(cnpj)},
            {QStringLiteral("infoServTom"), QJsonObject{{QStringLiteral("ideEstabObra"), estab}}}};
}

QJsonObject fR2099(const QString &cnpj, const QString &periodo)
{
    // Only evtServTm is "tpSim", which matches inputs whose only movement is R-2010 service-taker
    // events.
    const QJsonObject fech{{QStringLiteral("evtServTm"), QStringLiteral("tpSim")},
                           {QStringLiteral("evtServPr"), QStringLiteral("tpNao")},
                           {QStringLiteral("evtAssDespRec"), QStringLiteral("tpNao")},
                           {QStringLiteral("evtAssDespRep"), QStringLiteral("tpNao")},
                           {QStringLiteral("evtComProd"), QStringLiteral("tpNao")},
                           {QStringLiteral("evtCPRB"), QStringLiteral("tpNao")},
                           {QStringLiteral("evtPgtos"), QStringLiteral("tpNao")}};
    return {{QStringLiteral("ideEvento"), fIdeEvento(periodo)},
            {QStringLiteral("ideContri"), fIdeContri(cnpj)},
            {QStringLiteral("ideRespInf"),
             QJsonObject{{QStringLiteral("nmResp"), QStringLiteral("Maria da Silva")},
                         {QStringLiteral("cpfResp"), QStringLiteral("11144477735")},
                         {QStringLiteral("telefone"), QStringLiteral("1133334444")}}},
            {QStringLiteral("infoFech"), fech}};
}

} // namespace

// The three password and PIN variables are removed before the caller's additions, so a test only
// has a secret when it passes one. Each entry in `ambiente` is split at its first '='; an entry
// without '=' has indexOf -1, and Qt's left(-1) and mid(0) then use the whole entry as both name
// and value.
TSaidaCli fExecutarCli(const QStringList &argumentos, const QByteArray &entrada, const QStringList &ambiente)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("CORVEX_REINF_SENHA"));
    env.remove(QStringLiteral("CORVEX_REINF_SENHA_USUARIO"));
    env.remove(QStringLiteral("CORVEX_REINF_PIN"));
    for (const QString &variavel : ambiente) {
        const qsizetype igual = variavel.indexOf(QLatin1Char('='));
        env.insert(variavel.left(igual), variavel.mid(igual + 1));
    }
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(CORVEX_REINF_CLI), argumentos);
    TSaidaCli saida;
    // If the process fails to start within 60 s, the result stays Codigo -1 with empty outputs.
    if (!cli.waitForStarted(60000))
        return saida;
    // Closing the write channel after the input gives the CLI end-of-file, so a password read from
    // "-" completes and nothing waits on stdin.
    cli.write(entrada);
    cli.closeWriteChannel();
    // After 120 s the process is killed and awaited so QProcess is not destroyed while it runs;
    // the result stays at -1.
    if (!cli.waitForFinished(120000)) {
        cli.kill();
        cli.waitForFinished();
        return saida;
    }
    // A crash becomes -1, so it can never look like a clean exit code.
    saida.Codigo = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    // Standard output stays as bytes so Json() can parse it; standard error is decoded as UTF-8
    // for messages.
    saida.Saida = cli.readAllStandardOutput();
    saida.Erro = QString::fromUtf8(cli.readAllStandardError());
    return saida;
}

void pGravar(const QString &caminho, const QByteArray &texto)
{
    QFile arquivo(caminho);
    // Truncate replaces any earlier content. A failure to open, or a short write, throws instead
    // of leaving a partial file unnoticed.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(texto) != texto.size())
        throw std::runtime_error("cannot write " + caminho.toStdString());
}

// Servico is declared before FPasta, so the service is built first; its two middle arguments are
// passed as 0.
TServicoComIni::TServicoComIni(std::set<ServicoReinf::TFalha> falhas, int atrasoMs, int retryAfterSegundos)
    : Servico(std::move(falhas), atrasoMs, 0, 0, retryAfterSegundos)
{
    if (!FPasta.isValid())
        throw std::runtime_error("no temporary folder for the test");
    // The INI text comes from the running service, so the endpoints it names point at this test's
    // instance.
    pGravar(Ini(), Servico.fIniServicos().toUtf8());
}

// One counter runs across all events in the order R-1000, R-2010s, R-2099. For example, primeiro =
// 1 with comCadastro, 2 notes and fechar gives R-1000 as 1, the two R-2010 as 2 and 3, and R-2099
// as 4.
QByteArray fEntradaEventos(const QString &cnpj, const QString &periodo, int notas, bool comCadastro, bool fechar,
                           int primeiro)
{
    QJsonArray eventos;
    int sequencial = primeiro;
    auto adicionar = [&](const char *tipo, const char *propriedade, const QJsonObject &corpo) {
        eventos.append(QJsonObject{{QStringLiteral("tipo"), QLatin1String(tipo)},
                                   {QStringLiteral("Sequencial"), sequencial++},
                                   {QLatin1String(propriedade), corpo}});
    };
    if (comCadastro)
        adicionar("R-1000", "evtInfoContri", fR1000(cnpj));
    for (int i = 0; i < notas; ++i)
        adicionar("R-2010", "evtServTom", fR2010(cnpj, periodo, i));
    if (fechar)
        adicionar("R-2099", "evtFechaEvPer", fR2099(cnpj, periodo));
    return QJsonDocument(QJsonObject{{QStringLiteral("eventos"), eventos}}).toJson();
}

} // namespace ApoioCli
