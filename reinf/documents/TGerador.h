#pragma once

#include "reinf/documents/TGeradorOpcoes.h"
#include "reinf/documents/TpcnTipoCampo.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Streaming writer of the event documents: appends group tags and typed fields,
// formatted by the layout's rules, to one growing text, and records a warning line for
// every field that breaks its length rule. It never raises for content and never parses
// what it wrote. Field texts are filtered to plain ASCII and escaped, so nothing a field
// holds can break the document.
class TGerador
{
public:
    QString ArquivoFormatoXML;
    QStringList ListaDeAlertas;
    TGeradorOpcoes Opcoes;

    // Appends "<" + TAG + ">"; TAG may be a closing name, a name with attributes, or the
    // body of the XML declaration.
    void wGrupo(const QString &TAG, const QString &ID = QString(), bool Identar = true);

    // One element holding `valor` formatted by `Tipo`; `min`/`max` are lengths in
    // characters, `ocorrencias` 0 for an optional element and 1 for a required one.
    void wCampo(TpcnTipoCampo Tipo, const QString &ID, const QString &TAG, int min, int max,
                int ocorrencias, const QVariant &valor, const QString &Descricao = QString(),
                bool ParseTextoXML = true, const QString &Atributo = QString());

    // A warning line built from FormatoAlerta; nothing when Alerta is blank.
    void wAlerta(const QString &ID, const QString &TAG, const QString &Descricao,
                 const QString &Alerta);

    // The text filter of every field: plain ASCII, escaped, spaces and line breaks folded.
    static QString fFiltrarTextoXML(const QString &texto, bool retirarAcentos, bool retirarEspacos);

private:
    QString fIdentacao() const;

    QString FCadeiaGrupos;
    int FNivel = 0;
};
