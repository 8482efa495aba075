/*
 * std::call_once guards the setup, so concurrent first calls wait and later calls do nothing.
 */
#include "reinf/transmission/TLibXml.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>

#include <mutex>

void pIniciarLibXml()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    });
}
