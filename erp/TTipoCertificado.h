#pragma once

// Where a company's certificate comes from.
enum class TTipoCertificado {
    NaoDefinido = 0,
    A1 = 1,        // a PFX file
    A3 = 2,        // a token or card
    Procurador = 3 // the company uses the proxy's certificate
};

// A stored model number; values outside the list are NaoDefinido.
inline TTipoCertificado fTipoCertificado(int numero)
{
    return numero >= 0 && numero <= 3 ? static_cast<TTipoCertificado>(numero)
                                      : TTipoCertificado::NaoDefinido;
}
