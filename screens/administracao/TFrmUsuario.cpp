/*
 * Edits users through a name box, three password boxes and a supervisor check box. Every decision
 * is left to TRegrasUsuario, which is built for the logged-in user. The widget switches between
 * idle (IntDados 0) and editing (2 for a new user, 3 for an existing one). Enter in the name box,
 * Consultar and fAbrirUsuario all go through fValidarUsuario. When FRegras.fAbrir accepts the
 * name, FUsuario is kept and the edit controls are enabled. Gravar and Excluir pass FUsuario to
 * the rules and call pCancelar on success to return to idle. Every refusal goes through pRecusar.
 */
#include "screens/administracao/TFrmUsuario.h"

#include "common/Mensagens.h"
#include "data/login_state.h"
#include "screens/administracao/CaixaMaiusculas.h"
#include "screens/administracao/DicasNaBarra.h"
#include "screens/comum/NavegacaoJanela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Password boxes hide what is typed and take at most 6 characters.
QLineEdit *fCaixaSenha(QWidget *pai, const QString &nome, const QString &dica)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setEchoMode(QLineEdit::Password);
    caixa->setMaxLength(6);
    caixa->setToolTip(dica);
    // The login takes passwords in upper case only: a password kept in lower case could
    // never be typed there.
    pForcarMaiusculas(caixa);
    return caixa;
}

// Without auto-default, a focused button does not take over the Enter key.
QPushButton *fBotao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *botao = new QPushButton(texto, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

} // namespace

// The rules are built for the logged-in user's name. fPodeMudarSupervisor and the other checks are
// judged against that user.
TFrmUsuario::TFrmUsuario(QWidget *pai, std::function<QString()> consultarUsuario, std::function<void()> abrirAjuda)
    : QWidget(pai)
    , FConsultarUsuario(std::move(consultarUsuario))
    , FAbrirAjuda(std::move(abrirAjuda))
    , FRegras(LoginState().UsuarioLogado)
{
    setObjectName(QStringLiteral("FrmUsuario"));
    setWindowTitle(QStringLiteral("Usuários"));

    EdtUsuario = new QLineEdit(this);
    EdtUsuario->setObjectName(QStringLiteral("EdtUsuario"));
    EdtUsuario->setMaxLength(10);
    EdtUsuario->setToolTip(QStringLiteral("Descrição do Usuário"));
    // This box and EdtConfirmacao carry the property, and each also has its own returnPressed
    // handler below.
    EdtUsuario->setProperty("corvexEnterProprio", true);
    pForcarMaiusculas(EdtUsuario);
    EdtSenhaAtual = fCaixaSenha(this, QStringLiteral("EdtSenhaAtual"), QStringLiteral("Senha atual do usuário."));
    EdtNovaSenha = fCaixaSenha(this, QStringLiteral("EdtNovaSenha"), QStringLiteral("Nova senha do usuário."));
    EdtConfirmacao = fCaixaSenha(this, QStringLiteral("EdtConfirmacao"), QStringLiteral("Confirmação da nova senha."));
    EdtConfirmacao->setProperty("corvexEnterProprio", true);
    ChkSupervisor = new QCheckBox(QStringLiteral("Supervisor"), this);
    ChkSupervisor->setObjectName(QStringLiteral("ChkSupervisor"));

    auto *grade = new QGridLayout;
    const QList<std::pair<QString, QLineEdit *>> linhas = {
        {QStringLiteral("&Usuário:"), EdtUsuario},
        {QStringLiteral("Senha &Atual:"), EdtSenhaAtual},
        {QStringLiteral("&Nova Senha:"), EdtNovaSenha},
        {QStringLiteral("&Confirmação:"), EdtConfirmacao},
    };
    int linha = 0;
    for (const auto &[texto, caixa] : linhas) {
        auto *rotulo = new QLabel(texto, this);
        // The buddy lets the "&" mnemonic of each label (Alt+U, Alt+A, Alt+N, Alt+C) put the focus
        // in its box.
        rotulo->setBuddy(caixa);
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(caixa, linha, 1);
        ++linha;
    }
    EdtUsuario->setMinimumWidth(140);
    // The check box sits beside the name in row 0. The stretch in column 3 keeps the columns
    // packed to the left.
    grade->addWidget(ChkSupervisor, 0, 2);
    grade->setColumnStretch(3, 1);

    BtnConsultar = fBotao(this, QStringLiteral("BtnConsultar"), QStringLiteral("Consultar"));
    BtnExcluir = fBotao(this, QStringLiteral("BtnExcluir"), QStringLiteral("Excluir"));
    BtnHelp = fBotao(this, QStringLiteral("BtnHelp"), QStringLiteral("Help"));
    BtnCancelar = fBotao(this, QStringLiteral("BtnCancelar"), QStringLiteral("Cancelar"));
    BtnGravar = fBotao(this, QStringLiteral("BtnGravar"), QStringLiteral("Gravar"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *botao : {BtnConsultar, BtnExcluir, BtnHelp})
        botoes->addWidget(botao);
    botoes->addStretch(1);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnGravar);

    StbMensagem = fMontarCorpoComBarra(this, grade, botoes);

    // The current-password box is only enabled for an existing user (3), so a new user starts at
    // the new password.
    connect(EdtUsuario, &QLineEdit::returnPressed, this, [this] {
        if (fValidarUsuario())
            (IntDados == 3 ? EdtSenhaAtual : EdtNovaSenha)->setFocus();
    });
    // click() does nothing while Gravar is disabled, so Enter here only saves during editing.
    connect(EdtConfirmacao, &QLineEdit::returnPressed, BtnGravar, &QPushButton::click);
    connect(BtnGravar, &QPushButton::clicked, this, &TFrmUsuario::pGravar);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmUsuario::pCancelar);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmUsuario::pExcluirUsuario);
    connect(BtnConsultar, &QPushButton::clicked, this, &TFrmUsuario::pConsultar);
    connect(BtnHelp, &QPushButton::clicked, this, [this] {
        if (FAbrirAjuda)
            FAbrirAjuda();
    });

    // Starts idle with the logged-in user's name already in the box. Enter then opens that user's
    // own account.
    pLimparCampos();
    pHabilitarEdicao(false);
    EdtUsuario->setText(LoginState().UsuarioLogado);

    pInstalarEnterComoTab(this);
    pNomearControles(this);
    pMostrarDicasNaBarra(this, StbMensagem);
    resize(440, 210);
}

