/*
 * Reads one staged row of an event table for the detail screens. fLerLinha selects by the row's
 * key and, when asked, by its protocol. fConsultar turns the stored answer into lines of text;
 * getDados fills an rTransmissao with the row's columns. fUltimaFinalizada finds the newest
 * received finalized row of an environment. Columns are found by stem, and a missing one reads as
 * null. A failed read or an XML that cannot be unpacked rolls back the transaction and warns the
 * user; the reader then returns an empty value, as when no row is found.
 */
#include "export/detalhes/TDetalhesDadosDAO.h"

#include "common/Mensagens.h"
#include "common/RotinasTexto.h"
#include "common/RotinasXmlTexto.h"
#include "export/staging/ChaveStaging.h"
#include "export/staging/ECompactacaoXML.h"
#include "export/staging/TCompactacaoService.h"
#include "export/staging/TabelasReinf.h"
#include "reinf/documents/ResumoRetorno.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kErroDetalhes = QStringLiteral("Não foi possível consultar detalhes do dado !");
const QString kErroDado = QStringLiteral("Não foi possível consultar o dado !");

using ChaveStaging::fTextoLido;

// A column of the row by its stem; null when the table has no such column.
QVariant fColuna(const QSqlQuery &query, const QString &radical, int tabela)
{
    const QSqlRecord registro = query.record();
    // indexOf gives -1 for a column the table lacks, so optional stems read as null instead of
    // failing.
    const int i = registro.indexOf(fColunaStaging(radical, tabela));
    return i < 0 ? QVariant() : query.value(i);
}

// Every description line is cut to TamanhoDescricao characters.
QString fEntrada(const QString &texto) { return texto.left(TDetalhesDadosDAO::TamanhoDescricao); }

// A read that failed: the transaction is rolled back and the user told.
void pFalhaLeitura(const QString &mensagem)
{
    // Rollback comes before the message, so the transaction is already undone while the warning is
    // shown.
    TDm::instance().pRollback();
    pMostrarAviso(mensagem);
}

} // namespace

bool TDetalhesDadosDAO::fLerLinha(const rTransmissao &dados, bool comProtocolo, QSqlQuery &query) const
{
    const int tabela = dados.nTabela;
    const rExportacao chave = fChaveDaConsulta(dados.Consulta);
    // The key condition and pVincular both get `true`, so the named parameters written here are
    // the ones bound below.
    QString sql = QStringLiteral("Select * From %1 Where %2")
                      .arg(fNomeTabelaStaging(tabela), ChaveStaging::fCondicao(tabela, true));
    const QString colunaProto = fColunaStaging(QStringLiteral("Proto"), tabela);
    // Only when asked and the consulted protocol is filled; getDados passes false and finds the
    // row by key alone.
    const bool filtrarProtocolo = comProtocolo && fPreenchido(dados.Consulta.Proto);
    // The parameter is named after the column itself, e.g. ":<column> = " bound with the consulted
    // protocol.
    if (filtrarProtocolo)
        sql += QStringLiteral(" And ") + colunaProto + QStringLiteral(" = :") + colunaProto;
    if (!query.prepare(sql))
        return false;
    ChaveStaging::pVincular(query, tabela, chave, true);
    if (filtrarProtocolo)
        query.bindValue(QLatin1Char(':') + colunaProto, dados.Consulta.Proto);
    return query.exec();
}

QStringList TDetalhesDadosDAO::fConsultar(const rTransmissao &dados) const
{
    // Table 0 means no row is chosen: no query runs and no warning is shown.
    if (dados.nTabela == 0)
        return {};
    auto query = fCriarQuery();
    if (!fLerLinha(dados, true, *query)) {
        pFalhaLeitura(kErroDetalhes);
        return {};
    }
    // No matching row gives an empty list without a warning, unlike a failed query.
    if (!query->next())
        return {};
    // The trimmed event Id picks this row's event out of a batch answer.
    const QString evento = fTextoLido(fColuna(*query, QStringLiteral("Event"), dados.nTabela)).trimmed();
    try {
        const QString retorno =
            TCompactacaoService::GetXMLBanco(fTextoLido(fColuna(*query, QStringLiteral("Xmlrt"), dados.nTabela)));
        // A layout 2.1.2 answer is read first as a whole, in words (status, occurrences,
        // receipt, totals); the lines of the answer follow as before.
        QStringList lista;
        // The summary goes first, only when the stored answer yields one.
        if (const QString resumo = ResumoRetorno::fDoArmazenado(retorno, evento); !resumo.isEmpty())
            lista << resumo;
        // The descriptions cover only this event's part of the answer, or the whole answer when no
        // part matches.
        return lista << fDescricoes(fParteDoEvento(retorno, evento));
    } catch (const ECompactacaoXML &) {
        pFalhaLeitura(kErroDetalhes);
        return {};
    }
}

