// Ratios of the export controller to its baselines, measured in one run on a Firebird
// database made for the run (embedded engine):
//
//   carga:    fObterDados of N staged R-2010 rows (master data set of the grid, with the
//             provider's name of each row) / the bare read of the same statement's rows
//             into values. Goal: at most 2.
//   gravacao: the staging writes of a send of 100 rows through the controller's storing
//             of what a component reports (the batch, then its return, each row with its
//             own event's part, one statement per row and one commit per phase) / filling
//             and signing the same 100 events with the test A1 certificate. Goal: at most 2.
//
//   bench-controller [--linhas 50000] [--eventos 100] [--repeticoes 3]
//
// Each figure is the median of the repetitions; the ratio is of the medians.

#include "bench/comum/AssinaturaBench.h"
#include "bench/comum/BancoBench.h"
#include "bench/comum/OpcoesBench.h"
#include "common/Mensagens.h"
#include "common/RotinasXmlTexto.h"
#include "data/AmbienteFirebird.h"
#include "data/CriadorBanco.h"
#include "data/EsquemaBanco.h"
#include "data/data_module.h"
#include "data/login_state.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/controller/TDivisaoLoteEventos.h"
#include "export/staging/TBaseExportacaoDAO.h"
#include "reinf/documents/TevtServTom.h"
#include "reinf/transmission/TCvxReinf.h"
#include "tests/support/CertificadosTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QTextStream saida(stdout);
using BancoBench::erros;
using BancoBench::fExecutar;
using BancoBench::fMedir;
using BancoBench::Cnpj;
using BancoBench::Empresa;
using BancoBench::Fornecedores;

// The statement the grid's load runs, read value by value and nothing more.
qsizetype fLeituraSimples()
{
    QSqlQuery q(TDm::instance().IdbCorvex());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT A.*, B.Razao_Empr FROM TabRe2010 A JOIN TabGrEmpr B ON B.Codig_Empr = A.Empre_2010"
                                  " LEFT JOIN TabGrEmp2 C ON C.Codig_Emp2 = A.Empre_2010 WHERE A.Compe_2010 = '202405'"
                                  " AND A.Empre_2010 = ? AND C.Esoci_Emp2 = 'S' AND A.Ambie_2010 = 2"
                                  " ORDER BY A.Empre_2010, A.Dtope_2010, A.Dtrec_2010")))
        return -1;
    q.addBindValue(Empresa);
    if (!q.exec())
        return -1;
    qsizetype n = 0;
    QList<QVariant> valores;
    const int colunas = q.record().count();
    while (q.next()) {
        valores.clear();
        for (int c = 0; c < colunas; ++c)
            valores << q.value(c);
        ++n;
    }
    return n;
}

void pPreencherR2010(TReinfEventos &eventos, int i)
{
    TevtServTom &e = AssinaturaBench::fNovoR2010(eventos, i, Cnpj);
    TideEstabObra &est = e.infoServTom.ideEstabObra;
    est.nrInscEstab = Cnpj;
    TidePrestServ &prest = est.idePrestServ;
    prest.cnpjPrestador = QStringLiteral("45763012000106");
    for (int n = 0; n < 4; ++n) {
        TnfsCollectionItem &nf = prest.nfs.Add();
        nf.serie = QStringLiteral("1");
        nf.numDocto = QString::number(1000 * i + n);
        nf.dtEmissaoNF = QDate(2024, 5, 10 + n);
        nf.vlrBruto = 1234.56;
        nf.obs = QStringLiteral("Serviços de manutenção predial");
        TinfoTpServCollectionItem &tp = nf.infoTpServ.Add();
        tp.tpServico = QStringLiteral("100000003");
        tp.vlrBaseRet = nf.vlrBruto;
        tp.vlrRetencao = 135.80;
    }
    prest.vlrTotalBruto = 4938.24;
    prest.vlrTotalBaseRet = 4938.24;
    prest.vlrTotalRetPrinc = 543.20;
}

