/*
 * Builds the details dialog for one staged row: a description grid with an XML memo stacked in the
 * same cell, a floating panel to pick which XML to show, a waiting panel, and a bottom bar of
 * buttons made from a table. The waiting panel is the progress sink handed to the export
 * controller, so it is created while the widgets are built, before the controller. Each button
 * goes through pOperacao, which confirms, shows the wait, runs the engine through fExecutar and
 * moves the row key (Reabe, Opera, Seque) to the row the operation created. pConsultar then ends
 * every operation: it queries, reloads the row, resets the buttons, ends the wait and refills the
 * grid.
 */
#include "screens/exportacao/TFrmDetalhesDados.h"

#include "common/IProgresso.h"
#include "common/Mensagens.h"
#include "common/RotinasTexto.h"
#include "export/controller/ConfirmacaoEnvio.h"
#include "export/controller/ConsultaReciboLinha.h"
#include "export/controller/ExecucaoExportacao.h"
#include "export/staging/DescricaoEventos.h"
#include "export/validacao/TTraduzirMensagem.h"
#include "screens/comum/AjudaOnline.h"
#include "screens/comum/BarraTopo.h"
#include "screens/comum/IconePrograma.h"
#include "screens/comum/NavegacaoJanela.h"
#include "screens/exportacao/AjusteComponenteJanelas.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The waiting panel: a caption and the progress of the controller's sends and queries,
// over the list while an operation runs. The window repaints between steps.
class TPainelEsperaDetalhes final : public QFrame, public IProgresso
{
public:
    // Hidden until pMostrar; the owner keeps it as a child of the central widget, so it floats
    // over the list and is not placed by any layout.
    explicit TPainelEsperaDetalhes(QWidget *pai) : QFrame(pai), FLegenda(new QLabel(this)), FBarra(new QProgressBar(this))
    {
        setObjectName(QStringLiteral("PnlEspera"));
        setFrameShape(QFrame::StyledPanel);
        setAutoFillBackground(true);
        auto *coluna = new QVBoxLayout(this);
        FLegenda->setAlignment(Qt::AlignCenter);
        FLegenda->setAccessibleName(QStringLiteral("Aguarde"));
        FBarra->setAccessibleName(QStringLiteral("Progresso"));
        // A range of 0 to 0 makes Qt show a busy bar until pMaximo gives a real maximum.
        FBarra->setRange(0, 0);
        coluna->addWidget(FLegenda);
        coluna->addWidget(FBarra);
        resize(300, 70);
        hide();
    }

    // Resets the bar to busy, so a maximum from an earlier operation does not carry over, and
    // centres the panel on its parent; with a parent 740 wide the panel (300 wide) lands at x =
    // 220.
    void pMostrar(const QString &legenda)
    {
        FLegenda->setText(legenda);
        FBarra->setRange(0, 0);
        move((parentWidget()->width() - width()) / 2, (parentWidget()->height() - height()) / 2);
        show();
        raise();
        pRepintar();
    }
    [[nodiscard]] QString fLegenda() const { return FLegenda->text(); }

    void pMaximo(int maximo) override
    {
        // A negative maximum is clamped to 0, which turns the bar back into a busy indicator.
        FBarra->setRange(0, qMax(maximo, 0));
        pRepintar();
    }
    void pPosicao(int posicao) override
    {
        // Positions past the maximum are clamped: with maximum 10, position 12 shows 10.
        FBarra->setValue(qMin(posicao, FBarra->maximum()));
        pRepintar();
    }
    // Lets paint and timer events through during a long operation while leaving clicks and keys
    // queued.
    void pProcessarEventos() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    void pRepintar()
    {
        // repaint() paints at once, unlike update(), because the event loop is not running while
        // the operation works; a hidden panel is not painted.
        if (isVisible())
            repaint();
    }

    QLabel *FLegenda;
    QProgressBar *FBarra;
};

