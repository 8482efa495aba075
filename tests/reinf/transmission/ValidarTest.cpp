// Schema validation against the official schema files, compiled once per process.
#include "ApoioTransmissao.h"

#include "reinf/transmission/TValidadorSchema.h"

#include "support/QStringGTest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <thread>

using namespace ApoioTransmissao;

namespace {

// A valid signed document makes Validar return true and empty msg, which starts out with leftover
// text to show it is overwritten. A broken period must give false and this exact message: a
// numeric code, a dash, then the validator's text.
TEST(Validar, EventoAssinadoValidoEInvalidoComAMensagemDoValidador)
{
    auto ssl = fFachadaA1();
    const QString assinado = ssl->Assinar(fEventoExclusao(), QStringLiteral("Reinf"), QStringLiteral("evtExclusao"),
                                          {}, {}, {}, QStringLiteral("id"));
    QString msg = QStringLiteral("resto de antes");
    EXPECT_TRUE(ssl->Validar(assinado, fSchemaExclusao(), msg)) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());

    QString invalido = assinado;
    invalido.replace(QStringLiteral("<perApur>2024-05</perApur>"), QStringLiteral("<perApur>maio</perApur>"));
    EXPECT_FALSE(ssl->Validar(invalido, fSchemaExclusao(), msg));
    EXPECT_EQ(msg, QStringLiteral("1826 - Element '{http://www.reinf.esocial.gov.br/schemas/evtExclusao/v1_03_02}"
                                  "perApur': 'maio' is not a valid value of the local union type."));

    // Without the signature the document breaks the schema too (Signature is required).
    EXPECT_FALSE(ssl->Validar(fEventoExclusao(), fSchemaExclusao(), msg));
    // The check looks only for a fragment of the message, since the full text depends on the
    // missing element.
    EXPECT_TRUE(msg.contains(QStringLiteral("Missing child element(s)"))) << msg.toStdString();
}

// Some failures come back as false with a message: XML that cannot be parsed, or a schema that
// does not compile. Others throw ECvxDFeException: a schema path that is blank, or one that does
// not exist.
TEST(Validar, FalhasAntesDaValidacao)
{
    TDFeSSL ssl;
    QString msg;
    EXPECT_FALSE(ssl.Validar(QStringLiteral("<Reinf><sem fim"), fSchemaExclusao(), msg));
    EXPECT_EQ(msg, QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));

    try {
        // A path of only spaces counts as no schema, so it throws rather than returning false.
        static_cast<void>(ssl.Validar(fEventoExclusao(), QStringLiteral("  "), msg));
        ADD_FAILURE() << "validou sem schema";
    } catch (const ECvxDFeException &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo de Schema não especificado"));
    }
    const QString inexistente = QStringLiteral("/nao/existe/evtExclusao-v1_03_02.xsd");
    try {
        static_cast<void>(ssl.Validar(fEventoExclusao(), inexistente, msg));
        ADD_FAILURE() << "validou com schema inexistente";
    } catch (const ECvxDFeException &e) {
        // The missing path appears in the message between two CRLF pairs.
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Arquivo \r\n") + inexistente + QStringLiteral("\r\nNão encontrado"));
    }

    QTemporaryDir pasta;
    const QString quebrado = pasta.filePath(QStringLiteral("quebrado.xsd"));
    QFile f(quebrado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The element refers to an undefined type, naoExiste, so the schema file is well-formed XML
    // but fails to compile.
    f.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"a\" type=\"naoExiste\"/>"
            "</xs:schema>");
    f.close();
    EXPECT_FALSE(ssl.Validar(QStringLiteral("<a/>"), quebrado, msg));
    EXPECT_EQ(msg, QStringLiteral("Erro: Schema inválido"));
}

// Checks that an external entity declared in the document is never resolved, either when
// validating or when signing.
TEST(Validar, EntidadeExternaNuncaELida)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("periodo.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2024-05");
    f.close();

    // A valid signed event whose period comes from an external entity: read, it would be
    // valid again.
    auto ssl = fFachadaA1();
    QString doc = ssl->Assinar(fEventoExclusao(QString()), QStringLiteral("Reinf"), QStringLiteral("evtExclusao"), {},
                               {}, {}, QStringLiteral("id"));
    QString msg;
    ASSERT_TRUE(ssl->Validar(doc, fSchemaExclusao(), msg)) << msg.toStdString();
    // The DOCTYPE goes before the whole signed document, and &p; replaces the period; the message
    // is expected to mention the unresolved entity reference.
    doc = QStringLiteral("<!DOCTYPE Reinf [<!ENTITY p SYSTEM \"file://%1\">]>").arg(arquivo) + doc;
    doc.replace(QStringLiteral("<perApur>2024-05</perApur>"), QStringLiteral("<perApur>&p;</perApur>"));
    EXPECT_FALSE(ssl->Validar(doc, fSchemaExclusao(), msg));
    EXPECT_TRUE(msg.contains(QStringLiteral("entity reference"))) << msg.toStdString();

    // The signer refuses such a document rather than read the entity.
    EXPECT_THROW(ssl->Assinar(doc, QStringLiteral("Reinf"), QStringLiteral("evtExclusao"), {}, {}, {},
                              QStringLiteral("id")),
                 ECvxDFeException);
}

// fSchemaCompilado returns the same pointer for the same file, even when it is reached by a path
// with "..". A different file gives a different pointer, and four threads asking for one file at
// the same time all get one pointer.
TEST(Validar, SchemaCompiladoUmaVezPorProcesso)
{
    QString msg;
    const void *primeiro = TValidadorSchema::fSchemaCompilado(fSchemaExclusao(), msg);
    ASSERT_NE(primeiro, nullptr) << msg.toStdString();
    // The same file by another path, and from other threads, gives the same compiled schema.
    const QString outroCaminho = QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas/../schemas/evtExclusao-v1_03_02.xsd");
    EXPECT_EQ(TValidadorSchema::fSchemaCompilado(outroCaminho, msg), primeiro);
    // Each thread writes only its own slot, and all threads are joined before any slot is read.
    const void *vistos[4] = {};
    std::vector<std::thread> threads;
    for (auto &visto : vistos)
        threads.emplace_back([&visto] {
            QString m;
            visto = TValidadorSchema::fSchemaCompilado(QStringLiteral(CORVEX_SOURCE_DIR
                                                                      "/resources/schemas/evtExclusao-v1_03_00.xsd"),
                                                       m);
        });
    for (auto &t : threads)
        t.join();
    EXPECT_NE(vistos[0], nullptr);
    // The v1_03_00 file must give a schema that differs from the v1_03_02 one that was compiled
    // first.
    EXPECT_NE(vistos[0], primeiro);
    for (const void *visto : vistos)
        EXPECT_EQ(visto, vistos[0]);
}

} // namespace
