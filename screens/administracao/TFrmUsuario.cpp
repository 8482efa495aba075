#include "screens/administracao/TFrmUsuario.h"

#include "common/Mensagens.h"
#include "data/data_module.h"
#include "data/login_state.h"
#include "erp/Embaralhar.h"
#include "erp/TUsuarioDAO.h"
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

QPushButton *fBotao(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *botao = new QPushButton(texto, pai);
    botao->setObjectName(nome);
    botao->setAutoDefault(false);
    return botao;
}

} // namespace

TFrmUsuario::TFrmUsuario(QWidget *pai, std::function<QString()> consultarUsuario, std::function<void()> abrirAjuda)
    : QWidget(pai), FConsultarUsuario(std::move(consultarUsuario)), FAbrirAjuda(std::move(abrirAjuda))
{
    setObjectName(QStringLiteral("FrmUsuario"));
    setWindowTitle(QStringLiteral("Usuários"));

    EdtUsuario = new QLineEdit(this);
    EdtUsuario->setObjectName(QStringLiteral("EdtUsuario"));
    EdtUsuario->setMaxLength(10);
    EdtUsuario->setToolTip(QStringLiteral("Descrição do Usuário"));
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
        rotulo->setBuddy(caixa);
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(caixa, linha, 1);
        ++linha;
    }
    EdtUsuario->setMinimumWidth(140);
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

    connect(EdtUsuario, &QLineEdit::returnPressed, this, [this] {
        if (fValidarUsuario())
            (IntDados == 3 ? EdtSenhaAtual : EdtNovaSenha)->setFocus();
    });
    connect(EdtConfirmacao, &QLineEdit::returnPressed, BtnGravar, &QPushButton::click);
    connect(BtnGravar, &QPushButton::clicked, this, &TFrmUsuario::pGravar);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmUsuario::pCancelar);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmUsuario::pExcluirUsuario);
    connect(BtnConsultar, &QPushButton::clicked, this, &TFrmUsuario::pConsultar);
    connect(BtnHelp, &QPushButton::clicked, this, [this] {
        if (FAbrirAjuda)
            FAbrirAjuda();
    });

    pLimparCampos();
    pHabilitarEdicao(false);
    EdtUsuario->setText(LoginState().UsuarioLogado);
    BolSuper = TUsuarioDAO().Obter(LoginState().UsuarioLogado)->ACESS_USER.valor() == QStringLiteral("S");

    pInstalarEnterComoTab(this);
    pNomearControles(this);
    pMostrarDicasNaBarra(this, StbMensagem);
    resize(440, 210);
}

bool TFrmUsuario::fAbrirUsuario(const QString &nome)
{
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
    EdtUsuario->setEnabled(!edicao);
    EdtSenhaAtual->setEnabled(edicao && IntDados == 3);
    EdtNovaSenha->setEnabled(edicao);
    EdtConfirmacao->setEnabled(edicao);
    ChkSupervisor->setEnabled(edicao && BolSuper && EdtUsuario->text() != LoginState().UsuarioLogado);
    BtnCancelar->setEnabled(edicao);
    BtnGravar->setEnabled(edicao);
    BtnConsultar->setEnabled(!edicao);
    BtnExcluir->setEnabled(edicao && IntDados == 3);
}

void TFrmUsuario::pRecusar(const QString &mensagem, QWidget *foco)
{
    pMostrarAviso(mensagem);
    if (foco && foco->isEnabled())
        foco->setFocus();
}

