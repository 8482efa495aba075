/*
 * Shows the system parameters as a tree, with the options of the selected one as radio buttons and
 * a "Gravar" button that stores the choice. The constructor builds the widgets and fills the tree
 * from aParam. Each change of the current node goes to pSelecionarNo. It splits the node's key
 * into module and code, asks fOpcoes for the option texts, lays out the buttons and then has
 * pExibirValor check the stored value. Gravar reads the checked visible button back as a number
 * and writes it with company "0". A node's key and image number travel with the tree item under
 * the two item roles.
 */
#include "screens/administracao/TFrmParam.h"

#include "common/RotinasTexto.h"
#include "erp/Parametros.h"
#include "screens/comum/NavegacaoJanela.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Layout in pixels: the tree fills the window above TopoOpcoes, and the options group starts
// there.
constexpr int Margem = 8;
constexpr int Largura = 560;
constexpr int TopoOpcoes = 342;
// Custom item data roles, so the key ("EXML02") and the image number are kept on each
// QTreeWidgetItem beside its text.
constexpr int RoleChave = Qt::UserRole;
constexpr int RoleImagem = Qt::UserRole + 1;

// The pictures of the tree, by the number each entry carries.
QIcon fImagem(int numero)
{
    // 17 and 43 share the folder icon and 18 has its own; any other number, such as the 99 of
    // "2.1", gets the plain file icon.
    QStyle *estilo = QApplication::style();
    switch (numero) {
    case 17:
    case 43:
        return estilo->standardIcon(QStyle::SP_DirIcon);
    case 18:
        return estilo->standardIcon(QStyle::SP_FileDialogDetailedView);
    default:
        return estilo->standardIcon(QStyle::SP_FileIcon);
    }
}

// The options of a parameter; none for a heading.
QStringList fOpcoes(const QString &modulo, const QString &codigo)
{
    // AMBI01, EXML01 and EXML03 are yes/no choices, and EXML02 has three. Each option is stored as
    // its 1-based position, so "Sim" is "1" and "Não" is "2". Headings such as AMBI00, EXPO01 and
    // EXML00, and an empty key, get no options.
    if ((modulo == QStringLiteral("AMBI") && codigo == QStringLiteral("01"))
        || (modulo == QStringLiteral("EXML") && (codigo == QStringLiteral("01") || codigo == QStringLiteral("03"))))
        return {QStringLiteral("Sim"), QStringLiteral("Não")};
    if (modulo == QStringLiteral("EXML") && codigo == QStringLiteral("02"))
        return {QStringLiteral("Adicionar dados de TODOS os eventos antes de abrir a tela de exportação"),
                QStringLiteral("Adicionar dados do evento ao visualizá-lo na tela de exportação"),
                QStringLiteral("Não adicionar dados na tela de exportação")};
    return {};
}

} // namespace

