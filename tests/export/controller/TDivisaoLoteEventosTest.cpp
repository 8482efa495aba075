// The per-row texts of a batch read once for the whole batch are those of removing the
// first event row after row.
#include "common/QStringGTest.h"
#include "common/RotinasXmlTexto.h"
#include "export/controller/TDivisaoLoteEventos.h"
#include "support/MensagensGravadas.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString fArquivo(const char *nome)
{
    QFile f(QStringLiteral(CORVEX_TEST_DATA_DIR "/retornos/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString fLoteEnviado(int eventos)
{
    QString lote = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v1_03_02\">"
                                  "<loteEventos>\n  ");
    for (int i = 1; i <= eventos; ++i)
        lote += QStringLiteral("<evento id=\"ID%1\"><Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtTabProcesso/v1_03_02\">"
                               "<evtTabProcesso id=\"ID%1\"><a>S&#227;o &amp; &lt;x&gt; %1</a><b/></evtTabProcesso>"
                               "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><DigestValue>ZG%1=</DigestValue></Signature>"
                               "</Reinf></evento>\n  ")
                    .arg(i);
    return lote + QStringLiteral("</loteEventos></Reinf>");
}

void pComparar(const QString &xml, int linhas)
{
    TMensagensGravadas mensagens;
    TDivisaoLoteEventos divisao(xml);
    QString esperado = xml;
    for (int i = 0; i < linhas; ++i) {
        if (i > 0) {
            divisao.pProximo();
            esperado = fRemovePrimeiraTagEventoNoXML(esperado);
        }
        ASSERT_EQ(divisao.fAtual(), esperado) << "row " << i;
    }
}

} // namespace

TEST(DivisaoLoteEventos, LoteEnviadoIgualARemoverOPrimeiroEventoLinhaALinha)
{
    pComparar(fLoteEnviado(7), 7);
    pComparar(fLoteEnviado(1), 1);
    // More rows than events: the list is left empty and stays so.
    pComparar(fLoteEnviado(2), 4);
}

TEST(DivisaoLoteEventos, RetornoDoLoteIgualARemoverOPrimeiroEventoLinhaALinha)
{
    const QString retorno = fArquivo("lote-processado-1_03_02.xml");
    ASSERT_FALSE(retorno.isEmpty());
    pComparar(retorno, 3);
    pComparar(fArquivo("lote-processado-1_03_00.xml"), 3);
}

TEST(DivisaoLoteEventos, TextoSemListaFicaComoEstaEAvisaUmaVez)
{
    TMensagensGravadas mensagens;
    TDivisaoLoteEventos divisao(QStringLiteral("<a><b/></a>"));
    divisao.pProximo();
    divisao.pProximo();
    EXPECT_EQ(divisao.fAtual(), QStringLiteral("<a><b/></a>"));
    EXPECT_EQ(mensagens.textos.size(), 1);
    TDivisaoLoteEventos invalido(QStringLiteral("não é xml <"));
    invalido.pProximo();
    EXPECT_EQ(invalido.fAtual(), QStringLiteral("não é xml <"));
}
