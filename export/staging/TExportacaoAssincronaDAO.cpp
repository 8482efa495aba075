/*
 * Writes and reads the transmission columns of staged rows that go out in asynchronous batches.
 * Each writer first compresses its XML through TBaseExportacaoDAO::fCompactarPara, collects stem
 * and value pairs in a TValores, and hands the stems to fAtualizar, which turns them into a
 * parameterized Update keyed by ChaveStaging and runs it through fGravarPreparada. The two readers
 * build a condition and a binder and share fLer, which selects the key columns plus protocol,
 * event, batch XML and status into rLinhaAguardando records. Placeholders are the column name
 * prefixed with ':'.
 */
#include "export/staging/TExportacaoAssincronaDAO.h"

#include "common/Mensagens.h"
#include "export/staging/ChaveStaging.h"
#include "export/staging/ECompactacaoXML.h"
#include "export/staging/TBaseExportacaoDAO.h"
#include "export/staging/TCompactacaoService.h"
#include "export/staging/TabelasReinf.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Each writer passes its own message both to fCompactarPara and to fAtualizar, so a compression
// failure and a database failure of one phase show the same text.
const QString kErroXmlEnvio = QStringLiteral("Não foi possível salvar o XML de envio!");
const QString kErroProtocolo = QStringLiteral("Não foi possível salvar o protocolo do lote!");
const QString kErroStatus = QStringLiteral("Não foi possível salvar o status de envio!");
const QString kErroRetorno = QStringLiteral("Não foi possível salvar os dados do retorno do lote !");
const QString kErroLeitura = QStringLiteral("Não foi possível consultar o lista de dados do protocolo !");

// The placeholder is named after the column itself, matching the ':' + column that fAtualizar
// writes into its Set list.
QString fParametro(const QString &coluna) { return QLatin1Char(':') + coluna; }

// An absent text is written as an empty text, not as NULL.
QVariant fTexto(const QString &texto) { return texto.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(texto); }

// An invalid date binds as a NULL typed as QDateTime; fSalvarLoteEnviado clears Dtrec and Dtpro
// this way through fData({}).
QVariant fData(const QDateTime &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime)); }

using ChaveStaging::fTextoLido;

// Binds a value to the parameter of the column of stem `radical`.
class TValores
{
public:
    explicit TValores(int tabela) : FTabela(tabela) {}
    // Returns itself so calls chain; each stem and its value are appended to parallel lists in
    // call order.
    TValores &operator()(const char *radical, const QVariant &valor)
    {
        FRadicais << QLatin1String(radical);
        FValores << valor;
        return *this;
    }
    const QStringList &Radicais() const { return FRadicais; }
    // Maps each stem through the same table that fAtualizar uses, so every placeholder of the Set
    // list receives its value.
    void pVincular(QSqlQuery &q) const
    {
        for (qsizetype i = 0; i < FRadicais.size(); ++i)
            q.bindValue(fParametro(fColunaStaging(FRadicais.at(i), FTabela)), FValores.at(i));
    }

private:
    int FTabela;
    // FRadicais and FValores share indexes: entry i of one belongs to entry i of the other.
    QStringList FRadicais;
    QVariantList FValores;
};

} // namespace

// Builds "Update T Set A = :A, B = :B Where key" from the stems; the value binder runs before the
// key is bound, both on one prepared statement, and the result is that of fGravarPreparada with
// the given message.
bool TExportacaoAssincronaDAO::fAtualizar(int tabela, const rExportacao &linha, const QStringList &radicais,
                                          const TVinculo &vincular, const QString &mensagemErro) const
{
    QStringList atribuicoes;
    for (const QString &radical : radicais) {
        const QString coluna = fColunaStaging(radical, tabela);
        atribuicoes << coluna + QStringLiteral(" = ") + fParametro(coluna);
    }
    const QString sql = QStringLiteral("Update %1 Set %2 Where %3")
                            .arg(fNomeTabelaStaging(tabela), atribuicoes.join(QStringLiteral(", ")),
                                 ChaveStaging::fCondicao(tabela, true));
    return fGravarPreparada(sql,
                            [&](QSqlQuery &q) {
                                vincular(q);
                                ChaveStaging::pVincular(q, tabela, linha, true);
                            },
                            mensagemErro);
}

