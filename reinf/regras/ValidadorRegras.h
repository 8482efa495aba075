#pragma once

#include "reinf/regras/rFalhaRegra.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The layout's rules on event documents, before signing and on receipt. A document is
// one event (signed or not) or a batch of them; each event of a kind this system sends
// (R-1000, R-1070, R-2010, R-2020, R-2060, R-2098, R-2099, R-9000; the withholdings family
// R-4010 to R-4099, of 2.1.2 alone) on layouts 1.03.00,
// 1.03.02 and 2.1.2 gets its list of failures.
namespace ValidadorRegras {

struct rLeitura
{
    QList<rResultadoRegras> Eventos;
    // Set when the document cannot be checked: not XML, no event, an event of a kind or
    // a layout version the rules do not know, another version than the one asked for.
    QString Erro;
};

// `versao` empty: the version each event's namespace gives; else "1_03_02", "2_01_02"
// (or "1.03.02", "2.1.2") and every event must be of it.
[[nodiscard]] rLeitura fValidar(const QByteArray &documento, const QString &versao = QString());

// Whether the rules know the event element ("evtServTom").
[[nodiscard]] bool fEventoConhecido(const QString &elemento);

// The failures as lines for a person: "campo: texto (REGRA)".
[[nodiscard]] QStringList fMensagens(const QList<rFalhaRegra> &falhas);

} // namespace ValidadorRegras
