/*
 * Builds the administration windows for the screenshots, each created without being shown and put
 * into a state by one call on the window. Results of those calls are discarded, so the window is
 * returned even when the call does not succeed. fCapturas exposes the five factories as a static
 * table of file name and function pointer, which the capture loop walks by index.
 */
#include "tools/capturas/CapturasAdministracao.h"

#include "data/login_state.h"
#include "screens/administracao/TFrmCertificadoProcurador.h"
#include "screens/administracao/TFrmConsultaCertificados.h"
#include "screens/administracao/TFrmErrosPreenchimento.h"
#include "screens/administracao/TFrmParam.h"
#include "screens/administracao/TFrmUsuario.h"

#include <iterator>

namespace CapturasAdministracao {

QWidget *fParametros(QWidget *pai)
{
    auto *janela = new TFrmParam(pai);
    // Selects the "EXML02" entry; the boolean result is deliberately ignored.
    static_cast<void>(janela->fSelecionar(QStringLiteral("EXML02")));
    return janela;
}

QWidget *fUsuarios(QWidget *pai)
{
    auto *janela = new TFrmUsuario(pai);
    // Opens the user currently logged in, read from LoginState at call time, so a login must
    // already have happened.
    static_cast<void>(janela->fAbrirUsuario(LoginState().UsuarioLogado));
    return janela;
}

QWidget *fCertificadoProcurador(QWidget *pai)
{
    auto *janela = new TFrmCertificadoProcurador(pai);
    // Opens the record for code "0000"; the result is ignored.
    static_cast<void>(janela->fAbrirEmpresa(QStringLiteral("0000")));
    return janela;
}

QWidget *fConsultaCertificados(QWidget *pai)
{
    auto *janela = new TFrmConsultaCertificados(pai);
    janela->pListarCertificados();
    return janela;
}

QWidget *fErrosPreenchimento(QWidget *pai)
{
    auto *janela = new TFrmErrosPreenchimento(pai);
    // The text is fixed sample content, so this picture does not depend on the database.
    janela->pDefinirTexto(QStringLiteral("Lista de campos não preenchidos: \n\n"
                                         "[Evento nº: 1]\n InfoCadastro.TindSitPJ\n\n"
                                         "[Evento nº: 3]\n IdeEvento.TtpAmb\n InfoContri.TclassTrib"));
    return janela;
}

// The array is built on the first call and lives until the program ends, so the returned pointer
// stays valid; quantidade receives its entry count, five here.
const rCaptura *fCapturas(int &quantidade)
{
    static const rCaptura capturas[] = {
        {QStringLiteral("TFrmParam"), fParametros},
        {QStringLiteral("TFrmUsuario"), fUsuarios},
        {QStringLiteral("TFrmCertificadoProcurador"), fCertificadoProcurador},
        {QStringLiteral("TFrmConsultaCertificados"), fConsultaCertificados},
        {QStringLiteral("TFrmErrosPreenchimento"), fErrosPreenchimento},
    };
    quantidade = static_cast<int>(std::size(capturas));
    return capturas;
}

} // namespace CapturasAdministracao
