/*
 * Runs the desktop program from start to exit. It sets the names, message boxes, translations and
 * font, fixes the default database folder and creates the data module before any window exists.
 * The login context and the main window live in an inner block, so they are destroyed before the
 * database is disconnected and the message handlers are cleared.
 */
#include "screens/principal/AplicacaoJanelas.h"

#include "common/CaminhoAplicacao.h"
#include "data/data_module.h"
#include "data/login_state.h"
#include "screens/administracao/TFrmErrosPreenchimento.h"
#include "screens/comum/EsquemaCores.h"
#include "screens/comum/TMensagensJanela.h"
#include "screens/comum/TraducaoInterface.h"
#include "screens/login/TConfiguracoesConexao.h"
#include "screens/principal/SinaisEncerramento.h"
#include "screens/principal/TmdiMenu.h"

#include <QApplication>

int fExecutarJanelas(QApplication &app, const QStringList &argumentos, const QString &pastaPadrao)
{
    QApplication::setApplicationName(QStringLiteral("CORVEX Reinf"));
    QApplication::setApplicationDisplayName(QStringLiteral("CORVEX Reinf"));
    TMensagensJanela mensagens;
    pDefinirMensagens(&mensagens);
    TMensagensJanela::pDefinirJanelaErros(
        [](const QString &msgErro) { pMostrarErrosPreenchimento(msgErro, QApplication::activeWindow()); });
    static_cast<void>(fCarregarTraducoes(app, fCaminhoAplicacao()));
    pAplicarFontePadrao();
    TConfiguracoesConexao::pDefinirPastaPadrao(pastaPadrao);
    // Calling instance() here creates the data module before the login window needs it.
    static_cast<void>(TDm::instance());

    // Stays 0 when the login is not confirmed, so the process leaves without entering the message
    // loop.
    int status = 0;
    {
        TContextoLogin contexto;
        TmdiMenu principal(contexto.Estado(), argumentos);
        // A termination signal leaves as "Sair" does, whatever window is open.
        const TSinaisEncerramento sinais([&principal] { principal.pEncerrar(); });
        if (principal.fEntrar()) {
            principal.showMaximized();
            status = app.exec();
        }
    }
    TDm::instance().pDesconectar();
    pDefinirMensagens(nullptr);
    return status;
}