bool TFrmUsuario::fAbrirUsuario(const QString &nome)
{
    // A disabled name box means an edit is under way. That edit is dropped, with its typed
    // passwords, before the new name is opened.
    if (!EdtUsuario->isEnabled())
        pCancelar();
    EdtUsuario->setText(nome);
    return fValidarUsuario();
}

void TFrmUsuario::pLimparCampos()
{
    EdtSenhaAtual->clear();
    EdtNovaSenha->clear();
    EdtConfirmacao->clear();
    ChkSupervisor->setChecked(false);
}

void TFrmUsuario::pHabilitarEdicao(bool edicao)
{
    // The name box and Consultar work only when idle, and the other controls only while editing.
    // Current password and Excluir also require an existing user. Supervisor also needs the rules'
    // permission for the name in the box.
    EdtUsuario->setEnabled(!edicao);
    EdtSenhaAtual->setEnabled(edicao && IntDados == 3);
    EdtNovaSenha->setEnabled(edicao);
    EdtConfirmacao->setEnabled(edicao);
    ChkSupervisor->setEnabled(edicao && FRegras.fPodeMudarSupervisor(EdtUsuario->text()));
    BtnCancelar->setEnabled(edicao);
    BtnGravar->setEnabled(edicao);
    BtnConsultar->setEnabled(!edicao);
    BtnExcluir->setEnabled(edicao && IntDados == 3);
}

