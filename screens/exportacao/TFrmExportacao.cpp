/*
 * Builds and drives the Reinf export dialog. The user chooses one event in the list and, for some
 * events, a company code; each event has its own grid in a stacked widget, fed from the export
 * controller's master data set, and read-only fields echo the current row. pRecarregar is the
 * central path: it may stage new data first, shows or hides the company controls and checks the
 * company, and then pCarregarDados asks the controller for rows, marks and sorts them and attaches
 * them to the matching grid's model. Sending, querying, the details window and deletion each end
 * by reading the grid again. Long steps run under TOcupado, a counted busy guard, and the public
 * actions return at once while the window is busy, so a re-entrant call does nothing.
 */
#include "screens/exportacao/TFrmExportacao.h"

#include "common/Mensagens.h"
#include "common/RotinasTexto.h"
#include "data/login_state.h"
#include "erp/Ambiente.h"
#include "erp/Parametros.h"
#include "export/adicionar/EAdicaoDados.h"
#include "export/adicionar/TBaseAddDadosExportacaoDAO.h"
#include "export/controller/ExecucaoExportacao.h"
#include "export/controller/SelecaoLinhasExportacao.h"
#include "export/controller/SituacaoFechamentoPeriodo.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/comum/UtilitariosExportacao.h"
#include "export/controller/MarcacaoEmpresaExportacao.h"
#include "export/controller/ValidacaoEmpresaExportacao.h"
#include "export/staging/DescricaoEventos.h"
#include "export/staging/TBaseExportacaoDAO.h"
#include "export/staging/TabelasReinf.h"
#include "reinf/documents/ResumoRetorno.h"
#include "screens/comum/AjudaOnline.h"
#include "screens/comum/CaixaCodigo.h"
#include "screens/comum/NavegacaoJanela.h"
#include "screens/comum/TFrmConsuReinf.h"
#include "screens/comum/TFrmProgressDev.h"
#include "screens/exportacao/JanelasExportacao.h"
#include "screens/exportacao/TGradeExportacao.h"
#include "screens/exportacao/TModeloGradeExportacao.h"
#include "screens/exportacao/TPainelEspera.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// Caption shared by pRecarregar, pExecutarPasso and pDetalhes for the panel shown while
// pCarregarDados reads the rows.
const QString LegendaCarregando = QStringLiteral("Carregando dados da tabela...");

// "Adicionar dados do evento ao visualizá-lo na tela de exportação": parameter
// "EXML" "02" of company 0 read as a number (2 when it is none) equals 2.
bool fAdicionarAoVisualizar()
{
    bool numero = false;
    const int valor = fObterParametro(QStringLiteral("EXML"), QStringLiteral("02"), QStringLiteral("0")).toInt(&numero);
    // A non-numeric or empty parameter counts as 2, so adding on view is the default: for example
    // "1" gives false, while "abc" fails toInt and so gives true.
    return (numero ? valor : 2) == 2;
}

