#pragma once

// A component set up to build and sign events alone: the test A1 certificate, the
// layout asked for, the project's schemas, no files written. For tests and benchmarks
// that sign events without a database behind them.

#include "reinf/transmission/TCvxReinf.h"
#include "support/CertificadosTeste.h"

namespace AssinaturaTeste {

inline void pConfigurarSoAssinar(TCvxReinf &reinf, TVersaoReinf versao)
{
    const TCertificadosTeste &certs = fCertificadosTeste();
    TConfiguracoesReinf &conf = reinf.Configuracoes();
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().SetVersaoDF(versao);
    conf.Geral().SetSalvar(false);
    conf.Arquivos().SetSalvar(false);
    conf.Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas"));
    conf.Certificados().SetArquivoPFX(certs.a1Valido.pfx);
    conf.Certificados().SetSenha(certs.a1Valido.senha.toUtf8());
}

} // namespace AssinaturaTeste
