#pragma once

// Internal: the certificate a TDFeSSL holds, with its private key.
class TCertificadoCarregado
{
public:
    ~TCertificadoCarregado();
};
