#pragma once

#include <QString>

// The code tables of Annex I the rules read, from the data files built into the library
// (resources/regras). Read once, on first use.
namespace TabelasRegras {

// Tabela 06: a service type.
[[nodiscard]] bool fTipoServico(const QString &codigo);
// Tabela 09: an activity code in force in the period (yyyy*100+mm).
[[nodiscard]] bool fAtividadeCprb(const QString &codigo, int periodo);
// Tabela 09: whether the code exists at all.
[[nodiscard]] bool fAtividadeCprbExiste(const QString &codigo);

} // namespace TabelasRegras
