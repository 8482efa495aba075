/*
 * Queries one EFD-Reinf delivery protocol for a company and shows the answer's XML, with a summary
 * above it when ResumoRetorno gives one. The company field is filled with the session's company on
 * the first show and checked through ValidacaoEmpresaExportacao on Enter or after a lookup.
 * Consultar validates the protocol, then the company, before calling the controller. The XML
 * memo's menu saves the memo through FEscolherArquivo into a file the user names; the lookup and
 * the file choice are held as functions, with defaults set in the constructor.
 */
#include "screens/exportacao/TFrmConsultaProtocolo.h"

#include "common/Mensagens.h"
#include "common/RotinasTexto.h"
#include "data/login_state.h"
#include "export/controller/ValidacaoEmpresaExportacao.h"
#include "reinf/documents/ResumoRetorno.h"
#include "screens/comum/AjudaOnline.h"
#include "screens/comum/BarraTopo.h"
#include "screens/comum/CaixaCodigo.h"
#include "screens/comum/IconePrograma.h"
#include "screens/comum/NavegacaoJanela.h"
#include "screens/comum/TFrmConsuReinf.h"
#include "screens/exportacao/AjusteComponenteJanelas.h"
#include "screens/exportacao/TFrmExportacaoConfig.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A protocol of delivery of the EFD-Reinf, up to 49 characters of digits and dots: a
// batch's of layout 2.1.2 ("2.202612.31686015") or a closing's of 1.03 ("1.2.201805.1").
const QString MascaraProtocolo = QStringLiteral("[0-9][0-9.]{0,48}");
const QString AjudaConsultaProtocolo = QStringLiteral("partial=True&sistema=10&menu=786");

} // namespace

