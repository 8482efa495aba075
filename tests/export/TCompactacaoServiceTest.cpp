/*
 * Checks the storage form of staged XML: compactarXML compresses the UTF-8 text with zlib and
 * writes it as Base64 in 76-character lines joined by CR LF, descompactarXML reverses it, and
 * GetXMLBanco returns text that isValidBase64 rejects unchanged while inflating text it accepts.
 * isValidBase64 therefore decides which path a stored value takes, so its accepted and rejected
 * shapes are pinned case by case. Round trips are also checked against Qt's qUncompress as a
 * second reader, and corrupted compressed values must raise ECompactacaoXML with a clear message.
 */
#include "support/QStringGTest.h"
#include "export/staging/ECompactacaoXML.h"
#include "export/staging/TCompactacaoService.h"

#include <QByteArray>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

// Inflates with Qt's own zlib wrapper (which wants the length in front), so the stored
// form is checked by a reader other than ours.
QByteArray fInflarComQt(const QString &armazenado, qsizetype tamanho)
{
    // qUncompress expects a 4-byte big-endian length of the uncompressed data in front of the zlib
    // stream; the stored form has none, so it is rebuilt here from tamanho after the CR LF line
    // breaks are stripped.
    const QByteArray bruto = QByteArray::fromBase64(QString(armazenado).remove(QStringLiteral("\r\n")).toLatin1());
    QByteArray comTamanho(4, '\0');
    qToBigEndian<quint32>(quint32(tamanho), comTamanho.data());
    return qUncompress(comTamanho + bruto);
}

class RoundTrip : public testing::TestWithParam<QString> {};

TEST_P(RoundTrip, VoltaIgualByteAByte)
{
    const QString xml = GetParam();
    const QString armazenado = TCompactacaoService::compactarXML(xml);
    ASSERT_FALSE(armazenado.isEmpty());
    EXPECT_TRUE(TCompactacaoService::isValidBase64(armazenado));
    EXPECT_EQ(TCompactacaoService::descompactarXML(armazenado).toUtf8(), xml.toUtf8());
    EXPECT_EQ(TCompactacaoService::GetXMLBanco(armazenado).toUtf8(), xml.toUtf8());
    // The length passed is the UTF-8 byte count, e.g. 4 for '<a/>'.
    EXPECT_EQ(fInflarComQt(armazenado, xml.toUtf8().size()), xml.toUtf8());

    // Lines of 76 characters joined by CR LF, no line break at the end.
    const QStringList linhas = armazenado.split(QStringLiteral("\r\n"));
    // Every line but the last is exactly 76 characters; the last holds the 1 to 76 that remain.
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
        EXPECT_EQ(linhas.at(i).size(), 76);
    EXPECT_GT(linhas.last().size(), 0);
    EXPECT_LE(linhas.last().size(), 76);
    // A text with line feeds but no CR LF at all fails this check.
    EXPECT_FALSE(armazenado.contains(QLatin1Char('\n')) && !armazenado.contains(QStringLiteral("\r\n")));
}

QString fLoteGrande()
{
    QString lote = u("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf><loteEventos>");
    // 100 events of multi-byte text, enough to span many 76-character lines.
    for (int i = 0; i < 100; ++i)
        lote += u("<evento id=\"ID%1\"><razao>Construções São João Ltda – ½ € ✓ 日本</razao></evento>").arg(i);
    return lote + u("</loteEventos></Reinf>");
}

INSTANTIATE_TEST_SUITE_P(Textos, RoundTrip,
                         testing::Values(u("<a/>"), u("<evento>Ação € 1</evento>"),
                                         u("  <x>\r\n\tcom quebras\r\n</x>  "), u("emoji 😀 e \u0001 controle"),
                                         fLoteGrande()));

TEST(Compactacao, FormatoIgualAoDeOutroZlib)
{
    // The same bytes another zlib writes at the default level, so older rows and other
    // readers of the column agree with ours.
    EXPECT_EQ(TCompactacaoService::compactarXML(u("<evento>Ação € 1</evento>")),
              QStringLiteral("eJyzSS1LzSvJt3M8vPzw4nyFR01rFAxt9KGCAL13DEc="));
}