// setAutoDefault(false) keeps the button from becoming the dialog's default when it takes focus,
// so Enter in a field does not press it. The icon comes from the parent's style.
QPushButton *fBotao(const QString &nome, const QString &texto, QStyle::StandardPixmap icone, QWidget *pai)
{
    auto *botao = new QPushButton(pai->style()->standardIcon(icone), texto, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

// Read-only fields that pMostrarCampos fills from the current row. The tooltip names the value
// shown.
QLineEdit *fCampoLeitura(const QString &nome, const QString &dica, QWidget *pai)
{
    auto *campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setReadOnly(true);
    campo->setToolTip(dica);
    return campo;
}

} // namespace

// The busy state of a long step: the tab, "Consultar", "Exportar" and "Configurar"
// disabled, the hourglass, the waiting panel; everything back however the step ends.
class TFrmExportacao::TOcupado
{
public:
    // Construction calls pOcupar and destruction calls pDesocupar, so a step that returns early or
    // throws still releases the busy state. Nested guards only move the FOcupado counter up and
    // down.
    TOcupado(TFrmExportacao &janela, const QString &legenda, bool comBarra) : FJanela(janela)
    {
        FJanela.pOcupar(legenda, comBarra);
    }
    ~TOcupado() { FJanela.pDesocupar(); }
    // A copy would run pDesocupar twice for one pOcupar and unbalance the counter.
    TOcupado(const TOcupado &) = delete;
    TOcupado &operator=(const TOcupado &) = delete;

private:
    TFrmExportacao &FJanela;
};

// Builds every widget up front, one grid per event of the layout in force. When the caller passes
// no callbacks, the program's own company lookup and details window are used. No data is read
// until showEvent schedules pAbrir.
TFrmExportacao::TFrmExportacao(QWidget *pai, std::function<QVariant()> consultarEmpresa,
                               std::function<bool(const rTransmissao &, QWidget *)> visualizarDetalhes)
    : QDialog(pai), FConsultarEmpresa(std::move(consultarEmpresa)), FVisualizarDetalhes(std::move(visualizarDetalhes))
{
    setObjectName(QStringLiteral("FrmExportacao"));
    setWindowTitle(QStringLiteral("Exportação Reinf"));
    setMinimumSize(760, 480);
    if (!FConsultarEmpresa)
        FConsultarEmpresa = [this] { return TFrmConsuReinf::Consulta(QStringLiteral("TABGREMPR"), 1, 0, QString(), QString(), QString(), this); };
    if (!FVisualizarDetalhes)
        FVisualizarDetalhes = [](const rTransmissao &dados, QWidget *janela) { return pVisualizarDetalhesDados(dados, janela); };

    PnlAguarde = new TPainelEspera(this);
    // The controller is given the waiting panel, so the panel must exist before the controller is
    // made.
    FBase = std::make_unique<TBaseExportacaoController>(PnlAguarde);
    // An environment text of "1" selects 1. Anything else selects 2, which decides the title set
    // in showEvent and whether pExportar asks for the extra confirmation.
    FAmbiente = fAmbienteNumero() == QLatin1String("1") ? 1 : 2;

    // Top bar.
    BtnConfigurar = fBotao(QStringLiteral("BtnConfigurar"), QStringLiteral("Con&figurar"), QStyle::SP_FileDialogDetailedView, this);
    BtnHelp = fBotao(QStringLiteral("BtnHelp"), QStringLiteral("Help"), QStyle::SP_DialogHelpButton, this);
    auto *barraSuperior = new QHBoxLayout;
    barraSuperior->addWidget(BtnConfigurar);
    barraSuperior->addWidget(BtnHelp);
    barraSuperior->addStretch(1);

    // The "Eventos" tab: the event line, the grids, the four fields.
    TabEventos = new QTabWidget(this);
    TabEventos->setObjectName(QStringLiteral("TabEventos"));
    TabEventos->setAccessibleName(QStringLiteral("Eventos"));
    TabEventos->tabBar()->setAccessibleName(QStringLiteral("Abas"));
    auto *aba = new QWidget(TabEventos);
    TabEventos->addTab(aba, QStringLiteral("Eventos"));

    auto *lblEvento = new QLabel(QStringLiteral("E&vento :"), aba);
    CmbEvento = new QComboBox(aba);
    CmbEvento->setObjectName(QStringLiteral("CmbEvento"));
    // The events of the layout in force; the entry's data is its number.
    const QList<DescricaoEventos::rDescricaoEvento> eventos =
        DescricaoEventos::fEventosDoLeiaute(TBaseExportacaoController::fLeiauteAssincrono());
    for (const DescricaoEventos::rDescricaoEvento &evento : eventos)
        CmbEvento->addItem(evento.fTitulo(), evento.Numero);
    CmbEvento->setMinimumWidth(430);
    lblEvento->setBuddy(CmbEvento);
    EdtEmpresa = new QLineEdit(aba);
    EdtEmpresa->setObjectName(QStringLiteral("EdtEmpresa"));
    // Four digits at most; the code is written back zero-filled when it is checked.
    pCaixaCodigo(EdtEmpresa, 4);
    EdtEmpresa->setToolTip(QStringLiteral("Código da Empresa"));
    EdtEmpresa->setFixedWidth(52);
    EdtEmpresa->setProperty("corvexEnterProprio", true);
    BtnEmpresa = new QToolButton(aba);
    BtnEmpresa->setObjectName(QStringLiteral("BtnEmpresa"));
    BtnEmpresa->setText(QStringLiteral("..."));
    BtnEmpresa->setToolTip(QStringLiteral("Consultar empresas"));
    BtnEmpresa->setFocusPolicy(Qt::NoFocus);
    MemRazao = new QLineEdit(aba);
    MemRazao->setObjectName(QStringLiteral("MemRazao"));
    MemRazao->setReadOnly(true);
    MemRazao->setFocusPolicy(Qt::NoFocus);
    MemRazao->setAccessibleName(QStringLiteral("Razão Social"));
    auto *linhaEvento = new QHBoxLayout;
    linhaEvento->addWidget(lblEvento);
    linhaEvento->addWidget(CmbEvento);
    linhaEvento->addSpacing(12);
    linhaEvento->addWidget(EdtEmpresa);
    linhaEvento->addWidget(BtnEmpresa);
    linhaEvento->addWidget(MemRazao, 100);
    // Without the company controls (R-1000, R-2060) the list stays beside its label.
    linhaEvento->addStretch(1);

    // One grid per event, and an empty one for none.
    PgcGrades = new QStackedWidget(aba);
    for (const DescricaoEventos::rDescricaoEvento &evento : eventos) {
        const int tabela = evento.Numero;
        // The model receives the event number that fGradeDoEvento later matches against FTabela.
        // The model is parented to the window, not to the grid.
        auto *grade = new TGradeExportacao(new TModeloGradeExportacao(tabela, this), PgcGrades);
        grade->setObjectName(QStringLiteral("Grd%1").arg(tabela));
        grade->setAccessibleName(QStringLiteral("Eventos R-%1").arg(tabela));
        // The window's eventFilter handles Enter and Delete in each event grid. GrdVazia gets no
        // filter.
        grade->installEventFilter(this);
        connect(grade, &QAbstractItemView::doubleClicked, this, [this, grade](const QModelIndex &indice) {
            // A double click on the selection column only ticks the row; on any other column it
            // opens the details.
            if (indice.column() != grade->fModelo()->fColunaSelecao())
                pDetalhes();
        });
        connect(grade->fCabecalho(), &TCabecalhoSelecao::marcaClicada, this, &TFrmExportacao::pAlternarSelecao);
        connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &atual) { pMostrarCampos(atual.isValid() ? atual.row() : -1); });
        PgcGrades->addWidget(grade);
        FGrades << grade;
    }
    // Table 0 gives a grid with no event. It is shown before the first load and for an event that
    // has no grid of its own, and every action returns early when it is current. It is not in
    // FGrades, so the loops over the grids never touch it.
    GrdVazia = new TGradeExportacao(new TModeloGradeExportacao(0, this), PgcGrades);
    GrdVazia->setObjectName(QStringLiteral("GrdVazia"));
    GrdVazia->setAccessibleName(QStringLiteral("Eventos"));
    PgcGrades->addWidget(GrdVazia);
    PgcGrades->setCurrentWidget(GrdVazia);

    EdtProtocolo = fCampoLeitura(QStringLiteral("EdtProtocolo"), QStringLiteral("Protocolo"), aba);
    EdtIdEvento = fCampoLeitura(QStringLiteral("EdtIdEvento"), QStringLiteral("Id Evento"), aba);
    EdtRecibo = fCampoLeitura(QStringLiteral("EdtRecibo"), QStringLiteral("Recibo"), aba);
    EdtRecArq = fCampoLeitura(QStringLiteral("EdtRecArq"), QStringLiteral("Recibo do Arquivo"), aba);
    auto *campos = new QGridLayout;
    const std::pair<const char *, QLineEdit *> rotulos[] = {
        {"Protocolo :", EdtProtocolo}, {"Id Evento :", EdtIdEvento}, {"Recibo :", EdtRecibo}, {"Rec. do Arq :", EdtRecArq}};
    int posicao = 0;
    for (const auto &[texto, campo] : rotulos) {
        auto *rotulo = new QLabel(QString::fromUtf8(texto), aba);
        rotulo->setBuddy(campo);
        // The four fields fill a two-by-two grid. Positions 0 to 3 give rows 0, 0, 1, 1 and label
        // columns 0, 2, 0, 2, with each field one column to the right; for example, position 3
        // puts "Rec. do Arq" at row 1, column 2 and its field at column 3.
        campos->addWidget(rotulo, posicao / 2, (posicao % 2) * 2);
        campos->addWidget(campo, posicao / 2, (posicao % 2) * 2 + 1);
        ++posicao;
    }
    // Only the field columns 1 and 3 stretch, so the labels keep their natural width.
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(3, 1);
    // The row's answer in words; the XML is a double click away (the details window).
    MemResumo = new QPlainTextEdit(aba);
    MemResumo->setObjectName(QStringLiteral("MemResumo"));
    MemResumo->setAccessibleName(QStringLiteral("Resumo do retorno"));
    MemResumo->setReadOnly(true);
    // Room for the answer's occurrences or totals; the grid keeps the larger part.
    MemResumo->setMinimumHeight(90);
    MemResumo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemResumo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *rotuloResumo = new QLabel(QStringLiteral("Retorno :"), aba);
    rotuloResumo->setBuddy(MemResumo);
    campos->addWidget(rotuloResumo, 2, 0, Qt::AlignTop);
    // The summary takes row 2, under the four fields, and spans columns 1 to 3.
    campos->addWidget(MemResumo, 2, 1, 1, 3);

    auto *corpoAba = new QVBoxLayout(aba);
    corpoAba->setContentsMargins(6, 6, 6, 6);
    corpoAba->addLayout(linhaEvento);
    // The grid and the fields share extra height in the ratio 3 to 2.
    corpoAba->addWidget(PgcGrades, 3);
    corpoAba->addLayout(campos, 2);

    // Bottom bar.
    BtnConsultar = fBotao(QStringLiteral("BtnConsultar"), QStringLiteral("&Consultar"), QStyle::SP_FileDialogContentsView, this);
    BtnExportar = fBotao(QStringLiteral("BtnExportar"), QStringLiteral("&Exportar"), QStyle::SP_ArrowUp, this);
    for (QPushButton *grande : {BtnConsultar, BtnExportar}) {
        grande->setMinimumSize(120, 40);
        grande->setIconSize(QSize(24, 24));
    }
    // Stays hidden until pRecarregar learns from fConsultaPermitida that the loaded event can be
    // queried.
    BtnConsultar->setVisible(false);
    LblSituacaoPeriodo = new QLabel(this);
    LblSituacaoPeriodo->setObjectName(QStringLiteral("LblSituacaoPeriodo"));
    LblSituacaoPeriodo->setAccessibleName(QStringLiteral("Situação do período"));
    QFont destaque = LblSituacaoPeriodo->font();
    destaque.setBold(true);
    LblSituacaoPeriodo->setFont(destaque);
    LblSituacaoPeriodo->setVisible(false);
    auto *barraInferior = new QHBoxLayout;
    barraInferior->addWidget(LblSituacaoPeriodo);
    barraInferior->addStretch(1);
    barraInferior->addWidget(BtnConsultar);
    barraInferior->addWidget(BtnExportar);

    auto *corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(6, 6, 6, 6);
    corpo->addLayout(barraSuperior);
    corpo->addWidget(TabEventos, 1);
    corpo->addLayout(barraInferior);

    // The list reloads only after the first load and outside a busy step. pAbrir picks index 0
    // before FAberta is true, so that first change does not load twice.
    connect(CmbEvento, &QComboBox::currentIndexChanged, this, [this] {
        if (FAberta && !fOcupada())
            pRecarregar();
    });
    // Enter in the company code is caught in eventFilter, which reloads.
    EdtEmpresa->installEventFilter(this);
    connect(BtnEmpresa, &QToolButton::clicked, this, &TFrmExportacao::pConsultarEmpresa);
    connect(BtnExportar, &QPushButton::clicked, this, &TFrmExportacao::pExportar);
    connect(BtnConsultar, &QPushButton::clicked, this, &TFrmExportacao::pConsultar);
    connect(BtnConfigurar, &QPushButton::clicked, this, [this] { pConfigurarExportacao(this); });
    connect(BtnHelp, &QPushButton::clicked, this, [] { pAbrirAjuda(QStringLiteral("partial=True&sistema=10&menu=784")); });

    pNomearControles(this);
    pInstalarEnterComoTab(this);
    // Opens wide enough for every column of the widest grid when the screen allows it;
    // the user may resize it and widen the columns.
    int colunas = 0;
    for (TGradeExportacao *grade : std::as_const(FGrades)) {
        int soma = 0;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            soma += grade->columnWidth(c);
        colunas = std::max(colunas, soma);
    }
    // Adds a 60 px margin to the widest grid's column total, then bounds the size by the screen's
    // free area less 24 × 48 and never goes below the minimum size. For example, columns summing
    // to 1200 on a free area of 1366 × 728 give 1260 × 640.
    QSize tamanho(colunas + 60, 640);
    if (const QScreen *tela = screen())
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - QSize(24, 48));
    resize(tamanho.expandedTo(minimumSize()));
}

