#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <set>

namespace ServicoReinf {
class ServicoReinfLocal;
enum class TFalha;
} // namespace ServicoReinf

// The local Reinf service (tools/reinf-service) for one test, in the test's own
// process: the test certificates (service certificate, CA of the clients and of the
// events' signers), the project's schemas, a port chosen by the system and a state
// file in a folder of its own, removed with the object.
//
//   TServicoReinfTeste servico;                       // answers at once
//   TServicoReinfTeste lento({TFalha::Atraso}, 8000); // with fault modes
//   servico.fUrl("/WsREINF/RecepcaoLoteReinf.svc")
//   servico.fIniServicos()   an endpoint INI whose sections Reinf_H and Reinf_P name
//                            this service for versions 1.30 and 1.32, and ReinfRest_H and
//                            ReinfRest_P its REST API
//   TServicoReinfTeste rest({}, 15000, 500);          // batches processing for 500 ms
//   TServicoReinfTeste f({TFalha::Http429}, 15000, 0, 2) // the first 2 REST calls fail
//   servico.fReiniciar()     a new service over the same state (and a new port)
class TServicoReinfTeste
{
public:
    // `pastaSchemas`: the schema folder the service checks with (the project's when empty).
    explicit TServicoReinfTeste(std::set<ServicoReinf::TFalha> falhas = {}, int atrasoMs = 15000, int processamentoMs = 0,
                                int vezesFalha = 0, int retryAfterSegundos = 1,
                                const QString &pastaSchemas = QString());
    ~TServicoReinfTeste();
    TServicoReinfTeste(const TServicoReinfTeste &) = delete;
    TServicoReinfTeste &operator=(const TServicoReinfTeste &) = delete;

    QString UrlBase() const;  // "https://127.0.0.1:PORT"
    QString fUrl(const QString &caminho) const;
    QString fIniServicos() const;
    QString ArquivoEstado() const;
    void fReiniciar();
    // Time the service spent answering since it (re)started (see ServicoReinfLocal).
    std::chrono::nanoseconds fTempoAtendendo() const;

private:
    struct Impl;
    std::unique_ptr<Impl> FImpl;
};
