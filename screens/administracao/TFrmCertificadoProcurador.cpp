/*
 * Edits the proxy certificate stored for each company, where company 0 stands for all of them. The
 * user types or looks up a company code. fValidarEmpresa checks it and, on success, switches the
 * window from company entry to certificate editing and loads any saved record through FDao. Enter
 * in each certificate box runs fValidarCaixa for that box and moves on. Gravar runs every box
 * check again, reads an A1 file to compare its validity and serial, may extend the proxy model to
 * all companies, and then saves. Gravar and Excluir both end in pCancelar, which returns to
 * company entry.
 */
#include "screens/administracao/TFrmCertificadoProcurador.h"

#include "common/Mensagens.h"
#include "common/RotinasTexto.h"
#include "erp/ObterCertificados.h"
#include "erp/Permissao.h"
#include "export/componente/LeituraArquivoPfx.h"
#include "export/controller/ValidacaoEmpresaExportacao.h"
#include "screens/administracao/DicasNaBarra.h"
#include "screens/administracao/TFrmConsultaCertificados.h"
#include "screens/comum/CaixaCodigo.h"
#include "screens/comum/NavegacaoJanela.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown for either failed step of pGravar, so a partial save is reported like a failed one.
const QString MsgGravar = QStringLiteral("Não foi possível alterar o registro");
const QString MsgExcluir = QStringLiteral("Não foi possível excluir o registro");

QToolButton *fBotaoBusca(QWidget *pai, const QString &nome, const QString &dica)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(nome);
    botao->setText(QStringLiteral("..."));
    botao->setToolTip(dica);
    // Like the lookup buttons beside the boxes of the other windows: clicked, never
    // a stop of Tab or Enter.
    botao->setFocusPolicy(Qt::NoFocus);
    return botao;
}

