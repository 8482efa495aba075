// Ratios of the export workbench to the engine under it, measured in one run on a
// Firebird database made for the run (embedded engine), the window on Qt's offscreen
// platform:
//
//   abertura: opening the workbench (the window built and shown, its first event read,
//             R-2010 chosen, its N rows read, sorted and the grid painted) / the
//             controller's fObterDados of the same N rows. Goal: at most 1.2.
//   memória:  the memory the open window holds beyond the rows it shows (its
//             controller's data set of the same rows, as the engine's load holds it)
//             / the size of the text of those rows (every value as text, UTF-16).
//             Goal: below 1.
//
//   bench-bancada [--linhas 50000] [--repeticoes 3] [--com-adicao]
//
// The window reads the rows without first adding the ERP's data of the event (parameter
// "EXML" "02" at 1, as when the data is added from the main window's "Adicionar Dados"):
// adding is an engine step of its own, not the reading of the rows. --com-adicao keeps
// the default (each event chosen first runs the adding step).
//
// The times are medians of the repetitions; the memory is read from the allocator
// around the last opening.

#include "bench/comum/BancoBench.h"
#include "bench/comum/OpcoesBench.h"
#include "data/login_state.h"
#include "erp/Parametros.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/controller/TConjuntoDados.h"
#include "screens/exportacao/TFrmExportacao.h"
#include "screens/exportacao/TGradeExportacao.h"
#include "screens/exportacao/TModeloGradeExportacao.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <malloc.h>

#include <memory>

namespace {

QTextStream saida(stdout);
using BancoBench::erros;

qint64 fHeap()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

// The text of every value of the set, in bytes of UTF-16.
qint64 fTamanhoTexto(const TConjuntoDados &dados)
{
    qint64 bytes = 0;
    const int colunas = int(dados.Colunas().size());
    for (qsizetype i = 0; i < dados.fQuantidade(); ++i)
        for (int c = 0; c < colunas; ++c) {
            const QVariant v = dados.fValor(i, c);
            if (!v.isNull())
                bytes += v.toString().size() * qint64(sizeof(QChar));
        }
    return bytes;
}

// Opens the workbench, chooses R-2010 and waits for its rows on screen; the number of
// rows shown, or -1.
int fAbrir(TFrmExportacao &janela)
{
    janela.show();
    QElapsedTimer relogio;
    relogio.start();
    while (!janela.fAberta() && relogio.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!janela.fAberta())
        return -1;
    auto *lista = janela.findChild<QComboBox *>(QStringLiteral("CmbEvento"));
    lista->setCurrentIndex(lista->findText(QStringLiteral("R-2010"), Qt::MatchStartsWith));
    if (janela.fTabela() != 2010)
        return -1;
    janela.repaint();
    return janela.fGrade()->fModelo()->rowCount();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int linhas = 50000;
    int repeticoes = 3;
    bool comAdicao = false;
    OpcoesBench::TOpcoes opcoes(QStringLiteral("bench-bancada"));
    opcoes.pNumero(QStringLiteral("--linhas"), linhas);
    opcoes.pNumero(QStringLiteral("--repeticoes"), repeticoes);
    opcoes.pMarca(QStringLiteral("--com-adicao"), comAdicao);
    if (!opcoes.fLer(app.arguments()))
        return 2;

    QTemporaryDir pasta;
    if (!pasta.isValid())
        return 1;
    if (!qEnvironmentVariableIsSet("CORVEX_REINF_SEGREDOS"))
        qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(pasta.filePath(QStringLiteral("segredos.ini"))));
    // The window's folder of saved documents and its log stay in the run's folder.
    qputenv("CORVEX_REINF_HOME", QFile::encodeName(pasta.path()));
    BancoBench::TMensagensContadas mensagens;
    pDefinirMensagens(&mensagens);
    TContextoLogin login;
    TLoginState &estado = login.Estado();
    estado.UsuarioLogado = QStringLiteral("ANA");
    estado.AcessoTotal = true;
    estado.TipoProcessamento = 1;
    estado.EmpresaAtual = BancoBench::Empresa;
    estado.CompetenciaAtual = QStringLiteral("202405");
    estado.AnoCompetencia = QStringLiteral("2024");
    estado.MesCompetencia = QStringLiteral("05");

    const QString dirBanco = pasta.path() + QLatin1Char('/');
    if (!BancoBench::fCriarBanco(dirBanco) || !BancoBench::fPovoarR2010(linhas)
        || !BancoBench::fExecutar(QStringLiteral("INSERT INTO TabReUser (Descr_User, Impre_User, Acess_User) VALUES ('ANA', '2', 'S')"))
        || !pGravarParametro(QStringLiteral("EXML"), QStringLiteral("02"), comAdicao ? QStringLiteral("2") : QStringLiteral("1"),
                             QStringLiteral("0"))
        || !TDm::instance().pCommit())
        return 1;

    // The engine's load of the rows and the window's opening, in turns (a first load
    // warms the database's cache for both), each with a controller of its own; the
    // memory of each is measured around its last run.
    bool ok = TBaseExportacaoController().fObterDados(2, 2010, BancoBench::Empresa).fQuantidade() == linhas;
    qint64 heapCarga = 0;
    qint64 heapJanela = 0;
    qint64 texto = 0;
    QList<double> carga;
    QList<double> abertura;
    for (int r = 0; r < repeticoes && ok; ++r) {
        QElapsedTimer relogio;
        {
            const qint64 antes = fHeap();
            relogio.start();
            auto controller = std::make_unique<TBaseExportacaoController>();
            ok = controller->fObterDados(2, 2010, BancoBench::Empresa).fQuantidade() == linhas;
            carga << double(relogio.nsecsElapsed()) / 1e9;
            heapCarga = fHeap() - antes;
            texto = fTamanhoTexto(controller->CdsMaster());
        }
        {
            const qint64 antes = fHeap();
            relogio.start();
            auto janela = std::make_unique<TFrmExportacao>();
            ok = ok && fAbrir(*janela) == linhas;
            abertura << double(relogio.nsecsElapsed()) / 1e9;
            heapJanela = fHeap() - antes;
            janela->close();
        }
    }
    const double sCarga = BancoBench::fMediana(carga);
    const double sJanela = BancoBench::fMediana(abertura);
    if (!ok || mensagens.falhas) {
        erros() << "a carga ou a janela não trouxe as " << linhas << " linhas" << Qt::endl;
        return 1;
    }

    const qint64 acrescimo = heapJanela - heapCarga;
    saida << "abertura da bancada: " << linhas << " linhas R-2010, " << repeticoes << " repetições (medianas)"
          << (comAdicao ? ", com a adição de dados a cada evento" : "") << Qt::endl;
    saida << "  janela " << QString::number(sJanela * 1000.0, 'f', 1) << " ms, fObterDados "
          << QString::number(sCarga * 1000.0, 'f', 1) << " ms, razão " << QString::number(sJanela / sCarga, 'f', 2)
          << " (meta <= 1.2)" << Qt::endl;
    saida << "memória: a janela aberta " << heapJanela / 1024 << " KiB, a carga do controlador " << heapCarga / 1024
          << " KiB; a janela acrescenta " << acrescimo / 1024 << " KiB para " << texto / 1024
          << " KiB de texto das linhas, razão " << QString::number(double(acrescimo) / double(texto), 'f', 2)
          << " (meta < 1)" << Qt::endl;
    TDm::instance().pDesconectar();
    pDefinirMensagens(nullptr);
    return 0;
}
