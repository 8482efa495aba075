/*
 * Builds and runs the work-context dialog: a processing choice (all companies, one company, a
 * group), a search box, a mm/yyyy period, a company situation filter and an export environment,
 * over a grid of companies or groups. pAbrir, called once from the constructor, loads the saved
 * situation and the session's processing, period and environment with reloads held off, then reads
 * the grid once and reselects the session's company or group. Every filter change goes through
 * pAtualizarLista, which rebuilds the model from TListaContextoDAO. fGravar checks period,
 * selection and permission, then writes the choice into the shared TLoginState, the main window's
 * title, the user's session row and the PROC parameter before accepting.
 */
#include "screens/contexto/TFrmProce.h"

#include "common/Mensagens.h"
#include "common/RotinasNumeroData.h"
#include "data/login_state.h"
#include "erp/Ambiente.h"
#include "erp/LoginUsuario.h"
#include "erp/Parametros.h"
#include "erp/Permissao.h"
#include "erp/TListaContextoDAO.h"
#include "erp/TSessaoUsuarioDAO.h"
#include "screens/comum/IJanelaPrincipal.h"
#include "screens/comum/NavegacaoJanela.h"
#include "screens/comum/TituloContexto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A grid column's header text and its width in pixels, applied after each reload.
struct TColuna
{
    QString titulo;
    int largura;
};

// Company mode's four columns; pAtualizarLista puts field i of each row in column i, so this order
// is the order of the fields fEmpresas returns.
const QList<TColuna> ColunasEmpresas = {{QStringLiteral("Código"), 70},
                                        {QStringLiteral("Razão Reinf"), 372},
                                        {QStringLiteral("Nome Fantasia"), 237},
                                        {QStringLiteral("CNPJ"), 128}};
// Group mode has only code and description, so only the first two fields of fGrupos' rows are
// read.
const QList<TColuna> ColunasGrupos = {{QStringLiteral("Código"), 70}, {QStringLiteral("Descrição"), 728}};

} // namespace