// Auto-default is off, so Enter stays with the boxes' own handlers instead of pressing a button.
QPushButton *fBotao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *botao = new QPushButton(texto, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

// The focus to the control after this one that takes Tab, as Enter does elsewhere.
void pProximoControle(QWidget *controle)
{
    // Walks the focus chain and skips controls without Tab focus, hidden ones and disabled ones;
    // for example, after EdtSerie it skips BtnSerie (NoFocus) and lands on EdtSenha. It stops when
    // the chain wraps back to the start.
    QWidget *proximo = controle->nextInFocusChain();
    while (proximo && proximo != controle
           && (!(proximo->focusPolicy() & Qt::TabFocus) || !proximo->isVisible() || !proximo->isEnabled()))
        proximo = proximo->nextInFocusChain();
    if (proximo && proximo != controle)
        proximo->setFocus(Qt::TabFocusReason);
}

// Enter in the model list runs the check of that box, as in the text boxes.
class TFiltroEnterLista final : public QObject
{
public:
    TFiltroEnterLista(QObject *dono, std::function<void()> acao) : QObject(dono), m_acao(std::move(acao)) {}

protected:
    // Takes Return and Enter for itself and consumes them, so the combo box gets no Enter; every
    // other event passes through.
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        m_acao();
        return true;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

TFrmCertificadoProcurador::TFrmCertificadoProcurador(QWidget *pai, std::function<QString()> consultarEmpresa,
                                                     std::function<QString()> selecionarCertificado,
                                                     std::function<QString(const QString &)> escolherPfx)
    : QWidget(pai), FConsultarEmpresa(std::move(consultarEmpresa)),
      FSelecionarCertificado(std::move(selecionarCertificado)), FEscolherPfx(std::move(escolherPfx))
{
    setObjectName(QStringLiteral("FrmCertificadoProcurador"));
    setWindowTitle(QStringLiteral("Certificado do procurador"));
    // When no callback is given, the serial comes from the certificate query window and the PFX
    // path from a file dialog. FConsultarEmpresa has no default, so when it is missing the company
    // lookup only returns focus to the box.
    if (!FSelecionarCertificado)
        FSelecionarCertificado = [this] { return TFrmConsultaCertificados::fSelecionarCertificado(this); };
    if (!FEscolherPfx)
        FEscolherPfx = [this](const QString &pasta) {
            return QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo PFX"), pasta,
                                                QStringLiteral("PFX (*.pfx)"));
        };

    EdtEmpresa = new QLineEdit(this);
    EdtEmpresa->setObjectName(QStringLiteral("EdtEmpresa"));
    pCaixaCodigo(EdtEmpresa, 4);
    EdtEmpresa->setProperty("corvexEnterProprio", true);
    EdtEmpresa->setMaximumWidth(60);
    BtnConsultaEmpresa = fBotaoBusca(this, QStringLiteral("BtnConsultaEmpresa"), QStringLiteral("Consultar empresas"));
    LblRazao = new QLabel(this);
    LblRazao->setObjectName(QStringLiteral("LblRazao"));
    LblRazao->setAccessibleName(QStringLiteral("Razão Social"));
    LblRazao->setMinimumWidth(300);

    CmbModelo = new QComboBox(this);
    CmbModelo->setObjectName(QStringLiteral("CmbModelo"));
    // Index 0 (empty) means no model, 1 is A1 and 2 is A3; pGravar stores this index as
    // nTipoCertificado.
    CmbModelo->addItems({QString(), QStringLiteral("A1"), QStringLiteral("A3")});
    CmbModelo->setToolTip(QStringLiteral("Modelo"));
    // The filter's parent is the window, so it is deleted with the window.
    CmbModelo->installEventFilter(new TFiltroEnterLista(this, [this] {
        if (fValidarCaixa(TCaixa::Modelo))
            pProximoControle(CmbModelo);
    }));
    CmbModelo->setProperty("corvexEnterProprio", true);

    EdtPfx = new QLineEdit(this);
    EdtPfx->setObjectName(QStringLiteral("EdtPfx"));
    EdtPfx->setToolTip(QStringLiteral("Arquivo PFX"));
    BtnPfx = fBotaoBusca(this, QStringLiteral("BtnPfx"), QStringLiteral("Procurar arquivo PFX"));
    EdtSerie = new QLineEdit(this);
    EdtSerie->setObjectName(QStringLiteral("EdtSerie"));
    EdtSerie->setToolTip(QStringLiteral("Número de Série"));
    BtnSerie = fBotaoBusca(this, QStringLiteral("BtnSerie"), QStringLiteral("Consultar certificados"));
    EdtSenha = new QLineEdit(this);
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    EdtSenha->setEchoMode(QLineEdit::Password);
    EdtSenha->setToolTip(QStringLiteral("Senha"));
    EdtInscricao = new QLineEdit(this);
    EdtInscricao->setObjectName(QStringLiteral("EdtInscricao"));
    EdtInscricao->setToolTip(QStringLiteral("Número do CNPJ ou CPF do certificado"));
    // Digits, or the capital letters of an alphanumeric CNPJ (typed in lowercase, they are raised).
    EdtInscricao->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]{0,14}")), this));
    // setText moves the cursor to the end, so the cursor position is saved and put back; setText
    // does not emit textEdited again.
    connect(EdtInscricao, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto != texto.toUpper()) {
            const int cursor = EdtInscricao->cursorPosition();
            EdtInscricao->setText(texto.toUpper());
            EdtInscricao->setCursorPosition(cursor);
        }
    });
    EdtInscricao->setMaximumWidth(140);

    auto *grade = new QGridLayout;
    // Each label is a buddy of its control, so the & shortcut in the label text moves focus to
    // that control.
    auto rotulo = [this, grade](const QString &texto, QWidget *dono, int linha) {
        auto *lbl = new QLabel(texto, this);
        lbl->setBuddy(dono);
        grade->addWidget(lbl, linha, 0);
    };
    rotulo(QStringLiteral("&Empresa:"), EdtEmpresa, 0);
    auto *linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(EdtEmpresa);
    linhaEmpresa->addWidget(BtnConsultaEmpresa);
    linhaEmpresa->addWidget(LblRazao, 1);
    grade->addLayout(linhaEmpresa, 0, 1, 1, 2);
    rotulo(QStringLiteral("&Modelo:"), CmbModelo, 1);
    grade->addWidget(CmbModelo, 1, 1, Qt::AlignLeft);
    rotulo(QStringLiteral("Arquivo &PFX:"), EdtPfx, 2);
    grade->addWidget(EdtPfx, 2, 1);
    grade->addWidget(BtnPfx, 2, 2);
    rotulo(QStringLiteral("Número de &Série:"), EdtSerie, 3);
    grade->addWidget(EdtSerie, 3, 1);
    grade->addWidget(BtnSerie, 3, 2);
    rotulo(QStringLiteral("Se&nha:"), EdtSenha, 4);
    grade->addWidget(EdtSenha, 4, 1);
    rotulo(QStringLiteral("CNPJ/&CPF:"), EdtInscricao, 5);
    grade->addWidget(EdtInscricao, 5, 1, Qt::AlignLeft);
    grade->setColumnStretch(1, 1);

    BtnExcluir = fBotao(this, QStringLiteral("BtnExcluir"), QStringLiteral("Excluir"));
    BtnHelp = fBotao(this, QStringLiteral("BtnHelp"), QStringLiteral("Help"));
    BtnCancelar = fBotao(this, QStringLiteral("BtnCancelar"), QStringLiteral("Cancelar"));
    BtnGravar = fBotao(this, QStringLiteral("BtnGravar"), QStringLiteral("Gravar"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BtnExcluir);
    botoes->addWidget(BtnHelp);
    botoes->addStretch(1);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnGravar);

    StbMensagem = fMontarCorpoComBarra(this, grade, botoes);

    connect(EdtEmpresa, &QLineEdit::returnPressed, this, [this] {
        if (fValidarEmpresa())
            CmbModelo->setFocus();
    });
    connect(BtnConsultaEmpresa, &QToolButton::clicked, this, [this] {
        // An empty result, or no lookup callback at all, returns focus to the code box and leaves
        // its text unchanged.
        const QString codigo = FConsultarEmpresa ? FConsultarEmpresa().trimmed() : QString();
        if (codigo.isEmpty()) {
            EdtEmpresa->setFocus();
            return;
        }
        EdtEmpresa->setText(codigo);
        if (fValidarEmpresa())
            CmbModelo->setFocus();
    });
    // This also fires when pCarregarCertificado or pLimpar sets the index, and then clears the PFX
    // box unless the model is A1.
    connect(CmbModelo, &QComboBox::currentIndexChanged, this, [this] { pModeloAlterado(); });
    const QList<std::pair<QLineEdit *, TCaixa>> caixas = {
        {EdtPfx, TCaixa::Pfx}, {EdtSerie, TCaixa::Serie}, {EdtSenha, TCaixa::Senha}, {EdtInscricao, TCaixa::Inscricao}};
    for (const auto &[caixa, tipo] : caixas) {
        caixa->setProperty("corvexEnterProprio", true);
        connect(caixa, &QLineEdit::returnPressed, this, [this, caixa, tipo] {
            if (fValidarCaixa(tipo))
                pProximoControle(caixa);
        });
    }
    connect(BtnPfx, &QToolButton::clicked, this, [this] {
        const QString arquivo = FEscolherPfx(QFileInfo(EdtPfx->text()).absolutePath());
        if (!arquivo.isEmpty())
            EdtPfx->setText(arquivo);
    });
    connect(BtnSerie, &QToolButton::clicked, this, [this] {
        const QString serie = FSelecionarCertificado();
        if (!serie.isEmpty())
            EdtSerie->setText(serie);
    });
    connect(BtnGravar, &QPushButton::clicked, this, &TFrmCertificadoProcurador::pGravar);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCertificadoProcurador::pExcluir);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCertificadoProcurador::pCancelar);

    // Starts in company entry: only the code box and its lookup are enabled.
    pHabilitarEdicaoCertificado(false);
    pInstalarEnterComoTab(this);
    pNomearControles(this);
    pMostrarDicasNaBarra(this, StbMensagem);
    resize(560, 270);
}

