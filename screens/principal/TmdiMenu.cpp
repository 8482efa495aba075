/*
 * The main window: the ribbon, a quick-access toolbar and status panels around a QMdiArea. It
 * opens windows by name from the registry, either as child windows in the area (one of each) or as
 * modal windows. The login state is shared with the login window and the registered windows.
 * fEntrar runs the modal login before the window is shown, and Logout opens the login again
 * without blocking. Closing clears the user's logon mark, rolls back and disconnects, except for
 * the one close request that follows a double click on the ribbon.
 */
#include "screens/principal/TmdiMenu.h"

#include "common/CaminhoAplicacao.h"
#include "common/Mensagens.h"
#include "data/data_module.h"
#include "data/login_state.h"
#include "erp/Parametros.h"
#include "erp/TSessaoUsuarioDAO.h"
#include "export/adicionar/EAdicaoDados.h"
#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/staging/DescricaoEventos.h"
#include "screens/comum/AjudaOnline.h"
#include "screens/comum/EsquemaCores.h"
#include "screens/comum/IconePrograma.h"
#include "screens/comum/NavegacaoJanela.h"
#include "screens/comum/TFrmProgressDev.h"
#include "screens/comum/TraducaoInterface.h"
#include "screens/login/TFrmAbertura.h"
#include "screens/principal/RegistroJanelas.h"
#include "screens/principal/TFaixaComandos.h"
#include "screens/principal/TPainelStatus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QUrl>

namespace {

// Starting text and width of a status panel. A width of 0 makes the panel stretch over what is
// left of the bar.
struct TPainelInicial
{
    const char *texto;
    int largura;
    int margem; // added to the text's width when the text changes; 0 keeps the width
};

// Read with a TPainel value as the index, alongside m_paineis. The last entry has no text or
// width, so it is the stretching panel.
constexpr TPainelInicial Paineis[IJanelaPrincipal::QtdPaineis] = {
    {"Servidor", 220, 17},  {"Caminho", 500, 59},        {"Usuário", 170, 19}, {"Versão banco", 150, 9},
    {"Ambiente", 100, 35}, {"Administrador", 148, 0}, {"", 0, 0},
};

const QString MensagemEmBreve = QStringLiteral("Disponível em breve");

} // namespace

