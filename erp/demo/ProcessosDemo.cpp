/*
 * Generates demo processes for each head office. For each one it gathers the companies whose
 * Matriz is its code and draws how many processes it gets. Each process is written once per owning
 * company into TabFpProc, and its suspensions are written once, under the head office, into
 * TabFpSusp. For some processes it also writes one or two process events into TabFp1070, each
 * carrying a built eSocial batch. All inserts go through three TInsercaoDemo writers created up
 * front, and the counter sequencial is the only state carried from one head office to the next.
 */
#include "erp/demo/ProcessosDemo.h"

#include "erp/demo/ContextoDemo.h"
#include "erp/demo/DocumentosDemo.h"
#include "erp/demo/InsercaoDemo.h"

#include <QDateTime>

#include <iterator>

namespace {

// Suspension codes the Reinf table knows.
const int Suspensoes[] = {1, 4, 5, 8, 9, 10, 11, 12, 13, 90, 92};

// Builds the number from a fixed five-digit prefix, a zero-padded six-digit random part, a year
// from 2012 to 2018 and two digits from 10 to 99, so it always has 17 digits; drawing 42, 2015 and
// 37 gives the prefix followed by 000042201537.
QString fNumeroAdministrativo(TContextoDemo &c)
{
    return QStringLiteral("10880%1%2%3")
        .arg(c.fInteiro(0, 999999), 6, 10, QLatin1Char('0'))
        .arg(c.fInteiro(2012, 2018))
        .arg(c.fInteiro(10, 99));
}

// The batch the payroll module sent, holding the process event, as it keeps it.
QString fXmlESocial(const QString &id, const QString &cnpj, const QString &numero, int tipo,
                    const QString &iniValid, const QString &novaValidade)
{
    // The employer is identified by the first eight digits of the CNPJ, while the transmitter gets
    // the full CNPJ.
    const QString raiz = cnpj.left(8);
    // An empty novaValidade gives an inclusao block; any other value gives an alteracao block that
    // carries it as the new start of validity, which matches the caller setting operation 1
    // exactly when it passes a value.
    const QString idePeriodo = novaValidade.isEmpty()
                                   ? QStringLiteral("<inclusao><ideProcesso><tpProc>%1</tpProc><nrProc>%2</nrProc>"
                                                    "<iniValid>%3</iniValid></ideProcesso>"
                                                    "<dadosProc><indAutoria>1</indAutoria><indMatProc>1</indMatProc>"
                                                    "</dadosProc></inclusao>")
                                         .arg(tipo).arg(numero, iniValid)
                                   : QStringLiteral("<alteracao><ideProcesso><tpProc>%1</tpProc><nrProc>%2</nrProc>"
                                                    "<iniValid>%3</iniValid></ideProcesso>"
                                                    "<dadosProc><indAutoria>1</indAutoria><indMatProc>1</indMatProc>"
                                                    "</dadosProc><novaValidade><iniValid>%4</iniValid></novaValidade>"
                                                    "</alteracao>")
                                         .arg(tipo).arg(numero, iniValid, novaValidade);
    // The same id tags both the evento element and the evtTabProcesso element.
    return QStringLiteral(
               "<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1\">"
               "<envioLoteEventos grupo=\"1\"><ideEmpregador><tpInsc>1</tpInsc><nrInsc>%1</nrInsc></ideEmpregador>"
               "<ideTransmissor><tpInsc>1</tpInsc><nrInsc>%2</nrInsc></ideTransmissor><eventos>"
               "<evento Id=\"%3\"><eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtTabProcesso/v02_05_00\">"
               "<evtTabProcesso Id=\"%3\"><ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>02.650</verProc>"
               "</ideEvento><ideEmpregador><tpInsc>1</tpInsc><nrInsc>%1</nrInsc></ideEmpregador>"
               "<infoProcesso>%4</infoProcesso></evtTabProcesso></eSocial></evento></eventos>"
               "</envioLoteEventos></eSocial>")
        .arg(raiz, cnpj, id, idePeriodo);
}

} // namespace

