#pragma once

#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TiposServicosReinf.h"

#include "ServidorHttpsTeste.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// A Reinf component set up as the export engine sets it for an A1 certificate, talking to
// an HTTPS server on 127.0.0.1 through an endpoint INI in Params. It records every
// notification, status change and log line.
class FixtureServicosReinf : public ::testing::Test
{
protected:
    void SetUp() override;

    // Points the INI's 1.30 and 1.32 keys of both services at `servidor`.
    void pApontarPara(const ServidorHttpsTeste &servidor);
    // Adds an R-9000 of the A1 certificate's contributor.
    void pAdicionarExclusao(int sequencial);
    // The files of the save folder, sorted.
    QStringList fArquivos() const;
    QByteArray fLerArquivo(const QString &nome) const;
    // The message of the exception the call raises (a test failure when none).
    template <typename F>
    QString fFalha(F &&chamada)
    {
        try {
            chamada();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        ADD_FAILURE() << "the call should have failed";
        return QString();
    }

    // A SOAP answer carrying `conteudo` in the result element `resultado`, written with
    // `prefixo` ("ns2:" or none).
    static std::string fRespostaSoap(const QString &resposta, const QString &resultado, const QByteArray &conteudo,
                                     const QString &prefixo = QString());
    // A return document of tests/data/retornos without its XML declaration.
    static QByteArray fRetorno(const QString &arquivo);

    std::unique_ptr<ServidorHttpsTeste> Servidor;
    std::unique_ptr<TCvxReinf> Reinf;
    QTemporaryDir Pasta;
    QList<std::pair<TEventosReinf, QByteArray>> Notificacoes;
    QList<TStatusReinf> Estados;
    QStringList Log;
};