// Fills and signs `eventos` R-2010; the signed events, or nothing on failure.
QList<QByteArray> fAssinar(int eventos)
{
    TCvxReinf reinf;
    AssinaturaTeste::pConfigurarSoAssinar(reinf, TVersaoReinf::v1_03_02);
    for (int i = 1; i <= eventos; ++i)
        pPreencherR2010(reinf.Eventos().ReinfEventos, i);
    reinf.AssinarEventos();
    QList<QByteArray> assinados;
    for (int i = 0; i < reinf.Eventos().ReinfEventos.R2010.Count(); ++i)
        assinados << reinf.Eventos().ReinfEventos.R2010[i].evtServTom().XML();
    return assinados;
}

QString fSemDeclaracao(const QByteArray &xml)
{
    QString texto = QString::fromUtf8(xml);
    if (texto.startsWith(QLatin1String("<?xml"))) {
        const qsizetype fim = texto.indexOf(QLatin1String("?>"));
        texto = texto.mid(fim + 2);
    }
    return texto;
}

QString fLote(const QList<QByteArray> &assinados)
{
    QString lote = QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/envioLoteEventos/v1_03_02\">"
                                  "<loteEventos>");
    for (qsizetype i = 0; i < assinados.size(); ++i) {
        const QString evento = fSemDeclaracao(assinados.at(i));
        const QString id = fValorAtributoXML(QStringLiteral("evtServTom"), QStringLiteral("id"), evento);
        lote += QStringLiteral("<evento id=\"") + id + QStringLiteral("\">") + evento + QStringLiteral("</evento>");
    }
    return lote + QStringLiteral("</loteEventos></Reinf>");
}

