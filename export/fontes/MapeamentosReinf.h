#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/TcodAjuste.h"
#include "reinf/documents/TpindCPRB.h"
#include "reinf/documents/TpindObra.h"
#include "reinf/documents/TtpAjuste.h"

#include <QString>

// The ERP codes of the periodic events turned into the code tables of the documents.
// A code a table does not list gives a value outside the enumeration: the writer
// then refuses the field with a conversion error naming its table, so the send stops
// with the field listed instead of sending a guessed value.
namespace MapeamentosReinf {

template <typename E>
[[nodiscard]] constexpr E fSemValorValido()
{
    return static_cast<E>(fTamanhoTabela<E>());
}

// "1" CNPJ, "2" CPF, "3" CNO; anything else CNPJ.
[[nodiscard]] TtpInsc fTipoInscricaoEstab(const QString &codigo);
// "1" CNPJ; anything else CPF (the establishment of the gross-revenue contribution).
[[nodiscard]] TtpInsc fTipoInscricaoCPRB(const QString &codigo);
// "0", "1", "2" as themselves; anything else "0" (no construction work).
[[nodiscard]] TpindObra fIndicadorObra(const QString &codigo);
// "N" (any case) is no contributor on gross revenue; anything else is one.
[[nodiscard]] TpindCPRB fIndicadorCPRB(const QString &codigo);
// "0" reduction, "1" increase; anything else no valid value.
[[nodiscard]] TtpAjuste fTipoAjuste(const QString &codigo);
// "6" cancelled sales, "11" other adjustments; anything else no valid value.
[[nodiscard]] TcodAjuste fCodigoAjuste(const QString &codigo);

} // namespace MapeamentosReinf
