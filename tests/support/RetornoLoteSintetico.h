#pragma once

// Batch answers made to measure: `eventos` events, each with a short totals document,
// and one text of `texto` characters in the batch status (and, with `textoEvento`, one
// of that many characters in each event's status). Used by the reader's bound tests and
// its benchmark.
#include <QString>

inline QString fRetornoLoteSintetico(int eventos, qsizetype texto = 0, qsizetype textoEvento = 0)
{
    QString r = QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/retornoLoteEventos/v1_03_02\">"
                               "<retornoLoteEventos id=\"ID0000000000000002018061010203000099\"><status><cdStatus>2"
                               "</cdStatus><descRetorno>")
                + QString(texto, QLatin1Char('x')) + QStringLiteral("</descRetorno></status><retornoEventos>");
    for (int i = 1; i <= eventos; ++i)
        r += QStringLiteral("<evento id=\"ID11234567800000020180531140509%1\"><Reinf><evtTotal id=\"ID%1\"><ideRecRetorno>"
                            "<ideStatus><cdRetorno>0</cdRetorno><descRetorno>Sucesso.%2</descRetorno></ideStatus>"
                            "</ideRecRetorno><infoRecEv><nrProtEntr>1.2.201805.%1</nrProtEntr><tpEv>R-2010</tpEv>"
                            "</infoRecEv></evtTotal></Reinf></evento>")
                 .arg(i, 6, 10, QLatin1Char('0'))
                 .arg(QString(textoEvento, QLatin1Char('y')));
    return r + QStringLiteral("</retornoEventos></retornoLoteEventos></Reinf>");
}
