#pragma once

#include "reinf/documents/TColecao.h"

#include <QString>

// One occurrence recorded against a whole batch.
class TOcorrenciasCollectionItem
{
public:
    int Codigo = 0;
    QString Descricao;
    quint8 Tipo = 0;
    QString Localizacao;
};

using TOcorrenciasCollection = TColecao<TOcorrenciasCollectionItem>;
