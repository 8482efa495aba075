/*
 * Validates XML bytes against an XSD with libxml2 and compiles each schema file once, keeping it
 * in a process-wide cache keyed by absolute path. fValidar converts the text to UTF-8 and calls
 * fValidarUtf8. That function checks the file name, parses the document, gets the compiled schema
 * from fObterSchema and validates with a new context for each call. Validation errors go to a
 * TUltimoErro on the caller's stack, so concurrent validations share no error state. One mutex
 * guards the cache and no entry is ever removed, so a compiled schema lives until the process
 * ends.
 */
#include "reinf/transmission/TValidadorSchema.h"

#include "reinf/transmission/ECvxDFeException.h"
#include "reinf/transmission/TLibXml.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <QFileInfo>
#include <QHash>

#include <memory>
#include <mutex>

namespace TValidadorSchema {

namespace {

// Owns one compiled schema; the shared_ptr held by the cache and each caller's copy keep it alive.
struct TSchema
{
    xmlSchemaPtr schema = nullptr;
    ~TSchema() { xmlSchemaFree(schema); }
};

std::mutex travaCache;
QHash<QString, std::shared_ptr<TSchema>> &cache()
{
    static QHash<QString, std::shared_ptr<TSchema>> schemas;
    return schemas;
}

// Keeps the last error libxml2 reports, as "number - text".
struct TUltimoErro
{
    QString texto;
    bool houve = false;
};

// Each report overwrites the one before it, so after validation only the last error remains; a
// null error is ignored.
void fGuardarErro(void *dados, const xmlError *erro)
{
    auto *ultimo = static_cast<TUltimoErro *>(dados);
    if (!erro)
        return;
    ultimo->houve = true;
    ultimo->texto = QString::number(erro->code) + QStringLiteral(" - ")
                    + QString::fromUtf8(erro->message ? erro->message : "").trimmed();
}

void fIgnorarErro(void *, const xmlError *) {}

// libxml2 2.9 declares the handler with a non-const error.
void fGuardarErroC(void *dados, xmlErrorPtr erro)
{
    fGuardarErro(dados, erro);
}
void fIgnorarErroC(void *dados, xmlErrorPtr erro)
{
    fIgnorarErro(dados, erro);
}

std::shared_ptr<TSchema> fObterSchema(const QString &arqSchema, QString &msgErro)
{
    // Keying by absolute path lets a relative name and an absolute name of the same file share one
    // entry.
    const QString chave = QFileInfo(arqSchema).absoluteFilePath();
    // The lock is held through compilation, so two threads that ask for the same new schema
    // compile it only once.
    std::lock_guard<std::mutex> g(travaCache);
    if (auto achado = cache().value(chave))
        return achado;

    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> ctx(
        xmlSchemaNewParserCtxt(QFile::encodeName(chave).constData()), xmlSchemaFreeParserCtxt);
    if (!ctx) {
        msgErro = QStringLiteral("Erro: Não foi possivel criar um contexto para o Schema");
        return nullptr;
    }
    // Compilation messages are dropped. A failed compile is not cached, so the next call with that
    // file tries again.
    xmlSchemaSetParserStructuredErrors(ctx.get(), fIgnorarErroC, nullptr);
    auto compilado = std::make_shared<TSchema>();
    compilado->schema = xmlSchemaParse(ctx.get());
    if (!compilado->schema) {
        msgErro = QStringLiteral("Erro: Schema inválido");
        return nullptr;
    }
    cache().insert(chave, compilado);
    return compilado;
}

void pConferirArquivo(const QString &arqSchema)
{
    if (arqSchema.trimmed().isEmpty())
        throw ECvxDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFileInfo::exists(arqSchema))
        throw ECvxDFeException(QStringLiteral("Arquivo \r\n") + arqSchema + QStringLiteral("\r\n")
                               + QStringLiteral("Não encontrado"));
}

} // namespace

const void *fSchemaCompilado(const QString &arqSchema, QString &msgErro)
{
    pIniciarLibXml();
    pConferirArquivo(arqSchema);
    const auto schema = fObterSchema(arqSchema, msgErro);
    return schema ? schema->schema : nullptr;
}

bool fValidar(const QString &xml, const QString &arqSchema, QString &msgErro)
{
    return fValidarUtf8(xml.toUtf8(), arqSchema, msgErro);
}

bool fValidarUtf8(const QByteArray &xml, const QString &arqSchema, QString &msgErro)
{
    pIniciarLibXml();
    msgErro.clear();
    pConferirArquivo(arqSchema);

    // XML_PARSE_NONET keeps the parser off the network, and the NOERROR and NOWARNING flags stop
    // libxml2 from printing messages.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!doc) {
        msgErro = QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
        return false;
    }

    const auto schema = fObterSchema(arqSchema, msgErro);
    if (!schema)
        return false;

    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> validacao(
        xmlSchemaNewValidCtxt(schema->schema), xmlSchemaFreeValidCtxt);
    if (!validacao) {
        msgErro = QStringLiteral("Error: não foi possivel criar um contexto de validação para o Schema");
        return false;
    }
    TUltimoErro ultimo;
    xmlSchemaSetValidStructuredErrors(validacao.get(), fGuardarErroC, &ultimo);
    const int resultado = xmlSchemaValidateDoc(validacao.get(), doc.get());
    // Zero means valid. Any other result returns the last captured error, or the generic text when
    // nothing was reported.
    if (resultado == 0)
        return true;
    msgErro = ultimo.houve ? ultimo.texto
                           : QStringLiteral("Erro indefinido, ao validar o Documento com o Schema");
    return false;
}

} // namespace TValidadorSchema
