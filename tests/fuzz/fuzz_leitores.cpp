// libFuzzer target for what reads outside input: the batch and query answer readers
// (layout 1.03 and the asynchronous batch of 2.1.2) and the JSON event reader of the
// command line. The first byte picks the reader.
#include "app/json/EntradaEventosJson.h"
#include "reinf/documents/TRetConsulta.h"
#include "reinf/documents/TRetEnvioLote.h"
#include "reinf/documents/TRetornoEventoReinf.h"
#include "reinf/documents/TRetornoLoteAssincrono.h"
#include "reinf/documents/TRetornoRecibosEvento.h"
#include "reinf/transmission/TCvxReinf.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const QByteArray resto(reinterpret_cast<const char *>(dados) + 1, qsizetype(tamanho - 1));
    switch (dados[0] % 6) {
    case 0: {
        TRetEnvioLote lote;
        lote.Leitor.CarregarArquivo(QString::fromUtf8(resto));
        (void)lote.LerXml();
        break;
    }
    case 1: {
        TRetConsulta consulta;
        consulta.Leitor.CarregarArquivo(QString::fromUtf8(resto));
        (void)consulta.LerXml();
        break;
    }
    case 3: {
        TRetornoLoteAssincrono lote;
        (void)lote.LerXml(QString::fromUtf8(resto));
        break;
    }
    case 4: {
        TRetornoEventoReinf evento;
        (void)evento.LerXml(QString::fromUtf8(resto));
        break;
    }
    case 5: {
        TRetornoRecibosEvento recibos;
        (void)recibos.LerXml(QString::fromUtf8(resto));
        break;
    }
    default: {
        static QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("eventos.json"));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(resto);
        f.close();
        TCvxReinf reinf;
        try {
            pLerEventosJson(arquivo, reinf.Eventos().ReinfEventos);
        } catch (const std::exception &) {
            // A refused input is the expected way out.
        }
        break;
    }
    }
    return 0;
}
