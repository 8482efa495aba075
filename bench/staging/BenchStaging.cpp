// Rows per second of the staging writes of one send, on a Firebird database made for
// the run (embedded engine, no server). Each row of a batch of 100 gets, as a send
// leaves it: the sent batch compressed, the event's id and digest, the flow; then the
// batch return compressed, its protocol, receipt, date and answer, and the status.
//
//   bench-staging [--linhas 100] [--repeticoes 3] [--assincrono]
//
// --assincrono creates the database without synchronous writes (the default is the
// setting of a real ERP database). Cutting each row's part out of the batch and of its
// return is measured on its own. Both ways of committing are
// measured: every write on its own, and each phase of the send in one TGrupoGravacoes.

#include "bench/comum/BancoBench.h"
#include "bench/comum/OpcoesBench.h"
#include "data/AmbienteFirebird.h"
#include "data/CriadorBanco.h"
#include "data/EsquemaBanco.h"
#include "data/data_module.h"
#include "common/Mensagens.h"
#include "common/RotinasXmlTexto.h"
#include "common/SegredosSistema.h"
#include "export/controller/TDivisaoLoteEventos.h"
#include "export/staging/TBaseExportacaoDAO.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

#include <algorithm>
#include <optional>
#include <cstdio>

namespace {

// The report goes to stdout and errors go to stderr.
QTextStream saida(stdout);
QTextStream erros(stderr);

using BancoBench::TMensagensContadas;
using BancoBench::fExecutar;
using BancoBench::fMediana;

// The event table that the staged rows and the transmissions use: rows go into TabRe2010, and each
// transmission carries it as nTabela.
constexpr int Tabela = 2010;

// Identity of a staged row in which only Codig varies (1 to linhas). main inserts these same
// values into TabRe2010, and the send's writes use the same values through the transmission.
rExportacao fLinha(int codig)
{
    rExportacao l;
    l.Empre = 12;
    l.Compe = QStringLiteral("202405");
    l.Dtope = QDateTime(QDate(2024, 6, 3), QTime(0, 0));
    l.Ambie = 2;
    l.Codig = codig;
    l.Filia = 12;
    return l;
}

// A signed R-2010 of realistic size (a few invoices and the signature).
QString fEvento(int i)
{
    // The sequence is padded to three digits, so i = 7 ends the id in "007". Values above 999 make
    // the id longer.
    const QString id = QStringLiteral("ID1123456780000002024060312000000%1").arg(i, 3, 10, QLatin1Char('0'));
    QString notas;
    // Four invoices per event, numbered 1000·i + n and issued on days 10 to 13.
    for (int n = 0; n < 4; ++n)
        notas += QStringLiteral("<nfs><serie>1</serie><numDocto>%1</numDocto><dtEmissaoNF>2024-05-%2</dtEmissaoNF>"
                                "<vlrBruto>1234,56</vlrBruto><obs>Serviços de manutenção predial – São Paulo</obs>"
                                "<infoTpServ><tpServico>100000003</tpServico><vlrBaseRet>1234,56</vlrBaseRet>"
                                "<vlrRetencao>135,80</vlrRetencao></infoTpServ></nfs>")
                     .arg(1000 * i + n)
                     .arg(10 + n);
    // The digest is a new random UUID on every call. The signature is 256 bytes of one letter
    // chosen by i % 26, base64-encoded, so every event's signature has the same length.
    return QStringLiteral("<evento id=\"%1\"><Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/evtTomadorServicos/v1_03_02\">"
                          "<evtServTom id=\"%1\"><ideEvento><indRetif>1</indRetif><perApur>2024-05</perApur><tpAmb>2</tpAmb>"
                          "<procEmi>1</procEmi><verProc>02.650</verProc></ideEvento><ideContri><tpInsc>1</tpInsc>"
                          "<nrInsc>12345678</nrInsc></ideContri><infoServTom><ideEstabObra><tpInscEstab>1</tpInscEstab>"
                          "<nrInscEstab>12345678000195</nrInscEstab><indObra>0</indObra><idePrestServ>"
                          "<cnpjPrestador>11222333000181</cnpjPrestador><vlrTotalBruto>4938,24</vlrTotalBruto>%2"
                          "</idePrestServ></ideEstabObra></infoServTom></evtServTom>"
                          "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#%1\">"
                          "<DigestValue>%3</DigestValue></Reference></SignedInfo><SignatureValue>%4</SignatureValue>"
                          "</Signature></Reinf></evento>")
        .arg(id, notas, QString::fromLatin1(QUuid::createUuid().toRfc4122().toBase64()),
             QString::fromLatin1(QByteArray(256, char('A' + i % 26)).toBase64()));
}

// A sent batch with the events numbered 1 to linhas.
QString fLote(int linhas)
{
    QString lote = QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v1_03_02\">"
                                  "<loteEventos>");
    for (int i = 1; i <= linhas; ++i)
        lote += fEvento(i);
    return lote + QStringLiteral("</loteEventos></Reinf>");
}

