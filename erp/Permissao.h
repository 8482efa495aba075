#pragma once

#include <QString>

// Whether the logged user may work on a company, a group of companies (tipo "GRUPO")
// or all companies (code 0). Supervisors, and users without an access list, may work
// on every company; otherwise every company asked for must be in the user's list.
// A failed read refuses.
[[nodiscard]] bool fTemPermissao(const QString &empresa, const QString &tipo);