void TFrmCertificadoProcurador::pHabilitarEdicaoCertificado(bool edicao)
{
    EdtEmpresa->setEnabled(!edicao);
    BtnConsultaEmpresa->setEnabled(!edicao);
    for (QWidget *controle : std::initializer_list<QWidget *>{CmbModelo, EdtSerie, BtnSerie, EdtSenha, EdtInscricao,
                                                              BtnCancelar, BtnGravar, BtnExcluir})
        controle->setEnabled(edicao);
    // The PFX box and its button also need the A1 model, so in company entry they stay off
    // whatever the model is.
    const bool a1 = edicao && CmbModelo->currentText() == QStringLiteral("A1");
    EdtPfx->setEnabled(a1);
    BtnPfx->setEnabled(a1);
}

void TFrmCertificadoProcurador::pModeloAlterado()
{
    const bool a1 = CmbModelo->currentText() == QStringLiteral("A1");
    if (!a1)
        EdtPfx->clear();
    // Depends on the combo box being enabled, so an index change made in company entry never
    // enables the PFX controls.
    EdtPfx->setEnabled(a1 && CmbModelo->isEnabled());
    BtnPfx->setEnabled(a1 && CmbModelo->isEnabled());
}

bool TFrmCertificadoProcurador::fAbrirEmpresa(const QString &codigo)
{
    // In certificate editing the window is first reset, which clears the boxes before the new code
    // is typed in.
    if (!EdtEmpresa->isEnabled())
        pCancelar();
    EdtEmpresa->setText(codigo);
    return fValidarEmpresa();
}

