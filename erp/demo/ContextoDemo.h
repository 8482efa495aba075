#pragma once

#include "erp/demo/OpcoesDemo.h"

#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

// A failure while writing the demo data; the message is the database's.
class EGeracaoDemo : public std::runtime_error
{
public:
    explicit EGeracaoDemo(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()) {}
};

// A company of the demo: a head office (Estab 0, Matriz = its own code) or one of
// its establishments.
struct TEmpresaDemo
{
    int Codigo = 0;
    int Matriz = 0;
    int Estab = 0;
    QString Cnpj;           // empty for a person
    QString Cpf;            // only for a person
    QString Razao;
    int Municipio = 1;      // code in TabGrMuni
    int Plano = 1;          // chart of suppliers and clients
    int AtividadeCprb = 0;  // activity code of the contribution on gross revenue (0: none)
    double AliquotaCprb = 0;
    bool Desoneracao = false;
    QList<int> Fornecedores; // supplier codes it takes services from
    QList<int> Clientes;     // client codes it provides services to
};

// What the parts of the generator share: the options, the one random source (so a
// seed gives the same data), the companies written so far and the row counts.
class TContextoDemo
{
public:
    explicit TContextoDemo(const TOpcoesDemo &opcoes);

    TOpcoesDemo Opcoes;
    QDate Hoje;
    QString PastaBanco;            // absolute, ending in "/"; certificate files live below it
    QStringList Competencias;      // "yyyymm", in order
    QList<TEmpresaDemo> Empresas;  // in code order
    // The head office that is a new client of the office (nothing of it was sent; its
    // records are complete, so its first sends go through): 0 when there is none.
    int ClienteNovo = 0;
    // The head office registered with an alphanumeric CNPJ, also without history: 0 when
    // there is none.
    int ClienteAlfanumerico = 0;
    // Whether the head office is one of those nothing was ever sent of.
    [[nodiscard]] bool fSemHistorico(int matriz) const
    {
        return matriz != 0 && (matriz == ClienteNovo || matriz == ClienteAlfanumerico);
    }
    int ParceirosPorPlano = 0;     // suppliers and clients of each chart
    QMap<QString, qint64> Linhas;  // rows written per table

    // The counterparts with withholding in the first period, per establishment, in the
    // order first met: the staged history sends them.
    struct TParceiroPeriodo
    {
        int Matriz = 0;
        int Empresa = 0;
        int Parceiro = 0;
        bool operator==(const TParceiroPeriodo &) const = default;
    };
    QList<TParceiroPeriodo> TomadosPrimeiroPeriodo;
    QList<TParceiroPeriodo> PrestadosPrimeiroPeriodo;

    // Random draws (inclusive bounds).
    int fInteiro(int minimo, int maximo);
    [[nodiscard]] bool fChance(int percentual);
    const QString &fUm(const QStringList &lista);
    // An amount in cents between the bounds.
    qint64 fCentavos(qint64 minimo, qint64 maximo);
    // A day of the period "yyyymm".
    QDate fDiaDe(const QString &competencia);

    // The value bound for a NUMERIC(15,2) column.
    static QVariant fValor(qint64 centavos);
    static QDate fPrimeiroDia(const QString &competencia);

    // Counts a row; every so many rows the work is committed, keeping the
    // transaction (and the prepared statements) open.
    void pContar(const QString &tabela);
    qint64 fTotalLinhas() const;

    const TEmpresaDemo *fEmpresa(int codigo) const;
    QList<const TEmpresaDemo *> fMatrizes() const;

private:
    QRandomGenerator m_sorteio;
    qint64 m_desdeCommit = 0;
};