TmdiMenu::TmdiMenu(TLoginState &estado, const QStringList &argumentos, QWidget *pai)
    : QMainWindow(pai)
    , m_estado(estado)
    , m_argumentos(argumentos)
    , m_area(new QMdiArea)
    , m_faixa(new TFaixaComandos)
    , m_acessoRapido(new QToolBar(QStringLiteral("Processamento")))
{
    setObjectName(QStringLiteral("mdiMenu"));
    pRegistrarJanelasSistema();
    // The shared login state gets the program's folder and module code before the login reads it.
    m_estado.CaminhoAplicacao = fCaminhoAplicacao();
    m_estado.ModuloSistema = QStringLiteral("RE");
    setWindowTitle(QStringLiteral("CORVEX Reinf"));
    setWindowIcon(fIconePrograma());
    setMinimumHeight(300);
    m_area->setAccessibleName(QStringLiteral("Área de janelas"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    pCriarFaixa();
    pCriarBarraStatus();
    pDefinirEsquemaCores(QStringLiteral("Blue"));
    // Ctrl+F4 closes the active window inside the main window, as in every program with
    // windows inside a main one; Ctrl+W is the same on this desktop.
    for (const QKeySequence &tecla : {QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *atalho = new QShortcut(tecla, this);
        // With WindowShortcut the keys work while focus is anywhere in the main window, child
        // windows included.
        atalho->setContext(Qt::WindowShortcut);
        const auto fecharAtiva = [this] {
            if (QMdiSubWindow *ativa = m_area->currentSubWindow())
                ativa->close();
        };
        connect(atalho, &QShortcut::activated, this, fecharAtiva);
        // The child frame's own menu may hold the same key: either way the window closes.
        connect(atalho, &QShortcut::activatedAmbiguously, this, fecharAtiva);
    }
}

TmdiMenu::~TmdiMenu() = default;

QIcon TmdiMenu::fIcone() const
{
    return fIconePrograma();
}

void TmdiMenu::pCriarFaixa()
{
    QStyle *estilo = style();
    // Each command gets a translated caption, while its tooltip keeps the untranslated, trimmed
    // text. Every command collapses the ribbon before it runs, so a page opened by a tab click
    // closes again.
    auto acao = [this](const QString &texto, QStyle::StandardPixmap icone, auto &&funcao) {
        auto *a = new QAction(style()->standardIcon(icone), fTraduzirInterface(texto), this);
        a->setToolTip(texto.trimmed());
        connect(a, &QAction::triggered, this, [this, funcao] {
            m_faixa->pRecolher();
            funcao();
        });
        return a;
    };
    // nome is one of the JanelasSistema literals, which last for the whole program, so the
    // returned function may keep the pointer.
    auto janela = [this](const char *nome) { return [this, nome] { pAbrirJanela(QLatin1String(nome)); }; };

    m_faixa->pAdicionarAba(QStringLiteral("Arquivos"));
    m_faixa->pAdicionarGrupo(QStringLiteral("Arquivos"));
    m_faixa->pAdicionarComando(acao(QStringLiteral(" Usuários"), QStyle::SP_DirHomeIcon, janela(JanelasSistema::Usuarios)));

    m_faixa->pAdicionarAba(QStringLiteral("Exportações"));
    m_faixa->pAdicionarGrupo(QStringLiteral("Xml"));
    m_faixa->pAdicionarComando(acao(QStringLiteral("Exportação em XML"), QStyle::SP_ArrowUp, [this] { pExportacaoXml(); }));
    m_faixa->pAdicionarComando(acao(QStringLiteral("Adicionar Dados"), QStyle::SP_FileDialogNewFolder, [this] { pAdicionarDados(); }));
    m_faixa->pAdicionarComando(acao(QStringLiteral("Consulta Protocolo"), QStyle::SP_FileDialogContentsView,
                                    janela(JanelasSistema::ConsultaProtocolo)));
    m_faixa->pAdicionarGrupo(QStringLiteral("Certificado"));
    m_faixa->pAdicionarComando(acao(QStringLiteral("Certificado Procurador"), QStyle::SP_DialogApplyButton,
                                    janela(JanelasSistema::CertificadoProcurador)));
    m_faixa->pAdicionarComando(acao(QStringLiteral("Consultar Certificados"), QStyle::SP_FileDialogDetailedView,
                                    janela(JanelasSistema::ConsultaCertificados)));

    m_faixa->pAdicionarAba(QStringLiteral("Logout"));
    m_faixa->pAdicionarGrupo(QStringLiteral("Logout"));
    m_faixa->pAdicionarComando(acao(QStringLiteral(" Logout"), QStyle::SP_BrowserReload, [this] { pLogout(); }));
    m_faixa->pAdicionarGrupo(QStringLiteral("Sair"));
    m_faixa->pAdicionarComando(acao(QStringLiteral(" Sair"), QStyle::SP_DialogCloseButton, [this] { close(); }));

    m_faixa->pAdicionarAba(QStringLiteral("Janelas"));
    m_faixa->pAdicionarGrupo(QStringLiteral("Janelas"));
    auto *posicoes = new QMenu(this);
    posicoes->addAction(fTraduzirInterface(QStringLiteral("Cascata")), m_area, &QMdiArea::cascadeSubWindows);
    posicoes->addAction(fTraduzirInterface(QStringLiteral("Horizontal")), this, &TmdiMenu::pOrganizarHorizontal);
    posicoes->addAction(fTraduzirInterface(QStringLiteral("Vertical")), this, &TmdiMenu::pOrganizarVertical);
    posicoes->addAction(fTraduzirInterface(QStringLiteral("Organizar")), this, &TmdiMenu::pOrganizarIcones);
    auto *organizarPosicoes = new QAction(estilo->standardIcon(QStyle::SP_DesktopIcon),
                                          fTraduzirInterface(QStringLiteral("Organizar Posições")), this);
    // With the menu attached, pAdicionarComando gives this button an instant popup, so its four
    // arrangements open on a click.
    organizarPosicoes->setMenu(posicoes);
    m_faixa->pAdicionarComando(organizarPosicoes);
    auto *estado = new QMenu(this);
    estado->addAction(fTraduzirInterface(QStringLiteral("Restaurar Tudo")), this, &TmdiMenu::pRestaurarTudo);
    estado->addAction(fTraduzirInterface(QStringLiteral("Fechar Tudo")), this, &TmdiMenu::pFecharJanelasFilhas);
    auto *organizarEstado = new QAction(estilo->standardIcon(QStyle::SP_ComputerIcon),
                                        fTraduzirInterface(QStringLiteral("Organizar Estado")), this);
    organizarEstado->setMenu(estado);
    m_faixa->pAdicionarComando(organizarEstado);
    // Index 1 is "Exportações", the second tab added above.
    m_faixa->pSelecionarAba(1);

    // The quick-access toolbar and the application button's menu.
    m_acessoRapido->setObjectName(QStringLiteral("Processamento"));
    m_acessoRapido->setAccessibleName(QStringLiteral("Processamento"));
    m_acessoRapido->setMovable(false);
    m_acessoRapido->setIconSize(QSize(16, 16));
    m_acessoRapido->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_acessoRapido->addAction(acao(QStringLiteral("Alterar Esquema de Cores"), QStyle::SP_DriveDVDIcon,
                                   janela(JanelasSistema::AltEsquemaCor)));
    m_acessoRapido->addAction(acao(QStringLiteral("Parâmetros"), QStyle::SP_FileDialogListView, janela(JanelasSistema::Parametros)));
    m_acessoRapido->addAction(acao(QStringLiteral("Ajuda"), QStyle::SP_DialogHelpButton, [this] { pAjuda(); }));
    // widgetForAction gives the button the toolbar made for each action, so each button carries
    // its caption as its accessible name.
    for (QAction *a : m_acessoRapido->actions())
        if (QWidget *w = m_acessoRapido->widgetForAction(a))
            w->setAccessibleName(a->text());
    QMenu *menu = m_faixa->fMenuAplicacao();
    menu->addSection(QStringLiteral("Configurações"));
    menu->addAction(acao(QStringLiteral("Parâmetros"), QStyle::SP_FileDialogListView, janela(JanelasSistema::Parametros)));
    menu->addAction(acao(QStringLiteral("Competência/Empresa"), QStyle::SP_FileDialogInfoView, janela(JanelasSistema::Proce)));

    addToolBar(Qt::TopToolBarArea, m_acessoRapido);
    // The break puts the ribbon's toolbar on its own row below the quick-access one.
    addToolBarBreak();
    auto *barraFaixa = new QToolBar(QStringLiteral("Faixa de comandos"));
    barraFaixa->setObjectName(QStringLiteral("BarraFaixa"));
    barraFaixa->setMovable(false);
    barraFaixa->addWidget(m_faixa);
    addToolBar(Qt::TopToolBarArea, barraFaixa);
    // closeEvent reads this flag and ignores the next close request.
    connect(m_faixa, &TFaixaComandos::duploClique, this, [this] { m_duploCliqueFaixa = true; });
}

void TmdiMenu::pCriarBarraStatus()
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSize(8);
    // Panels with a width ask for it; the one without is added with stretch 1 and takes the rest
    // of the bar.
    for (int i = 0; i < QtdPaineis; ++i) {
        auto *painel = new TPainelStatus(QString::fromUtf8(Paineis[i].texto));
        painel->setFont(fonte);
        painel->setFrameShape(QFrame::StyledPanel);
        painel->setAccessibleName(QStringLiteral("Painel ") + QString::number(i + 1));
        if (Paineis[i].largura > 0) {
            painel->pDefinirLargura(Paineis[i].largura);
            statusBar()->addWidget(painel);
        } else {
            statusBar()->addWidget(painel, 1);
        }
        m_paineis[std::size_t(i)] = painel;
    }
}

// Example at a window width of 1000: there are 976 pixels free, and 1288 + 6 × 8 = 1336 are asked
// for. Administrador hides and leaves 1180, Versão banco hides and leaves 1022, Servidor hides and
// leaves 794. At 1400 everything fits. Visibility is set again on each call, so hidden panels come
// back when there is room.
void TmdiMenu::pAjustarPaineis()
{
    // The least important panels hide first when the bar is narrower than they ask
    // for; the ones left give way and elide their text (the path first, it is last
    // in this list and the longest).
    static constexpr TPainel OrdemOcultar[] = {Administrador, VersaoBanco, Servidor};
    constexpr int Espaco = 8; // between panels, and the size grip at the end
    const int disponivel = width() - 3 * Espaco;
    int pedido = 0;
    for (int i = 0; i < QtdPaineis; ++i)
        if (Paineis[i].largura > 0)
            pedido += m_paineis[std::size_t(i)]->fLargura() + Espaco;
    for (const TPainel painel : OrdemOcultar) {
        TPainelStatus *p = m_paineis[std::size_t(painel)];
        const bool cabe = pedido <= disponivel;
        p->setVisible(cabe);
        if (!cabe)
            pedido -= p->fLargura() + Espaco;
    }
}

void TmdiMenu::resizeEvent(QResizeEvent *evento)
{
    QMainWindow::resizeEvent(evento);
    pAjustarPaineis();
}

void TmdiMenu::pDefinirTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
}

void TmdiMenu::pDefinirPainel(TPainel painel, const QString &texto)
{
    TPainelStatus *rotulo = m_paineis[std::size_t(painel)];
    rotulo->setText(texto);
    rotulo->setToolTip(texto.trimmed());
    // A panel with a margin follows its text. For example, a Servidor text 150 pixels wide makes
    // the width 167; Administrador's margin of 0 keeps it at 148.
    if (Paineis[painel].margem > 0)
        rotulo->pDefinirLargura(rotulo->fontMetrics().horizontalAdvance(texto) + Paineis[painel].margem);
    pAjustarPaineis();
}

QString TmdiMenu::fPainel(TPainel painel) const
{
    return m_paineis[std::size_t(painel)]->text();
}

int TmdiMenu::fLarguraPainel(TPainel painel) const
{
    return m_paineis[std::size_t(painel)]->fLargura();
}

void TmdiMenu::pDefinirEsquemaCores(const QString &nome)
{
    pAplicarEsquemaCores(m_faixa, nome);
}

QString TmdiMenu::fEsquemaCores() const
{
    return m_faixa->property("esquemaCores").toString();
}

bool TmdiMenu::fEntrar()
{
    // The login is modal, with this window as parent and bMenu false, so it is treated as the
    // start-up login and not a change of user.
    const bool entrou = TFrmAbertura::Abertura(m_estado, this, false, m_argumentos, this);
    if (entrou)
        pAposLogin();
    return entrou;
}

void TmdiMenu::pAposLogin()
{
    // The filter is set only when a user name is present; otherwise it stays as it was.
    if (!m_estado.UsuarioLogado.trimmed().isEmpty())
        m_estado.FiltroEmpresas = QStringLiteral(" <> 0 ");
}

void TmdiMenu::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    // Every show starts with the ribbon collapsed, with only the tabs showing.
    m_faixa->pRecolher();
}

