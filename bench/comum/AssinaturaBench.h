#pragma once

// A component set up to build and sign events alone, the yardstick of the send
// benchmarks: the test A1 certificate, the layout (1.03.02 unless told), the project's
// schemas, and no files written.

#include "reinf/documents/TevtServTom.h"
#include "reinf/transmission/TCvxReinf.h"
#include "support/CertificadosTeste.h"

namespace AssinaturaBench {

inline void pConfigurarSoAssinar(TCvxReinf &reinf, const TCertificadosTeste &certs,
                                 TVersaoReinf versao = TVersaoReinf::v1_03_02)
{
    TConfiguracoesReinf &conf = reinf.Configuracoes();
    conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    conf.Geral().SetVersaoDF(versao);
    conf.Geral().SetSalvar(false);
    conf.Arquivos().SetSalvar(false);
    conf.Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas"));
    conf.Certificados().SetArquivoPFX(certs.a1Valido.pfx);
    conf.Certificados().SetSenha(certs.a1Valido.senha.toUtf8());
}

// A new R-2010 of period 2024-05, restricted production, of the contributor `cnpj`;
// the caller fills its establishment and provider.
inline TevtServTom &fNovoR2010(TReinfEventos &eventos, int sequencial, const QString &cnpj)
{
    TevtServTom &e = eventos.R2010.Add().evtServTom();
    e.Sequencial = sequencial;
    e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
    e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
    e.ideEvento.VerProc = QStringLiteral("1.0");
    e.ideEvento.perApur = QStringLiteral("2024-05");
    e.ideContri.TpInsc = TtpInsc::tiCNPJ;
    e.ideContri.NrInsc = cnpj;
    return e;
}

} // namespace AssinaturaBench