TFrmConsultaProtocolo::TFrmConsultaProtocolo(QWidget *pai, std::function<QString()> consultarEmpresa)
    : QDialog(pai), FConsultarEmpresa(std::move(consultarEmpresa)), FEscolherArquivo(fEscolherArquivoXml)
{
    setObjectName(QStringLiteral("FrmConsultaProtocolo"));
    setWindowTitle(QStringLiteral("Consulta de protocolo"));
    setWindowIcon(fIconePrograma());
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // An empty adjustment converts to false, so the controller only receives one that was set.
    if (fAjusteComponenteJanelas())
        FController.pDefinirAjusteComponente(fAjusteComponenteJanelas());
    // Without a given lookup, the company search window supplies the code as text.
    if (!FConsultarEmpresa)
        FConsultarEmpresa = [this] {
            return TFrmConsuReinf::Consulta(QStringLiteral("TABGREMPR"), 1, 0, QString(), QString(), QString(), this)
                .toString();
        };

    QVBoxLayout *raiz = nullptr;
    // fMontarBarraTopo also hands back the root layout in raiz, to which the body and button bar
    // are added below.
    QToolBar *topo = fMontarBarraTopo(this, raiz);
    QAction *configurar = topo->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Con&figurar"));
    configurar->setObjectName(QStringLiteral("ActConfigurar"));
    // A tool bar's button shows the action's text without its '&', so the mnemonic is given as a shortcut.
    configurar->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    QAction *ajuda = topo->addAction(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("&Help"));
    ajuda->setObjectName(QStringLiteral("ActHelp"));
    ajuda->setShortcut(QKeySequence(Qt::ALT | Qt::Key_H));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 6, 6, 6);
    // A 2.1.2 answer in words above its XML; hidden for an answer that has no summary.
    MmResumo = new QPlainTextEdit(this);
    MmResumo->setObjectName(QStringLiteral("MmResumo"));
    MmResumo->setAccessibleName(QStringLiteral("Resumo do retorno"));
    MmResumo->setReadOnly(true);
    MmResumo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MmResumo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MmResumo->hide();
    // Both memos stretch equally, so a shown summary shares the height with the XML.
    corpo->addWidget(MmResumo, 1);
    MmXML = new QPlainTextEdit(this);
    MmXML->setObjectName(QStringLiteral("MmXML"));
    MmXML->setAccessibleName(QStringLiteral("Retorno da consulta"));
    MmXML->setReadOnly(true);
    MmXML->setLineWrapMode(QPlainTextEdit::NoWrap);
    MmXML->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MmXML->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pInstalarMenuXml(MmXML, [this] { pSalvarArquivo(); });
    corpo->addWidget(MmXML, 1);

    auto *grupo = new QGroupBox(QStringLiteral(" Configurações "), this);
    grupo->setObjectName(QStringLiteral("GrbConfiguracoes"));
    auto *grade = new QGridLayout(grupo);
    grade->setContentsMargins(8, 6, 8, 6);
    auto *rotuloProtocolo = new QLabel(QStringLiteral("Protocolo: "), grupo);
    EdtProtocolo = new QLineEdit(grupo);
    EdtProtocolo->setObjectName(QStringLiteral("EdtProtocolo"));
    EdtProtocolo->setToolTip(QStringLiteral("Código do protocolo"));
    EdtProtocolo->setAccessibleName(QStringLiteral("Protocolo"));
    // The length cap matches the 49 characters the mask allows.
    EdtProtocolo->setMaxLength(49);
    EdtProtocolo->setValidator(new QRegularExpressionValidator(QRegularExpression(MascaraProtocolo), EdtProtocolo));
    rotuloProtocolo->setBuddy(EdtProtocolo);
    grade->addWidget(rotuloProtocolo, 0, 0);
    grade->addWidget(EdtProtocolo, 0, 1, 1, 3);

    auto *rotuloEmpresa = new QLabel(QStringLiteral("Certificado:"), grupo);
    EdtEmpresa = new QLineEdit(grupo);
    EdtEmpresa->setObjectName(QStringLiteral("EdtEmpresa"));
    EdtEmpresa->setToolTip(QStringLiteral("Código da Empresa"));
    EdtEmpresa->setAccessibleName(QStringLiteral("Código da Empresa"));
    pCaixaCodigo(EdtEmpresa, 4);
    EdtEmpresa->setFixedWidth(50);
    // Enter in this field validates it through returnPressed instead of moving on.
    EdtEmpresa->setProperty("corvexEnterProprio", true);
    rotuloEmpresa->setBuddy(EdtEmpresa);
    BtnConsultaEmpresa = new QToolButton(grupo);
    BtnConsultaEmpresa->setObjectName(QStringLiteral("BtnConsultaEmpresa"));
    BtnConsultaEmpresa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BtnConsultaEmpresa->setToolTip(QStringLiteral("Consultar empresas"));
    BtnConsultaEmpresa->setAccessibleName(QStringLiteral("Consultar empresas"));
    MmEmpresa = new QLineEdit(grupo);
    MmEmpresa->setObjectName(QStringLiteral("MmEmpresa"));
    MmEmpresa->setReadOnly(true);
    MmEmpresa->setFocusPolicy(Qt::NoFocus);
    MmEmpresa->setAccessibleName(QStringLiteral("Razão social"));
    grade->addWidget(rotuloEmpresa, 1, 0);
    grade->addWidget(EdtEmpresa, 1, 1);
    grade->addWidget(BtnConsultaEmpresa, 1, 2);
    grade->addWidget(MmEmpresa, 1, 3);
    grade->setColumnStretch(3, 1);
    corpo->addWidget(grupo);
    raiz->addLayout(corpo, 1);

    auto *rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("BarraBotoes"));
    auto *botoes = new QHBoxLayout(rodape);
    botoes->setContentsMargins(6, 4, 6, 6);
    botoes->addStretch(1);
    BtnConsultar = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("&Consultar"), rodape);
    BtnConsultar->setObjectName(QStringLiteral("BtnConsultar"));
    BtnConsultar->setAutoDefault(false);
    BtnConsultar->setMinimumSize(110, 34);
    botoes->addWidget(BtnConsultar);
    raiz->addWidget(rodape);

    connect(configurar, &QAction::triggered, this, [this] { pConfigurarComponente(this); });
    connect(ajuda, &QAction::triggered, this, [] { pAbrirAjuda(AjudaConsultaProtocolo); });
    connect(BtnConsultar, &QPushButton::clicked, this, &TFrmConsultaProtocolo::pConsultar);
    // The result is dropped: a refusal has already shown its message and focused the field.
    connect(EdtEmpresa, &QLineEdit::returnPressed, this, [this] { static_cast<void>(fValidarEmpresa()); });
    connect(BtnConsultaEmpresa, &QToolButton::clicked, this, [this] {
        // A lookup that gives nothing puts focus back in the field and changes nothing else.
        const QString codigo = FConsultarEmpresa ? FConsultarEmpresa().trimmed() : QString();
        if (codigo.isEmpty()) {
            EdtEmpresa->setFocus();
            return;
        }
        EdtEmpresa->setText(codigo);
        static_cast<void>(fValidarEmpresa());
    });

    // The size is fixed, matching the fixed-size hint in the window flags.
    setFixedSize(697, 560);
    pInstalarEnterComoTab(this);
    pNomearControles(this);
}

