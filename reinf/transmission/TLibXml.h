#pragma once

// Once per process: libxml2 initialised for several threads, and no document, schema
// or entity ever fetched from the network.
void pIniciarLibXml();