QString fRetorno(int linhas)
{
    QString retorno = QStringLiteral("<Reinf xmlns=\"http://www.reinf.esocial.gov.br/schemas/retornoLoteEventos/v1_03_02\">"
                                     "<retornoLoteEventos id=\"ID1\"><status><cdStatus>0</cdStatus>"
                                     "<descRetorno>Lote processado.</descRetorno></status><retornoEventos>");
    for (int i = 1; i <= linhas; ++i)
        retorno += QStringLiteral("<evento id=\"ID%1\"><Reinf><evtTotal><ideRecRetorno><ideStatus><cdRetorno>0</cdRetorno>"
                                  "<descRetorno>Sucesso.</descRetorno></ideStatus></ideRecRetorno><infoRecEv>"
                                  "<nrProtEntr>1.2.202405.%1</nrProtEntr><dhProcess>2024-06-03T12:00:00</dhProcess>"
                                  "<tpEv>R-2010</tpEv></infoRecEv><infoTotal><nrRecArqBase>1020-2024-05-%1</nrRecArqBase>"
                                  "</infoTotal></evtTotal></Reinf></evento>")
                       .arg(i, 6, 10, QLatin1Char('0'));
    return retorno + QStringLiteral("</retornoEventos></retornoLoteEventos></Reinf>");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int linhas = 50000;
    int eventos = 100;
    int repeticoes = 3;
    OpcoesBench::TOpcoes opcoes(QStringLiteral("bench-controller"));
    opcoes.pNumero(QStringLiteral("--linhas"), linhas);
    opcoes.pNumero(QStringLiteral("--eventos"), eventos, 1, 100);
    opcoes.pNumero(QStringLiteral("--repeticoes"), repeticoes);
    if (!opcoes.fLer(app.arguments()))
        return 2;

    QTemporaryDir pasta;
    if (!pasta.isValid())
        return 1;
    if (!qEnvironmentVariableIsSet("CORVEX_REINF_SEGREDOS"))
        qputenv("CORVEX_REINF_SEGREDOS", QFile::encodeName(pasta.filePath(QStringLiteral("segredos.ini"))));
    BancoBench::TMensagensContadas mensagens;
    pDefinirMensagens(&mensagens);
    TContextoLogin login;
    login.Estado().UsuarioLogado = QStringLiteral("ANA");
    login.Estado().AcessoTotal = true;
    login.Estado().ModuloSistema = QStringLiteral("RE");
    login.Estado().FiltroEmpresas = QStringLiteral(" <> 0 ");
    login.Estado().CompetenciaAtual = QStringLiteral("202405");

    const QString dirBanco = pasta.path() + QLatin1Char('/');
    if (!BancoBench::fCriarBanco(dirBanco) || !BancoBench::fPovoarR2010(linhas))
        return 1;
    TDm &dm = TDm::instance();

    bool ok = true;
    // Load of the grid against the bare read.
    TBaseExportacaoController controller;
    const double sCarga = fMedir(repeticoes, [&] { return controller.fObterDados(2, 2010, Empresa).fQuantidade() == linhas; }, ok);
    const double sLeitura = fMedir(repeticoes, [&] { return fLeituraSimples() == linhas; }, ok);
    if (!ok || mensagens.falhas) {
        erros() << "a carga ou a leitura não trouxe as " << linhas << " linhas" << Qt::endl;
        return 1;
    }

    // Staging writes of a send against filling and signing its events.
    QList<QByteArray> assinados;
    const double sAssinar = fMedir(repeticoes, [&] {
        assinados = fAssinar(eventos);
        return assinados.size() == eventos;
    }, ok);
    if (!ok) {
        erros() << "os eventos não foram assinados: " << assinados.size() << " de " << eventos << Qt::endl;
        return 1;
    }
    const QString lote = fLote(assinados);
    const QString retorno = fRetorno(eventos);
    // The send's rows: the first staged rows of a period, keyed as fPovoar keys them.
    const auto fLinhasEnvio = [&](const QString &compe) {
        TArrExportacao linhasEnvio;
        for (int i = 0; i < eventos; ++i) {
            rExportacao l;
            l.Empre = Empresa;
            l.Compe = compe;
            l.Dtope = QDateTime(QDate(2024, 6, 3), QTime(8, 0)).addSecs(i / Fornecedores);
            l.Ambie = 2;
            l.Opera = 0;
            l.Seque = i / Fornecedores;
            l.Filia = 13;
            l.Codig = i % Fornecedores + 1;
            linhasEnvio << l;
        }
        return linhasEnvio;
    };
    // A period of its own holding just the send's rows.
    for (const rExportacao &l : fLinhasEnvio(QStringLiteral("202406")))
        if (!fExecutar(QStringLiteral("INSERT INTO TabRe2010 (Empre_2010, Compe_2010, Dtope_2010, Ambie_2010, Opera_2010,"
                                      " Seque_2010, Codig_2010, Filia_2010) VALUES (?, ?, ?, 2, 0, ?, ?, 13)"),
                       {l.Empre, l.Compe, l.Dtope, l.Seque, l.Codig}))
            return 1;
    if (!dm.pCommit())
        return 1;
    // As a send stores its two phases: the controller's own storing of what the component
    // reports (each row its part of the batch, one statement per row, one commit per phase).
    TBaseExportacaoController gravador;
    const auto fFase = [&](const TArrExportacao &linhasEnvio, const QString &xml, bool envio) {
        rTransmissao &t = gravador.Transmissao();
        t = rTransmissao();
        t.nTabela = 2010;
        t.aExportacoes = linhasEnvio;
        gravador.pTransmissaoExportacao(xml, envio ? TEventosReinf::erEnvioLote : TEventosReinf::erRetornoLote);
    };
    // Median seconds of the writes of one send on the period's rows; negative when the
    // rows were not left as a send leaves them.
    const auto fGravacoes = [&](const QString &compe, int vezes) -> double {
        const TArrExportacao linhasEnvio = fLinhasEnvio(compe);
        const double s = fMedir(vezes, [&] {
            // A send claims its rows first (the rows of the last round are finalized).
            QSqlQuery livre(dm.IdbCorvex());
            if (!livre.exec(QStringLiteral("UPDATE TabRe2010 SET Statu_2010 = 0 WHERE Compe_2010 = '") + compe
                            + QLatin1Char('\'')) || !dm.pCommit())
                return false;
            if (gravador.fReservarLinhas(2010, linhasEnvio).size() != linhasEnvio.size())
                return false;
            fFase(linhasEnvio, lote, true);
            fFase(linhasEnvio, retorno, false);
            return mensagens.falhas == 0;
        }, ok);
        QSqlQuery q(dm.IdbCorvex());
        const bool gravado = ok
                             && q.exec(QStringLiteral("SELECT COUNT(*) FROM TabRe2010 WHERE Compe_2010 = '") + compe
                                       + QStringLiteral("' AND Fluxo_2010 = 1 AND Statu_2010 = 4 AND Xmlen_2010 IS NOT NULL"
                                                        " AND Proto_2010 LIKE '1.2.202405.%'"))
                             && q.next() && q.value(0).toInt() == eventos;
        q.finish();
        return gravado ? s : -1.0;
    };
    // Where the writes' time goes: dividing the sent batch row by row, and compressing
    // every row's text, each on its own without the database.
    const double sDivisao = fMedir(repeticoes, [&] {
        const TDivisaoLoteEventos divisao(lote);
        qsizetype total = 0;
        for (int i = 0; i < eventos; ++i)
            total += divisao.fParte(i).size();
        return total > 0;
    }, ok);
    const double sCompactar = fMedir(repeticoes, [&] {
        const TDivisaoLoteEventos divisao(lote);
        bool certo = true;
        for (int i = 0; i < eventos; ++i)
            certo = certo && !TBaseExportacaoDAO::CompactarXML(divisao.fParte(i)).isNull();
        return certo;
    }, ok) - sDivisao;
    const double sGravar = fGravacoes(QStringLiteral("202406"), repeticoes);
    // Once: every write of it reads the whole period.
    const double sGravarCheio = fGravacoes(QStringLiteral("202405"), 1);
    if (sGravar < 0 || sGravarCheio < 0) {
        erros() << "as gravações não deixaram as linhas como esperado" << Qt::endl;
        return 1;
    }

    saida << "carga da grade: " << linhas << " linhas R-2010, " << repeticoes << " repetições (medianas)" << Qt::endl;
    saida << "  fObterDados " << QString::number(sCarga * 1000.0, 'f', 1) << " ms, leitura simples "
          << QString::number(sLeitura * 1000.0, 'f', 1) << " ms, razão " << QString::number(sCarga / sLeitura, 'f', 2)
          << " (meta <= 2)" << Qt::endl;
    saida << "gravação de um envio: " << eventos << " eventos R-2010 num período só deles (medianas)" << Qt::endl;
    saida << "  gravações " << QString::number(sGravar * 1000.0, 'f', 1) << " ms, montar e assinar "
          << QString::number(sAssinar * 1000.0, 'f', 1) << " ms, razão " << QString::number(sGravar / sAssinar, 'f', 2)
          << " (meta <= 2)" << Qt::endl;
    saida << "  das gravações, só no lote enviado: divisão por linha " << QString::number(sDivisao * 1000.0, 'f', 1)
          << " ms, compactação " << QString::number(sCompactar * 1000.0, 'f', 1) << " ms (lote de "
          << lote.toUtf8().size() / 1024 << " KiB)" << Qt::endl;
    saida << "  o mesmo envio num período com as " << linhas << " linhas: gravações "
          << QString::number(sGravarCheio * 1000.0, 'f', 1) << " ms, razão "
          << QString::number(sGravarCheio / sAssinar, 'f', 2) << Qt::endl;
    dm.pDesconectar();
    pDefinirMensagens(nullptr);
    return 0;
}
