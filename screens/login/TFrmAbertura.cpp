/*
 * Runs the login dialog: it loads the stored connection settings into the form, connects through
 * TDm, checks the user with TLoginUsuario and then saves the settings. On success it fills the
 * main window's panels and title and accepts. When built with bMenu (change-of-user mode),
 * Cancelar or Esc logs the current user in again without a password instead of ending the program.
 * On the first entry, a valid launch token given as the first argument triggers that same re-entry
 * through a short single-shot timer. Any way out without a confirmed login marks the user off,
 * disconnects and rejects.
 */
#include "screens/login/TFrmAbertura.h"

#include "common/Mensagens.h"
#include "common/RotinasTexto.h"
#include "common/SegredosSistema.h"
#include "common/Sistema.h"
#include "data/data_module.h"
#include "erp/Ambiente.h"
#include "erp/TSessaoUsuarioDAO.h"
#include "screens/comum/IJanelaPrincipal.h"
#include "screens/comum/NavegacaoJanela.h"
#include "screens/comum/TituloContexto.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

// A static flag shared by every instance; the launch token is honoured only while it is true.
bool TFrmAbertura::PrimeiraEntrada = true;

namespace {

// Keeps a box in upper case as the user types.
void pMaiusculas(QLineEdit *caixa)
{
    // textEdited fires only for user edits, so the setText here does not call the slot again. The
    // cursor is restored because setText moves it to the end.
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString &texto) {
        const int cursor = caixa->cursorPosition();
        caixa->setText(texto.toUpper());
        caixa->setCursorPosition(cursor);
    });
}

bool fTokenValido(const QString &token)
{
    // Anchored at both ends: exactly 32 hexadecimal characters. Shorter, longer or other text
    // fails.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(token).hasMatch();
}

} // namespace

