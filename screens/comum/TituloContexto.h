#pragma once

#include <QString>

// The main window's title for the work context: "CORVEX Reinf <version>" followed by
// the company (with its CNPJ or CEI), the group or "Todas as Empresas", and the period.
namespace TituloContexto {

[[nodiscard]] QString fBase(const QString &versao);
// " [ EMPRESA: 0012 - NAME ]" + " [ CNPJ: 00.000.000/0000-00 ]" or " [ CEI: ... ]".
[[nodiscard]] QString fEmpresa(int codigo, const QString &razao, const QString &cnpj, const QString &cei);
[[nodiscard]] QString fGrupo(int codigo, const QString &descricao);
[[nodiscard]] QString fTodas();
// " [ COMPETÊNCIA: Maio/2024 ]" from "05" and "2024".
[[nodiscard]] QString fCompetencia(const QString &mes, const QString &ano);

} // namespace TituloContexto
