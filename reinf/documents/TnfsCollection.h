/*
 * One invoice record with its service types nested in infoTpServ; dtEmissaoNF starts as a null
 * QDate and amounts at zero.
 */
#pragma once

#include "reinf/documents/TColecao.h"
#include "reinf/documents/TinfoTpServCollection.h"

#include <QDate>
#include <QString>

// One invoice of services taken or provided.
class TnfsCollectionItem
{
public:
    QString serie;
    QString numDocto;
    QDate dtEmissaoNF;
    double vlrBruto = 0.0;
    QString obs;
    TinfoTpServCollection infoTpServ;
};

using TnfsCollection = TColecao<TnfsCollectionItem>;