// One answer per row. Its protocol ends in i padded to six digits (i = 42 gives
// 1.2.202405.000042), which fConferir matches against LPAD(Codig_2010, 6, '0'), because Codig
// equals i. The seconds of dhProcess cycle through i % 60.
QString fRetorno(int linhas)
{
    QString retorno = QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/retornoLoteEventos/v1_03_02\">"
                                     "<retornoLoteEventos id=\"ID1\"><status><cdStatus>2</cdStatus>"
                                     "<descRetorno>Lote processado.</descRetorno></status><retornoEventos>");
    for (int i = 1; i <= linhas; ++i)
        retorno += QStringLiteral("<evento id=\"ID%1\"><Reinf><evtTotal><ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno>"
                                  "<descRetorno>Sucesso.</descRetorno></ideStatus></ideRecRetorno><infoRecEv>"
                                  "<nrProtEntr>1.2.202405.%1</nrProtEntr><dhProcess>2024-06-03T12:00:%2</dhProcess>"
                                  "<tpEv>R-2010</tpEv></infoRecEv><infoTotal><nrRecArqBase>1020-2024-05-%1</nrRecArqBase>"
                                  "</infoTotal></evtTotal></Reinf></evento>")
                       .arg(i, 6, 10, QLatin1Char('0'))
                       .arg(i % 60, 2, 10, QLatin1Char('0'));
    return retorno + QStringLiteral("</retornoEventos></retornoLoteEventos></Reinf>");
}