namespace {

// One row of the bottom bar's table: the enum value, object name, caption, tooltip and icon.
struct rDefinicaoBotao
{
    TFrmDetalhesDados::TBotao botao;
    const char *nome;
    const char *legenda;
    const char *dica;
    QStyle::StandardPixmap icone;
};

// The bottom bar, in its order; each caption with its Alt+letter.
const rDefinicaoBotao DefinicoesBotoes[] = {
    {TFrmDetalhesDados::TBotao::Reabrir, "BtnReabrir", "&Reabrir", "Reabrir no Servidor do Reinf", QStyle::SP_BrowserReload},
    {TFrmDetalhesDados::TBotao::Retificar, "BtnRetificar", "Re&tificar", "Retificar no Servidor do Reinf", QStyle::SP_FileDialogDetailedView},
    {TFrmDetalhesDados::TBotao::Excluir, "BtnExcluir", "E&xcluir", "Excluir no Servidor do Reinf", QStyle::SP_TrashIcon},
    {TFrmDetalhesDados::TBotao::Alterar, "BtnAlterar", "&Alterar", "Alterar no servidor do Reinf", QStyle::SP_FileDialogContentsView},
    {TFrmDetalhesDados::TBotao::Incluir, "BtnIncluir", "&Incluir", "", QStyle::SP_FileDialogNewFolder},
    {TFrmDetalhesDados::TBotao::Consultar, "BtnConsultar", "&Consultar", "", QStyle::SP_FileDialogInfoView},
    {TFrmDetalhesDados::TBotao::Exportar, "BtnExportar", "&Exportar", "", QStyle::SP_ArrowUp},
    {TFrmDetalhesDados::TBotao::ConsultarRecibo, "BtnConsultarRecibo", "Consultar reci&bo",
     "Consultar na Receita o recibo pela chave do evento", QStyle::SP_FileDialogListView},
};

// "S" becomes "N"; anything else "S".
QString fReabeInvertido(const QString &reabe)
{
    // Trimmed before the test, so " S" counts as "S"; an empty flag becomes "S".
    return reabe.trimmed() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
}

} // namespace

// The file chooser defaults to fEscolherArquivoXml; tests replace it through
// pDefinirEscolhaArquivo.
TFrmDetalhesDados::TFrmDetalhesDados(const rTransmissao &rDados, QWidget *pai)
    : QDialog(pai), FDados(rDados), FEscolherArquivo(fEscolherArquivoXml)
{
    setObjectName(QStringLiteral("FrmDetalhesDados"));
    setWindowTitle(QStringLiteral("Detalhes da consulta"));
    setWindowIcon(fIconePrograma());
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    pMontar();
    // Must follow pMontar: FEspera is created there and handed to the controller as its progress
    // sink.
    FBase = std::make_unique<TBaseExportacaoController>(FEspera);
    if (fAjusteComponenteJanelas())
        FBase->pDefinirAjusteComponente(fAjusteComponenteJanelas());
    setFixedSize(750, 475);
    pInstalarEnterComoTab(this);
    pNomearControles(this);
    // Runs last, when the widgets and the controller exist, so the first view already reflects the
    // database.
    pMostrarDados();
}

TFrmDetalhesDados::~TFrmDetalhesDados() = default;

