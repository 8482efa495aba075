// The answers as a person reads them: status in words, occurrences, protocol, receipt and
// the totals table of a closing.
#include "support/QStringGTest.h"

#include "reinf/documents/ResumoRetorno.h"
#include "reinf/documents/TRetornoLoteAssincrono.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// An unreadable fixture yields an empty string. The tests then fail on their own checks, because
// fXml of an empty text reports an unrecognized answer.
QString fLote()
{
    QFile f(QStringLiteral(CORVEX_TEST_DATA_DIR "/retornos/lote-assincrono-2_01_02.xml"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(ResumoRetorno, LoteComOcorrenciasEmPortugues)
{
    const QString resumo = ResumoRetorno::fXml(fLote());
    const QStringList linhas = resumo.split(QLatin1Char('\n'));
    ASSERT_GE(linhas.size(), 3) << resumo.toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("Lote: Lote processado, com eventos rejeitados - Lote processado. Possui um ou mais "
                                        "eventos com ocorrências."));
    EXPECT_EQ(linhas[1], QStringLiteral("Protocolo: 2.202612.31686015"));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Evento ID1112223330000002026121710000000001"))) << resumo.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("  Situação: Aceito - SUCESSO"))) << resumo.toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("  Recibo: 12345-11-2026-2010-11222333"))) << resumo.toStdString();
    // The duplicate, rejected with its occurrence: type, code, message and where.
    EXPECT_TRUE(linhas.contains(QStringLiteral("Evento ID1112223330000002026121710000000002 (já recebido antes)")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("  Situação: Rejeitado - ERRO")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("    - Erro MS0022: Evento já recebido. (em /Reinf/evtServTom)")))
        << resumo.toStdString();
    // No '<' anywhere proves that no raw XML fragment leaked into the summary.
    EXPECT_FALSE(resumo.contains(QLatin1Char('<'))) << "XML no resumo";
}

TEST(ResumoRetorno, TotaisDoFechamentoEmTabela)
{
    // Reads the same fixture through the batch reader, then formats only the third event, the
    // R-9011 closing, with fEvento.
    TRetornoLoteAssincrono lote;
    ASSERT_TRUE(lote.LerXml(fLote())) << lote.Erro().toStdString();
    ASSERT_EQ(lote.Eventos.size(), 3u);
    // Values are right-aligned in fixed columns with a dot for thousands and a comma for decimals:
    // 1500.0 prints as 1.500,00 and 165.0 as 165,00.
    const QString esperado = QStringLiteral(
        "Situação: Aceito - SUCESSO\n"
        "Retorno: R-9011 do evento R-2099\n"
        "Período: 2026-11\n"
        "Contribuinte: 11222333\n"
        "Protocolo: 2.202612.31686015\n"
        "Recibo: 12346-11-2026-2099-11222333\n"
        "Recebido em: 17/12/2026 10:20:30\n"
        "Processado em: 17/12/2026 10:21:00\n"
        "Informações no período: com movimento\n"
        "Escrituração na DCTFWeb: 202611001\n"
        "Totais:\n"
        "  Inscrição           Tributo                           CR                  Base           Valor        Suspenso\n"
        "  45763012000106      INSS retido - serviços tomados    116201          1.500,00          165,00            0,00\n"
        "  11222333            CPRB (receita bruta)              299101              0,00          300,00           10,00");
    // The closing's totals have no establishment: the CPRB row is the contributor's.
    const QString resumo = ResumoRetorno::fEvento(lote.Eventos[2].Retorno);
    EXPECT_EQ(resumo, esperado) << resumo.toStdString();
}

TEST(ResumoRetorno, SituacoesEmPalavras)
{
    // Codes outside the known ones are not dropped: 42 prints as an unknown status carrying the
    // code itself.
    const std::pair<int, const char *> lotes[] = {
        {1, "Lote recebido, em processamento"}, {2, "Lote processado, todos os eventos com retorno"},
        {7, "Lote recusado"}, {9, "Nenhum lote com esse protocolo"}, {42, "Situação desconhecida (código 42)"}};
    for (const auto &[codigo, texto] : lotes)
        EXPECT_EQ(ResumoRetorno::fSituacaoLote(codigo), QString::fromUtf8(texto));
    EXPECT_EQ(ResumoRetorno::fSituacaoEvento(0), QStringLiteral("Aceito"));
    EXPECT_EQ(ResumoRetorno::fSituacaoEvento(1), QStringLiteral("Rejeitado"));
    EXPECT_EQ(ResumoRetorno::fSituacaoEvento(2), QStringLiteral("Em processamento"));
}

TEST(ResumoRetorno, TextoQueNaoERetornoDizIsso)
{
    // Three refusals: text that is no Reinf answer, a Reinf document whose batch answer is cut
    // off, and an empty string. Each one yields an explanatory first line instead of an empty
    // summary.
    EXPECT_TRUE(ResumoRetorno::fXml(QStringLiteral("<html>erro</html>")).startsWith(QStringLiteral("Retorno não reconhecido")));
    EXPECT_TRUE(ResumoRetorno::fXml(QStringLiteral("<Reinf><retornoLoteEventosAssincrono>"))
                    .startsWith(QStringLiteral("Retorno do lote não reconhecido")));
    EXPECT_TRUE(ResumoRetorno::fXml(QString()).startsWith(QStringLiteral("Retorno não reconhecido")));
}

} // namespace