int TFrmCertificadoProcurador::fEmpresa() const
{
    // Text that does not parse as a number gives 0; fValidarEmpresa rejects a blank box before it
    // calls this.
    return EdtEmpresa->text().trimmed().toInt();
}

void TFrmCertificadoProcurador::pRecusar(const QString &mensagem, QWidget *foco)
{
    pMostrarAviso(mensagem);
    if (foco && foco->isEnabled())
        foco->setFocus();
}

bool TFrmCertificadoProcurador::fValidarEmpresa()
{
    // Cleared first so that a refused code leaves no company name on screen.
    LblRazao->clear();
    // Only a typed 0 is every company: an empty box is no code at all.
    if (EdtEmpresa->text().trimmed().isEmpty()) {
        pRecusar(QStringLiteral("Código da empresa obrigatório !"), EdtEmpresa);
        return false;
    }
    const int codigo = fEmpresa();
    // The code is padded for display, so "7" becomes "0007".
    EdtEmpresa->setText(fStrZero(codigo, 4));
    if (codigo == 0) {
        // Company 0 is the certificate of every company: only a user who may work on
        // all of them may change it.
        if (!fTemPermissao(QStringLiteral("0"), QString())) {
            pRecusar(QStringLiteral("O usuário não tem permissão para acessar todas as empresas."), EdtEmpresa);
            return false;
        }
        LblRazao->setText(QStringLiteral(" TODAS AS EMPRESAS"));
    } else {
        using namespace ValidacaoEmpresaExportacao;
        QString razao;
        const TRecusaEmpresa recusa = fConferirEmpresa(codigo, &razao);
        if (recusa != TRecusaEmpresa::Nenhuma) {
            // This window names the obligation by the program's name.
            pRecusar(recusa == TRecusaEmpresa::SemObrigatoriedade
                         ? QStringLiteral("Empresa não contém obrigatoriedade para o e-Reinf !")
                         : fMensagemRecusa(recusa),
                     EdtEmpresa);
            return false;
        }
        LblRazao->setText(QStringLiteral(" ") + razao);
    }
    // Editing is turned on before the record is loaded: the index change in pCarregarCertificado
    // then sees the combo box enabled and enables the PFX controls for A1.
    pHabilitarEdicaoCertificado(true);
    pCarregarCertificado(codigo);
    return true;
}

