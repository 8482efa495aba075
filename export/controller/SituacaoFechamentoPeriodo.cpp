/*
 * Works out whether a company's period is open or closed from the staged rows of a closing event.
 * fSituacaoDoPeriodo reads the sequence, reopening flag, status and reception time of every row
 * matching company, period and environment. It hands them to fSituacaoDasLinhas, which drops rows
 * that never reached the tax authority and lets the latest remaining row, ordered by fAntes,
 * decide. fTexto turns the outcome into the sentence shown to the user.
 */
#include "export/controller/SituacaoFechamentoPeriodo.h"

#include "common/RotinasTexto.h"
#include "data/data_module.h"
#include "export/controller/ConfirmacaoEnvio.h"
#include "export/staging/TabelasReinf.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

using SituacaoFechamentoPeriodo::rLinhaFechamento;

// Consultar counts as waiting, like Aguardando: the row was posted and its answer is still to be
// read.
bool fAguardando(TStatusExportacao s) { return s == TStatusExportacao::Aguardando || s == TStatusExportacao::Consultar; }

// Whether the row reached the tax authority: answered, or posted and waiting.
bool fChegou(const rLinhaFechamento &l) { return l.Status == TStatusExportacao::Finalizado || fAguardando(l.Status); }

// a before b in the order the rows were sent.
bool fAntes(const rLinhaFechamento &a, const rLinhaFechamento &b)
{
    if (a.Seque != b.Seque)
        return a.Seque < b.Seque;
    const bool aRecebida = a.Dtrec.isValid();
    const bool bRecebida = b.Dtrec.isValid();
    if (aRecebida != bRecebida)
        return aRecebida;
    // A received row is older than one without reception: with a Seque 3 reopening received at
    // 10:00 and a Seque 3 closing with no Dtrec, the closing is the latest.
    if (aRecebida && a.Dtrec != b.Dtrec)
        return a.Dtrec < b.Dtrec;
    // With all else equal the reopening comes first; two rows alike in every field compare equal.
    return a.Reabertura && !b.Reabertura;
}

TStatusExportacao fStatusLido(const QVariant &valor)
{
    bool numero = false;
    const int n = valor.isNull() ? 0 : valor.toString().trimmed().toInt(&numero);
    // Null, non-numeric or out-of-range values such as "7" or "-1" read as Nenhum; 0 to 4 map
    // directly to the enum's values.
    if (valor.isNull() || !numero || n < 0 || n > 4)
        return TStatusExportacao::Nenhum;
    return static_cast<TStatusExportacao>(n);
}

} // namespace

namespace SituacaoFechamentoPeriodo {

TSituacao fSituacaoDasLinhas(QList<rLinhaFechamento> linhas)
{
    linhas.removeIf([](const rLinhaFechamento &l) { return !fChegou(l); });
    if (linhas.isEmpty())
        return TSituacao::SemFechamento;
    // Among rows tied as latest, max_element returns the first in list order.
    const rLinhaFechamento &ultima = *std::max_element(linhas.cbegin(), linhas.cend(), fAntes);
    if (fAguardando(ultima.Status))
        return ultima.Reabertura ? TSituacao::AguardandoReabertura : TSituacao::AguardandoFechamento;
    return ultima.Reabertura ? TSituacao::Reaberto : TSituacao::Fechado;
}

TSituacao fSituacaoDoPeriodo(int tabela, int empresa, const QString &competencia, int ambiente)
{
    const auto c = [tabela](const char *radical) { return fColunaStaging(QLatin1String(radical), tabela); };
    const QString sql = QStringLiteral("Select %1, %2, %3, %4 From %5 Where %6 = :Empresa And %7 = :Competencia"
                                       " And %8 = :Ambiente")
                            .arg(c("Seque"), c("Reabe"), c("Statu"), c("Dtrec"), fNomeTabelaStaging(tabela), c("Empre"),
                                 c("Compe"), c("Ambie"));
    TDm &dm = TDm::instance();
    QSqlQuery q(dm.IdbCorvex());
    q.setForwardOnly(true);
    // Every read failure rolls back the connection's transaction and gives NaoLida rather than a
    // situation.
    if (!q.prepare(sql)) {
        dm.pRollback();
        return TSituacao::NaoLida;
    }
    q.bindValue(QStringLiteral(":Empresa"), empresa);
    q.bindValue(QStringLiteral(":Competencia"), competencia.trimmed());
    q.bindValue(QStringLiteral(":Ambiente"), ambiente);
    if (!TDm::fExecutarQuery(q)) {
        dm.pRollback();
        return TSituacao::NaoLida;
    }
    QList<rLinhaFechamento> linhas;
    while (q.next()) {
        rLinhaFechamento l;
        l.Seque = q.value(0).toInt();
        // Only a trimmed "S" marks a reopening; any other value is a closing.
        l.Reabertura = q.value(1).toString().trimmed() == QLatin1String("S");
        l.Status = fStatusLido(q.value(2));
        l.Dtrec = q.value(3).toDateTime();
        linhas << l;
    }
    // An error raised while iterating also makes the whole result NaoLida, so partial rows never
    // decide the situation.
    if (q.isActive() && q.lastError().isValid()) {
        dm.pRollback();
        return TSituacao::NaoLida;
    }
    return fSituacaoDasLinhas(std::move(linhas));
}

QString fTexto(TSituacao situacao, int empresa, const QString &competencia)
{
    QString estado;
    switch (situacao) {
    case TSituacao::SemFechamento: estado = QStringLiteral("aberto (sem fechamento)"); break;
    case TSituacao::Fechado: estado = QStringLiteral("fechado"); break;
    case TSituacao::Reaberto: estado = QStringLiteral("aberto (reaberto)"); break;
    case TSituacao::AguardandoFechamento: estado = QStringLiteral("aguardando resposta do fechamento"); break;
    case TSituacao::AguardandoReabertura: estado = QStringLiteral("aguardando resposta da reabertura"); break;
    case TSituacao::NaoLida: estado = QStringLiteral("situação não pôde ser lida do banco de dados"); break;
    }
    return QStringLiteral("Período %1 da empresa %2: %3")
        .arg(ConfirmacaoEnvio::fPeriodoMostrado(competencia), fStrZero(empresa, 4), estado);
}

} // namespace SituacaoFechamentoPeriodo
