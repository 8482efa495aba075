/*
 * Keeps the state every part of the generator shares: one seeded QRandomGenerator that feeds all
 * draws, the list of periods, and per-table row counts that also pace the commits. Because every
 * draw comes from m_sorteio, the data for a seed depends on the exact order of calls across all
 * parts.
 */
#include "erp/demo/ContextoDemo.h"

#include "data/data_module.h"

namespace {

// Rows between commits: large enough to keep commits rare, small enough to keep
// the undo log of one transaction modest.
constexpr qint64 LinhasPorCommit = 50000;

} // namespace

// Hoje falls back to the current date. An unreadable first period falls back to May 2018, and at
// least one period is always built; e.g. "202301" with 3 periods gives 202301, 202302 and 202303.
TContextoDemo::TContextoDemo(const TOpcoesDemo &opcoes)
    : Opcoes(opcoes)
    , Hoje(opcoes.Hoje.isValid() ? opcoes.Hoje : QDate::currentDate())
    , m_sorteio(opcoes.Semente)
{
    QDate dia = fPrimeiroDia(opcoes.PrimeiraCompetencia);
    if (!dia.isValid())
        dia = QDate(2018, 5, 1);
    for (int i = 0; i < qMax(1, opcoes.Competencias); ++i)
        Competencias << dia.addMonths(i).toString(QStringLiteral("yyyyMM"));
}

// Adds to minimo a draw over the count of values in the range: (1, 3) calls bounded(3), which
// gives 0 to 2, so the result is 1 to 3. A range that is empty or holds one value returns minimo
// without drawing.
int TContextoDemo::fInteiro(int minimo, int maximo)
{
    if (maximo <= minimo)
        return minimo;
    return minimo + int(m_sorteio.bounded(quint32(maximo - minimo + 1)));
}

bool TContextoDemo::fChance(int percentual)
{
    // Draws a value from 0 to 99, so 70 is true for 70 of the 100 values. A percentage of 0 or
    // less is never true, and 100 or more is always true.
    return int(m_sorteio.bounded(100u)) < percentual;
}

const QString &TContextoDemo::fUm(const QStringList &lista)
{
    return lista.at(fInteiro(0, int(lista.size()) - 1));
}

qint64 TContextoDemo::fCentavos(qint64 minimo, qint64 maximo)
{
    if (maximo <= minimo)
        return minimo;
    return minimo + qint64(m_sorteio.bounded(quint64(maximo - minimo + 1)));
}

QDate TContextoDemo::fDiaDe(const QString &competencia)
{
    const QDate primeiro = fPrimeiroDia(competencia);
    return primeiro.addDays(fInteiro(0, primeiro.daysInMonth() - 1));
}

// E.g. -1234 gives "-12.34" and 5 gives "0.05".
QVariant TContextoDemo::fValor(qint64 centavos)
{
    // Passed as decimal text: the database converts it exactly, where a binary
    // floating value could lose the last cent.
    const QString sinal = centavos < 0 ? QStringLiteral("-") : QString();
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    return QString(sinal + QStringLiteral("%1.%2").arg(absoluto / 100).arg(absoluto % 100, 2, 10, QLatin1Char('0')));
}

// "201805" gives 1 May 2018. A string that is not six characters long, or whose parts are not
// numbers, gives an invalid date.
QDate TContextoDemo::fPrimeiroDia(const QString &competencia)
{
    bool anoCerto = false;
    bool mesCerto = false;
    const int ano = competencia.left(4).toInt(&anoCerto);
    const int mes = competencia.mid(4, 2).toInt(&mesCerto);
    if (competencia.size() != 6 || !anoCerto || !mesCerto)
        return {};
    return QDate(ano, mes, 1);
}

void TContextoDemo::pContar(const QString &tabela)
{
    ++Linhas[tabela];
    if (++m_desdeCommit < LinhasPorCommit)
        return;
    m_desdeCommit = 0;
    if (!TDm::instance().pCommitRetendo())
        throw EGeracaoDemo(QStringLiteral("não foi possível gravar os dados de demonstração"));
}

qint64 TContextoDemo::fTotalLinhas() const
{
    qint64 total = 0;
    for (const qint64 n : Linhas)
        total += n;
    return total;
}

const TEmpresaDemo *TContextoDemo::fEmpresa(int codigo) const
{
    for (const TEmpresaDemo &e : Empresas)
        if (e.Codigo == codigo)
            return &e;
    return nullptr;
}

QList<const TEmpresaDemo *> TContextoDemo::fMatrizes() const
{
    QList<const TEmpresaDemo *> matrizes;
    for (const TEmpresaDemo &e : Empresas)
        if (e.Estab == 0)
            matrizes << &e;
    return matrizes;
}
