#pragma once

// What the benchmarks over a database share: a Firebird database of the run in a
// temporary folder (embedded engine), statements that stop the benchmark when they
// fail, N staged R-2010 rows of one company and period, and medians of timed runs.

#include "common/Mensagens.h"
#include "data/AmbienteFirebird.h"
#include "data/CriadorBanco.h"
#include "data/EsquemaBanco.h"
#include "data/data_module.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace BancoBench {

inline QTextStream &erros()
{
    static QTextStream e(stderr);
    return e;
}

// Every message of the engine is a failure in a benchmark.
class TMensagensContadas final : public IMensagens
{
public:
    void pMostrar(TTipoMensagem, const QString &texto) override
    {
        ++falhas;
        erros() << "mensagem: " << texto << Qt::endl;
    }
    bool fPerguntar(TTipoMensagem, const QString &) override { return false; }
    int falhas = 0;
};

constexpr int Empresa = 12;
constexpr int Filial = 13;
constexpr int Fornecedores = 50;
inline const QString Cnpj = QStringLiteral("11222333000181");

inline bool fExecutar(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(TDm::instance().IdbCorvex());
    if (!TDm::instance().pIniciarTransacao() || !q.prepare(sql)) {
        erros() << sql << ": " << q.lastError().text() << Qt::endl;
        return false;
    }
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        erros() << sql << ": " << q.lastError().text() << Qt::endl;
        return false;
    }
    return true;
}

inline double fMediana(QList<double> valores)
{
    std::sort(valores.begin(), valores.end());
    const qsizetype n = valores.size();
    return n % 2 ? valores.at(n / 2) : (valores.at(n / 2 - 1) + valores.at(n / 2)) / 2.0;
}

// Median seconds of `repeticoes` runs; a run returning false stops the benchmark.
inline double fMedir(int repeticoes, const std::function<bool()> &rodada, bool &ok)
{
    QList<double> segundos;
    for (int r = 0; r < repeticoes && ok; ++r) {
        QElapsedTimer relogio;
        relogio.start();
        ok = rodada();
        segundos << double(relogio.nsecsElapsed()) / 1e9;
    }
    return fMediana(segundos);
}

// A new database in the folder (ending in "/"), connected, with the schema and the
// ERP's procedures the engine reads through; synchronous writes as a real ERP database
// has them when asked for.
inline bool fCriarBanco(const QString &pasta, bool sincrono = false)
{
    pPrepararAmbienteFirebird();
    QString erro;
    if (!TCriadorBanco::fCriarBanco(pasta + QStringLiteral("KEMPA.GDB"), &erro, sincrono)) {
        erros() << "criação do banco: " << erro << Qt::endl;
        return false;
    }
    TDm &dm = TDm::instance();
    if (!dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), pasta, QString())) {
        erros() << "conexão: " << dm.fUltimoErroConexao() << Qt::endl;
        return false;
    }
    QStringList falhas;
    const bool esquema = TEsquemaBanco::fCriarEsquema(&falhas);
    dm.pExecutarScriptBanco(TDm::fScriptPadrao());
    if (!esquema)
        erros() << "esquema: " << falhas.join(QLatin1Char('\n')) << Qt::endl;
    return esquema;
}

// The company, its establishment's chart of period 202405 with `Fornecedores`
// providers, and `linhas` staged R-2010 rows of the period spread over them, with the
// statuses 0 to 4 in turn.
inline bool fPovoarR2010(int linhas)
{
    if (!fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr) VALUES (?, 'EMPRESA', ?)"),
                   {Empresa, Cnpj})
        || !fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Esoci_Emp2) VALUES (?, 'S')"), {Empresa})
        || !fExecutar(QStringLiteral("INSERT INTO TabFiEmpr (Codig_Empr, Compe_Empr, Plano_Empr) VALUES (?, '202405', 1)"),
                      {Filial}))
        return false;
    for (int f = 1; f <= Fornecedores; ++f)
        if (!fExecutar(QStringLiteral("INSERT INTO TabGrForn (Plano_Forn, Codig_Forn, Razao_Forn) VALUES (1, ?, ?)"),
                       {f, QStringLiteral("PRESTADOR %1").arg(f)}))
            return false;
    QSqlQuery q(TDm::instance().IdbCorvex());
    if (!TDm::instance().pIniciarTransacao())
        return false;
    if (!q.prepare(QStringLiteral("INSERT INTO TabRe2010 (Empre_2010, Compe_2010, Dtope_2010, Ambie_2010, Opera_2010,"
                                  " Seque_2010, Codig_2010, Filia_2010, Statu_2010) VALUES (?, '202405', ?, 2, 0, ?, ?, ?, ?)")))
        return false;
    const QDateTime inicio(QDate(2024, 6, 3), QTime(8, 0));
    for (int i = 0; i < linhas; ++i) {
        q.addBindValue(Empresa);
        q.addBindValue(inicio.addSecs(i / Fornecedores));
        q.addBindValue(i / Fornecedores);
        q.addBindValue(i % Fornecedores + 1);
        q.addBindValue(Filial);
        q.addBindValue(i % 5);
        if (!q.exec()) {
            erros() << "inserção: " << q.lastError().text() << Qt::endl;
            return false;
        }
    }
    return TDm::instance().pCommit();
}

} // namespace BancoBench
