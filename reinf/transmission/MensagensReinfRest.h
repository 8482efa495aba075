#pragma once

#include "reinf/documents/TOcorrenciaRetornoReinf.h"

#include <QString>

#include <vector>

// The Portuguese messages of the REST services: what each HTTP status and cdResposta
// means for the user and what to do about it.
namespace MensagensReinfRest {

enum class TServicoRest { EnvioLote, ConsultaLote, ConsultaRecibo };

// The message of an HTTP status of a service; `ocorrencias` (422) are listed after it,
// `descricao` (the answer's descResposta, e.g. the error id of a 500) too.
QString fMensagemHttp(TServicoRest servico, int status, const QString &descricao = QString(),
                      const std::vector<TOcorrenciaLoteReinf> &ocorrencias = {});
// The message of a batch query's cdResposta.
QString fMensagemConsulta(int cdResposta, const QString &protocolo, const QString &descricao = QString(),
                          const std::vector<TOcorrenciaLoteReinf> &ocorrencias = {});
// "código - descrição (localização)" per occurrence, one per line.
QString fListaOcorrencias(const std::vector<TOcorrenciaLoteReinf> &ocorrencias);

} // namespace MensagensReinfRest
