/*
 * Carries out the work every EFD-Reinf event shares. fMontarDocumento resets the writer, takes the
 * layout version and builds the Id, then writes the Reinf envelope and the event element around
 * the subclass's GerarConteudo. GerarXML passes that text to the package check, to Assinar and,
 * when the event asks for it, to Validar. The group helpers write through the same Gerador, so
 * they belong between GerarInicioDocumento and GerarFimDocumento.
 */
#include "reinf/documents/TReinfEvento.h"

#include "common/RotinasDocumento.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/documents/PacotesSchema.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Written through wGrupo like any group tag, so it carries no angle brackets; Assinar adds them
// itself when it prepends the declaration.
const QString DeclaracaoXML = QStringLiteral("?xml version=\"1.0\" encoding=\"UTF-8\"?");

QString fNomeGrupoOperacao(TTipoOperacao operacao)
{
    // Any operation other than alteration and exclusion writes inclusao; both GerarInicioOperacao
    // and GerarFimOperacao use this, so the opening and closing tags match.
    switch (operacao) {
    case TTipoOperacao::toAlteracao: return QStringLiteral("alteracao");
    case TTipoOperacao::toExclusao: return QStringLiteral("exclusao");
    default: return QStringLiteral("inclusao");
    }
}

} // namespace

TReinfEvento::TReinfEvento(IReinfComponente &dono)
    : FDono(dono)
{
    // The writer is configured once here; fMontarDocumento clears only the text and the alerts, so
    // these options hold across rebuilds.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.Opcoes.RetirarEspacos = true;
    Gerador.Opcoes.DecimalChar = QLatin1Char(',');
}

TReinfEvento::~TReinfEvento() = default;

QString TReinfEvento::fMontarDocumento()
{
    const TTipoEvento tipo = TipoEvento();
    const QString elemento = fElementoEvento(tipo);

    // A document built again (checked before signing, then signed) starts over.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    // The version is read from the owner on every build, so a layout change between builds reaches
    // the namespace that GerarInicioDocumento writes.
    FVersaoDF = FDono.fVersaoDF();
    // A built Id has 36 characters and GerarChaveReinf keeps any Id of that length, so a rebuild
    // reuses the first Id and the checked and signed documents match.
    Id = GerarChaveReinf(FDono.fAgora(), fIdeContriDoEvento().NrInsc, Sequencial);
    GerarInicioDocumento(fNomeSchema(fTipoEventoParaSchema(tipo)));
    // The identifier is escaped like any field: a caller-given Id cannot break the document.
    Gerador.wGrupo(elemento + QStringLiteral(" id=\"")
                   + TGerador::fFiltrarTextoXML(Id, true, false) + QLatin1Char('"'));
    // GerarConteudo must leave the event element open, because its closing tag is written right
    // after.
    GerarConteudo();
    Gerador.wGrupo(QLatin1Char('/') + elemento);
    GerarFimDocumento();
    return Gerador.ArquivoFormatoXML;
}

bool TReinfEvento::GerarXML()
{
    const TTipoEvento tipo = TipoEvento();
    // Built once; the same text goes to the package check and to signing.
    const QString documento = fMontarDocumento();
    // An alphanumeric CNPJ that the schema folder's package cannot take is refused here,
    // before the signature, with the missing package named (never a raw schema error).
    pExigirPacoteCNPJAlfanumerico(documento, FDono.fPathSchemas(), fNomeArquivoSchema(fTipoEventoParaSchema(tipo)),
                                  QStringLiteral("O evento ") + fTipoEventoParaStr(tipo));
    // FXML receives the signed text without its declaration; Validar reads FXML, so signing has to
    // come before validation.
    FXML = Assinar(documento, fElementoEvento(tipo));
    if (fValidarSchema())
        Validar(fTipoEventoParaSchema(tipo));
    // True only when the built text is non-empty; a schema failure arrives as the exception from
    // Validar instead.
    return !documento.isEmpty();
}

