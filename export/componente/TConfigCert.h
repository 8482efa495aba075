#pragma once

// The stored settings of the Reinf component: parameters of module "EXCO", company "0"
// (read by ConfiguracoesExportacao, stored by the export configuration screen).
enum class TConfigCert {
    SSLType,       // "01" TLS/SSL protocol (TSSLType)
    A1SSLLib,      // "02" libraries for an A1 certificate
    A1CryptLib,    // "03"
    A1HttpLib,     // "04"
    A1XmlSignLib,  // "05"
    A3SSLib,       // "06" libraries for an A3 certificate when sending
    A3CryptLib,    // "07"
    A3HttpLib,     // "08"
    A3XMLSignLib,  // "09"
    UFDestino,     // "00" state of the web services
    TipoEmpregado, // not stored
    A3PedirSenha,  // "11" "PIN": the token asks for its PIN; anything else: the stored password
    VersaoLayout,  // "12" layout version of the events (TVersaoReinf)
    ProxyHost,     // "13"
    ProxyPort,     // "14"
    ProxyUser,     // "15"
    ProxyPass,     // "16" stored protected
    EsperaMaximaSegundos // "17" the longest the send waits, in all, while the service asks for a pause (seconds)
};
