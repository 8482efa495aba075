#pragma once

#include "reinf/documents/TGeradosCollection.h"
#include "reinf/documents/TReinfEventos.h"

// The event documents of one batch and the files of their last save.
class TEventos
{
public:
    explicit TEventos(IReinfComponente &dono);

    TReinfEventos ReinfEventos;
    TGeradosCollection Gerados;

    // Generates every event, collection by collection in generation order and by index
    // within a collection. The first failure stops the pass; events generated before it
    // keep their XML.
    void GerarXMLs();
    // Writes every event's XML to the save folder as <Id digits>-<R-xxxx>-<index>.xml and
    // lists the files in Gerados. Raises when a file cannot be written.
    void SaveToFiles();
    void Clear();
    int Count();

private:
    IReinfComponente &FDono;
};
