#pragma once

#include "erp/rCertificadoDigital.h"
#include "export/componente/rDadosCorvex.h"

#include <QString>

#include <functional>

class TCvxReinf;

// Prepares a fresh Reinf component for a batch, a single row or a protocol query:
// the fixed values and the stored export settings, the certificate of the company or
// of its proxy, the wait for an A3 token and the contributor's identification. The
// export controller and the protocol query run the same steps.
//
// Failures (a certificate that cannot be set up or loaded, a contributor that cannot
// be identified) raise ECvxReinfException with the message the user sees.
class TConfiguradorCvxReinf
{
public:
    // `consultar`: the component is for a protocol query, not a send.
    explicit TConfiguradorCvxReinf(bool consultar = false);

    [[nodiscard]] bool Consultar() const { return FConsultar; }
    void SetConsultar(bool consultar) { FConsultar = consultar; }

    // How the A3 wait pauses between attempts (milliseconds); the default sleeps. Tests
    // give one that returns at once.
    void pDefinirEspera(std::function<void(int milissegundos)> espera);

    // Beside the program: the CA (PEM) of the services of its endpoint file, trusted
    // besides the system's when the file exists.
    static constexpr const char *NomeCaServicos = "CvxReinfServicos-ca.pem";

    // Folders, layout version, environment, proxy and the fixed values of the system.
    void pConfigurarComponenteCvxReinf(TCvxReinf &cvxReinf, int empresa) const;
    // The company's certificate (or its proxy's): libraries, file or serial number and
    // password, then, for an A3, the certificate is loaded.
    void pConfigurarCertificacao(TCvxReinf &cvxReinf, int empresa) const;
    // After signing and before sending: an A3 certificate takes the libraries of the
    // settings for sending; any other model keeps its own.
    void pConfigurarBibliotecasA3Envio(TCvxReinf &cvxReinf, int empresa) const;
    // The contributor's number and kind, from the certificate, the company and the
    // proxy's registration.
    void pConfigurarIdentificacao(TCvxReinf &cvxReinf, int empresa) const;
    // For an A3 certificate, until its token answers: three notices one second apart,
    // then the question whether to keep trying ("Não" ends the wait).
    void pAguardarConectarCertificadoA3SeNecessario(int empresa) const;
    // Whether the company's A3 certificate is on a token now.
    [[nodiscard]] bool fCertificadoA3Conectado(int empresa) const;

    // Raises the message of a record that cannot sign.
    static void fValidarModeloCertificado(const rCertificadoDigital &certificado);
    // The CPF of a certificate's subject name ("CN=NAME:12345678909"); empty when it is
    // missing or its check digits are wrong.
    [[nodiscard]] static QString getCPFCertificado(const QString &subject);
    // The software house, from the secrets settings file of the installation.
    [[nodiscard]] static rDadosCorvex GetDadosCorvex();

private:
    void pAplicarCertificado(TCvxReinf &cvxReinf, const rCertificadoDigital &certificado) const;

    bool FConsultar = false;
    std::function<void(int)> FEspera;
};