// The child widgets are created without a parent and get one when the layouts below are set on the
// dialog; the model, button group and timer are owned by the dialog directly.
TFrmProce::TFrmProce(TLoginState &estado, IJanelaPrincipal *principal, QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_estado(estado)
    , m_principal(principal)
    , m_grade(new QTableView)
    , m_modelo(new QStandardItemModel(this))
    , m_vazio(new QLabel(QStringLiteral("<Nenhum Dado Encontrado>")))
    , m_processamento(new QButtonGroup(this))
    , m_pesquisa(new QLineEdit)
    , m_periodo(new QLineEdit)
    , m_situacao(new QComboBox)
    , m_ambiente(new QComboBox)
    , m_gravar(new QPushButton(QStringLiteral("Gravar")))
    , m_cancelar(new QPushButton(QStringLiteral("Cancelar")))
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("FrmProce"));
    setWindowTitle(QStringLiteral("Competência / Processamento "));
    // m_principal may be null; every use of it in this class checks it first.
    if (m_principal)
        setWindowIcon(m_principal->fIcone());

    auto *caixaProcessamento = new QGroupBox(QStringLiteral("Processamento"));
    auto *layoutProcessamento = new QHBoxLayout(caixaProcessamento);
    const QStringList opcoes = {QStringLiteral("Todas as Empresas"), QStringLiteral("Empresa"), QStringLiteral("Grupo")};
    // Each radio button's id is its index, so the order of opcoes gives Todas, Empresa and Grupo
    // the values 0, 1 and 2 of TProcessamento.
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *opcao = new QRadioButton(opcoes.at(i));
        m_processamento->addButton(opcao, i);
        layoutProcessamento->addWidget(opcao);
    }

    // The mask keeps the fixed slash and leaves unfilled digits out of text(), so fPeriodoValido
    // sees seven characters only when all six digits were typed.
    m_periodo->setInputMask(QStringLiteral("99/9999;_"));
    m_periodo->setMaximumWidth(90);
    // Like the grid's further down, this property marks a control whose Enter is handled by
    // eventFilter rather than moving to the next control.
    m_periodo->setProperty("corvexEnterProprio", true);
    m_situacao->addItems({QStringLiteral("Todas"), QStringLiteral("Ativas"), QStringLiteral("Encerradas")});
    // Index 0 is environment "1" and index 1 is "2", so environment n is index n - 1 in pAbrir,
    // and index 0 is what pAtualizarLista takes as production.
    m_ambiente->addItems({fDescricaoAmbiente(QStringLiteral("1")), fDescricaoAmbiente(QStringLiteral("2"))});
    m_ambiente->setProperty("corvexEnterProprio", true);

    auto *filtros = new QGridLayout;
    auto rotular = [](const QString &texto, QWidget *campo) {
        auto *r = new QLabel(texto);
        r->setBuddy(campo);
        return r;
    };
    // The processing box spans both rows of the first column, beside each label-and-field pair
    // stacked in the following columns.
    filtros->addWidget(caixaProcessamento, 0, 0, 2, 1);
    filtros->addWidget(rotular(QStringLiteral("Razão Reinf:"), m_pesquisa), 0, 1);
    filtros->addWidget(m_pesquisa, 1, 1);
    filtros->addWidget(rotular(QStringLiteral("Competência:"), m_periodo), 0, 2);
    filtros->addWidget(m_periodo, 1, 2);
    filtros->addWidget(rotular(QStringLiteral("Situação da Empresa"), m_situacao), 0, 3);
    filtros->addWidget(m_situacao, 1, 3);
    filtros->setColumnStretch(1, 1);

    m_grade->setModel(m_modelo);
    m_grade->setAccessibleName(QStringLiteral("Empresas e grupos"));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setAlternatingRowColors(true);
    m_grade->verticalHeader()->hide();
    m_grade->setWordWrap(false);
    // Rows are one text line tall plus 6 pixels.
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);
    m_vazio->setAlignment(Qt::AlignCenter);
    m_vazio->setAccessibleName(QStringLiteral("Nenhum Dado Encontrado"));

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(rotular(QStringLiteral("Ambiente da Exportação"), m_ambiente));
    rodape->addWidget(m_ambiente);
    rodape->addStretch(1);
    rodape->addWidget(m_cancelar);
    rodape->addWidget(m_gravar);
    m_gravar->setAutoDefault(false);
    m_cancelar->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(m_grade, 1);
    layout->addWidget(m_vazio);
    layout->addLayout(rodape);
    resize(860, 520);

    // Typing restarts this single-shot 300 ms timer, so the list is read once the user pauses
    // rather than at every key.
    m_timer->setSingleShot(true);
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &TFrmProce::pAtualizarLista);
    // textEdited comes only from the user's edits, so clear() in pAbrir does not start the timer.
    connect(m_pesquisa, &QLineEdit::textEdited, m_timer, qOverload<>(&QTimer::start));
    // idToggled fires for the button being unchecked and for the one being checked; only the
    // checked one reloads, so a change of choice reads the list once.
    connect(m_processamento, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            pAtualizarLista();
    });
    connect(m_situacao, &QComboBox::currentIndexChanged, this, &TFrmProce::pAtualizarLista);
    connect(m_ambiente, &QComboBox::currentIndexChanged, this, &TFrmProce::pAtualizarLista);
    // The result is dropped because a refusal has already shown its message and left the window
    // open.
    connect(m_gravar, &QPushButton::clicked, this, [this] { static_cast<void>(fGravar()); });
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grade, &QTableView::doubleClicked, this, &TFrmProce::pDuploClique);
    // Enter on the grid is "Gravar", not the move to the next control.
    m_grade->setProperty("corvexEnterProprio", true);
    // The filter sees key presses in these three controls before they do.
    m_grade->installEventFilter(this);
    m_periodo->installEventFilter(this);
    m_ambiente->installEventFilter(this);

    pInstalarEnterComoTab(this);
    pNomearControles(this);
    // The initial state is loaded last, after every connection is in place; m_atualizacaoLista
    // keeps those connections from reloading until pAbrir allows one.
    pAbrir();
}

