/*
 * Fills the window registry with each window the main window can open, pairing its name, its child
 * or modal mode and a function that builds it. Child windows are built with no parent, because
 * TmdiMenu places them in its area; modal ones get the main window as parent. Windows that need a
 * lookup receive an fConsulta function, and the window that changes the login gets
 * principal.fEstado().
 */
#include "screens/principal/RegistroJanelas.h"

#include "screens/administracao/TFrmCertificadoProcurador.h"
#include "screens/administracao/TFrmConsultaCertificados.h"
#include "screens/administracao/TFrmParam.h"
#include "screens/administracao/TFrmUsuario.h"
#include "screens/comum/TFrmConsuReinf.h"
#include "screens/contexto/TFrmProce.h"
#include "screens/exportacao/TFrmConsultaProtocolo.h"
#include "screens/exportacao/TFrmExportacao.h"
#include "screens/principal/TFrmAltEsquemaCor.h"
#include "screens/principal/TmdiMenu.h"

namespace {

// The lookup window of a table as a function that gives the chosen key (empty when
// nothing was chosen), the form the administration windows take.
std::function<QString()> fConsulta(const QString &tabela, QWidget *pai)
{
    // The table name and parent are captured by value, so the lookup runs only when the window
    // calls the function, and each call opens a new lookup.
    return [tabela, pai] { return TFrmConsuReinf::Consulta(tabela, 1, 0, QString(), QString(), QString(), pai).toString(); };
}

} // namespace

// One line per window the main window opens.
void pRegistrarJanelasSistema()
{
    // The static flag makes every later call return at once, so each name is registered a single
    // time however often the main window is built.
    static bool registradas = false;
    if (registradas)
        return;
    registradas = true;
    TRegistroJanelas::pRegistrar(JanelasSistema::AltEsquemaCor, TModoJanela::Filha, [](QWidget *pai, TmdiMenu &principal) -> QWidget * {
        return new TFrmAltEsquemaCor(&principal, pai);
    });
    // Proce is modal and takes the shared login state, since choosing the company and period
    // changes it.
    TRegistroJanelas::pRegistrar(JanelasSistema::Proce, TModoJanela::Modal, [](QWidget *pai, TmdiMenu &principal) -> QWidget * {
        auto *janela = new TFrmProce(principal.fEstado(), &principal, pai);
        // A user without any company to choose cannot go on: the program ends.
        if (janela->fEncerrarPrograma())
            janela->setProperty("corvexEncerrarPrograma", true);
        return janela;
    });
    TRegistroJanelas::pRegistrar(JanelasSistema::Parametros, TModoJanela::Modal,
                                 [](QWidget *pai, TmdiMenu &) -> QWidget * { return new TFrmParam(pai); });
    TRegistroJanelas::pRegistrar(JanelasSistema::Usuarios, TModoJanela::Filha, [](QWidget *pai, TmdiMenu &principal) -> QWidget * {
        // The help function holds the main window by reference, and the child window lives inside
        // that main window.
        return new TFrmUsuario(pai, fConsulta(QStringLiteral("TABREUSER"), &principal), [&principal] { principal.pAjuda(); });
    });
    TRegistroJanelas::pRegistrar(JanelasSistema::CertificadoProcurador, TModoJanela::Filha,
                                 [](QWidget *pai, TmdiMenu &principal) -> QWidget * {
                                     return new TFrmCertificadoProcurador(pai, fConsulta(QStringLiteral("TABGREMPR"), &principal));
                                 });
    TRegistroJanelas::pRegistrar(JanelasSistema::ConsultaProtocolo, TModoJanela::Modal,
                                 [](QWidget *pai, TmdiMenu &) -> QWidget * { return new TFrmConsultaProtocolo(pai); });
    TRegistroJanelas::pRegistrar(JanelasSistema::ConsultaCertificados, TModoJanela::Filha,
                                 [](QWidget *pai, TmdiMenu &) -> QWidget * { return new TFrmConsultaCertificados(pai); });
    TRegistroJanelas::pRegistrar(JanelasSistema::Exportacao, TModoJanela::Modal,
                                 [](QWidget *pai, TmdiMenu &) -> QWidget * { return new TFrmExportacao(pai); });
}
