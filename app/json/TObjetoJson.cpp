/*
 * Implements the key-by-key reader. Every typed getter goes through Valor, which records the key
 * in FLidas, and Verificar later raises for any key of the object that no getter touched. An
 * absent key and a null value both count as left out, so the destination keeps its value. Objeto
 * and ParaCadaObjeto build a child reader with a dotted or indexed path, and they check it as soon
 * as its reader returns.
 */
#include "app/json/TObjetoJson.h"

#include <cmath>
#include <limits>

TObjetoJson::TObjetoJson(const QJsonObject &objeto, const QString &caminho)
    : FObjeto(objeto), FCaminho(caminho)
{
}

QString TObjetoJson::Caminho(const QString &chave) const
{
    // At the root the path is empty, so the key stands alone; under "eventos[0]" the key "tipo"
    // gives "eventos[0].tipo".
    return FCaminho.isEmpty() ? chave : FCaminho + QLatin1Char('.') + chave;
}

QJsonValue TObjetoJson::Valor(const QString &chave)
{
    // The key is marked before the lookup, so asking for an absent key still counts, and a present
    // key counts as read even when its type is then refused.
    FLidas.insert(chave);
    const auto it = FObjeto.constFind(chave);
    // Null is folded into Undefined, so callers treat both the same way, as left out.
    if (it == FObjeto.constEnd() || it->isNull())
        return QJsonValue(QJsonValue::Undefined);
    return *it;
}

void TObjetoJson::Texto(const QString &chave, QString &destino)
{
    const QJsonValue v = Valor(chave);
    if (v.isUndefined())
        return;
    if (!v.isString())
        throw EEntradaJson(QStringLiteral("Valor inválido em %1: texto esperado").arg(Caminho(chave)));
    destino = v.toString();
}

void TObjetoJson::Inteiro(const QString &chave, int &destino)
{
    const QJsonValue v = Valor(chave);
    if (v.isUndefined())
        return;
    destino = fInteiro(v, chave);
}

int TObjetoJson::fInteiro(const QJsonValue &v, const QString &chave) const
{
    // Examples: 2.5 truncates to 2, which differs from 2.5, so it raises; 3e10 is above the int
    // maximum and raises; 7.0 passes as 7.
    const double n = v.toDouble(std::numeric_limits<double>::quiet_NaN());
    // Compared as doubles first: converting a value outside int's range is undefined.
    if (!v.isDouble() || !(n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
        || n != std::trunc(n))
        throw EEntradaJson(QStringLiteral("Valor inválido em %1: número inteiro esperado").arg(Caminho(chave)));
    return static_cast<int>(n);
}

void TObjetoJson::Decimal(const QString &chave, double &destino)
{
    const QJsonValue v = Valor(chave);
    if (v.isUndefined())
        return;
    if (!v.isDouble())
        throw EEntradaJson(QStringLiteral("Valor inválido em %1: número esperado").arg(Caminho(chave)));
    destino = v.toDouble();
}

void TObjetoJson::Data(const QString &chave, QDate &destino)
{
    const QJsonValue v = Valor(chave);
    if (v.isUndefined())
        return;
    // A value that is not a string yields an invalid QDate, so it shares the one message with text
    // in another layout or a day its month lacks.
    const QDate d = v.isString() ? QDate::fromString(v.toString(), QStringLiteral("yyyy-MM-dd")) : QDate();
    if (!d.isValid())
        throw EEntradaJson(QStringLiteral("Valor inválido em %1: data \"AAAA-MM-DD\" esperada").arg(Caminho(chave)));
    destino = d;
}

void TObjetoJson::Objeto(const QString &chave, const std::function<void(TObjetoJson &)> &ler)
{
    const QJsonValue v = Valor(chave);
    if (v.isUndefined())
        return;
    if (!v.isObject())
        throw EEntradaJson(QStringLiteral("Valor inválido em %1: objeto esperado").arg(Caminho(chave)));
    // The child gets the full dotted path, so errors inside it name their place from the root.
    TObjetoJson filho(v.toObject(), Caminho(chave));
    ler(filho);
    // Checked after ler, so an unknown key in the nested object is reported only after all its
    // known keys were read.
    filho.Verificar();
}

QJsonObject TObjetoJson::SubObjeto(const QString &chave)
{
    const QJsonValue v = Valor(chave);
    // Unlike Objeto, this checks nothing for unknown keys; the caller must check the returned
    // object itself, as pLerEventosJson does with corpo.Verificar.
    if (v.isUndefined())
        return QJsonObject();
    if (!v.isObject())
        throw EEntradaJson(QStringLiteral("Valor inválido em %1: objeto esperado").arg(Caminho(chave)));
    return v.toObject();
}

void TObjetoJson::ParaCadaObjeto(const QString &chave, const std::function<void(TObjetoJson &)> &lerItem)
{
    const QJsonValue v = Valor(chave);
    if (v.isUndefined())
        return;
    if (!v.isArray())
        throw EEntradaJson(QStringLiteral("Valor inválido em %1: lista esperada").arg(Caminho(chave)));
    const QJsonArray lista = v.toArray();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        // The index is appended to the path, so an error in the third item reads "eventos[2]...".
        const QString caminho = Caminho(chave) + QStringLiteral("[%1]").arg(i);
        if (!lista.at(i).isObject())
            throw EEntradaJson(QStringLiteral("Valor inválido em %1: objeto esperado").arg(caminho));
        TObjetoJson item(lista.at(i).toObject(), caminho);
        lerItem(item);
        // Each item is checked right after its reader runs, so an unknown key in item 0 stops the
        // loop before item 1 is read.
        item.Verificar();
    }
}

void TObjetoJson::Verificar() const
{
    // Raises at the first unread key in the object's iteration order, so one call names only one
    // key.
    for (auto it = FObjeto.constBegin(); it != FObjeto.constEnd(); ++it)
        if (!FLidas.contains(it.key()))
            throw EEntradaJson(QStringLiteral("Chave desconhecida: %1").arg(Caminho(it.key())));
}