void TFrmProce::pAbrir()
{
    // Each control set below would reload through its connection; with the flag off those reloads
    // do nothing, and the single reload happens at the end.
    m_atualizacaoLista = false;
    m_pesquisa->clear();
    // The saved situation is read with a "0" in front so an empty value reads as 0: "2" becomes
    // "02" and gives 2, while a value outside 0 to 2 or not a number falls back to index 0
    // (Todas).
    const int situacao = QString(QStringLiteral("0") + fObterParametro(QStringLiteral("PROC"), QStringLiteral("01"),
                                                                        QStringLiteral("0")))
                             .toInt();
    m_situacao->setCurrentIndex(situacao >= 0 && situacao <= 2 ? situacao : 0);
    // Session processing codes are 1 for a company, 3 for a group and anything else for all
    // companies, the same codes fGravar stores.
    m_processamento->button(m_estado.TipoProcessamento == 1 ? Empresa
                            : m_estado.TipoProcessamento == 3 ? Grupo
                                                              : Todas)
        ->setChecked(true);
    m_periodo->setText(m_estado.MesCompetencia + QLatin1Char('/') + m_estado.AnoCompetencia);
    bool ok = false;
    const int obrigacao = fObterParametro(QStringLiteral("AMBI"), QStringLiteral("01"), QStringLiteral("0")).toInt(&ok);
    // An AMBI value that is not a number counts as 1; m_somenteObrigadas is true only for 1 and is
    // passed on to fEmpresas in pAtualizarLista.
    m_somenteObrigadas = (ok ? obrigacao : 1) == 1;

    const int lido = fAmbienteUsuario(m_estado.UsuarioLogado).toInt();
    // The user's environment is kept only when it is 1 or 2; any other value, including text read
    // as 0, selects 2.
    const int ambiente = lido == 1 || lido == 2 ? lido : 2;
    m_ambiente->setCurrentIndex(ambiente - 1);
    m_atualizacaoLista = true;
    pAtualizarLista();

    // An empty list with no released company sets the flag the caller reads through
    // fEncerrarPrograma, after the message was shown; the reselection below is skipped.
    if (m_estado.SemEmpresaLiberada && m_modelo->rowCount() == 0) {
        pMostrarAviso(QStringLiteral("É necessário ter ao menos uma empresa liberada por algum usuário supervisor "
                                     "para acessar o programa!"));
        m_encerrarPrograma = true;
        return;
    }
    // For a saved company or group, the row whose column 0 code matches becomes current; when none
    // matches, the first row made current by pAtualizarLista stays.
    if ((m_estado.TipoProcessamento == 1 || m_estado.TipoProcessamento == 3) && m_estado.EmpresaAtual > 0) {
        for (int linha = 0; linha < m_modelo->rowCount(); ++linha) {
            if (m_modelo->item(linha, 0)->data(Qt::DisplayRole).toInt() == m_estado.EmpresaAtual) {
                m_grade->setCurrentIndex(m_modelo->index(linha, 0));
                break;
            }
        }
    }
}