QMdiSubWindow *TmdiMenu::fJanelaFilha(const QString &nome) const
{
    const auto janelas = m_area->subWindowList();
    for (QMdiSubWindow *janela : janelas)
        if (janela->widget() && janela->widget()->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return janela;
    return nullptr;
}

void TmdiMenu::pAbrirJanela(const QString &nome)
{
    m_faixa->pRecolher();
    // A child window already open is only restored and brought to the front, before any check
    // below.
    if (QMdiSubWindow *aberta = fJanelaFilha(nome)) {
        aberta->showNormal();
        m_area->setActiveSubWindow(aberta);
        return;
    }
    // Export opens only with TipoProcessamento 1 and a company other than 0.
    if (nome.compare(QLatin1String(JanelasSistema::Exportacao), Qt::CaseInsensitive) == 0
        && !(m_estado.TipoProcessamento == 1 && m_estado.EmpresaAtual != 0)) {
        pMostrarAviso(QStringLiteral("Selecione uma empresa !"));
        return;
    }
    const TRegistroJanelas::TJanela *registrada = TRegistroJanelas::fProcurar(nome);
    if (!registrada) {
        pMostrarInformacao(MensagemEmBreve);
        return;
    }
    if (registrada->modo == TModoJanela::Filha) {
        // Built with no parent; addSubWindow gives it its frame.
        QWidget *janela = registrada->criar(nullptr, *this);
        if (!janela)
            return;
        // fJanelaFilha finds the window by this name, which is what keeps it to one of each.
        if (janela->objectName().isEmpty())
            janela->setObjectName(nome);
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->setWindowIcon(fIconePrograma());
        // The size the window set for itself (or asks for), not the frame's default.
        const QSize tamanho = janela->testAttribute(Qt::WA_Resized) ? janela->size() : janela->sizeHint();
        QMdiSubWindow *sub = m_area->addSubWindow(janela);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Esc closes a window inside the main window (a list or box that uses Esc
        // itself, such as an open drop-down, takes it first).
        auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), janela);
        esc->setContext(Qt::WidgetWithChildrenShortcut);
        connect(esc, &QShortcut::activated, sub, &QMdiSubWindow::close);
        pNomearControles(janela);
        pTabSaiDasGrades(janela);
        // The frame is the difference of the two hints, with each side kept at 0 or more. For
        // example, 420×330 against 400×300 adds 20×30.
        const QSize moldura = (sub->sizeHint() - janela->sizeHint()).expandedTo(QSize(0, 0)); // title bar and borders
        sub->resize(tamanho.expandedTo(janela->minimumSizeHint()) + moldura);
        sub->move(0, 0);
        sub->show();
        m_area->setActiveSubWindow(sub);
        return;
    }
    // QPointer becomes null if the window is destroyed, so the checks below do not use a freed
    // widget.
    QPointer<QWidget> janela = registrada->criar(this, *this);
    if (!janela)
        return;
    // Closing the main window here runs closeEvent, which logs out and disconnects, and the
    // program ends.
    if (janela->property("corvexEncerrarPrograma").toBool()) {
        delete janela.data();
        close();
        return;
    }
    janela->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // ApplicationModal blocks every other window, the main one included, while this one is open.
    janela->setWindowModality(Qt::ApplicationModal);
    janela->setWindowIcon(fIconePrograma());
    pNomearControles(janela);
    pCentralizarJanela(janela);
    if (auto *dialogo = qobject_cast<QDialog *>(janela.data())) {
        // exec blocks until the dialog closes, and the dialog is deleted here. Other widgets show
        // without blocking and delete themselves when closed.
        dialogo->exec();
        delete dialogo;
    } else {
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->show();
    }
}