void TFrmDetalhesDados::pMontar()
{
    QVBoxLayout *raiz = nullptr;
    // raiz starts null and is used below to add the centre and the button bar, so fMontarBarraTopo
    // must fill it.
    QToolBar *topo = fMontarBarraTopo(this, raiz);
    QAction *xml = topo->addAction(style()->standardIcon(QStyle::SP_FileIcon), QString());
    xml->setObjectName(QStringLiteral("ActXml"));
    xml->setToolTip(QStringLiteral("Exibir o XML"));
    QAction *ajuda = topo->addAction(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Help"));
    ajuda->setObjectName(QStringLiteral("ActHelp"));
    connect(xml, &QAction::triggered, this, &TFrmDetalhesDados::pAlternarXml);
    connect(ajuda, &QAction::triggered, this, [] { pAbrirAjuda(); });
    if (auto *botao = qobject_cast<QToolButton *>(topo->widgetForAction(xml)))
        botao->setAccessibleName(QStringLiteral("Exibir o XML"));

    // The list and the memo share the place; the memo lies over the list when shown.
    auto *centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("PnlCentro"));
    // A grid with both the list and the memo in cell 0,0; whichever is raised and visible covers
    // the other.
    auto *pilha = new QGridLayout(centro);
    pilha->setContentsMargins(0, 0, 0, 0);
    FLista = new QStandardItemModel(0, 1, this);
    FLista->setHorizontalHeaderLabels({QStringLiteral("Descrição")});
    GrdDescricao = new QTableView(centro);
    GrdDescricao->setObjectName(QStringLiteral("GrdDescricao"));
    GrdDescricao->setAccessibleName(QStringLiteral("Descrição"));
    GrdDescricao->setModel(FLista);
    GrdDescricao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdDescricao->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdDescricao->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdDescricao->setWordWrap(true);
    GrdDescricao->verticalHeader()->hide();
    GrdDescricao->horizontalHeader()->setStretchLastSection(true);
    GrdDescricao->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    MmXML = new QPlainTextEdit(centro);
    MmXML->setObjectName(QStringLiteral("MmXML"));
    MmXML->setAccessibleName(QStringLiteral("XML"));
    MmXML->setReadOnly(true);
    MmXML->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MmXML->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MmXML->hide();
    // The memo's context menu offers saving its text through pSalvarArquivo.
    pInstalarMenuXml(MmXML, [this] { pSalvarArquivo(); });
    pilha->addWidget(GrdDescricao, 0, 0);
    pilha->addWidget(MmXML, 0, 0);
    raiz->addWidget(centro, 1);

    auto *liberar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10), GrdDescricao);
    // WidgetShortcut: Ctrl+F10 fires only while the grid has focus.
    liberar->setContext(Qt::WidgetShortcut);
    connect(liberar, &QShortcut::activated, this, &TFrmDetalhesDados::pLiberarBotoes);

    // The choice of the XML to show.
    PnlSelecionarXml = new QGroupBox(QStringLiteral(" Selecionar o XML "), centro);
    PnlSelecionarXml->setObjectName(QStringLiteral("PnlSelecionarXml"));
    PnlSelecionarXml->setAutoFillBackground(true);
    auto *escolha = new QHBoxLayout(PnlSelecionarXml);
    RbRetorno = new QRadioButton(QStringLiteral("XML de retorno"), PnlSelecionarXml);
    RbRetorno->setObjectName(QStringLiteral("RbRetorno"));
    RbEnvio = new QRadioButton(QStringLiteral("XML de envio"), PnlSelecionarXml);
    RbEnvio->setObjectName(QStringLiteral("RbEnvio"));
    RbRetorno->setChecked(true);
    auto *ok = new QToolButton(PnlSelecionarXml);
    ok->setObjectName(QStringLiteral("BtnOkXml"));
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ok->setToolTip(QStringLiteral("Ok"));
    auto *fechar = new QToolButton(PnlSelecionarXml);
    fechar->setObjectName(QStringLiteral("BtnFecharXml"));
    fechar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    fechar->setToolTip(QStringLiteral("Fechar"));
    escolha->addWidget(RbRetorno);
    escolha->addWidget(RbEnvio);
    escolha->addWidget(ok);
    escolha->addWidget(fechar);
    // The panel sits in no layout, so adjustSize gives it the size pAlternarXml needs to centre
    // it.
    PnlSelecionarXml->adjustSize();
    PnlSelecionarXml->hide();
    connect(ok, &QToolButton::clicked, this,
            [this] { pMostrarXml(RbEnvio->isChecked() ? TTipoXMLDetalhes::xmlEnvio : TTipoXMLDetalhes::xmlRetorno); });
    // Closing the choice panel shows the bar again without checking whether any button is enabled.
    connect(fechar, &QToolButton::clicked, this, [this] {
        PnlSelecionarXml->hide();
        BarraBotoes->show();
    });

    // A child of the centre, so pMostrar centres it over the list rather than over the whole
    // window.
    FEspera = new TPainelEsperaDetalhes(centro);

    BarraBotoes = new QWidget(this);
    BarraBotoes->setObjectName(QStringLiteral("BarraBotoes"));
    auto *botoes = new QHBoxLayout(BarraBotoes);
    botoes->setContentsMargins(6, 4, 6, 6);
    // FBotoes is filled in table order, which is the TBotao order; fBotao relies on that.
    for (const rDefinicaoBotao &d : DefinicoesBotoes) {
        auto *botao = new QPushButton(style()->standardIcon(d.icone), QString::fromUtf8(d.legenda), BarraBotoes);
        botao->setObjectName(QLatin1String(d.nome));
        botao->setToolTip(QString::fromUtf8(d.dica));
        // The accessible name drops the mnemonic: "Re&tificar" becomes "Retificar".
        botao->setAccessibleName(QString::fromUtf8(d.legenda).remove(QLatin1Char('&')));
        // Not auto-default, so Enter (made to act as Tab) never presses a bar button.
        botao->setAutoDefault(false);
        botao->setMinimumSize(96, 36);
        botoes->addWidget(botao);
        FBotoes << botao;
        // The enum is copied so each lambda keeps its own button.
        const TBotao qual = d.botao;
        connect(botao, &QPushButton::clicked, this, [this, qual] { pOperacao(qual); });
    }
    botoes->addStretch(1);
    raiz->addWidget(BarraBotoes);
}

