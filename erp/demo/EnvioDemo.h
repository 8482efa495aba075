#pragma once

#include <QString>

// What the demo flow needs of a demo database: the company whose first events it
// sends (the new client of the office, which has no history: see THistoricoDemo) and
// a certificate that company signs with.
class TEnvioDemo
{
public:
    // The new client's code: the second head office in code order; 0 when the
    // database has fewer head offices. Needs an open connection.
    [[nodiscard]] static int fEmpresa();
    // The head office registered with an alphanumeric CNPJ (nothing of it sent either);
    // 0 when the database has none. Needs an open connection.
    [[nodiscard]] static int fEmpresaAlfanumerica();
    // Copies the A1 file into the folder "Certificados" of the database folder, as
    // "<CNPJ or CPF>.pfx" readable by its owner only, and registers it with its
    // password as the company's own certificate. False with the reason in `erro`.
    [[nodiscard]] static bool fInstalarCertificado(int empresa, const QString &pfx, const QString &senha,
                                                   const QString &pastaBanco, QString *erro);
};