void TmdiMenu::pLogout()
{
    // Cleared before the check below, so the launch token cannot log in again even when this
    // Logout is refused.
    TFrmAbertura::PrimeiraEntrada = false;
    if (!m_area->subWindowList().isEmpty()) {
        pMostrarAviso(QStringLiteral("Feche todos os formulários antes de executar esta operação !"));
        return;
    }
    // Window-modal and not blocking: the login decides, when it closes, whether the
    // program goes on.
    auto *login = new TFrmAbertura(m_estado, this, true, m_argumentos, this);
    login->setAttribute(Qt::WA_DeleteOnClose);
    // Any result other than Accepted closes the main window and ends the program.
    connect(login, &QDialog::finished, this, [this](int resultado) {
        if (resultado == QDialog::Accepted)
            pAposLogin();
        else
            close();
    });
    login->open();
}

bool TmdiMenu::fAtualizarDados()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // For each event number of the asynchronous layout it calls pAddDadoTab, with the progress
    // window as the counter. The first EAdicaoDados stops the loop. The progress window and wait
    // cursor are removed before the error is shown, and the result is false.
    TFrmProgressDev *progresso = TFrmProgressDev::Executar(QStringLiteral("Atualizando dados"), this);
    const QList<int> eventos = DescricaoEventos::fNumerosDoLeiaute(TBaseExportacaoController::fLeiauteAssincrono());
    // The progress range is the count of events, one step each.
    progresso->IniciarProgresso(int(eventos.size()));
    bool ok = true;
    try {
        TBaseAddDadosExportacaoDAO adicao;
        for (const int evento : eventos)
            static_cast<void>(adicao.pAddDadoTab(*progresso, evento));
    } catch (const EAdicaoDados &erro) {
        ok = false;
        TFrmProgressDev::Encerrar();
        QApplication::restoreOverrideCursor();
        pMostrarErro(erro.fMensagem());
        return false;
    }
    TFrmProgressDev::Encerrar();
    QApplication::restoreOverrideCursor();
    return ok;
}

