/*
 * Runs the headless main job in a fixed order: the secrets file, then the demo database when its
 * file is missing, then the LOCAL connection, the schema script, a probe for SPREPARG_UNI and last
 * the database report. Each early failure shows its message and returns 1 before any later step
 * runs. Once the connection is open, it is always closed at the end, whatever the report found.
 */
#include "app/inicio/TTarefaPrincipal.h"

#include "data/data_module.h"
#include "app/inicio/TResumoBanco.h"
#include "common/Mensagens.h"
#include "common/SegredosSistema.h"
#include "erp/demo/GeradorDemo.h"
#include "erp/demo/SegredosDemo.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

// Asks the system catalog whether a stored procedure of that name exists. The catalog column is
// trimmed before the comparison, so padding in it does not defeat the match. It returns false both
// when the procedure is absent and when the query itself fails.
bool fProcedimentoExiste(const QString &nome)
{
    TDm &dm = TDm::instance();
    // Without a transaction (connection closed, start refused) the statements that follow fail and report it.
    static_cast<void>(dm.pIniciarTransacao());
    QSqlQuery q(dm.IdbCorvex());
    q.prepare(QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE TRIM(RDB$PROCEDURE_NAME) = ?"));
    q.addBindValue(nome);
    return q.exec() && q.next();
}

} // namespace

int TTarefaPrincipal::fExecutar(const TOpcoesPrincipal &opcoes, QTextStream &saida)
{
    QStringList gravados;
    QString erro;
    if (!TSegredosDemo::fGarantir(&gravados, &erro)) {
        pMostrarErro(erro);
        return 1;
    }
    saida << "Arquivo de segredos: " << SegredosSistema::fArquivo();
    if (gravados.isEmpty())
        saida << " (completo)\n";
    else
        saida << " (gravados os valores de demonstração de " << gravados.join(QStringLiteral(", ")) << ")\n";

    const QString arquivo = TGeradorDemo::fArquivoBanco(opcoes.Pasta);
    // An existing file is used as it is, whatever it holds; only a missing one makes the demo
    // generator run.
    if (QFileInfo::exists(arquivo)) {
        saida << "Banco: " << arquivo << " (existente)\n";
    } else {
        saida << "Banco: " << arquivo << " não existe; criando o banco de demonstração com " << opcoes.Empresas
              << " matrizes e " << opcoes.Notas << " notas...\n";
        // Flushed so the notice reaches the output before the generator starts.
        saida.flush();
        TOpcoesDemo demo;
        demo.Empresas = opcoes.Empresas;
        demo.Notas = opcoes.Notas;
        TResumoDemo resumo;
        if (!TGeradorDemo::fGerar(opcoes.Pasta, demo, &resumo, &erro)) {
            pMostrarErro(erro);
            return 1;
        }
        saida << "Banco de demonstração criado: " << resumo.Total << " linhas em "
              << QString::number(resumo.Milissegundos / 1000.0, 'f', 1) << " s\n";
    }

    TDm &dm = TDm::instance();
    // Mode "LOCAL": the embedded engine opens the file, no server runs.
    if (!dm.fConectarBanco(QStringLiteral("LOCAL"), QString(), opcoes.Pasta, QString())) {
        // When the connection fails without a recorded error, no message is shown, but the job
        // still exits with 1.
        if (!dm.fUltimoErroConexao().isEmpty())
            pMostrarErro(dm.fUltimoErroConexao());
        return 1;
    }
    saida << "Conectado em modo LOCAL (motor embutido, sem servidor).\n";
    // The script's result is not checked here; its effect is judged by probing for SPREPARG_UNI
    // next.
    dm.pExecutarScriptBanco(TDm::fScriptPadrao());
    const bool procedimento = fProcedimentoExiste(QStringLiteral("SPREPARG_UNI"));
    saida << "Script do banco executado: SPREPARG_UNI " << (procedimento ? "disponível" : "ausente") << "\n";

    TResumoBanco resumo;
    const bool lido = resumo.fLer();
    // The report is written even when fLer failed, so whatever was read still reaches the output.
    for (const QString &linha : resumo.fRelatorio())
        saida << linha << '\n';
    saida.flush();
    dm.pDesconectar();
    // Parsed as (lido && procedimento) ? 0 : 1, so a missing procedure or a failed read gives 1
    // even though the report was printed.
    return lido && procedimento ? 0 : 1;
}
