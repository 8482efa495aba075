/*
 * Logs in through the real login form, then opens the main window, the period form, the query,
 * progress and colour-scheme windows, every window listed by CapturasAdministracao, the export
 * workbench and every window listed by CapturasDetalhes, saving a titled PNG of each into the
 * chosen folder. Each save goes through fSalvar, which first lets pending events run so the window
 * is painted. Any message box or question is routed to standard error for the whole run. A failed
 * save or open only clears the result flag and the run goes on; a refused login stops it at once.
 */
#include "tools/capturas/CapturaJanelas.h"

#include "tools/capturas/CapturasAdministracao.h"
#include "tools/capturas/CapturasDetalhes.h"

#include "common/Mensagens.h"
#include "data/login_state.h"
#include "screens/comum/EsquemaCores.h"
#include "screens/comum/IconePrograma.h"
#include "screens/comum/TFrmConsuReinf.h"
#include "screens/comum/TFrmProgressDev.h"
#include "screens/comum/TraducaoInterface.h"
#include "screens/contexto/TFrmProce.h"
#include "tools/capturas/CapturasBancada.h"
#include "screens/login/TConfiguracoesConexao.h"
#include "screens/login/TFrmAbertura.h"
#include "screens/principal/RegistroJanelas.h"
#include "screens/principal/TFaixaComandos.h"
#include "screens/principal/TmdiMenu.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

// Messages of the capture go to standard error: no box waits for a click.
class TMensagensCaptura final : public IMensagens
{
public:
    // Writes the text to standard error and returns at once, so nothing blocks the unattended run.
    void pMostrar(TTipoMensagem, const QString &texto) override
    {
        std::fprintf(stderr, "mensagem: %s\n", texto.toUtf8().constData());
    }
    // Every question gets "no", so any confirmation a window asks for during the capture is
    // declined.
    bool fPerguntar(TTipoMensagem, const QString &pergunta) override
    {
        std::fprintf(stderr, "pergunta: %s\n", pergunta.toUtf8().constData());
        return false;
    }
};

// Lets the window system map and paint what was just shown.
void pAssentar()
{
    // Twenty rounds of up to 20 ms of event processing plus a 10 ms sleep, about 200 to 600 ms in
    // all, so the window is mapped and painted before grab() reads it.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

// The window's picture under a title bar with its icon and title.
bool fSalvar(QWidget *janela, const QString &arquivo)
{
    // The picture must be taken after the window has settled; without this, grab() can return an
    // unpainted or half-laid-out window.
    pAssentar();
    const QPixmap conteudo = janela->grab();
    const int altura = 28;
    // A 1 px frame on the left, right and bottom plus a 28 px title bar: an 800×600 window gives
    // an 802×629 image, with the content drawn at (1, 28).
    QImage imagem(conteudo.width() + 2, conteudo.height() + altura + 1, QImage::Format_RGB32);
    imagem.fill(QColor(0x5f, 0x6b, 0x7a));
    QPainter p(&imagem);
    p.fillRect(QRect(1, 1, imagem.width() - 2, altura - 1), QColor(0x2b, 0x57, 0x9a));
    fIconePrograma().paint(&p, QRect(6, 5, 18, 18));
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::white);
    // The title starts right of the 18 px icon at x = 30 and stops 6 px short of the right edge,
    // centred vertically in the bar.
    p.drawText(QRect(30, 0, imagem.width() - 36, altura), Qt::AlignVCenter | Qt::AlignLeft, janela->windowTitle());
    p.drawPixmap(1, altura, conteudo);
    // Painting is finished before the image is written to disk.
    p.end();
    if (!imagem.save(arquivo)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", arquivo.toUtf8().constData());
        return false;
    }
    // Each saved path goes to standard output, one per line, so a caller can collect the files;
    // errors go to standard error instead.
    std::printf("%s\n", arquivo.toUtf8().constData());
    return true;
}

} // namespace