bool TFrmUsuario::fValidarUsuario()
{
    const QString nome = EdtUsuario->text().trimmed().toUpper();
    EdtUsuario->setText(nome);
    const QString logado = LoginState().UsuarioLogado;
    if (nome.isEmpty()) {
        pRecusar(QStringLiteral("Informe o Usuário !"), EdtUsuario);
        return false;
    }
    if (!BolSuper && nome != logado) {
        pRecusar(QStringLiteral("Operação não permitida. Usuário deve ser supervisor !"), EdtUsuario);
        return false;
    }
    TDm &dm = TDm::instance();
    if (!dm.fAbrirProcedimento(QStringLiteral("SpReUser_Uni"), {nome})) {
        IntDados = 2;
        pLimparCampos();
        BolLogon = false;
        StrAtual.clear();
    } else {
        const QSqlQuery &linha = dm.IdsCorvex();
        const QString logon = linha.value(QStringLiteral("LOGON_USER")).toString().trimmed();
        if (logon == QStringLiteral("S") && nome != logado) {
            pRecusar(QStringLiteral("Operação não permitida. Usuário logado !"), EdtUsuario);
            return false;
        }
        pLimparCampos();
        ChkSupervisor->setChecked(linha.value(QStringLiteral("ACESS_USER")).toString().trimmed() == QStringLiteral("S"));
        BolLogon = logon == QStringLiteral("S");
        StrAtual = linha.value(QStringLiteral("SENHA_USER")).toString().trimmed();
        IntDados = 3;
    }
    pHabilitarEdicao(true);
    return true;
}

bool TFrmUsuario::fValidarGravacao()
{
    const QString senhaAtual = EdtSenhaAtual->text();
    const QString novaSenha = EdtNovaSenha->text();
    const bool proprio = EdtUsuario->text() == LoginState().UsuarioLogado;
    if (IntDados == 3 && (!senhaAtual.trimmed().isEmpty() || (proprio && !novaSenha.trimmed().isEmpty()))) {
        // Compared scrambled, as the login compares; with no scrambling key configured
        // nothing matches (and the user was told why).
        const QString digitada = senhaAtual.trimmed().isEmpty() ? QString() : fEmbaralhar(senhaAtual.trimmed());
        if ((!senhaAtual.trimmed().isEmpty() && digitada.isNull()) || digitada != StrAtual) {
            pRecusar(QStringLiteral("Senha Atual inválida !"), EdtSenhaAtual);
            return false;
        }
    }
    if (!novaSenha.trimmed().isEmpty() && novaSenha.trimmed().size() != 6) {
        pRecusar(QStringLiteral("Informe a Nova Senha com 6 caracteres !"), EdtNovaSenha);
        return false;
    }
    if (novaSenha != EdtConfirmacao->text()) {
        pRecusar(QStringLiteral("Erro na confirmação da senha !"), EdtConfirmacao);
        return false;
    }
    return true;
}

void TFrmUsuario::pGravar()
{
    if (IntDados == 0 || !fValidarGravacao())
        return;
    TTabReUser usuario;
    usuario.DESCR_USER = EdtUsuario->text();
    const QString novaSenha = EdtNovaSenha->text().trimmed();
    if (!novaSenha.isEmpty()) {
        const QString embaralhada = fEmbaralhar(novaSenha);
        // Without the scrambling key a password is never stored (the user was told).
        if (embaralhada.isNull())
            return;
        usuario.SENHA_USER = embaralhada;
    }
    usuario.ACESS_USER = ChkSupervisor->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (!TUsuarioDAO().Gravar(usuario))
        return;
    pCancelar();
}

void TFrmUsuario::pExcluirUsuario()
{
    if (IntDados != 3)
        return;
    if (BolLogon) {
        pRecusar(QStringLiteral("Operação não permitida. Usuário logado !"), EdtSenhaAtual);
        return;
    }
    if (!fConfirmar(QStringLiteral("Tem certeza que deseja excluir este usuário ?")))
        return;
    if (!TUsuarioDAO().Excluir(EdtUsuario->text()))
        return;
    EdtUsuario->clear();
    pCancelar();
}

void TFrmUsuario::pCancelar()
{
    IntDados = 0;
    BolLogon = false;
    StrAtual.clear();
    pLimparCampos();
    pHabilitarEdicao(false);
    if (EdtUsuario->isEnabled())
        EdtUsuario->setFocus();
}

void TFrmUsuario::pConsultar()
{
    const QString escolhido = FConsultarUsuario ? FConsultarUsuario().trimmed() : QString();
    if (escolhido.isEmpty()) {
        EdtUsuario->setFocus();
        return;
    }
    EdtUsuario->setText(escolhido);
    if (!fValidarUsuario())
        return;
    for (QLineEdit *caixa : {EdtSenhaAtual, EdtNovaSenha}) {
        if (caixa->isEnabled()) {
            caixa->setFocus();
            return;
        }
    }
}
