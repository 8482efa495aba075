#pragma once

#include "screens/apoio/ConferenciaModelos.h"
#include "screens/apoio/JanelasBancoTeste.h"

#include "common/CaminhoAplicacao.h"
#include "common/RotinasTexto.h"
#include "erp/Parametros.h"
#include "export/controller/TConjuntoDados.h"
#include "export/staging/TabelasReinf.h"
#include "reinf/documents/ConversaoReinf.h"
#include "screens/exportacao/TFrmExportacao.h"
#include "screens/exportacao/TGradeExportacao.h"
#include "screens/exportacao/TModeloGradeExportacao.h"
#include "screens/exportacao/TPainelEspera.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// The export workbench over the run's database: a program folder of the test's own
// (the folder of saved documents that a send empties, the schemas), the work context
// of one company and period, and a user whose environment the test chooses. Rows are
// staged with the test's own statements; the window is driven as a person drives it.
class BancadaJanela : public TTesteJanelas
{
protected:
    static constexpr int Empresa = 12;
    static constexpr int Filial = 13;

    void SetUp() override
    {
        TTesteJanelas::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_programa.isValid());
        pDefinirCaminhoAplicacao(m_programa.path());
        ASSERT_TRUE(QFile::link(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas"),
                                m_programa.filePath(QStringLiteral("Schemas_Reinf"))));
        pContexto(Empresa, QStringLiteral("202405"));
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_modelos.fQueixas().isEmpty())
            << "o modelo da grade quebrou regras de modelo do Qt:\n"
            << m_modelos.fQueixas().join(QLatin1Char('\n')).toStdString();
        pDefinirCaminhoAplicacao(QString());
        TTesteJanelas::TearDown();
    }

    // The work context: one company, the period, the logged user.
    void pContexto(int empresa, const QString &competencia, const QString &usuario = QStringLiteral("ANA"))
    {
        TLoginState &e = estado();
        e.UsuarioLogado = usuario;
        e.AcessoTotal = true;
        e.TipoProcessamento = 1;
        e.EmpresaAtual = empresa;
        e.CompetenciaAtual = competencia;
        e.AnoCompetencia = competencia.left(4);
        e.MesCompetencia = competencia.mid(4, 2);
    }
    // The user of the context, in environment "1" (production) or "2".
    static bool fUsuarioNoAmbiente(const QString &ambiente, const QString &usuario = QStringLiteral("ANA"))
    {
        return fExecutar(QStringLiteral("UPDATE OR INSERT INTO TabReUser (Descr_User, Impre_User, Acess_User)"
                                        " VALUES (?, ?, 'S') MATCHING (Descr_User)"),
                         {usuario, ambiente});
    }
    // "Adicionar dados do evento ao visualizá-lo": 2 adds, 1 does not.
    static bool fAdicionarAoVisualizar(bool adicionar)
    {
        return pGravarParametro(QStringLiteral("EXML"), QStringLiteral("02"), adicionar ? QStringLiteral("2") : QStringLiteral("1"),
                                QStringLiteral("0"));
    }

    // A staged row: the key and the state columns the grid shows.
    struct rLinhaEncenada
    {
        int Tabela = 2010;
        int Ambie = 2;
        QDateTime Dtope = QDateTime(QDate(2024, 6, 3), QTime(8, 0));
        int Seque = 0;
        QVariant Opera = 0;
        QVariant Statu;
        QVariant Fluxo;
        QVariant Recib;
        QVariant Proto;
        QVariant Xmlrt;
        int Codig = 345;
        QString Proce = QStringLiteral("0001-23");
        QString Reabe = QStringLiteral("N");
        int Empre = Empresa;
        QString Compe = QStringLiteral("202405");
    };
    static bool fEncenar(const rLinhaEncenada &l)
    {
        const int t = l.Tabela;
        const auto c = [t](const char *radical) { return fColunaStaging(QLatin1String(radical), t); };
        QStringList colunas = {c("Empre"), c("Compe"), c("Dtope"), c("Ambie"), c("Opera"), c("Seque"),
                               c("Statu"), c("Fluxo"), c("Recib"), c("Proto"), c("Xmlrt")};
        QVariantList valores = {l.Empre, l.Compe, l.Dtope, l.Ambie, l.Opera, l.Seque, l.Statu, l.Fluxo, l.Recib, l.Proto, l.Xmlrt};
        if (fContemAtributoCodigNaTabela(t)) { colunas << c("Codig"); valores << l.Codig; }
        if (fContemAtributoFiliaNaTabela(t)) { colunas << c("Filia"); valores << Filial; }
        if (fContemAtributoProceNaTabela(t)) { colunas << c("Proce"); valores << l.Proce; }
        if (fContemAtributoReabeNaTabela(t)) { colunas << c("Reabe"); valores << l.Reabe; }
        return fExecutar(QStringLiteral("INSERT INTO ") + fNomeTabelaStaging(t) + QStringLiteral(" (")
                             + colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                             + QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'),
                         valores);
    }
    // The company of the context and what the first columns of 1070 and 2010 name.
    static bool fCadastros()
    {
        return fEmpresa(Empresa, QStringLiteral("EMPRESA TESTE"), QStringLiteral("11222333000181"))
               && fExecutar(QStringLiteral("INSERT INTO TabFpProc (Empre_Proc, Numer_Proc, Tipop_Proc, Autor_Proc)"
                                           " VALUES (?, '0001-23', 1, 1)"),
                            {Empresa})
               && fExecutar(QStringLiteral("INSERT INTO TabFiEmpr (Codig_Empr, Compe_Empr, Plano_Empr) VALUES (?, '202405', 1)"),
                            {Filial})
               && fExecutar(QStringLiteral("INSERT INTO TabGrForn (Plano_Forn, Codig_Forn, Razao_Forn) VALUES (1, 345, 'PRESTADOR A')"))
               && fExecutar(QStringLiteral("INSERT INTO TabGrForn (Plano_Forn, Codig_Forn, Razao_Forn) VALUES (1, 7, 'PRESTADOR B')"));
    }

    // Shows the window and waits for its first event to be read. Every grid's model runs
    // under Qt's model tester from then on.
    void pAbrir(TFrmExportacao &janela)
    {
        for (TGradeExportacao *grade : janela.findChildren<TGradeExportacao *>())
            m_modelos.pConferir(grade->fModelo());
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        ASSERT_TRUE(QTest::qWaitFor([&] { return janela.fAberta(); }, 30000));
    }
    // Chooses the event in the list, as a person picks it.
    static void pEscolherNaLista(TFrmExportacao &janela, int tabela)
    {
        auto *lista = janela.findChild<QComboBox *>(QStringLiteral("CmbEvento"));
        ASSERT_NE(lista, nullptr);
        const int i = lista->findText(QStringLiteral("R-%1").arg(tabela), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << tabela;
        lista->setCurrentIndex(i);
    }
    // ... and its rows are shown.
    static void pEscolherEvento(TFrmExportacao &janela, int tabela)
    {
        pEscolherNaLista(janela, tabela);
        ASSERT_EQ(janela.fTabela(), tabela);
    }
    // Rows of a table that meet a condition, read by the test's own statement.
    static qlonglong fContarOnde(const QString &tabela, const QString &condicao)
    {
        static_cast<void>(TDm::instance().pIniciarTransacao());
        QSqlQuery q(TDm::instance().IdbCorvex());
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE ") + condicao) || !q.next())
            return -1;
        return q.value(0).toLongLong();
    }
    static QPushButton *fBotao(TFrmExportacao &janela, const QString &texto) { return fControle<QPushButton>(&janela, texto); }

    // What the grid shows in a cell, by the column's title ("" for the selection box).
    static QVariant fCelula(TFrmExportacao &janela, int linha, const QString &titulo, int papel = Qt::DisplayRole)
    {
        const TModeloGradeExportacao *modelo = janela.fGrade()->fModelo();
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->headerData(c, Qt::Horizontal).toString() == titulo)
                return modelo->data(modelo->index(linha, c), papel);
        ADD_FAILURE() << "sem coluna " << titulo.toStdString();
        return QVariant();
    }
    static int fLinhas(TFrmExportacao &janela) { return janela.fGrade()->fModelo()->rowCount(); }
    static Qt::CheckState fMarca(TFrmExportacao &janela, int linha)
    {
        return static_cast<Qt::CheckState>(fCelula(janela, linha, QString(), Qt::CheckStateRole).toInt());
    }
    // A click in the middle of a row's selection box.
    static void pClicarMarca(TFrmExportacao &janela, int linha)
    {
        TGradeExportacao *grade = janela.fGrade();
        const QModelIndex indice = grade->fModelo()->index(linha, grade->fModelo()->fColunaSelecao());
        grade->scrollTo(indice);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(indice).center());
    }
    // A click on the box of the selection column's header.
    static void pClicarCabecalho(TFrmExportacao &janela)
    {
        TCabecalhoSelecao *cabecalho = janela.fGrade()->fCabecalho();
        QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {}, cabecalho->fRetanguloMarca().center());
    }
    // Puts the grid's cursor on a row (a click on its first cell).
    static void pFocarLinha(TFrmExportacao &janela, int linha)
    {
        TGradeExportacao *grade = janela.fGrade();
        const QModelIndex indice = grade->fModelo()->index(linha, 0);
        grade->scrollTo(indice);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(indice).center());
        grade->setFocus();
    }
    // The row of the grid whose first column starts with the text; -1 when none.
    static int fLinhaDe(TFrmExportacao &janela, const QString &inicio)
    {
        const TModeloGradeExportacao *modelo = janela.fGrade()->fModelo();
        for (int i = 0; i < modelo->rowCount(); ++i)
            if (modelo->data(modelo->index(i, 0)).toString().startsWith(inicio))
                return i;
        return -1;
    }

    QString fPastaPrograma() const { return m_programa.path(); }