QString TReinfEvento::GerarChaveReinf(const QDateTime &emissao, const QString &CNPJF, int sequencial)
{
    // Returns a caller-given Id, or the Id of an earlier build, unchanged.
    if (Id.size() == 36)
        return Id;
    if (sequencial == 0)
        sequencial = FDono.fSortear(99998);

    const QString tipo = CNPJF.size() == 14 ? QStringLiteral("1") : QStringLiteral("2");
    const TContribuinte contribuinte = fTipoContribuinte();
    // An alphanumeric CNPJ keeps its capital letters in the Id ("ID1" + "12ABC345…").
    const QString caracteres = fCaracteresInscricao(CNPJF);
    // A legal entity is identified by its first 8 characters; any other contributor keeps the
    // whole number, which is padded or cut to 14 on return.
    const QString numero = contribuinte == TContribuinte::tcPessoaJuridica ? caracteres.left(8) : caracteres;
    // qAbs runs on a 64-bit value, so even the most negative int yields digits; the result is
    // zero-padded to 5 and cut to its last 5, so 7 gives 00007 and 123456 gives 23456.
    const QString seq = QString::number(qAbs(static_cast<qint64>(sequencial)))
                            .rightJustified(5, QLatin1Char('0'))
                            .right(5);
    // Example: type 1, number 12345678 padded to 12345678000000, the 14-digit yyyyMMddHHmmss stamp
    // and 00007 give 2+1+14+14+5 = 36 characters.
    return QStringLiteral("ID") + tipo + numero.leftJustified(14, QLatin1Char('0'), true)
           + emissao.toString(QStringLiteral("yyyyMMddHHmmss")) + seq;
}

QString TReinfEvento::fNomeArquivoSchema(TReinfSchema Schema) const
{
    // Reads the owner's current version, not the FVersaoDF captured by the last build.
    return fNomeSchema(Schema) + QStringLiteral("-v") + fVersaoReinfParaStr(FDono.fVersaoDF());
}

QByteArray TReinfEvento::Assinar(const QString &XMLEvento, const QString &NomeEvento)
{
    QString documento = XMLEvento;
    // Only the first 50 characters are searched, case-insensitively, for a UTF-8 encoding
    // attribute; text without one gets DeclaracaoXML prepended.
    if (!documento.left(50).toLower().contains(QLatin1String("encoding=\"utf-8\"")))
        documento = QLatin1Char('<') + DeclaracaoXML + QLatin1Char('>') + documento;

    // The signed text is kept whole in FXMLAssinado; only the returned copy loses its
    // declarations.
    FXMLAssinado = FDono.fAssinar(documento, QStringLiteral("Reinf"), NomeEvento, QStringLiteral("id"));

    QString assinado = FXMLAssinado;
    // Both declaration forms are removed wherever they occur; a declaration written any other way
    // stays in the result.
    assinado.remove(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"));
    assinado.remove(QStringLiteral("<?xml version=\"1.0\"?>"));
    return assinado.toUtf8();
}

void TReinfEvento::Validar(TReinfSchema Schema)
{
    const QString nome = fNomeArquivoSchema(Schema);
    // The schema file is found through the package lookup in the owner's schema folder.
    const QString arquivo = fArquivoSchemaDoPacote(FDono.fPathSchemas(), nome);

    QString msgErro;
    if (FDono.fValidar(QString::fromUtf8(FXML), arquivo, msgErro))
        return;

    FErroValidacao = QStringLiteral("Falha na validação dos dados do evento: ") + nome + QStringLiteral("\r\n");
    FErroValidacaoCompleto = FErroValidacao + QStringLiteral("\r\n") + msgErro;
    // The thrown message carries the validator's detail only when the owner asks for it; both
    // texts stay readable through ErroValidacao and ErroValidacaoCompleto.
    throw ECvxReinfException(FDono.fExibirErroSchema() ? FErroValidacaoCompleto : FErroValidacao);
}

void TReinfEvento::SaveToFile(const QString &CaminhoArquivo) const
{
    QString caminho = CaminhoArquivo;
    // The extension is replaced only when its dot comes after the last separator of either kind:
    // "dir.v/evt" becomes "dir.v/evt.xml" and "evt.txt" becomes "evt.xml".
    const qsizetype barra = std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    const qsizetype ponto = caminho.lastIndexOf(QLatin1Char('.'));
    if (ponto > barra)
        caminho.truncate(ponto);
    caminho += QStringLiteral(".xml");

    QString texto = QString::fromUtf8(FXML);
    // Line ends are first made LF, so CRLF, CR and LF input split into the same lines; a trailing
    // empty piece is dropped so the file gains no extra blank line.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();

    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ECvxReinfException(QStringLiteral("Não foi possível gravar o arquivo ") + caminho
                                 + QStringLiteral(": ") + arquivo.errorString());
    for (const QString &linha : linhas)
        arquivo.write(linha.toUtf8() + "\r\n");
    // Write errors are checked once, after the flush, rather than after each write.
    if (!arquivo.flush() || arquivo.error() != QFileDevice::NoError)
        throw ECvxReinfException(QStringLiteral("Não foi possível gravar o arquivo ") + caminho
                                 + QStringLiteral(": ") + arquivo.errorString());
}

void TReinfEvento::GerarInicioDocumento(const QString &nomeSchema)
{
    // The namespace is the root, the schema name, "/v" and the version captured in
    // fMontarDocumento; the owner is given it before the envelope is written.
    const QString ns = QLatin1String(ReinfSchemaNamespaceRaiz) + nomeSchema + QStringLiteral("/v")
                       + fVersaoReinfParaStr(FVersaoDF);
    FDono.pDefinirNamespace(ns);
    Gerador.wGrupo(DeclaracaoXML);
    Gerador.wGrupo(QStringLiteral("Reinf xmlns=\"") + ns + QLatin1Char('"'));
}

void TReinfEvento::GerarFimDocumento()
{
    Gerador.wGrupo(QStringLiteral("/Reinf"));
}

void TReinfEvento::GerarGrupoIdeEvento(const TIdeEvento &ideEvento, bool grupo)
{
    // With grupo false the three fields go into a group the caller already opened, as
    // GerarGrupoIdeEventoPeriodo does.
    if (grupo)
        Gerador.wGrupo(QStringLiteral("ideEvento"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("tpAmb"), 1, 1, 1, fCodigo(ideEvento.TpAmb));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("procEmi"), 1, 1, 1, fCodigo(ideEvento.ProcEmi));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("verProc"), 1, 20, 1, ideEvento.VerProc);
    if (grupo)
        Gerador.wGrupo(QStringLiteral("/ideEvento"));
}

