#pragma once

#include "reinf/documents/IReinfComponente.h"

#include <QDateTime>

// The component for the tests of an event's element tree: the writer's text is what they
// check, so the document is handed back unsigned and the schema check is only counted.
// Signatures and schemas are checked by the signed-document tests with the real signer.
class TComponenteArvore final : public IReinfComponente
{
public:
    TVersaoReinf fVersaoDF() const override { return Versao; }
    TContribuinte fTipoContribuinte() const override { return Contribuinte; }
    bool fExibirErroSchema() const override { return true; }
    QString fPathSchemas() const override { return QStringLiteral("/schemas/"); }
    QString fPathSalvar() const override { return QStringLiteral("/salvar/"); }
    void pDefinirNamespace(const QString &namespaceUri) override { Namespace = namespaceUri; }
    QString fAssinar(const QString &xml, const QString &, const QString &, const QString &) override { return xml; }
    bool fValidar(const QString &, const QString &arquivoSchema, QString &) override
    {
        SchemasValidados << arquivoSchema;
        return true;
    }
    QDateTime fAgora() const override { return QDateTime(QDate(2018, 5, 31), QTime(14, 5, 9)); }

    TVersaoReinf Versao = TVersaoReinf::v1_03_02;
    TContribuinte Contribuinte = TContribuinte::tcPessoaJuridica;
    QString Namespace;
    QStringList SchemasValidados;
};
