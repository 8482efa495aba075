/*
 * Loads the staged rows of an event for a command and turns them into JSON. fCarregarLinhasCli
 * asks UtilitariosExportacao whether the event is queried per company. For such events it runs the
 * per-company query, validating the session company first when none was named. Otherwise it runs
 * the query for all companies and, when a company was named, keeps only that company's rows.
 * fJsonLinhas then writes each row's columns through fJsonValor and adds the grid texts and a
 * summary of the stored answer.
 */
#include "app/cli/LinhasEventoCli.h"

#include "app/cli/SessaoBancoCli.h"

#include "export/controller/TBaseExportacaoController.h"
#include "export/controller/TextosGradeExportacao.h"
#include "export/comum/UtilitariosExportacao.h"
#include "export/controller/ValidacaoEmpresaExportacao.h"
#include "export/staging/TabelasReinf.h"
#include "reinf/documents/ResumoRetorno.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>

#include <stdexcept>

namespace {

[[noreturn]] void pFalhar(const QString &mensagem)
{
    throw std::runtime_error(mensagem.toStdString());
}

// Null stays null, every integer type becomes a 64-bit integer, float and double become double,
// dates and date-times become text without a zone, and any other type goes through toString.
QJsonValue fJsonValor(const QVariant &valor)
{
    if (valor.isNull())
        return QJsonValue::Null;
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return valor.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return valor.toDouble();
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return valor.toString();
    }
}

} // namespace

TConjuntoDados fCarregarLinhasCli(TBaseExportacaoController &controller, const TSessaoBancoCli &sessao, int evento)
{
    const int ambiente = TSessaoBancoCli::fAmbiente();
    const bool porEmpresa = UtilitariosExportacao::fPesquisarDadoComEmpresa(evento);
    const int empresa = sessao.Empresa();
    // Validation runs only for per-company events and only when the session names no company
    // (EmpresaInformada is 0); a named company skips this check.
    if (porEmpresa && sessao.EmpresaInformada() == 0) {
        QString erro;
        if (!ValidacaoEmpresaExportacao::fValidarEmpresa(empresa, &erro))
            pFalhar(erro);
    }
    const TConjuntoDados &carregados =
        porEmpresa ? controller.fObterDados(ambiente, evento, empresa) : controller.fObterDados(ambiente, evento);
    // The index of the Empre column also tells whether the load worked: a set without that column
    // is reported as unreadable, naming its staging table.
    const int iEmpre = carregados.fIndice(fColunaStaging(QStringLiteral("Empre"), evento));
    if (iEmpre < 0)
        pFalhar(QStringLiteral("Não foi possível carregar os dados da tabela %1.").arg(fNomeTabelaStaging(evento)));
    // A per-company set is already limited, and with no named company the whole all-company set is
    // returned unchanged.
    if (porEmpresa || sessao.EmpresaInformada() == 0)
        return carregados;
    // Example: with company 12 named, only rows whose Empre value converts to 12 are copied; the
    // columns are copied first, so the indexes still match.
    TConjuntoDados daEmpresa;
    daEmpresa.pDefinirColunas(carregados.Colunas());
    for (qsizetype i = 0; i < carregados.fQuantidade(); ++i)
        if (carregados.fValor(i, iEmpre).toInt() == sessao.EmpresaInformada())
            daEmpresa.pAdicionarLinha(carregados.fLinha(i));
    return daEmpresa;
}

QJsonObject fJsonLinhas(const TConjuntoDados &dados, int evento)
{
    QJsonArray linhas;
    const QList<TColunaDados> &colunas = dados.Colunas();
    for (qsizetype i = 0; i < dados.fQuantidade(); ++i) {
        QJsonObject linha;
        for (int c = 0; c < colunas.size(); ++c)
            linha.insert(colunas.at(c).Nome, fJsonValor(dados.fValor(i, c)));
        const TextosGradeExportacao::rTextosLinha textos = TextosGradeExportacao::fTextosDaLinha(dados, i, evento);
        linha.insert(QStringLiteral("operacao"), textos.Operacao);
        linha.insert(QStringLiteral("fluxo"), textos.Fluxo);
        linha.insert(QStringLiteral("status"), textos.Status);
        // The answer of layout 2.1.2 in words (occurrences, receipt, a closing's totals).
        const int iRetorno = dados.fIndice(fColunaStaging(QStringLiteral("Xmlrt"), evento));
        const QString resumo = iRetorno < 0 ? QString()
                                            : ResumoRetorno::fDoArmazenado(TBaseExportacaoController::GetXMLBanco(
                                                  dados.fValor(i, iRetorno).toString()));
        // The "resumo" key is left out, rather than written empty, when there is nothing to
        // summarise.
        if (!resumo.isEmpty())
            linha.insert(QStringLiteral("resumo"), resumo);
        linhas.append(linha);
    }
    return {{QStringLiteral("linhas"), linhas}};
}
