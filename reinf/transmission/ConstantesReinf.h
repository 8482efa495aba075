#pragma once

// Addresses and namespaces of the tax authority's EFD-Reinf services (layout 1.3 SOAP).

// The web-service namespace: the `v1` prefix of both envelopes and the stem of both actions.
inline constexpr auto ReinfWsNamespace = "http://sped.fazenda.gov.br/";
// The batch-schema namespace without its version ("1_03_02" is appended).
inline constexpr auto ReinfLoteNamespaceBase = "http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v";
// SOAP 1.1 envelope namespace.
inline constexpr auto SoapEnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// Endpoint bases of the built-in endpoint table.
inline constexpr auto ReinfBaseProducao = "https://reinf.receita.fazenda.gov.br";
inline constexpr auto ReinfBaseProducaoRestrita = "https://preprodefdreinf.receita.fazenda.gov.br";

// Bases of the REST services of the asynchronous batch (layout 2.1.2 on).
inline constexpr auto ReinfRestBaseProducao = "https://reinf.receita.economia.gov.br";
inline constexpr auto ReinfRestBaseProducaoRestrita = "https://pre-reinf.receita.economia.gov.br";