void TFrmCertificadoProcurador::pCarregarCertificado(int empresa)
{
    // With no saved record, the boxes keep what they hold.
    if (!FDao.fExisteRegistroParametro(empresa))
        return;
    rCertificados certificado;
    pObterCertificados(QString::number(empresa), certificado);
    // A stored type outside 0 to 2 falls back to index 0, no model.
    CmbModelo->setCurrentIndex(certificado.nTipoCertificado >= 0 && certificado.nTipoCertificado <= 2
                                   ? certificado.nTipoCertificado
                                   : 0);
    // Set after the index, so the PFX text is not cleared by the change handler of an A1 model.
    if (CmbModelo->currentText() == QStringLiteral("A1"))
        EdtPfx->setText(certificado.cArquivoPFX);
    EdtSerie->setText(certificado.cNumeroSerie);
    EdtSenha->setText(certificado.cSenha);
    EdtInscricao->setText(certificado.cNumeroInscricao);
}

bool TFrmCertificadoProcurador::fValidarCaixa(TCaixa caixa)
{
    const bool comModelo = CmbModelo->currentIndex() > 0;
    switch (caixa) {
    // With no model, any filled serial, password or PFX box is refused; the password is not
    // trimmed, so blanks count as content.
    case TCaixa::Modelo:
        if (!comModelo
            && (!EdtSerie->text().trimmed().isEmpty() || !EdtSenha->text().isEmpty()
                || !EdtPfx->text().trimmed().isEmpty())) {
            pRecusar(QStringLiteral("Modelo obrigatório !"), CmbModelo);
            return false;
        }
        return true;
    case TCaixa::Pfx:
        if (CmbModelo->currentText() != QStringLiteral("A1"))
            return true;
        if (EdtPfx->text().trimmed().isEmpty()) {
            pRecusar(QStringLiteral("Arquivo PFX obrigatório !"), EdtPfx);
            return false;
        }
        if (!QFileInfo(EdtPfx->text().trimmed()).isFile()) {
            pRecusar(QStringLiteral("Arquivo informado não existe !"), EdtPfx);
            return false;
        }
        return true;
    case TCaixa::Serie:
        if (comModelo && EdtSerie->text().trimmed().isEmpty()) {
            pRecusar(QStringLiteral("Número de série é obrigatório !"), EdtSerie);
            return false;
        }
        return true;
    case TCaixa::Senha:
        if (comModelo && EdtSenha->text().isEmpty()) {
            pRecusar(QStringLiteral("Senha é obrigatória !"), EdtSenha);
            return false;
        }
        return true;
    case TCaixa::Inscricao:
        if (EdtInscricao->text().trimmed().isEmpty()) {
            pRecusar(QStringLiteral("Inscrição é obrigatória !"), EdtInscricao);
            return false;
        }
        return true;
    }
    // Reached only for a value outside the five listed members.
    return false;
}

