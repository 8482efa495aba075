// Checks the layout's rules on 100 R-2010 events of 10 invoices each (every event read
// from its document and checked, as before signing and in the local service) and, in the
// same run, builds and signs the same events. Prints the milliseconds of each and their
// ratio; the goal is a check of at most 0.2 of the build and signature.
//
// Usage: bench-regras [EVENTOS [ROUNDS]]  (defaults 100 and 5; the median round counts)

#include "comum/AssinaturaBench.h"
#include "reinf/regras/ValidadorRegras.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString Cnpj = QStringLiteral("11222333000181");

void pPreencher(TReinfEventos &eventos, int sequencial)
{
    TevtServTom &e = AssinaturaBench::fNovoR2010(eventos, sequencial, Cnpj);
    TideEstabObra &est = e.infoServTom.ideEstabObra;
    est.nrInscEstab = Cnpj;
    TidePrestServ &prest = est.idePrestServ;
    prest.cnpjPrestador = QStringLiteral("45763012000106");
    for (int n = 0; n < 10; ++n) {
        TnfsCollectionItem &nf = prest.nfs.Add();
        nf.serie = QStringLiteral("1");
        nf.numDocto = QString::number(1000 + n);
        nf.dtEmissaoNF = QDate(2024, 5, 1 + n);
        nf.vlrBruto = 1000.0 + n;
        nf.obs = QStringLiteral("Serviço de limpeza & conservação");
        TinfoTpServCollectionItem &tp = nf.infoTpServ.Add();
        tp.tpServico = QStringLiteral("100000003");
        tp.vlrBaseRet = nf.vlrBruto;
        tp.vlrRetencao = 110.0 + n * 0.11;
        prest.vlrTotalBruto += nf.vlrBruto;
        prest.vlrTotalBaseRet += tp.vlrBaseRet;
        prest.vlrTotalRetPrinc += tp.vlrRetencao;
    }
}

double fMediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int eventos = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 100;
    const int rodadas = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 5;

    std::vector<double> tempoAssinar;
    std::vector<double> tempoRegras;
    for (int r = 0; r < rodadas; ++r) {
        TCvxReinf reinf;
        AssinaturaTeste::pConfigurarSoAssinar(reinf, TVersaoReinf::v1_03_02);
        reinf.pFixarAgora(QDateTime(QDate(2024, 6, 1), QTime(9, 30, 0)));
        for (int i = 0; i < eventos; ++i)
            pPreencher(reinf.Eventos().ReinfEventos, i + 1);

        QElapsedTimer relogio;
        relogio.start();
        reinf.AssinarEventos();
        tempoAssinar.push_back(double(relogio.nsecsElapsed()) / 1e6);

        std::vector<QByteArray> documentos;
        for (int i = 0; i < eventos; ++i)
            documentos.push_back(reinf.Eventos().ReinfEventos.R2010[i].evtServTom().XML());
        relogio.restart();
        int falhas = 0;
        for (const QByteArray &d : documentos) {
            const ValidadorRegras::rLeitura leitura = ValidadorRegras::fValidar(d);
            falhas += int(!leitura.Erro.isEmpty());
            for (const rResultadoRegras &e : leitura.Eventos)
                falhas += int(e.Falhas.size());
        }
        tempoRegras.push_back(double(relogio.nsecsElapsed()) / 1e6);
        if (falhas != 0) {
            std::fprintf(stderr, "os eventos do benchmark deveriam passar nas regras (%d falhas)\n", falhas);
            return 1;
        }
    }
    const double assinar = fMediana(tempoAssinar);
    const double regras = fMediana(tempoRegras);
    std::printf("eventos R-2010 de 10 notas: %d, rodadas: %d (mediana)\n", eventos, rodadas);
    std::printf("montar e assinar: %.2f ms (%.3f ms/evento)\n", assinar, assinar / eventos);
    std::printf("regras do leiaute: %.2f ms (%.3f ms/evento)\n", regras, regras / eventos);
    std::printf("razão regras/assinatura: %.3f (meta <= 0.2)\n", regras / assinar);
    return 0;
}