TFrmAbertura::TFrmAbertura(TLoginState &estado, IJanelaPrincipal *principal, bool bMenu,
                           const QStringList &argumentos, QWidget *pai)
    : QDialog(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_estado(estado)
    , m_principal(principal)
    , m_argumentos(argumentos)
    , m_modoTrocaUsuario(bMenu)
    , m_modo(new QComboBox)
    , m_servidor(new QLineEdit)
    , m_pasta(new QLineEdit)
    , m_escolherPasta(new QPushButton(QStringLiteral("...")))
    , m_usuarioBox(new QLineEdit)
    , m_senha(new QLineEdit)
    , m_logar(new QPushButton(QStringLiteral("Logar")))
    , m_cancelar(new QPushButton(QStringLiteral("Cancelar")))
    , m_espera(new QLabel)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("FrmAbertura"));
    // The version goes into the shared state, so this title and the title Logado builds use the
    // same text.
    m_estado.VersaoSistema = QStringLiteral("02.650");
    setWindowTitle(QStringLiteral("CORVEX Reinf ") + m_estado.VersaoSistema);
    if (m_principal)
        setWindowIcon(m_principal->fIcone());

    m_modo->addItems({QStringLiteral("LOCAL"), QStringLiteral("REMOTO")});
    m_usuarioBox->setMaxLength(10);
    m_senha->setMaxLength(6);
    m_senha->setEchoMode(QLineEdit::Password);
    pMaiusculas(m_usuarioBox);
    pMaiusculas(m_senha);
    m_escolherPasta->setAccessibleName(QStringLiteral("Escolher pasta do banco de dados"));
    m_escolherPasta->setToolTip(QStringLiteral("Escolher pasta do banco de dados"));
    // No button is auto-default, so Enter is not taken by a button; Enter handling comes from
    // pInstalarEnterComoTab and the password box's returnPressed.
    m_escolherPasta->setAutoDefault(false);
    m_cancelar->setAutoDefault(false);
    m_logar->setAutoDefault(false);

    auto *formulario = new QFormLayout;
    // Each label's buddy is the field itself, so the label's shortcut focuses the field even when
    // the row shows a wrapper widget, as the folder row does.
    auto adicionar = [formulario](const QString &rotulo, QWidget *campo, QWidget *controle = nullptr) {
        auto *r = new QLabel(rotulo);
        r->setBuddy(campo);
        formulario->addRow(r, controle ? controle : campo);
    };
    adicionar(QStringLiteral("Servidor:"), m_modo);
    adicionar(QStringLiteral("Nome do servidor:"), m_servidor);
    auto *linhaPasta = new QWidget;
    auto *layoutPasta = new QHBoxLayout(linhaPasta);
    layoutPasta->setContentsMargins(0, 0, 0, 0);
    layoutPasta->addWidget(m_pasta, 1);
    layoutPasta->addWidget(m_escolherPasta);
    adicionar(QStringLiteral("Caminho do banco:"), m_pasta, linhaPasta);
    adicionar(QStringLiteral("Usuário:"), m_usuarioBox);
    adicionar(QStringLiteral("Senha:"), m_senha);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_logar);
    botoes->addWidget(m_cancelar);

    m_espera->setAlignment(Qt::AlignCenter);
    m_espera->setFrameShape(QFrame::StyledPanel);
    m_espera->setAccessibleName(QStringLiteral("Aguarde"));
    m_espera->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(m_espera);
    layout->addLayout(botoes);
    setMinimumWidth(520);

    // The 100 ms single-shot delay lets the dialog finish showing before the automatic login. The
    // slot forces change-of-user mode so that pCancelar logs in again instead of ending the
    // program.
    m_timer->setSingleShot(true);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_modoTrocaUsuario = true;
        pCancelar();
    });
    // This signal is blocked while pCarregarConfiguracoes sets the mode, so loading moves no focus
    // and leaves the server box alone.
    connect(m_modo, &QComboBox::currentIndexChanged, this, &TFrmAbertura::pModoServidorAlterado);
    connect(m_logar, &QPushButton::clicked, this, &TFrmAbertura::gravarClick);
    connect(m_cancelar, &QPushButton::clicked, this, &TFrmAbertura::pCancelar);
    connect(m_escolherPasta, &QPushButton::clicked, this, &TFrmAbertura::pEscolherPasta);
    // Enter in the password box logs in; in the other boxes it moves on.
    m_senha->setProperty("corvexEnterProprio", true);
    connect(m_senha, &QLineEdit::returnPressed, this, &TFrmAbertura::gravarClick);

    // These run after every control exists and is connected; the settings load last and also send
    // the colour scheme and administrator panel to the main window.
    pInstalarEnterComoTab(this);
    pNomearControles(this);
    pCarregarConfiguracoes();
}

bool TFrmAbertura::Abertura(TLoginState &estado, IJanelaPrincipal *principal, bool bMenu,
                            const QStringList &argumentos, QWidget *pai)
{
    // The dialog lives on the stack and exec() runs it modally; the result is true only when a
    // login reached accept().
    TFrmAbertura janela(estado, principal, bMenu, argumentos, pai);
    return janela.exec() == QDialog::Accepted;
}

void TFrmAbertura::pCarregarConfiguracoes()
{
    // Reloading discards what the form held. In local mode the server becomes LOCAL and its box is
    // disabled, and m_loginConfirmado is reset so that a later cancel can still close.
    m_config = TConfiguracoesConexao::fLer();
    const QSignalBlocker bloqueio(m_modo);
    m_modo->setCurrentIndex(m_config.fRemoto() ? 1 : 0);
    if (m_config.fRemoto()) {
        m_servidor->setEnabled(true);
    } else {
        m_config.ServidorDados = QStringLiteral("LOCAL");
        m_servidor->setEnabled(false);
    }
    m_servidor->setText(m_config.ServidorDados);
    m_pasta->setText(m_config.CaminhoBanco);
    m_pasta->setCursorPosition(0);
    m_usuarioBox->setText(m_config.UsuarioPadrao);
    if (m_principal) {
        m_principal->pDefinirEsquemaCores(m_config.EsquemaCores);
        m_principal->pDefinirPainel(IJanelaPrincipal::Administrador,
                                    fModoAdministrador() ? QStringLiteral(" Modo Administrador: Sim")
                                                         : QStringLiteral(" Modo Administrador: Não"));
    }
    m_loginConfirmado = false;
}

