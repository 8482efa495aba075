#pragma once

#include "reinf/documents/TColecao.h"
#include "reinf/documents/TabelaReinf.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>
#include <stdexcept>

// A bad input file: the message names the place ("eventos[0].evtInfoContri.foo").
class EEntradaJson : public std::runtime_error
{
public:
    explicit EEntradaJson(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// Reads one JSON object into a document model, key by key. A key left out keeps the
// property's initial value; a key nobody read is an error that names it (Verificar).
class TObjetoJson
{
public:
    TObjetoJson(const QJsonObject &objeto, const QString &caminho);

    bool Contem(const QString &chave) const { return FObjeto.contains(chave); }
    QString Caminho(const QString &chave) const;

    void Texto(const QString &chave, QString &destino);
    void Inteiro(const QString &chave, int &destino);
    void Decimal(const QString &chave, double &destino);
    void Data(const QString &chave, QDate &destino);

    // An enumeration by member name ("tiCNPJ") or by number (the ordinal, which may lie
    // outside the table: the document then refuses it when it is written).
    template <typename E>
    void Enumerado(const QString &chave, E &destino)
    {
        const QJsonValue v = Valor(chave);
        if (v.isUndefined())
            return;
        if (v.isDouble()) {
            destino = static_cast<E>(fInteiro(v, chave));
            return;
        }
        if (v.isString()) {
            if (const auto e = fMembroPorNome<E>(v.toString())) {
                destino = *e;
                return;
            }
            throw EEntradaJson(QStringLiteral("Valor inválido em %1: \"%2\" não é membro de %3")
                                   .arg(Caminho(chave), v.toString(), QLatin1String(TTabelaReinf<E>::Nome)));
        }
        throw EEntradaJson(QStringLiteral("Valor inválido em %1: nome de membro ou número esperado").arg(Caminho(chave)));
    }

    // A nested object, read by `ler` and then checked for unknown keys.
    void Objeto(const QString &chave, const std::function<void(TObjetoJson &)> &ler);
    // An array of objects: one item added to `colecao` per element, in order.
    template <typename T>
    void Lista(const QString &chave, TColecao<T> &colecao, const std::function<void(TObjetoJson &, T &)> &ler)
    {
        ParaCadaObjeto(chave, [&](TObjetoJson &o) { ler(o, colecao.Add()); });
    }
    // An array of objects, each read by `lerItem` and checked for unknown keys.
    void ParaCadaObjeto(const QString &chave, const std::function<void(TObjetoJson &)> &lerItem);

    // The object under `chave` (an empty one when it is left out), marked as read.
    QJsonObject SubObjeto(const QString &chave);

    // Raises for the first key that no reader asked for.
    void Verificar() const;

private:
    QJsonValue Valor(const QString &chave);
    // The number as an int, its range checked before it is converted; raises otherwise.
    [[nodiscard]] int fInteiro(const QJsonValue &v, const QString &chave) const;

    QJsonObject FObjeto;
    QString FCaminho;
    QSet<QString> FLidas;
};