TFrmConsultaProtocolo::~TFrmConsultaProtocolo() = default;

void TFrmConsultaProtocolo::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Only the first show fills the company, so showing the dialog again keeps what the user
    // typed.
    if (FMostrada)
        return;
    FMostrada = true;
    // The session's company is checked at once, showing its name or the refusal.
    EdtEmpresa->setText(QString::number(LoginState().EmpresaAtual));
    static_cast<void>(fValidarEmpresa());
}

void TFrmConsultaProtocolo::pRecusar(const QString &mensagem, QLineEdit *campo)
{
    pMostrarAviso(mensagem);
    // Focus goes to the field only when it can take it.
    if (campo->isVisible() && campo->isEnabled())
        campo->setFocus();
}

bool TFrmConsultaProtocolo::fValidarProtocolo()
{
    const QString protocolo = EdtProtocolo->text().trimmed();
    if (protocolo.isEmpty()) {
        pRecusar(QStringLiteral("Número de protocolo vazio !"), EdtProtocolo);
        return false;
    }
    // The mask keeps anything else out of the field; a text put there otherwise never
    // names a file.
    if (!QRegularExpression(QRegularExpression::anchoredPattern(MascaraProtocolo)).match(protocolo).hasMatch()) {
        pRecusar(QStringLiteral("Número de protocolo inválido !"), EdtProtocolo);
        return false;
    }
    // FProtocolo changes only here on success, so it is the last protocol that passed this check.
    FProtocolo = protocolo;
    return true;
}

bool TFrmConsultaProtocolo::fValidarEmpresa()
{
    MmEmpresa->clear();
    // Text that is not a number reads as 0, and the field is rewritten zero-padded, e.g. "12" as
    // "0012".
    const int empresa = EdtEmpresa->text().trimmed().toInt();
    EdtEmpresa->setText(fStrZero(empresa, 4));
    QString erro;
    QString razao;
    // On failure FEmpresa keeps its previous value and MmEmpresa stays empty, having been cleared
    // above.
    if (!ValidacaoEmpresaExportacao::fValidarEmpresa(empresa, &erro, &razao)) {
        pRecusar(erro, EdtEmpresa);
        return false;
    }
    FEmpresa = empresa;
    MmEmpresa->setText(QLatin1Char(' ') + razao);
    return true;
}

void TFrmConsultaProtocolo::pConsultar()
{
    // The company is checked only once the protocol has passed.
    if (!fValidarProtocolo() || !fValidarEmpresa())
        return;
    // The button is given back however the query ends.
    BtnConsultar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray resposta = FController.fConsultarProtocolo(FProtocolo, FEmpresa);
    QApplication::restoreOverrideCursor();
    BtnConsultar->setEnabled(true);
    // The answer is decoded as UTF-8 both for the memo and for the summary.
    MmXML->setPlainText(QString::fromUtf8(resposta));
    const QString resumo = ResumoRetorno::fDoArmazenado(QString::fromUtf8(resposta));
    MmResumo->setPlainText(resumo);
    // An empty summary hides its memo, leaving the height to the XML.
    MmResumo->setVisible(!resumo.isEmpty());
}

void TFrmConsultaProtocolo::pSalvarArquivo()
{
    // The file is named after the protocol of the last query: none yet, nothing to save.
    if (EdtProtocolo->text().trimmed().isEmpty() || FProtocolo.isEmpty()) {
        pMostrarAviso(QStringLiteral("Por favor, faça antes uma consulta !"));
        return;
    }
    // The protocol names the suggested file; the file written is the one the user named.
    const QString sugerido = fNomeArquivoSeguro(QStringLiteral("Consulta_") + FProtocolo + QStringLiteral(".xml"));
    // No chooser or a cancelled dialog gives an empty name, and nothing is written.
    const QString arquivo = FEscolherArquivo ? FEscolherArquivo(this, sugerido) : QString();
    if (arquivo.isEmpty())
        return;
    // The result is dropped because fGravarLinhasMemo has already told the user how writing went.
    static_cast<void>(fGravarLinhasMemo(MmXML, arquivo));
}