void TFrmUsuario::pRecusar(const TRegrasUsuario::TRecusa &recusa)
{
    if (!recusa.Mensagem.isEmpty())
        pMostrarAviso(recusa.Mensagem);
    QWidget *foco = EdtUsuario;
    switch (recusa.Campo) {
    case TRegrasUsuario::TCampo::Usuario:
        break;
    case TRegrasUsuario::TCampo::SenhaAtual:
        foco = EdtSenhaAtual;
        break;
    case TRegrasUsuario::TCampo::NovaSenha:
        foco = EdtNovaSenha;
        break;
    case TRegrasUsuario::TCampo::Confirmacao:
        foco = EdtConfirmacao;
        break;
    }
    // Focus moves only to an enabled box. A refusal about the current password for a new user,
    // whose box is disabled, leaves the focus where it is.
    if (foco->isEnabled())
        foco->setFocus();
}

bool TFrmUsuario::fValidarUsuario()
{
    // The name is normalised in the box itself, so "  maria " becomes "MARIA" before the rules see
    // it.
    EdtUsuario->setText(EdtUsuario->text().trimmed().toUpper());
    TRegrasUsuario::TRecusa recusa;
    const std::optional<TRegrasUsuario::TUsuario> aberto = FRegras.fAbrir(EdtUsuario->text(), &recusa);
    if (!aberto) {
        pRecusar(recusa);
        return false;
    }
    FUsuario = aberto;
    // Set before pHabilitarEdicao(true), which reads IntDados to enable the current password and
    // Excluir.
    IntDados = aberto->Novo ? 2 : 3;
    // The boxes are cleared first, then the check box is set from the stored user.
    pLimparCampos();
    ChkSupervisor->setChecked(aberto->Supervisor);
    pHabilitarEdicao(true);
    return true;
}

void TFrmUsuario::pGravar()
{
    // When no user is open, nothing happens.
    if (!FUsuario)
        return;
    TRegrasUsuario::TGravacao gravacao;
    gravacao.SenhaAtual = EdtSenhaAtual->text();
    gravacao.NovaSenha = EdtNovaSenha->text();
    gravacao.Confirmacao = EdtConfirmacao->text();
    gravacao.Supervisor = ChkSupervisor->isChecked();
    TRegrasUsuario::TRecusa recusa;
    if (!FRegras.fGravar(*FUsuario, gravacao, &recusa)) {
        // A failed write was shown by the write and leaves the boxes as they are.
        if (!recusa.Mensagem.isEmpty())
            pRecusar(recusa);
        return;
    }
    // On success the widget returns to idle, with the name kept and the boxes cleared.
    pCancelar();
}

void TFrmUsuario::pExcluirUsuario()
{
    if (!FUsuario)
        return;
    TRegrasUsuario::TRecusa recusa;
    // The rules are checked before the confirmation question, so the user is never asked about a
    // deletion that would be refused.
    if (!FRegras.fConferirExclusao(*FUsuario, &recusa)) {
        if (!recusa.Mensagem.isEmpty())
            pRecusar(recusa);
        return;
    }
    if (!fConfirmar(QStringLiteral("Tem certeza que deseja excluir este usuário ?")))
        return;
    // If the deletion fails, the user stays open for editing.
    if (!FRegras.fExcluir(*FUsuario, &recusa))
        return;
    // Cleared so the idle name box does not show the name of a deleted user.
    EdtUsuario->clear();
    pCancelar();
}

void TFrmUsuario::pCancelar()
{
    // Forgets the open user and sets IntDados to idle before re-enabling the controls. The name
    // box keeps its text, so Enter reopens the same user.
    IntDados = 0;
    FUsuario.reset();
    pLimparCampos();
    pHabilitarEdicao(false);
    if (EdtUsuario->isEnabled())
        EdtUsuario->setFocus();
}

void TFrmUsuario::pConsultar()
{
    // With no lookup function, or when the lookup is closed without a choice, the text is empty
    // and only the focus moves.
    const QString escolhido = FConsultarUsuario ? FConsultarUsuario().trimmed() : QString();
    if (escolhido.isEmpty()) {
        EdtUsuario->setFocus();
        return;
    }
    EdtUsuario->setText(escolhido);
    if (!fValidarUsuario())
        return;
    // The focus goes to the first enabled password box: the current password for an existing user,
    // the new password for a new one.
    for (QLineEdit *caixa : {EdtSenhaAtual, EdtNovaSenha}) {
        if (caixa->isEnabled()) {
            caixa->setFocus();
            return;
        }
    }
}