// The XML each row receives: the envelope with its own event.
QStringList fPorLinha(const QString &xml, int linhas)
{
    // The split object is built once, and its parts are taken by zero-based index. Part i
    // therefore goes with transmissoes.at(i), whose Codig is i + 1.
    const TDivisaoLoteEventos divisao(xml);
    QStringList textos;
    for (int i = 0; i < linhas; ++i)
        textos << divisao.fParte(i);
    return textos;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int linhas = 100;
    int repeticoes = 3;
    bool assincrono = false;
    OpcoesBench::TOpcoes opcoes(QStringLiteral("bench-staging"));
    opcoes.pNumero(QStringLiteral("--linhas"), linhas);
    opcoes.pNumero(QStringLiteral("--repeticoes"), repeticoes);
    opcoes.pMarca(QStringLiteral("--assincrono"), assincrono);
    // Options that cannot be read end the run with 2.
    if (!opcoes.fLer(app.arguments()))
        return 2;
    // Synchronous writes are the default, as in a real ERP database.
    const bool sincrono = !assincrono;

    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        erros << "pasta temporária: " << pasta.errorString() << Qt::endl;
        return 1;
    }
    // The embedded engine takes no password; a secrets file of the run keeps the user's alone.
    if (!qEnvironmentVariableIsSet("CORVEX_REINF_SEGREDOS"))
        qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(pasta.filePath(QStringLiteral("segredos.ini"))));
    TMensagensContadas mensagens;
    // Counted messages: fConferir requires that none reported a failure.
    pDefinirMensagens(&mensagens);

    const QString dirBanco = pasta.path() + QLatin1Char('/');
    // Creates the database in the temporary folder, with or without synchronous writes.
    if (!BancoBench::fCriarBanco(dirBanco, sincrono))
        return 1;
    TDm &dm = TDm::instance();

    QList<rTransmissao> transmissoes;
    // One staged row per transmission, all with Opera and Seque 0, committed together below.
    for (int i = 1; i <= linhas; ++i) {
        rTransmissao t;
        t.nTabela = Tabela;
        t.Exportacao = fLinha(i);
        transmissoes << t;
        if (!fExecutar(QStringLiteral("INSERT INTO TabRe2010 (Empre_2010, Compe_2010, Dtope_2010, Ambie_2010,"
                                      " Opera_2010, Seque_2010, Codig_2010, Filia_2010) VALUES (?, ?, ?, ?, 0, 0, ?, ?)"),
                       {t.Exportacao.Empre, t.Exportacao.Compe, t.Exportacao.Dtope, t.Exportacao.Ambie,
                        t.Exportacao.Codig, t.Exportacao.Filia}))
            return 1;
    }
    if (!dm.pCommit())
        return 1;

    // This time also covers building the batch and the return texts, not only splitting them, and
    // it is printed as the split time.
    QElapsedTimer relogio;
    relogio.start();
    const QString lote = fLote(linhas);
    const QString retorno = fRetorno(linhas);
    const QStringList lotes = fPorLinha(lote, linhas);
    const QStringList retornos = fPorLinha(retorno, linhas);
    const double msRemocao = double(relogio.nsecsElapsed()) / 1e6;

    // One send: the sent batch on every row, then the batch return on every row. Grouped,
    // each of the two phases commits once; otherwise every write commits on its own.
    TBaseExportacaoDAO dao;
    // Clears every column the send fills and commits, so each repetition rewrites the same rows
    // from empty. The reset stays outside the timing. The lambda returns the seconds of both
    // phases, or -1 on any failure.
    const auto fRodada = [&](bool emGrupo) -> double {
        if (!fExecutar(QStringLiteral("UPDATE TabRe2010 SET Fluxo_2010 = NULL, Statu_2010 = NULL, Event_2010 = NULL,"
                                      " Hashe_2010 = NULL, Xmlen_2010 = NULL, Xmlrt_2010 = NULL, Proto_2010 = NULL,"
                                      " RecAr_2010 = NULL, Dtrec_2010 = NULL, Respo_2010 = NULL")))
            return -1;
        if (!dm.pCommit())
            return -1;
        relogio.restart();
        {
            // The group is engaged only when emGrupo is set and is destroyed at the end of the
            // block, so the sent-batch phase closes before the return phase begins. An early
            // return also destroys it.
            std::optional<TGrupoGravacoes> grupo;
            if (emGrupo)
                grupo.emplace();
            for (int i = 0; i < linhas; ++i) {
                const rTransmissao &t = transmissoes.at(i);
                // Every row gets its sent batch before any row gets its return.
                if (!dao.pSalvarEnvioDoLote(lotes.at(i), t))
                    return -1;
            }
        }
        {
            std::optional<TGrupoGravacoes> grupo;
            if (emGrupo)
                grupo.emplace();
            for (int i = 0; i < linhas; ++i) {
                const rTransmissao &t = transmissoes.at(i);
                if (!dao.pSalvarRetornoDoLote(retornos.at(i), t))
                    return -1;
            }
        }
        // Seconds for both phases, which the report turns into rows per second.
        return double(relogio.nsecsElapsed()) / 1e9;
    };
    // The writes really happened: every row finished, with its own protocol.
    const auto fConferir = [&]() {
        QSqlQuery q(dm.IdbCorvex());
        // Passes only when every row has the expected status and flow, a protocol that matches its
        // own Codig, both XMLs and a non-empty event id, and no message failed.
        const bool certo =
            q.exec(QStringLiteral("SELECT COUNT(*) FROM TabRe2010 WHERE Statu_2010 = 4 AND Fluxo_2010 = 1"
                                  " AND Proto_2010 = '1.2.202405.' || LPAD(Codig_2010, 6, '0')"
                                  " AND Xmlen_2010 IS NOT NULL AND Xmlrt_2010 IS NOT NULL AND Event_2010 <> ''"))
            && q.next() && q.value(0).toInt() == linhas && mensagens.falhas == 0;
        // Releases the query's result before the next round writes to the table.
        q.finish();
        return certo;
    };

    saida << "staging: lote de " << linhas << " linhas, " << repeticoes << " repetições, gravação "
          << (sincrono ? "síncrona" : "assíncrona") << Qt::endl;
    saida << "  lote enviado " << lote.toUtf8().size() / 1024 << " KiB, retorno " << retorno.toUtf8().size() / 1024
          << " KiB" << Qt::endl;
    // Per-write commits are measured first and grouped commits second, each over the same number
    // of repetitions.
    for (bool emGrupo : {false, true}) {
        QList<double> segundos;
        for (int r = 0; r < repeticoes; ++r) {
            const double s = fRodada(emGrupo);
            // A failed write or an unexpected final state ends the run with 1 before that
            // repetition's time is kept.
            if (s < 0 || !fConferir()) {
                erros << "as gravações não deixaram as linhas como esperado" << Qt::endl;
                return 1;
            }
            segundos << s;
        }
        const double mediana = fMediana(segundos);
        QStringList todas;
        for (double s : segundos)
            todas << QString::number(double(linhas) / s, 'f', 0);
        saida << (emGrupo ? "  um commit por fase (TGrupoGravacoes):" : "  um commit por gravação:") << Qt::endl;
        saida << "    linhas por segundo (mediana): " << QString::number(double(linhas) / mediana, 'f', 0)
              << "   [cada repetição: " << todas.join(QStringLiteral(", ")) << "]" << Qt::endl;
        saida << "    ms por lote (mediana): " << QString::number(mediana * 1000.0, 'f', 1) << Qt::endl;
    }
    saida << "  divisão por linha do lote e do retorno (ms, uma vez): "
          << QString::number(msRemocao, 'f', 1) << Qt::endl;
    // Disconnects and removes the message sink before exit.
    dm.pDesconectar();
    pDefinirMensagens(nullptr);
    return 0;
}