rTransmissao TDetalhesDadosDAO::getDados(const rTransmissao &dados) const
{
    const int tabela = dados.nTabela;
    rTransmissao lida;
    if (tabela == 0)
        return lida;
    auto query = fCriarQuery();
    if (!fLerLinha(dados, false, *query)) {
        pFalhaLeitura(kErroDado);
        return lida;
    }
    if (!query->next())
        return lida;
    try {
        const auto valor = [&](const char *radical) { return fColuna(*query, QLatin1String(radical), tabela); };
        lida.nTabela = tabela;
        // An ECompactacaoXML from either XML would leave lida half filled, so the catch returns a
        // fresh rTransmissao instead.
        lida.XMLRT = TCompactacaoService::GetXMLBanco(fTextoLido(valor("Xmlrt")));
        lida.XMLEN = TCompactacaoService::GetXMLBanco(fTextoLido(valor("Xmlen")));
        rConsulta &c = lida.Consulta;
        c.Empre = valor("Empre").toInt();
        c.Compe = fTextoLido(valor("Compe"));
        c.Dtope = valor("Dtope").toDateTime();
        c.Opera = valor("Opera").toInt();
        c.Ambie = valor("Ambie").toInt();
        c.Seque = valor("Seque").toInt();
        c.Codig = valor("Codig").toInt();
        c.Filia = valor("Filia").toInt();
        c.Proce = fTextoLido(valor("Proce"));
        c.Reabe = fTextoLido(valor("Reabe"));
        // Proto, Event, Recib and Recar are trimmed; the other texts are kept as stored.
        c.Proto = fTextoLido(valor("Proto")).trimmed();
        c.Statu = valor("Statu").toInt();
        c.Event = fTextoLido(valor("Event")).trimmed();
        c.Recib = fTextoLido(valor("Recib")).trimmed();
        c.RecAr = fTextoLido(valor("Recar")).trimmed();
        rExportacao &e = lida.Exportacao;
        // The export key is rebuilt from the values just read, not copied from the request.
        e = fChaveDaConsulta(c);
    } catch (const ECompactacaoXML &) {
        pFalhaLeitura(kErroDado);
        return rTransmissao();
    }
    return lida;
}

// Runs the whole getDados, unpacking both XMLs, to return one column.
QString TDetalhesDadosDAO::getProto(const rTransmissao &dados) const { return getDados(dados).Consulta.Proto; }

QString TDetalhesDadosDAO::getXML(const rTransmissao &dados, TTipoXMLDetalhes tipo) const
{
    // Both XMLs are unpacked even though only one is returned; a failed unpack gives an empty
    // text.
    const rTransmissao lida = getDados(dados);
    return tipo == TTipoXMLDetalhes::xmlEnvio ? lida.XMLEN : lida.XMLRT;
}

QString TDetalhesDadosDAO::fParteDoEvento(const QString &retorno, const QString &evento)
{
    QString copia = retorno;
    // Each pass checks the first evento still named so. A non-matching one has its opening tag
    // renamed to `<e-v-e-n-t-o` (7 characters replaced), hiding it from the next pass's lookups.
    // When no Reinf is left, or no `<evento` remains, the whole answer comes back.
    for (;;) {
        const QString reinf = fValorTagXML(QStringLiteral("Reinf"), fValorTagXML(QStringLiteral("evento"), copia));
        if (!fPreenchido(reinf))
            return retorno;
        // The batch return names the event in the `id` of its `evento`; the R-5001 of
        // layout 1.3 keeps only the first 20 characters of it in `idEv`, so `idEv` counts
        // only when it is the whole id.
        if (fValorAtributoXML(QStringLiteral("evento"), QStringLiteral("id"), copia).trimmed() == evento
            || fValorTagXML(QStringLiteral("idEv"), reinf).trimmed() == evento)
            return reinf;
        const qsizetype p = copia.indexOf(QLatin1String("<evento"));
        if (p < 0)
            return retorno;
        copia.replace(p, 7, QStringLiteral("<e-v-e-n-t-o"));
    }
}

