#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TmdiMenu;

// The windows the main window opens, by name: the window's object name, which is its
// class name without the leading "T" ("FrmUsuario" for TFrmUsuario). A child window
// lives inside the main window and is opened once (a second request brings it to the
// front); a modal window is centred and shown modally. A command whose window is not
// registered tells the user "Disponível em breve".
//
// Adding a window is one line in JanelasRegistradas.cpp:
//   TRegistroJanelas::pRegistrar(JanelasSistema::Usuarios, TModoJanela::Filha,
//                                [](QWidget *pai, TmdiMenu &) { return new TFrmUsuario(pai); });
enum class TModoJanela { Filha, Modal };

namespace JanelasSistema {
inline constexpr auto Usuarios = "FrmUsuario";
inline constexpr auto Parametros = "FrmParam";
inline constexpr auto CertificadoProcurador = "FrmCertificadoProcurador";
inline constexpr auto ConsultaCertificados = "FrmConsultaCertificados";
inline constexpr auto Exportacao = "FrmExportacao";
inline constexpr auto ConsultaProtocolo = "FrmConsultaProtocolo";
inline constexpr auto AltEsquemaCor = "FrmAltEsquemaCor";
inline constexpr auto Proce = "FrmProce";
} // namespace JanelasSistema

class TRegistroJanelas
{
public:
    // Creates the window (hidden) with the given parent (none for a child window);
    // the main window gives its login state (TmdiMenu::fEstado) to the windows that
    // change it. A window without an object name gets the registered name.
    using TCriar = std::function<QWidget *(QWidget *pai, TmdiMenu &principal)>;
    struct TJanela
    {
        TModoJanela modo;
        TCriar criar;
    };

    static void pRegistrar(const char *nome, TModoJanela modo, TCriar criar);
    // The registered window of that name (compared without regard to case), or nullptr.
    [[nodiscard]] static const TJanela *fProcurar(const QString &nome);
    // The names of every registered window, as registered, in no particular order.
    [[nodiscard]] static QStringList fNomes();
};

// Registers the windows that exist (JanelasRegistradas.cpp). The main window calls it
// once; calling it again changes nothing.
void pRegistrarJanelasSistema();