void TFrmAbertura::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    pCentralizarJanela(this);
    // The trimmed first argument must equal the token exactly; with no arguments this is an empty
    // string.
    const QString primeiro = m_argumentos.isEmpty() ? QString() : m_argumentos.first().trimmed();
    const QString token = SegredosSistema::fValor(SegredosSistema::TokenLancamento).trimmed();
    // Only a configured token of the right form counts: an empty setting never matches.
    if (PrimeiraEntrada && fTokenValido(token) && primeiro == token)
        m_timer->start();
}

bool TFrmAbertura::fEntradaAutomaticaPendente() const
{
    // True only from the moment showEvent starts the timer until the timeout fires or
    // pSairSemLogin stops it.
    return m_timer->isActive();
}

bool TFrmAbertura::event(QEvent *evento)
{
    // Only the first activation: coming back from a message box the refused field keeps the focus.
    if (evento->type() == QEvent::WindowActivate && !m_ativada) {
        m_ativada = true;
        // In local mode the server is always LOCAL, so the focus goes to the password box.
        if (!m_config.ServidorDados.trimmed().isEmpty())
            m_senha->setFocus();
        else
            m_servidor->setFocus();
    }
    return QDialog::event(evento);
}

void TFrmAbertura::pModoServidorAlterado()
{
    if (m_modo->currentText() == QLatin1String("REMOTO")) {
        m_servidor->setEnabled(true);
        m_pasta->setEnabled(true);
        m_servidor->setFocus();
    } else {
        m_servidor->setEnabled(false);
        // This text is copied into the settings by gravarClick, so a local login stores LOCAL as
        // the server.
        m_servidor->setText(QStringLiteral("LOCAL"));
        m_usuarioBox->setFocus();
    }
}

void TFrmAbertura::pEscolherPasta()
{
    const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Caminho do banco"), m_pasta->text());
    // The chosen folder gets native separators and one trailing separator, so on Windows C:/dados
    // becomes C:\dados\.
    if (!pasta.isEmpty())
        m_pasta->setText(QDir::toNativeSeparators(pasta) + QDir::separator());
}

void TFrmAbertura::pMostrarEspera(const QString &texto)
{
    m_espera->setText(texto);
    m_espera->setVisible(true);
    // repaint() draws the message at once, before the blocking connection call that follows in
    // gravarClick.
    repaint();
}

bool TFrmAbertura::fValidarCampos()
{
    auto recusar = [](const QString &mensagem, QLineEdit *campo) {
        pMostrarAviso(mensagem);
        campo->setFocus();
        return false;
    };
    QString erro;
    const QString senha = m_senha->text();
    // In re-entry mode no password is passed, so only the user is checked. The field returned
    // chooses which box gets the focus after the warning.
    switch (TLoginUsuario::fConferirEntrada(m_config.UsuarioPadrao, m_modoReentrada ? nullptr : &senha, &erro)) {
    case TLoginUsuario::TCampo::Usuario:
        return recusar(erro, m_usuarioBox);
    case TLoginUsuario::TCampo::Senha:
        return recusar(erro, m_senha);
    case TLoginUsuario::TCampo::Nenhum:
        break;
    }
    if (m_config.CaminhoBanco.trimmed().isEmpty())
        return recusar(QStringLiteral("Informe o caminho onde está o banco de dados !"), m_pasta);
    // Only remote mode needs a server name; in local mode the box holds LOCAL anyway.
    if (m_config.fRemoto() && m_config.ServidorDados.isEmpty())
        return recusar(QStringLiteral("Informe o servidor de dados !"), m_servidor);
    if (!m_config.CaminhoBanco.endsWith(QLatin1Char('\\')) && !m_config.CaminhoBanco.endsWith(QLatin1Char('/')))
        m_config.CaminhoBanco += QDir::separator();
    return true;
}