void TmdiMenu::pAdicionarDados()
{
    if (!fConfirmar(QStringLiteral("Deseja realmente adicionar dados na tabela de exportação?")))
        return;
    if (fAtualizarDados())
        pMostrarInformacao(QStringLiteral("Os dados foram carregados com sucesso !"));
}

void TmdiMenu::pExportacaoXml()
{
    bool numero = false;
    // EXML equal to 1 means the data are refreshed before the export window opens. A value that is
    // not a number counts as 2: "1" refreshes, while "0" or "abc" does not.
    const int antes = fObterParametro(QStringLiteral("EXML"), QStringLiteral("02"), QStringLiteral("0")).toInt(&numero);
    // Checked first, so the data are not refreshed when the export window is not registered.
    if (!TRegistroJanelas::fProcurar(QLatin1String(JanelasSistema::Exportacao))) {
        pMostrarInformacao(MensagemEmBreve);
        return;
    }
    if ((numero ? antes : 2) == 1 && !fAtualizarDados())
        return;
    pAbrirJanela(QLatin1String(JanelasSistema::Exportacao));
}

void TmdiMenu::pAjuda()
{
    pAbrirAjuda();
}

void TmdiMenu::pOrganizarHorizontal()
{
    const auto janelas = m_area->subWindowList();
    if (janelas.isEmpty())
        return;
    // For example, a viewport 600 high with 3 windows gives rows of 200 at y 0, 200 and 400. The
    // remainder of the division, such as 1 pixel at 601, stays empty. showNormal comes first so
    // the geometry applies to minimised or maximised windows too.
    const int altura = m_area->viewport()->height() / int(janelas.size());
    int y = 0;
    for (QMdiSubWindow *j : janelas) {
        j->showNormal();
        j->setGeometry(0, y, m_area->viewport()->width(), altura);
        y += altura;
    }
}