bool TFrmCertificadoProcurador::fConferirArquivoPfx()
{
    // On this platform an A1 certificate lives in its file (the store holds the tokens),
    // so the file's certificate is the one whose validity counts.
    const rLeituraArquivoPfx pfx = fLerArquivoPfx(EdtPfx->text(), EdtSenha->text().toUtf8());
    if (!pfx.Lido) {
        pMostrarErro(pfx.Erro);
        EdtSenha->setFocus();
        return false;
    }
    if (pfx.fVencido()) {
        pRecusar(QStringLiteral("Certificado com validade vencida !"), EdtPfx);
        return false;
    }
    // Blanks are removed and the text is upper-cased before comparing, so "1a 2b" is compared as
    // "1A2B".
    QString digitada = EdtSerie->text();
    digitada.remove(QLatin1Char(' '));
    if (digitada.toUpper() != pfx.Serie) {
        pRecusar(QStringLiteral("Número de série digitado é diferente do número de série do arquivo PFX !"), EdtSerie);
        return false;
    }
    return true;
}

bool TFrmCertificadoProcurador::fValidarCertificado()
{
    // Checks run in screen order; the first box that fails takes focus and stops the rest.
    for (TCaixa caixa : {TCaixa::Modelo, TCaixa::Pfx, TCaixa::Serie, TCaixa::Senha, TCaixa::Inscricao}) {
        if (!fValidarCaixa(caixa))
            return false;
    }
    if (CmbModelo->currentText() == QStringLiteral("A1") && !fConferirArquivoPfx())
        return false;
    // Switching every company to the proxy is offered only to a user who may work on
    // all of them; anyone else changes the certificate of their own company only.
    FTodasAsEmpresas = fTemPermissao(QStringLiteral("0"), QString()) && fConfirmar(
        QStringLiteral("Deseja alterar o \"Modelo\" do certificado para \"Procurador\" para TODAS as empresas ?"));
    return true;
}

void TFrmCertificadoProcurador::pGravar()
{
    // Does nothing outside certificate editing or when any check fails.
    if (!BtnGravar->isEnabled() || !fValidarCertificado())
        return;
    rCertificados certificado;
    // Stores the combo box index directly, which is the 0 to 2 range that pCarregarCertificado
    // accepts back.
    certificado.nTipoCertificado = CmbModelo->currentIndex();
    certificado.cArquivoPFX = EdtPfx->text().trimmed();
    certificado.cNumeroSerie = EdtSerie->text().trimmed();
    certificado.cSenha = EdtSenha->text();
    certificado.cNumeroInscricao = EdtInscricao->text().trimmed();
    // Both failures are told: a save that did not happen must not look like one.
    if (!FDao.fGravar(fEmpresa(), certificado)) {
        pMostrarAviso(MsgGravar);
        return;
    }
    // The company's own record is already saved at this point; a failure here leaves that save in
    // place.
    if (FTodasAsEmpresas && !FDao.AlterarModeloCertificadoTodasEmpresas(TTipoCertificado::Procurador)) {
        pMostrarAviso(MsgGravar);
        return;
    }
    pMostrarInformacao(QStringLiteral("Dados gravados com sucesso !"));
    // After success, the window goes back to company entry with empty boxes.
    pCancelar();
}

void TFrmCertificadoProcurador::pExcluir()
{
    if (!BtnExcluir->isEnabled())
        return;
    if (!fConfirmar(QStringLiteral("Tem certeza que deseja excluir esta empresa ?")))
        return;
    // Deletes the record of the company in the code box, which fValidarEmpresa has already
    // checked.
    if (!FDao.fExcluirParametro(fEmpresa())) {
        pMostrarAviso(MsgExcluir);
        return;
    }
    pCancelar();
}

void TFrmCertificadoProcurador::pLimpar()
{
    EdtEmpresa->clear();
    LblRazao->clear();
    // Setting index 0 runs pModeloAlterado, which also clears the PFX box.
    CmbModelo->setCurrentIndex(0);
    EdtPfx->clear();
    EdtSerie->clear();
    EdtSenha->clear();
    EdtInscricao->clear();
}

void TFrmCertificadoProcurador::pCancelar()
{
    // Editing is turned off before clearing, so the model change in pLimpar sees the combo box
    // disabled and leaves the PFX controls off.
    pHabilitarEdicaoCertificado(false);
    pLimpar();
    EdtEmpresa->setFocus();
}
