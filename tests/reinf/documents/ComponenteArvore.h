#pragma once

#include "reinf/documents/IReinfComponente.h"

#include <QDateTime>
#include <QStringList>

// The component for the tests of an event's element tree: the writer's text is what they
// check, so the document is handed back unsigned, the clock is fixed and the random draw
// answers `Sorteio`. The schema check is only counted; `SchemaValido` false makes it fail
// with `ErroSchema` as the validator's text. Signatures and real schema checks of signed
// documents are tested with the real signer.
class TComponenteArvore final : public IReinfComponente
{
public:
    TVersaoReinf fVersaoDF() const override { return Versao; }
    TContribuinte fTipoContribuinte() const override { return Contribuinte; }
    bool fExibirErroSchema() const override { return ExibirErroSchema; }
    QString fPathSchemas() const override { return PathSchemas; }
    QString fPathSalvar() const override { return PathSalvar; }
    void pDefinirNamespace(const QString &namespaceUri) override { Namespace = namespaceUri; }
    QString fAssinar(const QString &xml, const QString &, const QString &infElement, const QString &) override
    {
        ElementosAssinados << infElement;
        return xml;
    }
    bool fValidar(const QString &, const QString &arquivoSchema, QString &msgErro) override
    {
        SchemasValidados << arquivoSchema;
        if (!SchemaValido)
            msgErro = ErroSchema;
        return SchemaValido;
    }
    QDateTime fAgora() const override { return QDateTime(QDate(2018, 5, 31), QTime(14, 5, 9)); }
    int fSortear(int maximo) override
    {
        MaximosSorteados << maximo;
        return Sorteio;
    }

    TVersaoReinf Versao = TVersaoReinf::v1_03_02;
    TContribuinte Contribuinte = TContribuinte::tcPessoaJuridica;
    bool ExibirErroSchema = true;
    bool SchemaValido = true;
    QString ErroSchema;
    QString PathSalvar = QStringLiteral("/salvar/");
    QString PathSchemas = QStringLiteral("/schemas/");
    int Sorteio = 42;
    QList<int> MaximosSorteados;
    QString Namespace;
    QStringList ElementosAssinados;
    QStringList SchemasValidados;
};