// Indexes FBotoes by the enum's value; QList::value returns nullptr for an index out of range.
QPushButton *TFrmDetalhesDados::fBotao(TBotao botao) const { return FBotoes.value(int(botao)); }

QStringList TFrmDetalhesDados::fDescricoes() const
{
    // The grid's texts, in row order, as the model holds them.
    QStringList lista;
    for (int i = 0; i < FLista->rowCount(); ++i)
        lista << FLista->item(i)->text();
    return lista;
}

void TFrmDetalhesDados::pMostrarDados()
{
    // The row as it is now in the database: the workbench may show an older state.
    pRecarregarLinha();
    pDefinirBotoes();
    pCarregarDescricoes();
    // The key used for sends is rebuilt from the reloaded query data, so both describe the same
    // row.
    FDados.Exportacao = fChaveDaConsulta(FDados.Consulta);
}

void TFrmDetalhesDados::pRecarregarLinha()
{
    // nTabela 0 in the result marks a row that could not be read.
    const rTransmissao lida = FDao.getDados(FDados);
    // A row that cannot be read again keeps what was known of it, so the window can
    // still be closed and the key is never lost.
    if (lida.nTabela != 0)
        FDados = lida;
}

void TFrmDetalhesDados::pCarregarDescricoes()
{
    // Every row is removed before appending, so a reload never duplicates descriptions.
    FLista->removeRows(0, FLista->rowCount());
    for (const QString &descricao : FDao.fConsultar(FDados))
        FLista->appendRow(new QStandardItem(descricao));
}

void TFrmDetalhesDados::pDefinirBotoes()
{
    // s, o and n are the status, operation and event table driving the rules below. For Exportar,
    // s = 1 with o = 0 shows it for any table; s = 0 shows it only when n = 2099; s = 2, 3 or 4
    // always hides it.
    const int s = FDados.Consulta.Statu;
    const int o = FDados.Consulta.Opera;
    const int n = FDados.nTabela;
    const auto fDefinir = [this](TBotao botao, bool visivel) {
        QPushButton *b = fBotao(botao);
        // Visibility and enabling go together, so the test at the end counts exactly the buttons
        // that are shown.
        b->setVisible(visivel);
        b->setEnabled(visivel);
    };
    fDefinir(TBotao::Consultar, fPreenchido(FDados.Consulta.Proto));
    fDefinir(TBotao::Excluir, s == 4 && o != 2 && DescricaoEventos::fDeTabela(n));
    fDefinir(TBotao::Alterar, s == 4 && o != 2 && DescricaoEventos::fDeTabela(n));
    fDefinir(TBotao::Incluir, s == 4 && o == 2 && DescricaoEventos::fDeTabela(n));
    fDefinir(TBotao::Exportar, s != 2 && s != 3 && s != 4 && o == 0 && (n == 2099 || s == 1));
    fDefinir(TBotao::Reabrir, s == 4 && n == 2099);
    fDefinir(TBotao::Retificar, false);
    // A row posted on 2.1.2 can be looked up by its event's key.
    fDefinir(TBotao::ConsultarRecibo, n != 0 && fPreenchido(FDados.Consulta.Event) && fPreenchido(FDados.XMLEN)
                                          && TBaseExportacaoController::fLeiauteAssincrono());
    // With Reabe "S" the reopen button closes the period again, and its caption says so.
    fBotao(TBotao::Reabrir)->setText(FDados.Consulta.Reabe.trimmed() == QLatin1String("S") ? QStringLiteral("&Fechar Novamente")
                                                                                           : QStringLiteral("&Reabrir"));
    fBotao(TBotao::Reabrir)->setAccessibleName(fBotao(TBotao::Reabrir)->text().remove(QLatin1Char('&')));
    // The bar is shown only when a button is usable and neither the memo nor the choice panel
    // covers the centre.
    bool algum = false;
    for (QPushButton *b : std::as_const(FBotoes))
        algum = algum || b->isEnabled();
    BarraBotoes->setVisible(algum && MmXML->isHidden() && PnlSelecionarXml->isHidden());
}