void TReinfEvento::GerarGrupoIdeEventoPeriodo(const TIdeEvento2 &ideEvento, bool gerarIndRetif)
{
    Gerador.wGrupo(QStringLiteral("ideEvento"));
    const QString indRetif = fCodigo(ideEvento.indRetif);
    if (gerarIndRetif)
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indRetif"), 1, 1, 1, indRetif);
    // nrRecibo depends only on the code being 2, so it is written even when gerarIndRetif leaves
    // indRetif out.
    if (indRetif == QLatin1String("2"))
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nrRecibo"), 1, 40, 0, ideEvento.NrRecibo);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("perApur"), 7, 7, 1, ideEvento.perApur);
    // tpAmb, procEmi and verProc follow perApur inside this same ideEvento group.
    GerarGrupoIdeEvento(ideEvento, false);
    Gerador.wGrupo(QStringLiteral("/ideEvento"));
}

void TReinfEvento::GerarGrupoIdeContri(const TideContri &ideContri)
{
    Gerador.wGrupo(QStringLiteral("ideContri"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("tpInsc"), 1, 1, 1, fCodigo(ideContri.TpInsc));
    // A legal entity writes only its first 8 characters, the same root that goes into the Id; any
    // other contributor writes the whole number.
    if (fTipoContribuinte() == TContribuinte::tcPessoaJuridica)
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nrInsc"), 8, 8, 1, ideContri.NrInsc.left(8));
    else
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nrInsc"), 14, 14, 1, ideContri.NrInsc);
    Gerador.wGrupo(QStringLiteral("/ideContri"));
}

void TReinfEvento::GerarGrupoValidade(const TidePeriodo &periodo, const QString &grupo)
{
    // The caller's grupo names the wrapper tags, so one helper serves every validity group name.
    Gerador.wGrupo(grupo);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("iniValid"), 7, 7, 1, periodo.IniValid);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("fimValid"), 7, 7, 0, periodo.FimValid);
    Gerador.wGrupo(QLatin1Char('/') + grupo);
}

// Pair each call with GerarFimOperacao for the same operation, or the document's tags will not
// nest.
void TReinfEvento::GerarInicioOperacao(TTipoOperacao operacao)
{
    Gerador.wGrupo(fNomeGrupoOperacao(operacao));
}

void TReinfEvento::GerarFimOperacao(TTipoOperacao operacao)
{
    Gerador.wGrupo(QLatin1Char('/') + fNomeGrupoOperacao(operacao));
}
