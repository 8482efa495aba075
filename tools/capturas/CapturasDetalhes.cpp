/*
 * Builds the screenshot windows from the newest finalized rows the details DAO finds for the
 * current environment, and lists them by picture name in a static table. pApontarServico has to
 * run before fConsultaProtocolo for the protocol to be queried. It installs the adjustment that
 * points each window's Reinf component at the given endpoint file, CA and schema folder, and
 * fConsultaProtocolo queries only when an adjustment is set. The caller owns every window
 * returned.
 */
#include "tools/capturas/CapturasDetalhes.h"

#include "erp/Ambiente.h"
#include "export/detalhes/TDetalhesDadosDAO.h"
#include "reinf/transmission/TArquivosConfReinf.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "screens/exportacao/AjusteComponenteJanelas.h"
#include "screens/exportacao/MenuXml.h"
#include "screens/exportacao/TFrmConsultaProtocolo.h"
#include "screens/exportacao/TFrmDetalhesDados.h"
#include "screens/exportacao/TFrmExportacaoConfig.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <iterator>

namespace CapturasDetalhes {

namespace {

// The environment number's text turned into an int; text that is not a number gives 0.
int fAmbiente() { return fAmbienteNumero().toInt(); }

// The closing's totals are what the picture of its answer is for: the summary is
// scrolled so their line comes first.
void pMostrarTotais(QPlainTextEdit *resumo)
{
    // Going to the end first and then back to the totals block makes the later scroll bring that
    // block to the top of the view, not the bottom. Without a "Totais:" line the view stays at the
    // end.
    resumo->moveCursor(QTextCursor::End);
    const QTextBlock totais = resumo->document()->find(QStringLiteral("Totais:")).block();
    if (!totais.isValid())
        return;
    QTextCursor cursor(totais);
    resumo->setTextCursor(cursor);
    resumo->ensureCursorVisible();
}

} // namespace

void pApontarServico(const QString &servicos, const QString &ca, const QString &schemas)
{
    // Without an endpoint file no adjustment is installed at all, so the CA and schema folder are
    // ignored too. Each of those two is applied only when non-empty.
    if (servicos.isEmpty())
        return;
    pDefinirAjusteComponenteJanelas([servicos, ca, schemas](TCvxReinf &reinf) {
        reinf.Configuracoes().Arquivos().SetIniServicos(servicos);
        if (!schemas.isEmpty())
            reinf.Configuracoes().Arquivos().SetPathSchemas(schemas);
        if (!ca.isEmpty())
            reinf.SSL().setArquivoCA(ca);
    });
}

QWidget *fDetalhesFinalizado(QWidget *pai)
{
    return new TFrmDetalhesDados(TDetalhesDadosDAO().fUltimaFinalizada(1000, fAmbiente(), false), pai);
}

QWidget *fDetalhesXml(QWidget *pai)
{
    auto *janela = new TFrmDetalhesDados(TDetalhesDadosDAO().fUltimaFinalizada(1000, fAmbiente(), false), pai);
    janela->pAlternarXml();
    janela->pMostrarXml(TTipoXMLDetalhes::xmlRetorno);
    if (auto *memo = janela->findChild<QPlainTextEdit *>(QStringLiteral("MmXML")))
        pFormatarXmlMemo(memo);
    return janela;
}

QWidget *fConsultaProtocolo(QWidget *pai)
{
    // The newest finalized R-2099 of the environment. An nTabela of 0 means none was found, and
    // the window is then returned with empty fields.
    const rTransmissao fechamento = TDetalhesDadosDAO().fUltimaFinalizada(2099, fAmbiente(), true);
    auto *janela = new TFrmConsultaProtocolo(pai);
    // The window checks the work context's company when it shows; the closing's company
    // is put in first.
    janela->show();
    if (fechamento.nTabela == 0)
        return janela;
    janela->findChild<QLineEdit *>(QStringLiteral("EdtEmpresa"))->setText(QString::number(fechamento.Consulta.Empre));
    static_cast<void>(janela->fValidarEmpresa());
    janela->findChild<QLineEdit *>(QStringLiteral("EdtProtocolo"))->setText(fechamento.Consulta.Proto);
    // The query goes out only when an adjustment of the components is installed; otherwise the
    // window keeps just the company and the protocol typed in.
    if (fAjusteComponenteJanelas()) {
        janela->pConsultar();
        if (auto *memo = janela->findChild<QPlainTextEdit *>(QStringLiteral("MmXML")))
            pFormatarXmlMemo(memo);
        if (auto *resumo = janela->findChild<QPlainTextEdit *>(QStringLiteral("MmResumo")))
            pMostrarTotais(resumo);
    }
    return janela;
}

QWidget *fExportacaoConfig(QWidget *pai)
{
    auto *janela = new TFrmExportacaoConfig(pai);
    // Index 1 of the certificate tab widget is the page the picture shows; nothing changes if the
    // widget is not found.
    if (auto *certificado = janela->findChild<QTabWidget *>(QStringLiteral("PgcCertificado")))
        certificado->setCurrentIndex(1);
    return janela;
}

const rCaptura *fCapturas(int &quantidade)
{
    // Static, so the returned pointer stays valid for the program's life; the count written to
    // quantidade is the array's size.
    static const rCaptura capturas[] = {
        {QStringLiteral("TFrmDetalhesDados"), fDetalhesFinalizado},
        {QStringLiteral("TFrmDetalhesDados-xml"), fDetalhesXml},
        {QStringLiteral("TFrmConsultaProtocolo"), fConsultaProtocolo},
        {QStringLiteral("TFrmExportacaoConfig"), fExportacaoConfig},
    };
    quantidade = static_cast<int>(std::size(capturas));
    return capturas;
}

} // namespace CapturasDetalhes
