#pragma once

#include <QString>

// The check of a company code before its rows are loaded, sent or queried, and before
// its proxy certificate is kept: one check for the export screens, the command line
// and the proxy certificate window.
namespace ValidacaoEmpresaExportacao {

// Why a company was refused, in the order the checks run.
enum class TRecusaEmpresa {
    Nenhuma,
    CodigoObrigatorio, // code 0
    NaoCadastrada,     // SpGrEmpr_Uni gives no row
    SemObrigatoriedade, // only companies obliged to the eSocial count and this one is not
    SemPermissao,      // the logged user may not work on it
};

// The check itself. A company that does not exist is told so first; when only obliged
// companies count, a company without a row of SpGrEmp2_Uni is not obliged. `razao` gets
// the company's name when it exists.
[[nodiscard]] TRecusaEmpresa fConferirEmpresa(int empresa, QString *razao = nullptr);

// The screens' message of a refusal: "Código da empresa obrigatório !", "Empresa não
// cadastrada !", "Empresa não contém obrigatoriedade para o Reinf !", "O usuário não
// tem permissão para acessar esta empresa."; empty for Nenhuma.
[[nodiscard]] QString fMensagemRecusa(TRecusaEmpresa recusa);

// fConferirEmpresa with the refusal as its message in `erro`.
[[nodiscard]] bool fValidarEmpresa(int empresa, QString *erro, QString *razao = nullptr);

} // namespace ValidacaoEmpresaExportacao