void TProcessosDemo::pGerar(TContextoDemo &c)
{
    TInsercaoDemo processo(c, QStringLiteral("TabFpProc"),
                           {QStringLiteral("EMPRE_PROC"), QStringLiteral("NUMER_PROC"), QStringLiteral("TIPOP_PROC"),
                            QStringLiteral("AUTOR_PROC"), QStringLiteral("MATER_PROC"), QStringLiteral("OBSER_PROC"),
                            QStringLiteral("VARAP_PROC"), QStringLiteral("MUNIC_PROC")});
    TInsercaoDemo suspensao(c, QStringLiteral("TabFpSusp"),
                            {QStringLiteral("EMPRE_SUSP"), QStringLiteral("NPROC_SUSP"), QStringLiteral("CODIG_SUSP"),
                             QStringLiteral("INDIC_SUSP"), QStringLiteral("DATAS_SUSP"), QStringLiteral("DEPOS_SUSP")});
    TInsercaoDemo esocial(c, QStringLiteral("TabFp1070"),
                          {QStringLiteral("EMPRE_1070"), QStringLiteral("COMPE_1070"), QStringLiteral("DTOPE_1070"),
                           QStringLiteral("AMBIE_1070"), QStringLiteral("OPERA_1070"), QStringLiteral("SEQUE_1070"),
                           QStringLiteral("PROCE_1070"), QStringLiteral("FLUXO_1070"), QStringLiteral("STATU_1070"),
                           QStringLiteral("EVENT_1070"), QStringLiteral("XMLEN_1070"), QStringLiteral("PROTO_1070"),
                           QStringLiteral("RECIB_1070"), QStringLiteral("DTPRO_1070")});
    // Every TabFp1070 row takes this yyyyMM month as its competence and as part of its protocol.
    const QString mesHoje = c.Hoje.toString(QStringLiteral("yyyyMM"));
    // Counts the events written across all head offices; it feeds the id suffix, the protocol and
    // the receipt.
    int sequencial = 0;

    for (const TEmpresaDemo *matriz : c.fMatrizes()) {
        QList<const TEmpresaDemo *> grupo;
        for (const TEmpresaDemo &e : c.Empresas)
            if (e.Matriz == matriz->Codigo)
                grupo << &e;
        // Only the head office with code 1 gets a fixed layout: three processes, the first of them
        // judicial, shared and with two versions. The others draw zero to two processes.
        const bool primeira = matriz->Codigo == 1;
        const int quantos = primeira ? 3 : c.fInteiro(0, 2);
        for (int k = 0; k < quantos; ++k) {
            const bool judicial = c.fChance(60) || (primeira && k == 0);
            const QString numero = judicial
                                       ? TDocumentosDemo::fProcessoJudicial(c.fInteiro(1, 9999999), c.fInteiro(2013, 2018),
                                                                            4, c.fInteiro(1, 5), c.fInteiro(3400, 3499))
                                       : fNumeroAdministrativo(c);
            // By default one owner is drawn from the group.
            QList<const TEmpresaDemo *> donos{grupo.at(c.fInteiro(0, int(grupo.size()) - 1))};
            // The first head office's first process is held by two of its companies:
            // the system stages it once, under the head office.
            if (primeira && k == 0 && grupo.size() > 2)
                donos = {grupo.at(1), grupo.last()};
            // Only the first owner's pass writes suspensions. Later owners still draw suspension
            // values, but they write no second set of (head office, number, code) rows.
            bool suspensoesGravadas = false;
            for (const TEmpresaDemo *dono : donos) {
                // Judicial processes get a court division from 1 to 30, and administrative ones
                // get 0.
                const int vara = judicial ? c.fInteiro(1, 30) : 0;
                // Type 2 marks judicial and 1 administrative, the same code later passed to the
                // XML. Authorship is 1 in about 85 cases of 100 and 2 otherwise.
                processo.pGravar({dono->Codigo, numero, judicial ? 2 : 1, c.fChance(85) ? 1 : 2, 1,
                                  judicial ? QStringLiteral("Ação sobre a retenção de 11% em serviços de cessão de mão de obra")
                                           : QStringLiteral("Impugnação administrativa da contribuição"),
                                  vara, dono->Municipio});
                // An R-1070 needs one suspension at least, and the ERP keeps the
                // suspensions of a process under the head office, once per process,
                // whichever of its companies holds it.
                const int suspensoes = qMax(1, primeira && k == 0 ? 3 : c.fInteiro(0, 2));
                // Suspension codes run "1", "2" and so on up to suspensoes. That count is 3 for
                // the shared first process and otherwise 1 or 2, because qMax raises a draw of 0
                // to 1.
                for (int s = 1; s <= suspensoes; ++s) {
                    static const QStringList depositos = {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("s")};
                    // The day stays within 1 to 28 so the date is valid in every month. The
                    // indicator is drawn from Suspensoes and the deposit flag from the three
                    // strings.
                    const QVariantList valores{matriz->Codigo, numero, QString::number(s),
                                               Suspensoes[c.fInteiro(0, int(std::size(Suspensoes)) - 1)],
                                               QDate(c.fInteiro(2014, 2018), c.fInteiro(1, 12), c.fInteiro(1, 28)),
                                               c.fUm(depositos)};
                    if (!suspensoesGravadas)
                        suspensao.pGravar(valores);
                }
                suspensoesGravadas = true;
            }
            // About a third were sent to eSocial and accepted; the newest one gives the
            // start of validity, an older one (another validity) stays behind it.
            if (matriz->Cnpj.isEmpty() || !(primeira || c.fChance(35)))
                continue;
            // Only the first process of the first head office gets two versions: v = 0 is the
            // newest and v = 1 the older one.
            const int versoes = primeira && k == 0 ? 2 : 1;
            for (int v = 0; v < versoes; ++v) {
                // v = 0 is dated three days before today at 09:30, and v = 1 twenty-three days
                // before at 10:30.
                const QDateTime quando(c.Hoje.addDays(-3 - 20 * v), QTime(9 + v, 30));
                // The id is "ID1", then the CNPJ, the 14-digit timestamp and the counter modulo
                // 100000 padded to five digits; with sequencial 7 the suffix is 00007.
                const QString id = QStringLiteral("ID1%1%2%3")
                                       .arg(matriz->Cnpj)
                                       .arg(quando.toString(QStringLiteral("yyyyMMddhhmmss")))
                                       .arg(++sequencial % 100000, 5, 10, QLatin1Char('0'));
                // The newest version starts between 2017-01 and 2017-09, one drawn digit after the
                // fixed 0. The older version always starts at 2016-01.
                const QString iniValid = v == 0 ? QStringLiteral("2017-0%1").arg(c.fInteiro(1, 9))
                                                : QStringLiteral("2016-01");
                // About 30 in 100 newest versions get a new validity of 2018-01, which makes the
                // row's operation 1 and its XML an alteracao. Otherwise the operation is 0 and the
                // XML an inclusao.
                const QString nova = v == 0 && c.fChance(30) ? QStringLiteral("2018-01") : QString();
                // SEQUE takes v, so two versions of one process differ in sequence. The protocol
                // holds the month and a ten-digit counter, the receipt a 19-digit counter, and the
                // processing date equals the operation date.
                esocial.pGravar({matriz->Codigo, mesHoje, quando, 2, nova.isEmpty() ? 0 : 1, v, numero, 2, 4, id,
                                 fXmlESocial(id, matriz->Cnpj, numero, judicial ? 2 : 1, iniValid, nova),
                                 QStringLiteral("1.2.%1.%2").arg(mesHoje).arg(sequencial, 10, 10, QLatin1Char('0')),
                                 QStringLiteral("1.2.%1").arg(sequencial, 19, 10, QLatin1Char('0')), quando});
            }
        }
    }
}