void TFrmDetalhesDados::pLiberarBotoes()
{
    // Ignores every rule above; the next pDefinirBotoes, after any operation, applies them again.
    for (QPushButton *b : std::as_const(FBotoes)) {
        b->setVisible(true);
        b->setEnabled(true);
    }
    BarraBotoes->show();
    pMostrarInformacao(QStringLiteral("Botões liberados !"));
}

void TFrmDetalhesDados::pIniciarEspera(const QString &legenda)
{
    // Buttons stay disabled until pConsultar or pConsultarRecibo calls pDefinirBotoes.
    for (QPushButton *b : std::as_const(FBotoes))
        b->setEnabled(false);
    // Override cursors stack in QApplication; FCursor makes sure one set is matched by exactly one
    // restore in pEncerrarEspera.
    if (!FCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FCursor = true;
    }
    FEspera->pMostrar(legenda);
}

void TFrmDetalhesDados::pEncerrarEspera()
{
    FEspera->hide();
    if (FCursor) {
        QApplication::restoreOverrideCursor();
        FCursor = false;
    }
}

// Sends one row: single-element lists holding the row's key and its query data.
bool TFrmDetalhesDados::fExecutar(TBotao botao)
{
    using ExecucaoExportacao::TAcao;
    rDadosSoap dados;
    dados.aExportacao = {FDados.Exportacao};
    dados.aConsulta = {FDados.Consulta};
    const int tabela = FDados.nTabela;
    TAcao acao = TAcao::Enviar;
    switch (botao) {
    case TBotao::Exportar: acao = TAcao::Enviar; break;
    case TBotao::Alterar: acao = TAcao::Alterar; break;
    case TBotao::Excluir: acao = TAcao::Excluir; break;
    case TBotao::Incluir: acao = TAcao::Incluir; break;
    case TBotao::Reabrir:
        // Reopening or closing again is the inclusion of the row with the flag turned.
        dados.aExportacao.first().Reabe = fReabeInvertido(FDados.Exportacao.Reabe);
        acao = TAcao::Incluir;
        break;
    case TBotao::Consultar: acao = TAcao::Consultar; break;
    // These two buttons never run through the engine; pOperacao handles them itself.
    case TBotao::Retificar:
    case TBotao::ConsultarRecibo: return false;
    }
    try {
        // The callback lets the engine hide the waiting panel.
        return ExecucaoExportacao::fExecutar(*FBase, tabela, acao, dados, [this] { FEspera->hide(); });
    } catch (const std::exception &erro) {
        // A data source that could not fill the event stops the send with the rows as
        // they were; the window stays usable.
        pMostrarErro(TTraduzirMensagem().fTraduzirMsgErro(erro, tabela));
        // The panel is hidden before the failure warning is shown.
        FEspera->hide();
        pMostrarAviso(ExecucaoExportacao::fMensagemFalha(acao));
    }
    return false;
}