void TFrmProce::pAtualizarLista()
{
    // Off while pAbrir or pDuploClique set controls, so those changes do not reload.
    if (!m_atualizacaoLista)
        return;
    // Any reload stops a pending search timer, which would otherwise read the same list again.
    m_timer->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // clear() also removes columns and headers, so the count and titles are set again for the
    // current mode.
    m_modelo->clear();
    const bool grupo = m_processamento->checkedId() == Grupo;
    const QList<TColuna> &colunas = grupo ? ColunasGrupos : ColunasEmpresas;
    m_modelo->setColumnCount(int(colunas.size()));
    for (int i = 0; i < colunas.size(); ++i)
        m_modelo->setHeaderData(i, Qt::Horizontal, colunas.at(i).titulo);

    QList<QVariantList> dados;
    TListaContextoDAO dao;
    if (grupo) {
        // Groups are not filtered by situation: the combo is reset to Todas with signals blocked,
        // so the change does not call this method again, and stays disabled until a company mode
        // is chosen.
        m_situacao->blockSignals(true);
        m_situacao->setCurrentIndex(0);
        m_situacao->blockSignals(false);
        m_situacao->setEnabled(false);
        dados = dao.fGrupos(m_pesquisa->text());
    } else {
        m_situacao->setEnabled(true);
        // Environment index 0 or the AMBI setting turns on the restriction passed to fEmpresas as
        // its third argument.
        const bool producao = m_ambiente->currentIndex() == 0;
        // The combo's index is passed as the situation, so its items keep the order of
        // TListaContextoDAO::TSituacao's values.
        dados = dao.fEmpresas(m_pesquisa->text(), static_cast<TListaContextoDAO::TSituacao>(m_situacao->currentIndex()),
                              producao || m_somenteObrigadas);
    }
    for (const QVariantList &campos : dados) {
        QList<QStandardItem *> linha;
        auto *codigo = new QStandardItem;
        // The code is stored as a number so the sort below orders it numerically: 9 comes before
        // 10.
        codigo->setData(campos.value(0).toInt(), Qt::DisplayRole);
        linha.append(codigo);
        for (int i = 1; i < colunas.size(); ++i)
            linha.append(new QStandardItem(campos.value(i).toString().trimmed()));
        m_modelo->appendRow(linha);
    }
    // Widths are applied after the model was rebuilt for the current mode's columns.
    for (int i = 0; i < colunas.size(); ++i)
        m_grade->setColumnWidth(i, colunas.at(i).largura);
    m_modelo->sort(0, Qt::AscendingOrder);
    m_vazio->setVisible(m_modelo->rowCount() == 0);
    // The first row becomes current after every reload, so fCodigoAtual has a selection whenever
    // the list is not empty.
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
    QApplication::restoreOverrideCursor();
}

bool TFrmProce::fPeriodoValido() const
{
    const QString periodo = m_periodo->text().trimmed();
    // "01/" turns the period into a full date for fDataValida: "03/2024" checks "01/03/2024",
    // "13/2024" fails, and a partly typed period is shorter than 7.
    return periodo.size() == 7 && fDataValida(QStringLiteral("01/") + periodo);
}

int TFrmProce::fCodigoAtual() const
{
    const QModelIndex atual = m_grade->currentIndex();
    // No current row gives 0, which fGravar takes as nothing selected.
    if (!atual.isValid())
        return 0;
    return m_modelo->item(atual.row(), 0)->data(Qt::DisplayRole).toInt();
}

QString TFrmProce::fNomeAtual() const
{
    const QModelIndex atual = m_grade->currentIndex();
    // Column 1 holds the company's Razão Reinf or the group's description.
    return atual.isValid() ? m_modelo->item(atual.row(), 1)->text() : QString();
}