TFrmParam::TFrmParam(QWidget *pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FrmParam"));
    setWindowTitle(QStringLiteral("Parâmetros do Sistema"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

    TvParam = new QTreeWidget(this);
    TvParam->setObjectName(QStringLiteral("TvParam"));
    TvParam->setHeaderHidden(true);
    TvParam->setAccessibleName(QStringLiteral("Parâmetros"));
    TvParam->setGeometry(Margem, Margem, Largura - 2 * Margem, TopoOpcoes - 2 * Margem);

    GrbOpcoes = new QGroupBox(this);
    GrbOpcoes->setObjectName(QStringLiteral("GrbOpcoes"));
    GrbOpcoes->setAccessibleName(QStringLiteral("Opções"));
    auto *grupo = new QButtonGroup(this);
    // Exactly three buttons, as many as the longest list in fOpcoes, with button-group ids 1 to 3.
    // pSelecionarNo hides the ones a parameter does not use.
    for (int i = 0; i < 3; ++i) {
        auto *opcao = new QRadioButton(GrbOpcoes);
        opcao->setObjectName(QStringLiteral("RbOpcao%1").arg(i + 1));
        opcao->setGeometry(10, 8 + 18 * i, Largura - 2 * Margem - 20, 17);
        grupo->addButton(opcao, i + 1);
        RbOpcoes.append(opcao);
    }
    // Stays hidden until a node with options is selected.
    GrbOpcoes->hide();

    BtnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    BtnGravar->setObjectName(QStringLiteral("BtnGravar"));
    // In a QDialog, an auto-default button becomes the default button while it has focus, and
    // Enter would click it.
    BtnGravar->setAutoDefault(false);

    connect(TvParam, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *atual) { pSelecionarNo(atual); });
    connect(BtnGravar, &QPushButton::clicked, this, [this] {
        // The result is not shown here, and the focus goes back to the tree so the user can carry
        // on navigating.
        static_cast<void>(fGravarValor());
        TvParam->setFocus();
    });

    pMontarArvore();
    // Runs the empty-key path once, so the window gets its fixed size and the group stays hidden
    // before anything is selected.
    pSelecionarNo(nullptr);
    pInstalarEnterComoTab(this);
    pNomearControles(this);
}

void TFrmParam::pCarregarParametros()
{
    // Order matters: pMontarArvore nests each entry under the nearest earlier entry of the level
    // above. Each key is 4 module letters plus a 2-digit code.
    aParam = {
        {QStringLiteral("2 - Ambiente de Testes"), QStringLiteral("AMBI00"), 17},
        {QStringLiteral("2.1 - Somente empresas com obrigatoriedade para o eSocial"), QStringLiteral("AMBI01"), 99},
        {QStringLiteral("3 - Exportações"), QStringLiteral("EXPO01"), 43},
        {QStringLiteral("3.1 - Exportação em XML"), QStringLiteral("EXML00"), 18},
        {QStringLiteral("3.1.1 - Exibir apenas o estado atual do registro"), QStringLiteral("EXML01"), 18},
        {QStringLiteral("3.1.2 - Adicionar dados na tela de exportação"), QStringLiteral("EXML02"), 18},
        {QStringLiteral("3.1.3 - Enviar eventos que não passam nas regras do leiaute"), QStringLiteral("EXML03"), 18},
    };
}

void TFrmParam::pMontarArvore()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pCarregarParametros();
    // Cleared first, so building the tree again does not duplicate the nodes.
    TvParam->clear();
    QTreeWidgetItem *ultimoTopo = nullptr;
    QTreeWidgetItem *ultimoNivel1 = nullptr;
    for (const rEntrada &entrada : std::as_const(aParam)) {
        // The numbering before the first "-" gives the level: "3" top, "3.1" below it,
        // "3.1.2" below that.
        const int nivel = static_cast<int>(fPegarItem(entrada.descricao, QStringLiteral("-"), 1).trimmed().count(QLatin1Char('.')));
        QTreeWidgetItem *no = nullptr;
        // A new top node resets ultimoNivel1, so a later "x.y.z" cannot land under the previous
        // section's child. An entry that has no parent yet is moved up one level: a "2.1" before
        // any top node becomes a top node itself.
        if (nivel == 0 || !ultimoTopo) {
            no = new QTreeWidgetItem(TvParam);
            ultimoTopo = no;
            ultimoNivel1 = nullptr;
        } else if (nivel == 1 || !ultimoNivel1) {
            no = new QTreeWidgetItem(ultimoTopo);
            ultimoNivel1 = no;
        } else {
            no = new QTreeWidgetItem(ultimoNivel1);
        }
        no->setText(0, entrada.descricao);
        no->setData(0, RoleChave, entrada.chave);
        no->setData(0, RoleImagem, entrada.imagem);
        no->setIcon(0, fImagem(entrada.imagem));
    }
    TvParam->expandAll();
    QApplication::restoreOverrideCursor();
}

