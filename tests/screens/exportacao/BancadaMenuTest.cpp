// The workbench from the main window: "Exportação em XML" opens it modally (after the
// refresh of every event when the parameter asks for it), and "Adicionar Dados" stages
// the period's ERP data that the workbench then shows.
#include "screens/exportacao/BancadaTeste.h"

#include "screens/comum/TFrmProgressDev.h"
#include "screens/principal/TmdiMenu.h"

#include <QApplication>
#include <QTimer>

namespace {

QString u(const char *t) { return QString::fromUtf8(t); }

class BancadaMenu : public BancadaDemo
{
protected:
    qlonglong fLinhas2010() const
    {
        return fContarOnde(QStringLiteral("TabRe2010"),
                           QStringLiteral("Empre_2010 = %1 AND Compe_2010 = '201806'").arg(m_empresa));
    }
};

// With "EXML" "02" at 1 the command first adds every event's data, then opens the
// workbench modally on the work context's company; it does not add again itself.
TEST_F(BancadaMenu, ExportacaoEmXmlAbreABancadaDepoisDaAtualizacao)
{
    ASSERT_TRUE(fAdicionarAoVisualizar(false));
    ASSERT_EQ(fLinhas2010(), 0);
    TmdiMenu menu(estado(), {});
    struct rVisto
    {
        bool aberta = false;
        QString titulo;
        int linhas2010 = -1;
        bool progressoFechado = false;
    } visto;
    QTimer espera;
    espera.setInterval(50);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *janela = qobject_cast<TFrmExportacao *>(QApplication::activeModalWidget());
        if (!janela || !janela->fAberta() || visto.aberta)
            return;
        visto.aberta = true;
        visto.titulo = janela->windowTitle();
        visto.progressoFechado = TFrmProgressDev::fInstancia() == nullptr;
        pEscolherEvento(*janela, 2010);
        visto.linhas2010 = fLinhas(*janela);
        janela->close();
    });
    espera.start();
    menu.pExportacaoXml();
    espera.stop();
    ASSERT_TRUE(visto.aberta) << mensagens.textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(visto.titulo, u("Exportação Reinf - PRODUÇÃO RESTRITA ( AMBIENTE DE TESTE )"));
    EXPECT_TRUE(visto.progressoFechado);
    EXPECT_GT(visto.linhas2010, 0) << "the refresh added the period's rows before the window read them";
    EXPECT_EQ(visto.linhas2010, fLinhas2010());
    EXPECT_EQ(menu.findChild<TFrmExportacao *>(), nullptr) << "the window is freed when it closes";
}

// "Adicionar Dados": "Não" adds nothing; "Sim" adds the period's data under the
// progress window and says so; the workbench then shows the rows.
TEST_F(BancadaMenu, AdicionarDadosAntesDaBancada)
{
    ASSERT_TRUE(fAdicionarAoVisualizar(false));
    TmdiMenu menu(estado(), {});
    menu.pAdicionarDados();
    EXPECT_EQ(mensagens.perguntas, QStringList{u("Deseja realmente adicionar dados na tabela de exportação?")});
    EXPECT_EQ(fLinhas2010(), 0);

    mensagens.pProximaResposta(true);
    menu.pAdicionarDados();
    EXPECT_EQ(mensagens.textos, QStringList{u("Os dados foram carregados com sucesso !")});
    EXPECT_EQ(TFrmProgressDev::fInstancia(), nullptr);
    const qlonglong adicionadas = fLinhas2010();
    EXPECT_GT(adicionadas, 0);

    TFrmExportacao janela(&menu);
    pAbrir(janela);
    pEscolherEvento(janela, 2010);
    EXPECT_EQ(fLinhas(janela), adicionadas);
}

} // namespace