bool TExportacaoAssincronaDAO::fSalvarLoteEnviado(int tabela, const rExportacao &linha, const QString &xmlEnvio,
                                                  const QString &evento, const QString &hash) const
{
    QVariant xml;
    // Compression comes before any SQL, so its failure returns false with nothing sent to the
    // database.
    if (!TBaseExportacaoDAO::fCompactarPara(xmlEnvio, xml, kErroXmlEnvio))
        return false;
    TValores v(tabela);
    v("Xmlen", xml)("Event", fTexto(evento))("Hashe", fTexto(hash));
    v("Fluxo", int(TFluxoExportacao::EnvioLote))("Statu", int(TStatusExportacao::Aguardando));
    // Thirteen stems in all: besides the batch, event Id, digest, flow and status, every answer
    // column of an earlier send is emptied and the two dates become NULL.
    v("Proto", fTexto(QString()))("Respo", fTexto(QString()))("Recib", fTexto(QString()))("RecAr", fTexto(QString()));
    v("Xmlrt", fTexto(QString()));
    v("Dtrec", fData({}))("Dtpro", fData({}));
    return fAtualizar(tabela, linha, v.Radicais(), [&](QSqlQuery &q) { v.pVincular(q); }, kErroXmlEnvio);
}

bool TExportacaoAssincronaDAO::fSalvarProtocolo(int tabela, const rExportacao &linha, const QString &protocolo,
                                                const QString &retorno, const QString &codigo) const
{
    QVariant xml;
    if (!TBaseExportacaoDAO::fCompactarPara(retorno, xml, kErroProtocolo))
        return false;
    TValores v(tabela);
    // Status and flow are not written here; the protocol is trimmed, so fLinhasDoProtocolo, which
    // trims its argument, finds the row by plain equality.
    v("Proto", fTexto(protocolo.trimmed()))("Xmlrt", xml)("Respo", fTexto(codigo));
    return fAtualizar(tabela, linha, v.Radicais(), [&](QSqlQuery &q) { v.pVincular(q); }, kErroProtocolo);
}

bool TExportacaoAssincronaDAO::fSalvarRecusaLote(int tabela, const rExportacao &linha, const QString &retorno,
                                                 const QString &codigo) const
{
    QVariant xml;
    if (!TBaseExportacaoDAO::fCompactarPara(retorno, xml, kErroStatus))
        return false;
    TValores v(tabela);
    // Proto is not written, so whatever protocol the row holds stays.
    v("Fluxo", int(TFluxoExportacao::EnvioLote))("Statu", int(TStatusExportacao::Erro));
    v("Xmlrt", xml)("Respo", fTexto(codigo));
    return fAtualizar(tabela, linha, v.Radicais(), [&](QSqlQuery &q) { v.pVincular(q); }, kErroStatus);
}

bool TExportacaoAssincronaDAO::fSalvarRetornoEvento(int tabela, const rExportacao &linha,
                                                    const rRetornoEventoAssincrono &retorno) const
{
    QVariant xml;
    if (!TBaseExportacaoDAO::fCompactarPara(retorno.XML, xml, kErroRetorno))
        return false;
    TValores v(tabela);
    // The status is the one the answer carries, stored as its integer value.
    v("Fluxo", int(TFluxoExportacao::RetornoEventos))("Statu", int(retorno.Status))("Xmlrt", xml);
    // Dtrec and Dtpro take the same processing moment; an invalid moment stores NULL in both.
    v("Respo", fTexto(retorno.Codigo))("Dtrec", fData(retorno.Processamento))("Dtpro", fData(retorno.Processamento));
    // Only a receipt the service gave is written: a refused event keeps none, so the row
    // is offered for sending again.
    v("RecAr", fTexto(retorno.Recibo))("Recib", fTexto(retorno.Recibo));
    return fAtualizar(tabela, linha, v.Radicais(), [&](QSqlQuery &q) { v.pVincular(q); }, kErroRetorno);
}