bool TFrmAbertura::fValidarUsuario()
{
    QString erro;
    // The login works on a copy of the state. m_estado changes only in Logado, after the whole
    // login has succeeded, so a failed attempt leaves the current user's state as it was.
    m_entrada = m_estado;
    // Logging in again (after a Logout, or by the launch token) asks no password.
    const bool entrou = m_modoReentrada
                            ? TLoginUsuario::fReentrar(m_config.UsuarioPadrao, m_entrada, &erro, &m_contextoSalvo)
                            : TLoginUsuario::fEntrar(m_config.UsuarioPadrao, m_senha->text(), m_entrada, &erro,
                                                     &m_contextoSalvo);
    if (!entrou) {
        m_espera->setVisible(false);
        pMostrarAviso(erro);
        m_usuarioBox->setFocus();
        return false;
    }
    return true;
}

void TFrmAbertura::gravarClick()
{
    m_loginConfirmado = false;
    // The form is copied into m_config before validation, so the checks and pGravar see what was
    // typed. The database password stays as loaded.
    m_config.ModoServidor = m_modo->currentText();
    m_config.ServidorDados = m_servidor->text().trimmed();
    m_config.CaminhoBanco = m_pasta->text();
    m_config.UsuarioPadrao = m_usuarioBox->text().trimmed();
    if (!fValidarCampos())
        return;
    m_pasta->setText(m_config.CaminhoBanco);
    // Re-entry shows no connecting message until the user check starts.
    if (!m_modoReentrada)
        pMostrarEspera(QStringLiteral("Conectando-se ao servidor de dados..."));

    TDm &dm = TDm::instance();
    // On a failed connection only the waiting label is hidden and the dialog stays open for
    // another try.
    if (!dm.fConectarBanco(m_config.ModoServidor, m_config.ServidorDados, m_config.CaminhoBanco,
                           m_config.SenhaBanco)) {
        m_espera->setVisible(false);
        return;
    }
    pMostrarEspera(QStringLiteral("Verificando configurações do usuário..."));
    // processEvents lets pending events through before the user check runs.
    QCoreApplication::processEvents();
    if (!fValidarUsuario())
        return;
    // The settings are saved only after both the connection and the user check succeed.
    m_config.pGravar();
    pExibirVersaoBanco();
    m_espera->setVisible(false);
    // Set before Logado and accept, so pSairSemLogin does nothing from here on and the database
    // stays connected.
    m_loginConfirmado = true;
    Logado();
    dm.pExecutarScriptBanco(TDm::fScriptPadrao());
    m_estado.FiltroEmpresas = QStringLiteral(" <> 0 ");
    accept();
}

void TFrmAbertura::pExibirVersaoBanco()
{
    const QVariant versao = TSessaoUsuarioDAO().fVersaoBanco();
    if (m_principal)
        m_principal->pDefinirPainel(IJanelaPrincipal::VersaoBanco,
                                    QStringLiteral(" Versão Banco: ")
                                        + fMascara(QStringLiteral("##.###"), fStrZero(versao.toInt(), 5),
                                                   QStringLiteral("E")));
}

