// Time and peak memory of reading a batch answer, per answer size. Each answer is read
// in a child process of its own, so its peak is not hidden by an earlier, larger one.
#include "support/RetornoLoteSintetico.h"

#include "reinf/documents/LimitesRetorno.h"
#include "reinf/documents/TRetEnvioLote.h"

#include <QElapsedTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

long fPicoKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

void pMedir(const char *nome, int eventos, qsizetype textoEvento = 0)
{
    std::fflush(stdout);
    const pid_t filho = fork();
    if (filho != 0) {
        int estado = 0;
        waitpid(filho, &estado, 0);
        return;
    }
    const QByteArray resposta = fRetornoLoteSintetico(eventos, 0, textoEvento).toUtf8();
    {
        // A small answer read first: what any first read sets up once (the C locale,
        // the allocator's arenas) is not counted against the measured answer.
        TRetEnvioLote aquecimento;
        aquecimento.Leitor.CarregarArquivo(fRetornoLoteSintetico(1));
        [[maybe_unused]] const bool lido = aquecimento.LerXml();
    }
    const long antes = fPicoKb();
    QElapsedTimer relogio;
    relogio.start();
    TRetEnvioLote ret;
    ret.Leitor.CarregarArquivo(QString::fromUtf8(resposta));
    const bool lido = ret.LerXml();
    const qint64 ns = relogio.nsecsElapsed();
    const double memoria = double(fPicoKb() - antes) * 1024.0;
    std::printf("%-26s %4d eventos %9lld bytes  lido=%d  %8.3f ms  %7.1f ns/byte  pico +%9.0f bytes  %5.2f x o retorno\n",
                nome, eventos, static_cast<long long>(resposta.size()), int(lido), double(ns) / 1e6,
                double(ns) / double(resposta.size()), memoria, memoria / double(resposta.size()));
    std::fflush(stdout);
    _exit(0);
}

} // namespace

int main()
{
    pMedir("um evento", 1);
    pMedir("lote cheio", LimitesRetorno::MaximoEventosLote);
    // The largest kind of answer taken: every event at the bound, each with a text as
    // long as a text of the answer may be.
    pMedir("lote cheio, textos longos", LimitesRetorno::MaximoEventosLote, LimitesRetorno::MaiorTrecho - 16);
    pMedir("além do lote (recusa)", LimitesRetorno::MaximoEventosLote + 1);
    pMedir("muito além (recusa)", 100000);
    return 0;
}
