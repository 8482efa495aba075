/*
 * Holds three ribbon colour schemes and turns each into a style sheet. fEsquema looks a name up
 * without regard to case and falls back to the first entry. The colours fill the sheet's
 * placeholders, and the name kept on the widget is the normalised one.
 */
#include "screens/comum/EsquemaCores.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

namespace {

struct TEsquema
{
    const char *nome;
    const char *fundo;     // the ribbon's background
    const char *aba;       // an unselected tab
    const char *abaAtiva;  // the selected tab and the command area
    const char *texto;
    const char *borda;
};

// Colour strings are used as given in the sheet, and the first entry is the fallback for unknown
// names.
constexpr TEsquema Esquemas[] = {
    {"Blue", "#c9daf0", "#dbe7f6", "#eef4fb", "#15428b", "#8db2e3"},
    {"Black", "#3b3b3b", "#505050", "#e3e3e3", "#101010", "#1f1f1f"},
    {"Silver", "#d9dde3", "#e6e9ee", "#f5f6f8", "#30343a", "#a7adb6"},
};

const TEsquema &fEsquema(const QString &nome)
{
    for (const TEsquema &e : Esquemas)
        if (nome.compare(QLatin1String(e.nome), Qt::CaseInsensitive) == 0)
            return e;
    // Unknown names fall back here: "black" finds Black, and "green" gets Blue.
    return Esquemas[0];
}

} // namespace

QStringList fEsquemasCores()
{
    QStringList nomes;
    for (const TEsquema &e : Esquemas)
        nomes << QLatin1String(e.nome);
    return nomes;
}

QString fEsquemaValido(const QString &nome)
{
    return QLatin1String(fEsquema(nome.trimmed()).nome);
}

QString fFolhaEstilo(const QString &nome)
{
    const TEsquema &e = fEsquema(nome.trimmed());
    // On the dark scheme the tab captions are light, the commands below stay dark.
    const QLatin1String textoAba(QLatin1String(e.nome) == QLatin1String("Black") ? "#f0f0f0" : e.texto);
    // Arguments fill the placeholders in order: %1 background, %2 tab, %3 selected tab and command
    // area, %4 text, %5 border, %6 tab caption. The selectors reach only the widget named
    // FaixaComandos and its descendants.
    return QStringLiteral("#FaixaComandos { background: %1; border-bottom: 1px solid %5; }"
                          "#FaixaComandos QTabBar::tab { background: %2; color: %6; padding: 4px 14px;"
                          " border: 1px solid %5; border-bottom: none; margin-right: 2px; }"
                          "#FaixaComandos QTabBar::tab:selected { background: %3; color: %4; }"
                          "#FaixaComandos QStackedWidget, #FaixaComandos QGroupBox { background: %3; color: %4; }"
                          "#FaixaComandos QGroupBox { border: 1px solid %5; margin-top: 2px; padding-bottom: 14px; }"
                          "#FaixaComandos QGroupBox::title { subcontrol-origin: padding; subcontrol-position: bottom center; }"
                          "#FaixaComandos QToolButton { color: %4; background: transparent; border: 1px solid transparent; }"
                          "#FaixaComandos QToolButton:hover { border: 1px solid %5; background: %2; }"
                          "#FaixaComandos #BotaoAplicacao { color: %6; font-weight: bold; padding: 3px 12px; }"
                          "#FaixaComandos #BotaoAplicacao::menu-indicator { image: none; }")
        .arg(QLatin1String(e.fundo), QLatin1String(e.aba), QLatin1String(e.abaAtiva), QLatin1String(e.texto),
             QLatin1String(e.borda), textoAba);
}

void pAplicarEsquemaCores(QWidget *faixa, const QString &nome)
{
    // Stores the resolved name, so an unknown name is remembered as "Blue".
    faixa->setProperty("esquemaCores", fEsquemaValido(nome));
    faixa->setStyleSheet(fFolhaEstilo(nome));
}

void pAplicarFontePadrao()
{
    QFont fonte = QApplication::font();
    // Keeps the current family and sets only the size.
    fonte.setPointSize(8);
    QApplication::setFont(fonte);
}
