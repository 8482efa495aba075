#include "screens/principal/RegistroJanelas.h"

#include "screens/contexto/TFrmProce.h"
#include "screens/principal/TFrmAltEsquemaCor.h"
#include "screens/principal/TmdiMenu.h"

// One line per window the main window opens. The windows of the administration
// (users, parameters, certificates) and of the export workbench join here when they exist.
void pRegistrarJanelasSistema()
{
    static bool registradas = false;
    if (registradas)
        return;
    registradas = true;
    TRegistroJanelas::pRegistrar(JanelasSistema::AltEsquemaCor, TModoJanela::Filha, [](QWidget *pai, TmdiMenu &principal) -> QWidget * {
        return new TFrmAltEsquemaCor(&principal, pai);
    });
    TRegistroJanelas::pRegistrar(JanelasSistema::Proce, TModoJanela::Modal, [](QWidget *pai, TmdiMenu &principal) -> QWidget * {
        auto *janela = new TFrmProce(principal.fEstado(), &principal, pai);
        // A user without any company to choose cannot go on: the program ends.
        if (janela->fEncerrarPrograma())
            janela->setProperty("corvexEncerrarPrograma", true);
        return janela;
    });
}
