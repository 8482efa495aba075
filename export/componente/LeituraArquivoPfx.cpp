/*
 * Loads a PFX file with its password through a fresh TCvxReinf set to OpenSSL. On failure it
 * reports the load's error message; otherwise it reports the certificate's serial, start and
 * expiry dates.
 */
#include "export/componente/LeituraArquivoPfx.h"

#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"

rLeituraArquivoPfx fLerArquivoPfx(const QString &arquivo, const QByteArray &senha)
{
    rLeituraArquivoPfx leitura;
    TCvxReinf componente;
    TConfiguracoesReinf &conf = componente.Configuracoes();
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Certificados().SetArquivoPFX(arquivo.trimmed());
    conf.Certificados().SetSenha(senha);
    TDFeSSL &ssl = componente.SSL();
    // Only ECvxReinfException is turned into Erro, with Lido left false; any other exception
    // propagates to the caller.
    try {
        ssl.CarregarCertificado();
    } catch (const ECvxReinfException &e) {
        leitura.Erro = e.Mensagem();
        return leitura;
    }
    leitura.Lido = true;
    leitura.Serie = ssl.CertNumeroSerie();
    leitura.Inicio = ssl.CertDataInicio();
    leitura.Vencimento = ssl.CertDataVenc();
    return leitura;
}