void TFrmDetalhesDados::pOperacao(TBotao botao)
{
    // Retificar only tells the user; it is also never shown by pDefinirBotoes.
    if (botao == TBotao::Retificar) {
        pMostrarInformacao(QStringLiteral("Em desenvolvimento..."));
        return;
    }
    // A query sends nothing that changes the row, so it is not confirmed.
    if (botao == TBotao::Consultar) {
        pIniciarEspera(QStringLiteral("Consultando..."));
        pConsultar();
        return;
    }
    if (botao == TBotao::ConsultarRecibo) {
        pConsultarRecibo();
        return;
    }
    // Everything below sends to the tax authority: asked first, naming what goes ("Não"
    // is the default), and in production asked again as the workbench asks.
    using ConfirmacaoEnvio::TAcao;
    // The remaining button is Reabrir, whose question names reopening or closing again according
    // to the current flag.
    const TAcao acao = botao == TBotao::Exportar  ? TAcao::Enviar
                       : botao == TBotao::Alterar ? TAcao::Alterar
                       : botao == TBotao::Excluir ? TAcao::Excluir
                       : botao == TBotao::Incluir ? TAcao::Incluir
                       : FDados.Consulta.Reabe.trimmed() == QLatin1String("S") ? TAcao::FecharNovamente
                                                                              : TAcao::Reabrir;
    // Exclusion is asked in a warning box; the other sends in a confirmation box.
    if (!fConfirmar(ConfirmacaoEnvio::fPergunta(acao, FDados.nTabela, FDados.Consulta.Empre, FDados.Consulta.Compe),
                    botao == TBotao::Excluir ? TTipoMensagem::Aviso : TTipoMensagem::Confirmacao))
        return;
    if (FDados.Consulta.Ambie == 1 && !fConfirmar(ConfirmacaoEnvio::fPerguntaProducao()))
        return;
    struct rOperacao
    {
        QString legenda;
        int operacao;
    };
    // operacao is the Opera value the created row takes; -1 (Exportar) keeps the row's key
    // unchanged. Alterar, for example, sets Opera to 1.
    rOperacao op;
    switch (botao) {
    case TBotao::Exportar: op = {QStringLiteral("Enviando..."), -1}; break;
    case TBotao::Alterar: op = {QStringLiteral("Alterando..."), 1}; break;
    case TBotao::Excluir: op = {QStringLiteral("Excluindo..."), 2}; break;
    case TBotao::Incluir: op = {QStringLiteral("Incluindo..."), 0}; break;
    default: op = {QStringLiteral("Reabrindo..."), 0}; break;
    }
    pIniciarEspera(op.legenda);
    // A failure was told by the engine's routine (or above, for an error of a data source).
    if (fExecutar(botao) && op.operacao >= 0) {
        // The window follows the row the operation created.
        if (botao == TBotao::Reabrir) {
            // Turns the flag in both copies, matching what fExecutar sent.
            const QString reabe = fReabeInvertido(FDados.Consulta.Reabe);
            FDados.Consulta.Reabe = reabe;
            FDados.Exportacao.Reabe = reabe;
        }
        FDados.Consulta.Opera = op.operacao;
        FDados.Exportacao.Opera = op.operacao;
        // The controller gives the sequence of the newly created row, so later reloads read that
        // row and not the old one.
        const int seque = FBase->getSeque(FDados);
        FDados.Consulta.Seque = seque;
        FDados.Exportacao.Seque = seque;
    }
    if (botao != TBotao::Exportar)
        pRecarregarLinha();
    // Runs after a failure as well, ending the wait: panel hidden, cursor restored and buttons set
    // again.
    pConsultar();
}