TArrLinhasAguardando TExportacaoAssincronaDAO::fLer(int tabela, const QString &condicao, const TVinculo &vincular) const
{
    // The key stems come first, so the four extra columns sit at indexes n to n+3: with 5 key
    // stems, Proto is 5, Event 6, Xmlen 7 and Statu 8.
    const QStringList radicais = ChaveStaging::fRadicais(tabela, true);
    QStringList colunas;
    for (const QString &radical : radicais)
        colunas << fColunaStaging(radical, tabela);
    for (const char *extra : {"Proto", "Event", "Xmlen", "Statu"})
        colunas << fColunaStaging(QLatin1String(extra), tabela);
    // The condition is pasted into the SQL as it stands; its values arrive through the binder.
    const QString sql = QStringLiteral("Select %1 From %2 Where %3 Order By %4, %5, %6")
                            .arg(colunas.join(QStringLiteral(", ")), fNomeTabelaStaging(tabela), condicao,
                                 fColunaStaging(QStringLiteral("Empre"), tabela),
                                 fColunaStaging(QStringLiteral("Dtope"), tabela),
                                 fColunaStaging(QStringLiteral("Seque"), tabela));
    auto query = fCriarQuery();
    bool ok = query->prepare(sql);
    if (ok) {
        vincular(*query);
        ok = query->exec();
    }
    TArrLinhasAguardando linhas;
    // Rows are read only while the statement succeeded; lastError is checked after the loop so a
    // failure while fetching also discards the rows already read.
    while (ok && query->next()) {
        rLinhaAguardando l;
        ChaveStaging::pLerChave(*query, radicais, l.Chave);
        l.Chave.Compe = l.Chave.Compe.trimmed();
        const int n = int(radicais.size());
        l.Proto = fTextoLido(query->value(n)).trimmed();
        l.Event = fTextoLido(query->value(n + 1)).trimmed();
        l.Status = static_cast<TStatusExportacao>(query->value(n + 3).toInt());
        try {
            l.XmlEnvio = TCompactacaoService::GetXMLBanco(fTextoLido(query->value(n + 2)));
        } catch (const ECompactacaoXML &) {
            // A part that cannot be read is treated as lost: the row is queried by its
            // key, never sent again from it.
            l.XmlEnvio.clear();
        }
        linhas << l;
    }
    // Any failure rolls back, shows the reading warning and returns an empty list, the same result
    // a query with no rows gives.
    if (!ok || query->lastError().isValid()) {
        TDm::instance().pRollback();
        pMostrarAviso(kErroLeitura);
        return {};
    }
    return linhas;
}

TArrLinhasAguardando TExportacaoAssincronaDAO::fLinhasAguardando(int tabela, int ambiente, int empresa,
                                                                 const QString &competencia, bool soSemProtocolo) const
{
    const QString statu = fColunaStaging(QStringLiteral("Statu"), tabela);
    const QString ambie = fColunaStaging(QStringLiteral("Ambie"), tabela);
    const QString empre = fColunaStaging(QStringLiteral("Empre"), tabela);
    const QString compe = fColunaStaging(QStringLiteral("Compe"), tabela);
    const QString proto = fColunaStaging(QStringLiteral("Proto"), tabela);
    QStringList condicao = {statu + QStringLiteral(" = :") + statu, ambie + QStringLiteral(" = :") + ambie,
                            empre + QStringLiteral(" = :") + empre};
    // The competence clause and its binding test the same trimmed value, so the placeholder exists
    // exactly when it is bound; a competence of spaces adds neither.
    if (!competencia.trimmed().isEmpty())
        condicao << compe + QStringLiteral(" = :") + compe;
    // Coalesce and Trim make NULL, empty and blank protocols all count as missing.
    if (soSemProtocolo)
        condicao << QStringLiteral("Coalesce(Trim(%1), '') = ''").arg(proto);
    return fLer(tabela, condicao.join(QStringLiteral(" And ")), [&](QSqlQuery &q) {
        q.bindValue(fParametro(statu), int(TStatusExportacao::Aguardando));
        q.bindValue(fParametro(ambie), ambiente);
        q.bindValue(fParametro(empre), empresa);
        if (!competencia.trimmed().isEmpty())
            q.bindValue(fParametro(compe), competencia.trimmed());
    });
}

TArrLinhasAguardando TExportacaoAssincronaDAO::fLinhasDoProtocolo(int tabela, const QString &protocolo) const
{
    const QString proto = fColunaStaging(QStringLiteral("Proto"), tabela);
    // No status is filtered, so every row stored under the trimmed protocol is returned, whatever
    // its status.
    return fLer(tabela, proto + QStringLiteral(" = :") + proto,
                [&](QSqlQuery &q) { q.bindValue(fParametro(proto), protocolo.trimmed()); });
}
