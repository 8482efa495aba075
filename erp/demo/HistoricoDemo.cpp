/*
 * Writes into the staging tables TabRe<event code> the events already sent for the first period by
 * each head office that has history. TGravadorHistorico prepares one insert per event code on
 * first use. It stamps every row with the same period and a finalized status. Each row's operation
 * time advances one minute per event across all codes, so times follow the call order. pGerar
 * drops the new clients and their partners from copies of the context's lists, then writes R-1000,
 * R-2010, one exclusion, R-2020 and R-2099 in that order.
 */
#include "erp/demo/HistoricoDemo.h"

#include "common/StatusExportacao.h"
#include "erp/demo/ContextoDemo.h"
#include "erp/demo/InsercaoDemo.h"

#include <QDateTime>

#include <map>
#include <memory>

namespace {

constexpr int Ambiente = 2;

class TGravadorHistorico
{
public:
    // Needs at least one period in the context. Sends are dated from 10:00 on the day one month
    // after the first day of that period.
    explicit TGravadorHistorico(TContextoDemo &c)
        : c(c)
        , m_periodo(c.Competencias.first())
        , m_envio(TContextoDemo::fPrimeiroDia(m_periodo).addMonths(1), QTime(10, 0))
    {
    }

    // Columns common to every staging table, then the key columns of the event.
    void pGravar(int evento, int matriz, const QStringList &colunasChave, const QVariantList &chave,
                 int operacao = 0, int sequencia = 0)
    {
        const QString n = QString::number(evento);
        QStringList colunas;
        // The values built below follow this column order, then the key columns; chave must match
        // colunasChave one for one.
        for (const char *radical : {"EMPRE", "COMPE", "DTOPE", "AMBIE", "OPERA", "SEQUE", "FLUXO", "STATU", "EVENT",
                                    "PROTO", "RECIB", "DTREC", "DTPRO"})
            colunas << QString::fromLatin1(radical) + QLatin1Char('_') + n;
        for (const QString &radical : colunasChave)
            colunas << radical + QLatin1Char('_') + n;
        auto &insercao = m_insercoes[evento];
        if (!insercao)
            insercao = std::make_unique<TInsercaoDemo>(c, QStringLiteral("TabRe") + n, colunas);

        const TEmpresaDemo *empresa = c.fEmpresa(matriz);
        // matriz must be a code fEmpresa finds. Without a CNPJ the inscription is "2", the CPF and
        // "000"; otherwise it is "1" and the CNPJ.
        const QString inscricao = empresa->Cnpj.isEmpty() ? QString(QStringLiteral("2") + empresa->Cpf + QStringLiteral("000"))
                                                          : QString(QStringLiteral("1") + empresa->Cnpj);
        // m_eventos counts every event written. The third event is stamped 10:03:00, received 30
        // seconds later and processed two minutes after that.
        const QDateTime operacaoEm = m_envio.addSecs(60 * (++m_eventos));
        const QDateTime recebido = operacaoEm.addSecs(30);
        // The id joins "ID", the inscription, the operation time and the event count padded to
        // five digits, so the third event ends in 00003.
        const QString id = QStringLiteral("ID%1%2%3")
                               .arg(inscricao, operacaoEm.toString(QStringLiteral("yyyyMMddhhmmss")))
                               .arg(m_eventos % 100000, 5, 10, QLatin1Char('0'));
        QVariantList valores{matriz, m_periodo, operacaoEm, Ambiente, operacao, sequencia,
                             int(TFluxoExportacao::RetornoEventos), int(TStatusExportacao::Finalizado), id,
                             QStringLiteral("1.2.%1.%2").arg(m_periodo).arg(m_eventos, 10, 10, QLatin1Char('0')),
                             QStringLiteral("%1-%2-%3")
                                 .arg(c.fInteiro(10000, 99999))
                                 .arg(evento)
                                 .arg(m_eventos, 8, 10, QLatin1Char('0')),
                             recebido, recebido.addSecs(120)};
        valores << chave;
        insercao->pGravar(valores);
    }

private:
    TContextoDemo &c;
    QString m_periodo;
    QDateTime m_envio;
    int m_eventos = 0;
    std::map<int, std::unique_ptr<TInsercaoDemo>> m_insercoes;
};

} // namespace

void THistoricoDemo::pGerar(TContextoDemo &c)
{
    TGravadorHistorico historico(c);
    QList<const TEmpresaDemo *> matrizes = c.fMatrizes();
    // The new clients have no history.
    matrizes.removeIf([&c](const TEmpresaDemo *m) { return c.fSemHistorico(m->Codigo); });
    // These are copies, so the context's own lists keep the new clients' partners.
    QList<TContextoDemo::TParceiroPeriodo> tomados = c.TomadosPrimeiroPeriodo;
    QList<TContextoDemo::TParceiroPeriodo> prestados = c.PrestadosPrimeiroPeriodo;
    const auto deClienteNovo = [&c](const TContextoDemo::TParceiroPeriodo &p) { return c.fSemHistorico(p.Matriz); };
    tomados.removeIf(deClienteNovo);
    prestados.removeIf(deClienteNovo);

    for (const TEmpresaDemo *m : matrizes)
        historico.pGravar(1000, m->Codigo, {}, {});
    const QStringList chave = {QStringLiteral("FILIA"), QStringLiteral("CODIG")};
    for (const auto &t : tomados)
        historico.pGravar(2010, t.Matriz, chave, {t.Empresa, t.Parceiro});
    // The first one was sent by mistake and excluded afterwards.
    if (!tomados.isEmpty()) {
        // The same key is written again with operation 2 and sequence 1. Its count and time come
        // after every R-2010.
        const auto &t = tomados.first();
        historico.pGravar(2010, t.Matriz, chave, {t.Empresa, t.Parceiro}, 2, 1);
    }
    for (const auto &p : prestados)
        historico.pGravar(2020, p.Matriz, chave, {p.Empresa, p.Parceiro});
    // Written last, so each closing carries the latest times of its period.
    for (const TEmpresaDemo *m : matrizes)
        historico.pGravar(2099, m->Codigo, {QStringLiteral("REABE")}, {QStringLiteral("N")});
}