private:
    QTemporaryDir m_programa;
    TConferenciaModelos m_modelos;
};

#include "erp/demo/EnvioDemo.h"
#include "erp/demo/GeradorDemo.h"
#include "erp/demo/SegredosDemo.h"
#include "erp/demo/UsuariosDemo.h"
#include "export/componente/TConfiguradorCvxReinf.h"
#include "support/CertificadosTeste.h"
#include "support/ServicoReinfTeste.h"

#include <memory>

// The workbench on a demo database (made once per test program, copied for each test)
// whose new client signs with the test A1 certificate, and the local Reinf service
// named by the endpoint file beside the program, with its CA beside it: what the demo
// of the program sets up. The work context is the supervisor's, on the new client.
class BancadaDemo : public BancadaJanela
{
protected:
    void SetUp() override
    {
        BancadaJanela::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(TSegredosDemo::fGarantir());
        const QString modelo = fModeloDemo();
        ASSERT_FALSE(modelo.isEmpty());
        ASSERT_TRUE(m_banco.isValid());
        TDm::instance().pDesconectar();
        ASSERT_TRUE(QFile::copy(modelo, m_banco.filePath(QStringLiteral("KEMPA.GDB"))));
        const QString pasta = m_banco.path() + QLatin1Char('/');
        ASSERT_TRUE(TDm::instance().fConectarBanco(QStringLiteral("LOCAL"), QString(), pasta, QString()))
            << TDm::instance().fUltimoErroConexao().toStdString();
        m_empresa = TEnvioDemo::fEmpresa();
        ASSERT_NE(m_empresa, 0);
        const TCertificadosTeste &c = fCertificadosTeste();
        QString erro;
        ASSERT_TRUE(TEnvioDemo::fInstalarCertificado(m_empresa, c.a1Valido.pfx, c.a1Valido.senha, pasta, &erro))
            << erro.toStdString();
        pApontarServico(*m_servico);
        pContexto(m_empresa, QStringLiteral("201806"), TUsuariosDemo::fSupervisor());
        // The demo database is on layout 2.1.2; these tests follow the workbench's SOAP sends
        // of 1.03.02 unless they switch (the tests of 2.1.2 store it again).
        ASSERT_TRUE(pGravarParametro(QStringLiteral("EXCO"), QStringLiteral("12"),
                                     QString::number(int(TVersaoReinf::v1_03_02)), QStringLiteral("0")));
    }
    void TearDown() override
    {
        TDm::instance().pDesconectar();
        BancadaJanela::TearDown();
    }

