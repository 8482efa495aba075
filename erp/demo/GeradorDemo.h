#pragma once

#include "erp/demo/OpcoesDemo.h"

#include <QMap>
#include <QString>

struct TResumoDemo
{
    QString Arquivo;
    QMap<QString, qint64> Linhas; // rows per table (upper case)
    qint64 Total = 0;
    qint64 Milissegundos = 0;     // writing the data, schema excluded
};

// Creates the demo database: a new KEMPA.GDB in the folder (embedded engine, no
// server), the schema of the scripts, the parameter procedure of the login, and
// the demo data written through the data module with prepared statements in one
// transaction committed every so many rows. The users' passwords need the
// scrambling key of the secrets file. On failure nothing is left behind: the file
// is removed so the next run starts again.
class TGeradorDemo
{
public:
    [[nodiscard]] static bool fGerar(const QString &pasta, const TOpcoesDemo &opcoes, TResumoDemo *resumo = nullptr,
                       QString *erro = nullptr);
    static QString fArquivoBanco(const QString &pasta);
};
