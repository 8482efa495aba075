#pragma once

#include <QIcon>
#include <QString>

// What the login and the work-context windows change in the main window: its title,
// the panels of its status bar and the colour scheme of its ribbon.
class IJanelaPrincipal
{
public:
    // The status bar's panels, in order.
    enum TPainel { Servidor = 0, Caminho, Usuario, VersaoBanco, Ambiente, Administrador, Livre, QtdPaineis };

    virtual ~IJanelaPrincipal() = default;
    virtual void pDefinirTitulo(const QString &titulo) = 0;
    // Sets a panel's text and fits its width to it.
    virtual void pDefinirPainel(TPainel painel, const QString &texto) = 0;
    virtual void pDefinirEsquemaCores(const QString &nome) = 0;
    [[nodiscard]] virtual QIcon fIcone() const = 0;
};