TFrmExportacao::~TFrmExportacao()
{
    // The grids let go of the controller's data set before it goes.
    for (TGradeExportacao *grade : std::as_const(FGrades))
        grade->fModelo()->pAnexar(nullptr);
}

TGradeExportacao *TFrmExportacao::fGrade() const
{
    // Returns either an event grid or GrdVazia. It is null only if the current page were not a
    // TGradeExportacao.
    return qobject_cast<TGradeExportacao *>(PgcGrades->currentWidget());
}

// Linear search of the event grids. An event without a grid yields null, which pCarregarDados
// turns into the empty grid.
TGradeExportacao *TFrmExportacao::fGradeDoEvento(int tabela) const
{
    for (TGradeExportacao *grade : FGrades)
        if (grade->fModelo()->fTabela() == tabela)
            return grade;
    return nullptr;
}

// The number stored in the list entry. It is 0 when nothing is chosen, since an invalid QVariant
// converts to 0.
int TFrmExportacao::fEventoEscolhido() const { return CmbEvento->currentData().toInt(); }

// Surrounding spaces are ignored. Empty or non-numeric text gives 0.
int TFrmExportacao::fEmpresa() const { return EdtEmpresa->text().trimmed().toInt(); }

void TFrmExportacao::pOcupar(const QString &legenda, bool comBarra)
{
    // Only the step from 0 to 1 disables the controls and pushes the wait cursor, so nesting
    // pushes a single cursor. A nested call may still change the panel's caption.
    if (FOcupado++ == 0) {
        TabEventos->setEnabled(false);
        BtnConsultar->setEnabled(false);
        BtnExportar->setEnabled(false);
        BtnConfigurar->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // An empty caption leaves the panel as it is. pRecarregar shows its own caption after the
    // adding step.
    if (!legenda.isEmpty())
        PnlAguarde->pMostrar(legenda, comBarra);
}

void TFrmExportacao::pDesocupar()
{
    // Only the last release hides the panel, re-enables the controls and pops the single cursor
    // pushed by the first pOcupar.
    if (--FOcupado > 0)
        return;
    PnlAguarde->pOcultar();
    TabEventos->setEnabled(true);
    BtnConsultar->setEnabled(true);
    BtnExportar->setEnabled(true);
    BtnConfigurar->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Runs on every show. While the first load is still pending, it also clears the fields, puts the
// login's current company in the code zero-filled to four digits (company 7 becomes "0007") and
// sets the title from the environment.
void TFrmExportacao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (FAberta)
        return;
    pLimparCampos();
    EdtEmpresa->setText(fStrZero(LoginState().EmpresaAtual, 4));
    setWindowTitle(QStringLiteral("Exportação Reinf - ")
                   + (FAmbiente == 1 ? QStringLiteral("PRODUÇÃO ( AMBIENTE OFICIAL )")
                                     : QStringLiteral("PRODUÇÃO RESTRITA ( AMBIENTE DE TESTE )")));
    // The first event is read once the window is on screen, so its waiting panel shows.
    QTimer::singleShot(0, this, &TFrmExportacao::pAbrir);
}

void TFrmExportacao::pAbrir()
{
    // Guarded again because two shows may queue two timers before the first one runs.
    if (FAberta)
        return;
    // Index 0 fires currentIndexChanged only if it differs from the current index. The handler
    // ignores it while FAberta is false, so the explicit pRecarregar below is the one load.
    CmbEvento->setCurrentIndex(0);
    pRecarregar();
    // Set after the load; from then on the list's handler reloads on each change.
    FAberta = true;
}

void TFrmExportacao::closeEvent(QCloseEvent *evento)
{
    // A send or query in progress finishes before the window may close.
    if (fOcupada()) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void TFrmExportacao::reject()
{
    // Escape reaches reject. Refusing it while busy keeps a step from being cut off, the same rule
    // closeEvent applies.
    if (!fOcupada())
        QDialog::reject();
}

bool TFrmExportacao::eventFilter(QObject *alvo, QEvent *evento)
{
    // While busy, every key goes to the default handling untouched.
    if (evento->type() != QEvent::KeyPress || fOcupada())
        return QDialog::eventFilter(alvo, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Enter in the company code reads the event again; the key goes no further.
    if (alvo == EdtEmpresa && enter) {
        pRecarregar();
        return true;
    }
    auto *grade = qobject_cast<TGradeExportacao *>(alvo);
    if (!grade)
        return QDialog::eventFilter(alvo, evento);
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The table events open the row; the periodic events read the event again, and
        // open the row with Ctrl+Enter (the keyboard's double click, in every grid).
        if (DescricaoEventos::fDeTabela(FTabela) || tecla->modifiers().testFlag(Qt::ControlModifier))
            pDetalhes();
        else
            pRecarregar();
        return true;
    case Qt::Key_Delete:
        // pDeletar decides by itself whether the current row may go.
        pDeletar();
        return true;
    default:
        return QDialog::eventFilter(alvo, evento);
    }
}

void TFrmExportacao::pLimparCampos()
{
    for (QLineEdit *campo : {EdtProtocolo, EdtIdEvento, EdtRecibo, EdtRecArq})
        campo->clear();
    MemResumo->clear();
}

void TFrmExportacao::pMostrarCampos(int linha)
{
    TGradeExportacao *grade = fGrade();
    // A row of -1 or past the model's end clears every field, for example when the grid has just
    // been emptied.
    if (!grade || linha < 0 || linha >= grade->fModelo()->rowCount()) {
        pLimparCampos();
        return;
    }
    const TModeloGradeExportacao *modelo = grade->fModelo();
    // Columns are looked up by a name root through fValor. A null value shows as an empty field,
    // and any other value is trimmed.
    const auto texto = [&](const char *radical) {
        const QVariant v = modelo->fValor(linha, QLatin1String(radical));
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    EdtProtocolo->setText(texto("Proto"));
    EdtIdEvento->setText(texto("Event"));
    EdtRecibo->setText(texto("Recib"));
    EdtRecArq->setText(texto("RecAr"));
    // Only an answer of layout 2.1.2 (R-9001, R-9011...) has a summary; an older answer or a
    // refusal without a document shows nothing here.
    MemResumo->setPlainText(ResumoRetorno::fDoArmazenado(TBaseExportacaoController::GetXMLBanco(texto("Xmlrt"))));
}

// Rewrites the code zero-filled before checking, so "12" becomes "0012". On failure, a warning is
// shown, focus goes back to the code when it can take it, and the company name is left unchanged.
bool TFrmExportacao::fValidarEmpresa()
{
    EdtEmpresa->setText(fStrZero(fEmpresa(), 4));
    QString erro;
    QString razao;
    if (!ValidacaoEmpresaExportacao::fValidarEmpresa(fEmpresa(), &erro, &razao)) {
        pMostrarAviso(erro);
        if (EdtEmpresa->isEnabled() && EdtEmpresa->isVisible())
            EdtEmpresa->setFocus();
        return false;
    }
    MemRazao->setText(razao.trimmed());
    return true;
}

// A null or blank answer from the lookup keeps the current code. A chosen code is zero-filled and
// the event reloads at once; for example, " 12 " becomes "0012".
void TFrmExportacao::pConsultarEmpresa()
{
    const QVariant codigo = FConsultarEmpresa();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        EdtEmpresa->setFocus();
        return;
    }
    EdtEmpresa->setText(fStrZero(codigo.toString().trimmed().toInt(), 4));
    pRecarregar();
}

// Stages new data for the event before it is read. One progress unit is started, and the progress
// window is closed on both the normal path and the EAdicaoDados path.
void TFrmExportacao::pAdicionarDados(int evento)
{
    TFrmProgressDev *progresso = TFrmProgressDev::Executar(QStringLiteral("Atualizando dados da tabela..."), this);
    progresso->IniciarProgresso(1);
    try {
        TBaseAddDadosExportacaoDAO adicao;
        // The result is discarded; only an EAdicaoDados exception changes the flow.
        static_cast<void>(adicao.pAddDadoTab(*progresso, evento));
    } catch (const EAdicaoDados &erro) {
        TFrmProgressDev::Encerrar();
        // What is already staged is shown all the same.
        pMostrarErro(erro.fMensagem());
        return;
    }
    TFrmProgressDev::Encerrar();
}

// The one load path for the list, the company code, the company lookup, Enter in a periodic grid
// and a deletion. It decides whether the company controls apply, checks the company, and then
// loads or empties the grid and places the focus.
void TFrmExportacao::pRecarregar()
{
    if (fOcupada())
        return;
    const int evento = fEventoEscolhido();
    // Chosen with the arrows in the list, the focus stays there for the next arrow.
    const bool naLista = CmbEvento->hasFocus();
    bool carregou = false;
    bool recusada = false;
    {
        // A guard without a caption disables the controls during the adding step, whose own
        // progress window stands in for the panel.
        const TOcupado ocupado(*this, QString(), false);
        if (fAdicionarAoVisualizar())
            pAdicionarDados(evento);
        PnlAguarde->pMostrar(LegendaCarregando, false);
        pLimparCampos();
        // Events not filtered by company hide the code, the lookup button and the name, and skip
        // the company check.
        FControlesEmpresa = UtilitariosExportacao::fPesquisarDadoComEmpresa(evento);
        EdtEmpresa->setVisible(FControlesEmpresa);
        BtnEmpresa->setVisible(FControlesEmpresa);
        MemRazao->setVisible(FControlesEmpresa);
        // FTabela changes only when the load goes ahead. A refused company empties the grid but
        // leaves FTabela on the previous event, which fConsultaPermitida and the key handling go
        // on reading.
        if (!FControlesEmpresa || fValidarEmpresa()) {
            FTabela = evento;
            pCarregarDados();
            carregou = true;
        } else {
            pEsvaziarGrade();
            recusada = true;
        }
    }
    BtnConsultar->setVisible(fConsultaPermitida());
    // Focus is set after the guard has re-enabled the tab, because a disabled widget does not take
    // focus.
    if (carregou && naLista)
        CmbEvento->setFocus();
    else if (carregou && fGrade())
        fGrade()->setFocus();
    else if (recusada)
        EdtEmpresa->setFocus();
}

// Detaches every grid before the controller refills its master data set, so no model reads rows
// while they are replaced. Afterwards only the grid of FTabela is attached.
void TFrmExportacao::pCarregarDados()
{
    TGradeExportacao *grade = fGradeDoEvento(FTabela);
    for (TGradeExportacao *outra : std::as_const(FGrades))
        outra->fModelo()->pAnexar(nullptr);
    // Company-filtered events pass the company from the code field; other events read every row
    // for the environment.
    if (UtilitariosExportacao::fPesquisarDadoComEmpresa(FTabela))
        static_cast<void>(FBase->fObterDados(FAmbiente, FTabela, fEmpresa()));
    else
        static_cast<void>(FBase->fObterDados(FAmbiente, FTabela));
    pMostrarSituacaoPeriodo();
    TConjuntoDados &dados = FBase->CdsMaster();
    // Listed, but not sent unless the user ticks them: other companies' rows.
    MarcacaoEmpresaExportacao::pMarcarSomenteEmpresa(dados, FTabela, fEmpresa());
    // Sorts by the event's index field, then by the two staging date columns that fColunaStaging
    // names for the event.
    dados.pOrdenar({TBaseExportacaoController::getNomeCampoIndexFieldName(FTabela), fColunaStaging(QStringLiteral("Dtope"), FTabela),
                    fColunaStaging(QStringLiteral("Dtrec"), FTabela)});
    // An event without a grid still has its data read and marked; only the empty grid is shown.
    if (!grade) {
        PgcGrades->setCurrentWidget(GrdVazia);
        return;
    }
    PgcGrades->setCurrentWidget(grade);
    grade->fModelo()->pAnexar(&dados);
    // Making the first row current fires currentRowChanged, which fills the read-only fields.
    if (grade->fModelo()->rowCount() > 0) {
        grade->setCurrentIndex(grade->fModelo()->index(0, 0));
        grade->scrollToTop();
    }
}

void TFrmExportacao::pMostrarSituacaoPeriodo()
{
    // Read again with the rows, so a send, a query or a reopening in the details window
    // shows at once whether the period ended open or closed.
    const bool fechamento = FTabela == 2099;
    LblSituacaoPeriodo->setVisible(fechamento);
    if (!fechamento) {
        LblSituacaoPeriodo->clear();
        return;
    }
    const QString competencia = UtilitariosExportacao::fPeriodoDeTrabalho();
    using namespace SituacaoFechamentoPeriodo;
    LblSituacaoPeriodo->setText(
        fTexto(fSituacaoDoPeriodo(FTabela, fEmpresa(), competencia, FAmbiente), fEmpresa(), competencia));
}

// Used when a company is refused. The grids are detached first, then the master data set is
// emptied, so no grid keeps showing the previous company's rows.
void TFrmExportacao::pEsvaziarGrade()
{
    LblSituacaoPeriodo->setVisible(false);
    for (TGradeExportacao *grade : std::as_const(FGrades))
        grade->fModelo()->pAnexar(nullptr);
    FBase->CdsMaster().pEsvaziar();
}

// Ticks every row, or unticks them all when every row was already ticked. The caption is chosen
// from the same test before the toggle runs.
void TFrmExportacao::pAlternarSelecao()
{
    TGradeExportacao *grade = fGrade();
    if (!grade || fOcupada() || grade == GrdVazia)
        return;
    TModeloGradeExportacao *modelo = grade->fModelo();
    const TOcupado ocupado(*this,
                           modelo->fTodosSelecionados() ? QStringLiteral("Deselecionando eventos...")
                                                        : QStringLiteral("Selecionando eventos..."),
                           false);
    static_cast<void>(modelo->fAlternarTodos());
}

void TFrmExportacao::pExportar()
{
    // FTabela 0 means no event has been loaded, so there is nothing to send.
    if (fOcupada() || FTabela == 0)
        return;
    // The company is checked again because the code may have been edited since the load without
    // pressing Enter.
    if (FControlesEmpresa && !fValidarEmpresa())
        return;
    // Up to two confirmations come in turn: first for other companies' ticked rows, then for
    // environment 1. Refusing either one sends nothing.
    if (MarcacaoEmpresaExportacao::fOutrasEmpresasMarcadas(FBase->CdsMaster(), FTabela, fEmpresa())
        && !fConfirmar(QStringLiteral("Enviar também eventos de outras empresas?")))
        return;
    if (FAmbiente == 1 && !fConfirmar(QStringLiteral("Você deseja realmente enviar os dados no ambiente oficial?")))
        return;
    pExecutarPasso(QStringLiteral("Enviando..."), ExecucaoExportacao::TAcao::Enviar);
}

// A send or a query of the engine's routine: the window busy with its waiting panel, the
// panel hidden before a failure is shown (a data source that failed while the events
// were filled leaves the rows in their state and the window open), and the grid read
// again from the database whatever happened.
void TFrmExportacao::pExecutarPasso(const QString &legenda, ExecucaoExportacao::TAcao acao)
{
    {
        // The guard spans the reload, so the controls come back only after the grid has been read
        // again.
        const TOcupado ocupado(*this, legenda, true);
        try {
            static_cast<void>(ExecucaoExportacao::fExecutarSelecao(*FBase, FTabela, acao, FBase->CdsMaster(),
                                                                   [this] { PnlAguarde->pOcultar(); }));
        } catch (const std::exception &erro) {
            PnlAguarde->pOcultar();
            pMostrarErro(QString::fromUtf8(erro.what()));
        }
        // The fields are cleared and the loading caption shown again, since the routine or the
        // failure path may have hidden the panel.
        pLimparCampos();
        PnlAguarde->pMostrar(LegendaCarregando, false);
        pCarregarDados();
    }
    // Focus is set after the guard ends, once the tab is enabled again.
    if (fGrade())
        fGrade()->setFocus();
}

bool TFrmExportacao::fConsultaPermitida() const
{
    // Delegates to the engine's rule, applied to the loaded event rather than the list's choice.
    return ExecucaoExportacao::fConsultaPermitida(FTabela);
}

void TFrmExportacao::pConsultar()
{
    // The button can be hidden while a key handler or another caller still reaches this method, so
    // the rule is checked again here.
    if (fOcupada() || !fConsultaPermitida())
        return;
    if (FControlesEmpresa && !fValidarEmpresa())
        return;
    pExecutarPasso(QStringLiteral("Consultando..."), ExecucaoExportacao::TAcao::Consultar);
}

void TFrmExportacao::pDetalhes()
{
    TGradeExportacao *grade = fGrade();
    // Opens the details only for a real event grid with a current row whose stored answer (Xmlrt)
    // is not empty; a row without one gets a warning instead.
    if (fOcupada() || !grade || grade == GrdVazia || !grade->currentIndex().isValid())
        return;
    const int linha = grade->currentIndex().row();
    const QVariant retorno = grade->fModelo()->fValor(linha, QStringLiteral("Xmlrt"));
    if (retorno.isNull() || fVazio(retorno.toString())) {
        pMostrarAviso(QStringLiteral("Esse dado não contém XML !"));
        return;
    }
    rTransmissao transmissao;
    transmissao.nTabela = FTabela;
    // The grid's row number is used as the row of the master data set to build the query data.
    transmissao.Consulta = SelecaoLinhasExportacao::fConsultaDaLinha(FBase->CdsMaster(), linha, FTabela);
    // A false return means nothing ran in the details window, so the grid is not read again.
    if (!FVisualizarDetalhes(transmissao, this))
        return;
    {
        const TOcupado ocupado(*this, LegendaCarregando, false);
        pLimparCampos();
        pCarregarDados();
    }
    if (fGrade())
        fGrade()->setFocus();
}

// Deletes the current row's staged record once the staging rule allows it and the user confirms,
// then reloads through pRecarregar.
void TFrmExportacao::pDeletar()
{
    TGradeExportacao *grade = fGrade();
    if (fOcupada() || !grade || grade == GrdVazia || grade->fModelo()->rowCount() == 0 || !grade->currentIndex().isValid())
        return;
    const int linha = grade->currentIndex().row();
    const TModeloGradeExportacao *modelo = grade->fModelo();
    const QVariant recibo = modelo->fValor(linha, QStringLiteral("Recib"));
    // The status text is trimmed and converted, so a blank or non-numeric status counts as 0.
    const int status = modelo->fValor(linha, QStringLiteral("Statu")).toString().trimmed().toInt();
    // Nothing is asked, nor shown, for a row the staging never deletes.
    if (!TBaseExportacaoDAO::fDeletavel(recibo.isNull() ? QString() : recibo.toString(), status))
        return;
    if (!fConfirmar(QStringLiteral("Você realmente deseja deletar esse registro do banco de dados?")))
        return;
    rTransmissao transmissao;
    transmissao.nTabela = FTabela;
    // The row's key is taken from the master data set at the grid's row number.
    transmissao.Exportacao = SelecaoLinhasExportacao::fChaveDaLinha(FBase->CdsMaster(), linha, FTabela);
    TBaseExportacaoDAO dao;
    // The result is discarded; the reload that follows shows whether the row is gone.
    static_cast<void>(dao.pDeletarRegistroDoBanco(transmissao));
    pRecarregar();
}