void TFrmDetalhesDados::pConsultar()
{
    // Shown again because the engine's callback may have hidden it; the cursor is set only by
    // pIniciarEspera.
    FEspera->pMostrar(QStringLiteral("Consultando..."));
    // A row with a protocol to query (any event on 2.1.2, a closing on 1.03) is queried;
    // any other row is read again as its send left it.
    if (ExecucaoExportacao::fConsultaNoServidor(FDados.nTabela, FDados.Consulta.Reabe)
        && fPreenchido(FDados.Consulta.Proto))
        static_cast<void>(fExecutar(TBotao::Consultar));
    // Reloads even when no query was made, so the window shows what the send stored.
    pRecarregarLinha();
    FDados.Exportacao = fChaveDaConsulta(FDados.Consulta);
    pDefinirBotoes();
    // The wait ends before the grid is refilled.
    pEncerrarEspera();
    pCarregarDescricoes();
    // Set on every call, so opening the window and querying once makes the workbench reload.
    FAtualizarGridTelaExportacao = true;
}

void TFrmDetalhesDados::pConsultarRecibo()
{
    pIniciarEspera(QStringLiteral("Consultando recibo..."));
    // The result says whether a query was made (Consultado), whether something was stored
    // (Gravado) and what to tell (Resumo).
    const rResultadoReciboLinha r = fConsultarReciboDaLinha(*FBase, FDados);
    pRecarregarLinha();
    FDados.Exportacao = fChaveDaConsulta(FDados.Consulta);
    pDefinirBotoes();
    pEncerrarEspera();
    pCarregarDescricoes();
    // Only a stored receipt changes the row, so only then does the workbench need a reload.
    if (r.Gravado)
        FAtualizarGridTelaExportacao = true;
    // A failure was already shown as a warning; what was found is told.
    if (r.Consultado)
        pMostrarInformacao(r.Resumo);
}

void TFrmDetalhesDados::pAlternarXml()
{
    // Toggles: with the memo hidden, the choice panel appears centred and the bar hides; otherwise
    // the memo and panel hide and pDefinirBotoes decides whether the bar comes back.
    if (MmXML->isHidden()) {
        PnlSelecionarXml->move((PnlSelecionarXml->parentWidget()->width() - PnlSelecionarXml->width()) / 2,
                               (PnlSelecionarXml->parentWidget()->height() - PnlSelecionarXml->height()) / 2);
        PnlSelecionarXml->show();
        PnlSelecionarXml->raise();
        BarraBotoes->hide();
        return;
    }
    MmXML->hide();
    PnlSelecionarXml->hide();
    pDefinirBotoes();
}

void TFrmDetalhesDados::pMostrarXml(TTipoXMLDetalhes tipo)
{
    MmXML->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lines wrap at the widget's width, matching the horizontal scroll bar kept off.
    MmXML->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Reads from the database the request or the return, as the radio buttons chose.
    MmXML->setPlainText(FDao.getXML(FDados, tipo));
    PnlSelecionarXml->hide();
    // The bar stays hidden while the memo is up; pAlternarXml brings it back.
    MmXML->show();
    MmXML->raise();
}

void TFrmDetalhesDados::pSalvarArquivo()
{
    // The suggested name tells the event, the company and the period apart.
    const QString periodo = FDados.Consulta.Compe.trimmed();
    // The company is padded to four digits and an empty period becomes "detalhes": table 1000,
    // company 7 and no period give "R1000_0007_detalhes.xml" before fNomeArquivoSeguro.
    const QString sugerido = fNomeArquivoSeguro(QStringLiteral("R%1_%2_%3.xml")
                                                    .arg(FDados.nTabela)
                                                    .arg(FDados.Consulta.Empre, 4, 10, QLatin1Char('0'))
                                                    .arg(periodo.isEmpty() ? QStringLiteral("detalhes") : periodo));
    // No chooser, or a cancelled dialog, gives an empty name and nothing is written.
    const QString arquivo = FEscolherArquivo ? FEscolherArquivo(this, sugerido) : QString();
    if (arquivo.isEmpty())
        return;
    // The memo's lines are written; the returned result is not checked.
    static_cast<void>(fGravarLinhasMemo(MmXML, arquivo));
}

// Runs the window modally and reports whether the workbench grid must reload.
bool pVisualizarDetalhesDadosJanela(const rTransmissao &rDados, QWidget *pai)
{
    TFrmDetalhesDados janela(rDados, pai);
    pCentralizarJanela(&janela);
    janela.exec();
    return janela.fAtualizarGridTelaExportacao();
}