int fCapturarJanelas(QApplication &app, const rOpcoesCaptura &opcoes)
{
    const QString &pasta = opcoes.Destino;
    const QString &usuario = opcoes.Usuario;
    const int empresaEnvio = opcoes.EmpresaEnvio;
    QApplication::setApplicationName(QStringLiteral("CORVEX Reinf"));
    TMensagensCaptura mensagens;
    pDefinirMensagens(&mensagens);
    // Translations are loaded with an empty second argument and their result is ignored; the
    // capture goes on either way.
    static_cast<void>(fCarregarTraducoes(app, QString()));
    pAplicarFontePadrao();
    // The default database folder must be set before the login form reads the connection settings.
    TConfiguracoesConexao::pDefinirPastaPadrao(opcoes.PastaBanco);
    QDir().mkpath(pasta);
    const QDir destino(pasta);
    bool ok = true;
    {
        TContextoLogin contexto;
        TmdiMenu principal(contexto.Estado(), {});
        // The main window fills the screen the pictures are taken on (1366×768, 1024×600).
        if (const QScreen *tela = QApplication::primaryScreen())
            principal.resize(tela->availableGeometry().size());
        else
            principal.resize(1366, 768);

        TFrmAbertura login(contexto.Estado(), &principal, false, {}, &principal);
        login.show();
        // The user and password fields are found by their accessible names, so a change to those
        // names leaves the fields empty and the login fails.
        const auto caixas = login.findChildren<QLineEdit *>();
        for (QLineEdit *caixa : caixas) {
            if (caixa->accessibleName() == QStringLiteral("Usuário"))
                caixa->setText(usuario);
            else if (caixa->accessibleName() == QLatin1String("Senha"))
                caixa->setText(opcoes.Senha);
        }
        // The save is evaluated before "&& ok", so every later window is still saved after an
        // earlier failure; the same pattern repeats below.
        ok = fSalvar(&login, destino.filePath(QStringLiteral("01-login.png"))) && ok;
        login.gravarClick();
        // Without a confirmed login no later window has data, so the run stops with 1, after
        // clearing the message handler that points at a local object.
        if (!login.fLoginConfirmado()) {
            std::fprintf(stderr, "o login de %s não foi aceito\n", usuario.toUtf8().constData());
            pDefinirMensagens(nullptr);
            return 1;
        }

        principal.show();
        principal.fFaixa()->pExpandir();
        ok = fSalvar(&principal, destino.filePath(QStringLiteral("02-principal.png"))) && ok;

        TFrmProce proce(contexto.Estado(), &principal, &principal);
        proce.show();
        ok = fSalvar(&proce, destino.filePath(QStringLiteral("03-competencia.png"))) && ok;
        // One company chosen: the title shows it with its CNPJ and the period.
        const auto escolhas = proce.findChildren<QRadioButton *>();
        // Clicking the "Empresa" option chooses a single company before the period is recorded.
        for (QRadioButton *opcao : escolhas)
            if (opcao->text() == QLatin1String("Empresa"))
                opcao->click();
        if (!proce.fGravar()) {
            std::fprintf(stderr, "o contexto de trabalho não foi gravado\n");
            ok = false;
        }
        // This picture is taken with the command strip collapsed and the strip is expanded again
        // afterwards, so the file numbers do not follow the order of capture (08 is saved before
        // 04).
        principal.fFaixa()->pRecolher();
        ok = fSalvar(&principal, destino.filePath(QStringLiteral("08-principal-empresa.png"))) && ok;
        principal.fFaixa()->pExpandir();

        TFrmConsuReinf empresas(QStringLiteral("TABGREMPR"), &principal);
        empresas.show();
        ok = fSalvar(&empresas, destino.filePath(QStringLiteral("04-consulta-empresas.png"))) && ok;
        empresas.close();
        TFrmConsuReinf usuarios(QStringLiteral("TABREUSER"), &principal);
        usuarios.show();
        ok = fSalvar(&usuarios, destino.filePath(QStringLiteral("05-consulta-usuarios.png"))) && ok;
        usuarios.close();

        // The progress window is created through its static Executar and closed through Encerrar;
        // the pointer is not used after that call.
        TFrmProgressDev *progresso = TFrmProgressDev::Executar(QStringLiteral("Atualizando dados"), &principal);
        // Two steps of six are counted so the bar shows partial progress.
        progresso->IniciarProgresso(6);
        progresso->IncrementarProgresso();
        progresso->IncrementarProgresso();
        progresso->EmpresaCompetencia(QStringLiteral("0001"), contexto.Estado().MesCompetencia + QLatin1Char('/')
                                                                  + contexto.Estado().AnoCompetencia);
        ok = fSalvar(progresso, destino.filePath(QStringLiteral("06-progresso.png"))) && ok;
        TFrmProgressDev::Encerrar();

        principal.pAbrirJanela(QLatin1String(JanelasSistema::AltEsquemaCor));
        // Black is used only for this picture; all subwindows are closed and Blue is set back at
        // 401 so the windows captured afterwards use Blue.
        principal.pDefinirEsquemaCores(QStringLiteral("Black"));
        principal.fFaixa()->pSelecionarAba(3);
        principal.fFaixa()->pExpandir();
        ok = fSalvar(&principal, destino.filePath(QStringLiteral("07-esquema-cores-janelas.png"))) && ok;
        principal.fAreaJanelas()->closeAllSubWindows();
        principal.pDefinirEsquemaCores(QStringLiteral("Blue"));

        // The administration windows, each on the demo's data.
        int quantas = 0;
        // Files are numbered from 10 in table order: entry 0 becomes "10-TFrmParam.png". Each
        // window has no parent, is owned by the unique_ptr and is destroyed at the end of its
        // iteration.
        const CapturasAdministracao::rCaptura *capturas = CapturasAdministracao::fCapturas(quantas);
        for (int i = 0; i < quantas; ++i) {
            std::unique_ptr<QWidget> janela(capturas[i].abrir(nullptr));
            // A null window counts as a failure and gets no picture, but the remaining entries are
            // still captured.
            if (!janela) {
                ok = false;
                continue;
            }
            janela->show();
            const QString arquivo = QStringLiteral("%1-%2.png").arg(10 + i).arg(capturas[i].nome);
            ok = fSalvar(janela.get(), destino.filePath(arquivo)) && ok;
        }

        // The export workbench, sending the company's events to the service of the
        // program's endpoint file.
        if (empresaEnvio > 0)
            ok = CapturasBancada::fCapturar(contexto.Estado(), empresaEnvio, &principal,
                                            [&destino](QWidget *janela, const QString &arquivo) {
                                                return fSalvar(janela, destino.filePath(arquivo));
                                            })
                 && ok;

        // The details of a sent row, the protocol query and the export settings.
        CapturasDetalhes::pApontarServico(opcoes.Servicos, opcoes.Ca, opcoes.Schemas);
        int detalhes = 0;
        const CapturasDetalhes::rCaptura *capturasDetalhes = CapturasDetalhes::fCapturas(detalhes);
        for (int i = 0; i < detalhes; ++i) {
            std::unique_ptr<QWidget> janela(capturasDetalhes[i].abrir(nullptr));
            if (!janela) {
                ok = false;
                continue;
            }
            janela->show();
            // Detail pictures are numbered from 30, after the administration (10 on) and workbench
            // (20 on) series.
            const QString arquivo = QStringLiteral("%1-%2.png").arg(30 + i).arg(capturasDetalhes[i].nome);
            ok = fSalvar(janela.get(), destino.filePath(arquivo)) && ok;
        }
    }
    pDefinirMensagens(nullptr);
    // Returns 0 only when every open and save succeeded.
    return ok ? 0 : 1;
}
