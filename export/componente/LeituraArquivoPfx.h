#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// An A1 certificate file read with its password, as signing will read it (a temporary
// component with OpenSSL): what the windows and the command line check before they
// store a certificate for a company.
struct rLeituraArquivoPfx
{
    bool Lido = false;
    QString Erro;        // the component's message when it could not be read (wrong password...)
    QString Serie;       // upper-case hexadecimal
    QDateTime Inicio;    // validity, local time
    QDateTime Vencimento;

    [[nodiscard]] bool fVencido() const { return Vencimento.isValid() && Vencimento < QDateTime::currentDateTime(); }
};

[[nodiscard]] rLeituraArquivoPfx fLerArquivoPfx(const QString &arquivo, const QByteArray &senha);