void TmdiMenu::pOrganizarVertical()
{
    const auto janelas = m_area->subWindowList();
    if (janelas.isEmpty())
        return;
    // The same split across the width. For example, 900 pixels for 4 windows gives columns of 225.
    const int largura = m_area->viewport()->width() / int(janelas.size());
    int x = 0;
    for (QMdiSubWindow *j : janelas) {
        j->showNormal();
        j->setGeometry(x, 0, largura, m_area->viewport()->height());
        x += largura;
    }
}

void TmdiMenu::pOrganizarIcones()
{
    // Minimised windows in a row along the bottom, as the desktop arranges icons.
    int x = 0;
    const auto janelas = m_area->subWindowList();
    for (QMdiSubWindow *j : janelas) {
        if (!j->isMinimized())
            continue;
        // Each minimised window sits on the bottom edge, and x advances by its width. Windows that
        // are not minimised are not moved.
        j->move(x, m_area->viewport()->height() - j->height());
        x += j->width();
    }
}

void TmdiMenu::pRestaurarTudo()
{
    const auto janelas = m_area->subWindowList();
    for (QMdiSubWindow *j : janelas)
        j->showNormal();
}

void TmdiMenu::pFecharJanelasFilhas()
{
    // closeAllSubWindows asks each window, and a window that ignores the close stays in the list
    // below.
    m_area->closeAllSubWindows();
    // A window that refused after being asked is closed by force: no window may hold
    // the program open.
    const auto restantes = m_area->subWindowList();
    for (QMdiSubWindow *janela : restantes) {
        janela->hide();
        // Removed from the area at once, so subWindowList no longer holds it; deleteLater frees it
        // after the current event.
        m_area->removeSubWindow(janela);
        janela->deleteLater();
    }
}

void TmdiMenu::pEncerrar()
{
    // Cleared so a ribbon double click just before cannot swallow this close.
    m_duploCliqueFaixa = false;
    // The open dialogs first (the newest on top), each asked as its close button asks;
    // then this window, which closes its child windows whatever they answer.
    const auto janelas = QApplication::topLevelWidgets();
    for (auto it = janelas.crbegin(); it != janelas.crend(); ++it)
        if (auto *dialogo = qobject_cast<QDialog *>(*it); dialogo && dialogo->isVisible())
            dialogo->reject();
    close();
    QCoreApplication::quit();
}

void TmdiMenu::closeEvent(QCloseEvent *evento)
{
    // Only the first close request after a ribbon double click is ignored; the flag is reset, so
    // the next request goes through.
    if (m_duploCliqueFaixa) {
        m_duploCliqueFaixa = false;
        evento->ignore();
        return;
    }
    pFecharJanelasFilhas();
    // Every write commits on its own; what is left open holds only reads. The user is
    // no longer logged in: a supervisor may then reset that user's password.
    TDm &dm = TDm::instance();
    if (dm.fConectado()) {
        if (!m_estado.UsuarioLogado.trimmed().isEmpty())
            static_cast<void>(TSessaoUsuarioDAO().fMarcarLogon(m_estado.UsuarioLogado.trimmed(), false));
        dm.pRollback();
        dm.pDesconectar();
    }
    evento->accept();
}