QStringList TDetalhesDadosDAO::fDescricoes(const QString &retorno)
{
    // The first line is the answer's general description; one line per occurrence follows.
    QStringList lista{fEntrada(fDescRetorno(retorno))};
    // Every occurrence, in the order of the document.
    int inicio = 1;
    for (;;) {
        // inicio is one-based: the first search starts at 0. After a find at p, fValorTagXML is
        // given p+1 and the next search starts at p+1. Example: a find at 100 reads from 101, then
        // searches from 101.
        const qsizetype p = retorno.indexOf(QLatin1String("<regOcorrs"), inicio - 1);
        if (p < 0)
            break;
        const QString ocorrencia = fValorTagXML(QStringLiteral("regOcorrs"), retorno, int(p) + 1);
        const QString codigo = fValorTagXML(QStringLiteral("codResp"), ocorrencia).trimmed();
        const QString descricao = fValorTagXML(QStringLiteral("dscResp"), ocorrencia).trimmed();
        // An occurrence without a code shows only its description.
        lista << fEntrada(codigo.isEmpty() ? descricao : codigo + QStringLiteral(" - ") + descricao);
        inicio = int(p) + 2;
    }
    return lista;
}

rTransmissao TDetalhesDadosDAO::fUltimaFinalizada(int tabela, int ambiente, bool comProtocolo) const
{
    const auto coluna = [tabela](const char *radical) { return fColunaStaging(QLatin1String(radical), tabela); };
    // Status 4 is "Finalizado" in the grid texts; only rows of the given environment count.
    QString sql = QStringLiteral("Select First 1 * From %1 Where %2 = 4 And %3 = :Ambie")
                      .arg(fNomeTabelaStaging(tabela), coluna("Statu"), coluna("Ambie"));
    if (comProtocolo)
        sql += QStringLiteral(" And Coalesce(Trim(%1), '') <> ''").arg(coluna("Proto"));
    // Rows without a reception date sort after dated ones, so First 1 takes the newest dated row.
    sql += QStringLiteral(" Order By %1 Desc Nulls Last").arg(coluna("Dtrec"));
    auto query = fCriarQuery();
    if (!query->prepare(sql)) {
        pFalhaLeitura(kErroDado);
        return {};
    }
    query->bindValue(QStringLiteral(":Ambie"), ambiente);
    if (!query->exec()) {
        pFalhaLeitura(kErroDado);
        return {};
    }
    // No finalized row gives a default rTransmissao without a warning.
    if (!query->next())
        return {};
    // Only the key and protocol are filled; the XMLs, status, event, receipts and Exportacao are
    // left at their defaults.
    rTransmissao t;
    t.nTabela = tabela;
    const auto valor = [&](const char *radical) { return fColuna(*query, QLatin1String(radical), tabela); };
    t.Consulta.Empre = valor("Empre").toInt();
    t.Consulta.Compe = fTextoLido(valor("Compe"));
    t.Consulta.Dtope = valor("Dtope").toDateTime();
    t.Consulta.Ambie = valor("Ambie").toInt();
    t.Consulta.Opera = valor("Opera").toInt();
    t.Consulta.Seque = valor("Seque").toInt();
    t.Consulta.Codig = valor("Codig").toInt();
    t.Consulta.Filia = valor("Filia").toInt();
    t.Consulta.Proce = fTextoLido(valor("Proce"));
    t.Consulta.Reabe = fTextoLido(valor("Reabe"));
    t.Consulta.Proto = fTextoLido(valor("Proto")).trimmed();
    return t;
}