void TFrmAbertura::Logado()
{
    // The user, rights, period, processing type, company and kind of payment the login read.
    const QString anterior = m_estado.UsuarioLogado.trimmed();
    // The state read by the login replaces the current one only here. The previous user's name is
    // taken first, so that user is marked off before the new one is marked on.
    m_estado = m_entrada;
    const QString usuario = m_estado.UsuarioLogado;
    TSessaoUsuarioDAO sessao;
    // A failed flag is shown by the write itself and does not stop the login.
    if (!anterior.isEmpty())
        static_cast<void>(sessao.fMarcarLogon(anterior, false));
    static_cast<void>(sessao.fMarcarLogon(usuario, true));

    QString caminho = m_pasta->text();
    while (caminho.endsWith(QLatin1Char('\\')) || caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    caminho += QDir::separator();
    if (m_principal) {
        m_principal->pDefinirPainel(IJanelaPrincipal::Servidor, QStringLiteral(" Servidor: ") + m_servidor->text());
        m_principal->pDefinirPainel(IJanelaPrincipal::Caminho, QStringLiteral(" Caminho: ") + caminho);
        m_principal->pDefinirPainel(IJanelaPrincipal::Usuario, QStringLiteral(" Usuário: ") + usuario);
        m_principal->pDefinirPainel(IJanelaPrincipal::Ambiente, QStringLiteral(" Ambiente: ") + fDescricaoAmbiente());
    }

    QString titulo = TituloContexto::fBase(m_estado.VersaoSistema);
    const QString competencia = TituloContexto::fCompetencia(m_estado.MesCompetencia, m_estado.AnoCompetencia);
    // Processing type 5 gives the all-companies title. Type 1 with a saved context gives the
    // company title built from its Razao, Cnpj and Cei. Any other type with a context gives the
    // group title.
    if (m_estado.TipoProcessamento == 5)
        titulo += TituloContexto::fTodas() + competencia;
    else if (m_contextoSalvo.Encontrado && m_estado.TipoProcessamento == 1)
        titulo += TituloContexto::fEmpresa(m_estado.EmpresaAtual, m_contextoSalvo.Razao, m_contextoSalvo.Cnpj,
                                           m_contextoSalvo.Cei)
                  + competencia;
    else if (m_contextoSalvo.Encontrado)
        titulo += TituloContexto::fGrupo(m_estado.EmpresaAtual, m_contextoSalvo.DescricaoGrupo) + competencia;
    // A user left without the saved company keeps the title as it was.
    if (m_principal && (m_contextoSalvo.Encontrado || m_estado.TipoProcessamento == 5))
        m_principal->pDefinirTitulo(titulo);
    TDm &dm = TDm::instance();
    // The login's writes are committed before a new transaction opens; a failed commit only warns,
    // and the login still completes.
    if (!dm.pCommit())
        pMostrarAviso(QStringLiteral("Não foi possível concluir a transação do login."));
    // The next reads start a transaction of their own.
    static_cast<void>(dm.pIniciarTransacao());
}

void TFrmAbertura::pCancelar()
{
    if (!m_modoTrocaUsuario) {
        pSairSemLogin();
        return;
    }
    // In change-of-user mode, cancel reloads the stored settings, puts back the logged user and
    // runs a login without a password. m_modoReentrada is reset right after, whatever the outcome.
    pCarregarConfiguracoes();
    if (!m_estado.UsuarioLogado.trimmed().isEmpty())
        m_usuarioBox->setText(m_estado.UsuarioLogado);
    m_modoReentrada = true;
    gravarClick();
    m_modoReentrada = false;
}

void TFrmAbertura::keyPressEvent(QKeyEvent *evento)
{
    // After a Logout, Esc is "Cancelar": the current user goes on, the program does not end.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier && m_modoTrocaUsuario) {
        pCancelar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFrmAbertura::reject()
{
    // Esc and the close button: without a login the program ends.
    pSairSemLogin();
}

void TFrmAbertura::pSairSemLogin()
{
    // The guards make a second call, or a call after a confirmed login, do nothing.
    if (m_encerrando || m_loginConfirmado)
        return;
    m_encerrando = true;
    // Stopping the timer keeps a pending automatic login from firing once the dialog has begun to
    // close.
    m_timer->stop();
    TDm &dm = TDm::instance();
    // The logged user is marked off only while the database is still connected; the connection is
    // then dropped before the dialog is rejected.
    if (!m_estado.UsuarioLogado.trimmed().isEmpty() && dm.fConectado())
        static_cast<void>(TSessaoUsuarioDAO().fMarcarLogon(m_estado.UsuarioLogado.trimmed(), false));
    dm.pDesconectar();
    // The base reject is called directly, because the overridden reject would lead back here.
    QDialog::reject();
}