// Walks every node depth-first and stops at the first matching key. setCurrentItem emits
// currentItemChanged, which runs pSelecionarNo. When nothing matches, the selection is left as it
// was.
bool TFrmParam::fSelecionar(const QString &chave)
{
    for (QTreeWidgetItemIterator it(TvParam); *it; ++it) {
        if ((*it)->data(0, RoleChave).toString() == chave) {
            TvParam->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

void TFrmParam::pSelecionarNo(QTreeWidgetItem *no)
{
    // A null node gives an empty key, whose module and code match no options. For "EXML02" the
    // module is "EXML" and the code is "02".
    const QString chave = no ? no->data(0, RoleChave).toString() : QString();
    const QString modulo = chave.left(4);
    const QString codigo = chave.mid(4, 2);
    const QStringList opcoes = fOpcoes(modulo, codigo);
    // Buttons past the option count are hidden and their text is cleared, so a two-option
    // parameter never shows an old third caption.
    for (int i = 0; i < RbOpcoes.size(); ++i) {
        RbOpcoes[i]->setVisible(i < opcoes.size());
        RbOpcoes[i]->setText(i < opcoes.size() ? opcoes[i] : QString());
        RbOpcoes[i]->setAccessibleName(RbOpcoes[i]->text());
    }
    const int largura = Largura - 2 * Margem;
    // The window keeps one height, that of the most options, while the user moves
    // between nodes: nothing jumps under the mouse.
    BtnGravar->setGeometry(Largura - Margem - 90, GravarTresOpcoes, 90, 25);
    // Always 560 × 478 (418 + 67 − 7), whether the node has zero, two or three options.
    setFixedSize(Largura, AlturaFixa);
    if (opcoes.isEmpty()) {
        GrbOpcoes->hide();
    } else {
        // The group is 67 px tall for three options and 53 px for two, starting at y = 342.
        GrbOpcoes->setGeometry(Margem, TopoOpcoes, largura, opcoes.size() == 3 ? AlturaTresOpcoes : AlturaDuasOpcoes);
        GrbOpcoes->show();
    }
    // Headings also have non-empty keys and reach pExibirValor. There the group is hidden, so no
    // default is applied.
    if (!chave.isEmpty())
        pExibirValor(modulo, codigo);
}

QString TFrmParam::fValorPadrao(const QString &modulo, const QString &codigo)
{
    // The EXML parameters default to their second option ("Não" for 01 and 03), and everything
    // else to the first.
    if (modulo == QStringLiteral("EXML")
        && (codigo == QStringLiteral("01") || codigo == QStringLiteral("02") || codigo == QStringLiteral("03")))
        return QStringLiteral("2");
    return QStringLiteral("1");
}

void TFrmParam::pExibirValor(const QString &modulo, const QString &codigo)
{
    // Read for company "0", the same company fGravarValor writes to. Surrounding spaces are
    // trimmed before the value is compared.
    QString valor = fObterParametro(modulo, fStrZero(codigo, 2), QStringLiteral("0")).trimmed();
    // The default only fills a missing value while options are on show. pSelecionarNo has just set
    // the group's visibility.
    if (!GrbOpcoes->isHidden() && valor.isEmpty())
        valor = fValorPadrao(modulo, codigo);
    // No option is selected for a value outside the list: the group lets go of its
    // choice only while it is not exclusive.
    auto *grupo = RbOpcoes.first()->group();
    grupo->setExclusive(false);
    // Button i is checked only when the value equals i + 1. With "2", only the second button is
    // checked, and an empty or unknown value clears all three.
    for (int i = 0; i < RbOpcoes.size(); ++i)
        RbOpcoes[i]->setChecked(valor == QString::number(i + 1));
    grupo->setExclusive(true);
}

bool TFrmParam::fGravarValor()
{
    const QTreeWidgetItem *no = TvParam->currentItem();
    // With no current node, nothing is written and false is returned.
    if (!no)
        return false;
    const QString chave = no->data(0, RoleChave).toString();
    QString valor;
    // The value is the 1-based number of the checked visible button. It stays empty when the group
    // is hidden or nothing is checked, and that empty value is what gets written.
    if (!GrbOpcoes->isHidden()) {
        for (int i = 0; i < RbOpcoes.size(); ++i) {
            if (!RbOpcoes[i]->isHidden() && RbOpcoes[i]->isChecked())
                valor = QString::number(i + 1);
        }
    }
    // The key is split the same way as in pSelecionarNo, and the value is stored for company "0".
    // The result is whatever pGravarParametro reports.
    return pGravarParametro(chave.left(4), chave.mid(4, 2), valor, QStringLiteral("0"));
}
