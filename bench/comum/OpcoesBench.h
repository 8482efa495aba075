/*
 * TOpcoes keeps pointers to the caller's variables, registered through pNumero and pMarca, so
 * those variables must outlive the call to fLer. fLer walks the arguments and hands each to
 * fLerUma, which writes a match straight into its variable. Because of that, values read before a
 * rejected argument stay written even when fLer returns false.
 */
#pragma once

// The command line of a benchmark: whole numbers by name, kept within their range, and
// flags. Anything else prints the usage line and the benchmark stops with status 2.
//
//   int eventos = 100;
//   bool assincrono = false;
//   OpcoesBench::TOpcoes opcoes(QStringLiteral("bench-envio"));
//   opcoes.pNumero(QStringLiteral("--eventos"), eventos, 1, 100);
//   opcoes.pMarca(QStringLiteral("--assincrono"), assincrono);
//   if (!opcoes.fLer(app.arguments())) return 2;

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace OpcoesBench {

class TOpcoes
{
public:
    explicit TOpcoes(QString programa) : FPrograma(std::move(programa)) {}

    void pNumero(const QString &nome, int &valor, int minimo = 1, int maximo = INT_MAX)
    {
        FNumeros.append({nome, &valor, minimo, maximo});
    }
    void pMarca(const QString &nome, bool &valor) { FMarcas.append({nome, &valor}); }

    [[nodiscard]] bool fLer(const QStringList &args) const
    {
        // Index 0 is the program's own path, so reading starts at 1.
        for (qsizetype i = 1; i < args.size(); ++i) {
            if (!fLerUma(args, i)) {
                QTextStream(stderr) << "uso: " << fUso() << Qt::endl;
                return false;
            }
        }
        return true;
    }

    [[nodiscard]] QString fUso() const
    {
        QString uso = FPrograma;
        for (const TNumero &n : FNumeros) {
            uso += QStringLiteral(" [") + n.nome + QStringLiteral(" N");
            // A maximum left at INT_MAX shows no range, so "--linhas N" prints bare while
            // "--eventos N (1 a 100)" shows its bounds.
            if (n.maximo != INT_MAX)
                uso += QStringLiteral(" (%1 a %2)").arg(n.minimo).arg(n.maximo);
            uso += QLatin1Char(']');
        }
        for (const TMarca &m : FMarcas)
            uso += QStringLiteral(" [") + m.nome + QLatin1Char(']');
        return uso;
    }

private:
    struct TNumero
    {
        QString nome;
        int *valor;
        int minimo;
        int maximo;
    };
    struct TMarca
    {
        QString nome;
        bool *valor;
    };

    // Flags are matched before numbers. A number's name given as the last argument, with no value
    // after it, matches nothing and is rejected.
    bool fLerUma(const QStringList &args, qsizetype &i) const
    {
        for (const TMarca &m : FMarcas)
            if (args.at(i) == m.nome) {
                *m.valor = true;
                return true;
            }
        for (const TNumero &n : FNumeros)
            if (args.at(i) == n.nome && i + 1 < args.size()) {
                bool ok = false;
                // Advancing i here consumes the value, so fLer's own increment then moves on to
                // the next name.
                const int lido = args.at(++i).toInt(&ok);
                if (!ok)
                    return false;
                *n.valor = std::clamp(lido, n.minimo, n.maximo);
                return true;
            }
        return false;
    }

    QString FPrograma;
    QList<TNumero> FNumeros;
    QList<TMarca> FMarcas;
};

} // namespace OpcoesBench