    // The endpoint file and the service's CA beside the program.
    void pApontarServico(const TServicoReinfTeste &servico)
    {
        QFile ini(QDir(fPastaPrograma()).filePath(QStringLiteral("CvxReinfServicos.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(servico.fIniServicos().toUtf8());
        ini.close();
        const QString ca = QDir(fPastaPrograma()).filePath(QLatin1String(TConfiguradorCvxReinf::NomeCaServicos));
        QFile::remove(ca);
        ASSERT_TRUE(QFile::copy(fCertificadosTeste().caCrt, ca));
    }
    // A service that fails every post, in place of the good one.
    void pServicoComFalha(std::set<ServicoReinf::TFalha> falhas)
    {
        m_servico = std::make_unique<TServicoReinfTeste>(std::move(falhas));
        pApontarServico(*m_servico);
    }

    // The new client's R-1000 sent through the window (the service takes its other
    // events only after it): every other row unticked, its row ticked, "Exportar".
    void pRegistrarContribuinte(TFrmExportacao &janela)
    {
        pEscolherEvento(janela, 1000);
        const int linha = fLinhaDe(janela, fStrZero(m_empresa, 4));
        ASSERT_GE(linha, 0);
        if (janela.fGrade()->fModelo()->fTodosSelecionados())
            pClicarCabecalho(janela);
        pClicarMarca(janela, linha);
        ASSERT_EQ(fMarca(janela, linha), Qt::Checked);
        fBotao(janela, QStringLiteral("Exportar"))->click();
        const int depois = fLinhaDe(janela, fStrZero(m_empresa, 4));
        ASSERT_GE(depois, 0);
        ASSERT_EQ(fCelula(janela, depois, QStringLiteral("Status")).toString(), QStringLiteral("Finalizado"))
            << mensagens.textos.join(QLatin1Char('\n')).toStdString();
        mensagens.pLimpar();
    }

    int m_empresa = 0;

private:
    // The demo database of the run: a few companies, two periods (the supervisor's is
    // the second, June 2018).
    static QString fModeloDemo()
    {
        static QTemporaryDir pasta;
        static QString arquivo;
        if (!arquivo.isEmpty())
            return arquivo;
        TOpcoesDemo opcoes;
        opcoes.Empresas = 4;
        opcoes.Notas = 160;
        opcoes.Competencias = 2;
        opcoes.Hoje = QDate(2024, 12, 10);
        opcoes.GravacaoSincrona = false;
        QString erro;
        const QString destino = pasta.path() + QLatin1Char('/');
        const bool gerado = TGeradorDemo::fGerar(destino, opcoes, nullptr, &erro);
        TDm::instance().pDesconectar();
        EXPECT_TRUE(gerado) << erro.toStdString();
        if (gerado)
            arquivo = TGeradorDemo::fArquivoBanco(destino);
        return arquivo;
    }

    QTemporaryDir m_banco;
    std::unique_ptr<TServicoReinfTeste> m_servico = std::make_unique<TServicoReinfTeste>();
};