bool TFrmProce::fGravar()
{
    if (!fPeriodoValido()) {
        pMostrarAviso(QStringLiteral("Informe uma competência válida!"));
        m_periodo->setFocus();
        return false;
    }
    const int escolha = m_processamento->checkedId();
    int empresa = 0;
    // Processing code 5 stands for all companies; it becomes 1 for a company or 3 for a group
    // below, and the company stays 0 for all.
    int processamento = 5;
    QString titulo = TituloContexto::fBase(m_estado.VersaoSistema);
    if (escolha == Todas) {
        // Access to all companies is checked as permission for code "0".
        if (!fTemPermissao(QStringLiteral("0"), QString())) {
            pMostrarAviso(QStringLiteral("O usuário não tem permissão para acessar todas as empresas."));
            return false;
        }
        titulo += TituloContexto::fTodas();
    } else {
        empresa = fCodigoAtual();
        if (empresa == 0) {
            pMostrarAviso(escolha == Empresa ? QStringLiteral("Selecione uma Empresa !")
                                             : QStringLiteral("Selecione um Grupo de Empresas !"));
            m_grade->setFocus();
            return false;
        }
        if (escolha == Empresa && !fTemPermissao(QString::number(empresa), QString())) {
            pMostrarAviso(QStringLiteral("O usuário não tem permissão para acessar esta empresa."));
            return false;
        }
        if (escolha == Grupo && !fTemPermissao(QString::number(empresa), QStringLiteral("GRUPO"))) {
            pMostrarAviso(QStringLiteral("O usuário não tem permissão para este grupo ou alguma empresa deste grupo."));
            return false;
        }
        if (escolha == Empresa) {
            // A company not read gives a title without CNPJ or CEI.
            TContextoSalvo lida;
            // The returned flag is dropped; lida keeps its default values when the company is not
            // read.
            static_cast<void>(fLerContextoTrabalho(1, empresa, lida));
            titulo += TituloContexto::fEmpresa(empresa, fNomeAtual(), lida.Cnpj, lida.Cei);
            processamento = 1;
        } else {
            titulo += TituloContexto::fGrupo(empresa, fNomeAtual());
            processamento = 3;
        }
    }
    // "03/2024" gives month "03", year "2024" and competência "202403".
    const QString periodo = m_periodo->text().trimmed();
    m_estado.TipoProcessamento = processamento;
    m_estado.EmpresaAtual = empresa;
    m_estado.MesCompetencia = periodo.left(2);
    m_estado.AnoCompetencia = periodo.mid(3, 4);
    m_estado.CompetenciaAtual = m_estado.AnoCompetencia + m_estado.MesCompetencia;
    titulo += TituloContexto::fCompetencia(m_estado.MesCompetencia, m_estado.AnoCompetencia);
    // The title is the base, then the all/company/group part, then the period.
    if (m_principal)
        m_principal->pDefinirTitulo(titulo);

    // A failed store was shown to the user; the context still holds for this run.
    static_cast<void>(TSessaoUsuarioDAO().fGravarContexto(m_estado.UsuarioLogado, m_estado.EmpresaAtual,
                                                           m_estado.CompetenciaAtual, m_estado.TipoPagamento,
                                                           m_estado.TipoProcessamento, m_ambiente->currentText()));
    // The situation index is saved under the parameter pAbrir reads at the next opening.
    static_cast<void>(pGravarParametro(QStringLiteral("PROC"), QStringLiteral("01"),
                                       QString::number(m_situacao->currentIndex()), QStringLiteral("0")));
    // accept() goes through done(), which updates the environment panel.
    accept();
    return true;
}

void TFrmProce::pDuploClique()
{
    // In all-companies mode the grid lists companies, so a double click switches to Empresa with
    // reloads off, keeping the clicked row current for fGravar.
    if (m_processamento->checkedId() != Grupo && m_processamento->checkedId() != Empresa) {
        m_atualizacaoLista = false;
        m_processamento->button(Empresa)->setChecked(true);
        m_atualizacaoLista = true;
    }
    static_cast<void>(fGravar());
}

void TFrmProce::done(int resultado)
{
    // Every close, accepted or rejected, refreshes the main window's environment panel.
    if (m_principal)
        m_principal->pDefinirPainel(IJanelaPrincipal::Ambiente, QStringLiteral(" Ambiente: ") + fDescricaoAmbiente());
    QDialog::done(resultado);
}

bool TFrmProce::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        // Enter on the grid or the environment combo tries to save, and the key is consumed
        // whether saving succeeded or not.
        if (enter && (alvo == m_grade || alvo == m_ambiente)) {
            static_cast<void>(fGravar());
            return true;
        }
        // Enter in the period moves on only when the period is valid; otherwise the message is
        // shown and focus stays there.
        if (enter && alvo == m_periodo) {
            if (fPeriodoValido()) {
                focusNextChild();
            } else {
                pMostrarAviso(QStringLiteral("Informe uma competência válida!"));
                m_periodo->setFocus();
            }
            return true;
        }
    }
    // Other events and other targets get the base behaviour.
    return QDialog::eventFilter(alvo, evento);
}