TEST(Compactacao, TextoEmBrancoDaVazio)
{
    // Blank input compresses to empty text, and blank or null stored text reads back empty,
    // without an error.
    EXPECT_TRUE(TCompactacaoService::compactarXML(u("  \t ")).isEmpty());
    EXPECT_TRUE(TCompactacaoService::descompactarXML(u("  ")).isEmpty());
    EXPECT_TRUE(TCompactacaoService::GetXMLBanco(QString()).isEmpty());
}

struct CasoBase64
{
    const char *nome;
    const char *texto;
    bool esperado;
};

class ValidBase64 : public testing::TestWithParam<CasoBase64> {};

TEST_P(ValidBase64, DecideSeOTextoEstaCompactado)
{
    EXPECT_EQ(TCompactacaoService::isValidBase64(u(GetParam().texto)), GetParam().esperado);
}

// Rejected: empty text, a length that is not a multiple of 4, '=' before the last two places,
// spaces, all padding, a lone LF between lines, and the URL-safe '-' and '_'; CR LF between lines
// is accepted.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidBase64,
    testing::Values(CasoBase64{"Vazio", "", false}, CasoBase64{"TresCaracteres", "abc", false},
                    CasoBase64{"IgualNaSegundaPosicao", "A=BC", false},
                    CasoBase64{"ComBranco", "AB C", false}, CasoBase64{"QuatroIguais", "====", false},
                    CasoBase64{"IgualNoMeioDepoisDeIgual", "AB=C", false},
                    CasoBase64{"XmlSimples", "<a/>", false}, CasoBase64{"QuebraSoLF", "ABCD\nEFGH", false},
                    CasoBase64{"CaractereForaDoAlfabeto", "AB-_", false},
                    CasoBase64{"Quatro", "ABCD", true}, CasoBase64{"DoisIguais", "AB==", true},
                    CasoBase64{"UmIgual", "ABC=", true}, CasoBase64{"MaisEBarra", "a+/9", true},
                    CasoBase64{"LinhasCRLF", "ABCD\r\nEFGH\r\nIJ==", true}),
    [](const testing::TestParamInfo<CasoBase64> &info) { return std::string(info.param.nome); });

TEST(GetXMLBanco, TextoQueNaoEBase64VoltaIgual)
{
    // Text rejected by isValidBase64 is returned as is, with no decompression attempted.
    for (const QString &texto : {u("<Reinf><evento id=\"1\"/></Reinf>"), u("Erro de comunicação"), u("abc")})
        EXPECT_EQ(TCompactacaoService::GetXMLBanco(texto), texto);
}

TEST(GetXMLBanco, ValorCompactadoCorrompidoDaErroClaro)
{
    const QString bom = TCompactacaoService::compactarXML(u("<evento>Ação € 1</evento>"));
    QByteArray bytes = QByteArray::fromBase64(bom.toLatin1());

    QByteArray trocado = bytes;
    // XOR with 0x55 changes the middle byte, corrupting the stream while leaving it decodable
    // Base64.
    trocado[trocado.size() / 2] = char(trocado[trocado.size() / 2] ^ 0x55);
    const QStringList corrompidos = {
        QString::fromLatin1(bytes.left(bytes.size() - 6).toBase64()), // truncated stream
        QString::fromLatin1(trocado.toBase64()),                       // flipped byte
        u("QUJDRA=="),                                                 // Base64 of "ABCD", not zlib
        QString::fromLatin1(bytes.left(2).toBase64()),                 // header only
    };
    for (const QString &valor : corrompidos) {
        // Each value must pass isValidBase64 so the error comes from inflating it, not from the
        // text being returned as is.
        ASSERT_TRUE(TCompactacaoService::isValidBase64(valor)) << valor.toStdString();
        try {
            TCompactacaoService::GetXMLBanco(valor);
            ADD_FAILURE() << "no error for " << valor.toStdString();
        } catch (const ECompactacaoXML &erro) {
            EXPECT_TRUE(erro.fMensagem().contains(u("corrompido"))) << erro.what();
        }
    }
    // descompactarXML, unlike GetXMLBanco, does not pass non-Base64 text through; it throws.
    EXPECT_THROW(TCompactacaoService::descompactarXML(u("<nao base64/>")), ECompactacaoXML);
}

} // namespace
