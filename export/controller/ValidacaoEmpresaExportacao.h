#pragma once

#include <QString>

// The check of the company code of the export screen, before it loads, sends or
// queries the rows of an event filtered by company.
namespace ValidacaoEmpresaExportacao {

// False with the screen's message: "Código da empresa obrigatório !" (code 0),
// "Empresa não contém obrigatoriedade para o Reinf !" (only companies obliged to the
// eSocial are listed and this one is not), "Empresa não cadastrada !", "O usuário
// não tem permissão para acessar esta empresa.". `razao` gets the company's name.
[[nodiscard]] bool fValidarEmpresa(int empresa, QString *erro, QString *razao = nullptr);

} // namespace ValidacaoEmpresaExportacao
