// Loading of the master data set of the export grid.
#include "export/controller/TBaseExportacaoController.h"

#include "common/RotinasNumeroData.h"
#include "common/RotinasTexto.h"
#include "data/login_state.h"
#include "erp/Ambiente.h"
#include "erp/Parametros.h"
#include "export/comum/UtilitariosExportacao.h"
#include "export/staging/DescricaoEventos.h"
#include "export/staging/TabelasReinf.h"

#include <QSqlField>
#include <QSqlRecord>

#include <optional>

namespace {

// A receipt date that was never written counts as this moment.
const QString DataNula = QStringLiteral("Timestamp '1899-12-30 08:00:00'");

// The driver hands text blobs over as bytes.
QVariant fValorDaConsulta(const QVariant &valor)
{
    // Only byte values are turned into text, read as UTF-8; a null stays null, so the null checks
    // and fTexto further on still see it.
    if (!valor.isNull() && valor.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(valor.toByteArray());
    return valor;
}

// The staging column of the radical for this event number, prefixed with alias A, the alias
// fObterDados and fFiltroApenasEstadoAtual give the staging table.
QString fColunaA(const char *radical, int tabela)
{
    return QStringLiteral("A.") + fColunaStaging(QLatin1String(radical), tabela);
}

// A null value reads as empty text, so the fVazio and key building below never see a null.
QString fTexto(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

// Descriptions read once per load: a grid of thousands of rows names few processes
// and providers.
struct TBaseExportacaoController::TCacheDescricoes
{
    // Keyed by "empresa|numero" → the text of fDescricaoProcesso, so each process is queried once
    // per load.
    QHash<QString, QString> Processos;
    // Keyed by "filial|codigo" → provider name, fetched for the login period.
    QHash<QString, QString> Fornecedores;
};

// Events that DescricaoEventos does not describe fall back to the EMPRESA column, which every
// master set has.
QString TBaseExportacaoController::getNomeCampoIndexFieldName(int tabela)
{
    const DescricaoEventos::rDescricaoEvento *evento = DescricaoEventos::fEvento(tabela);
    return evento ? QString::fromLatin1(evento->ColunaIndice) : QStringLiteral("EMPRESA");
}

bool TBaseExportacaoController::fApenasEstadoAtual()
{
    bool ok = false;
    // The parameter is read as text with "0" as default; text that is not a number becomes 2, so
    // only the value 1 turns the filter on, e.g. "1" → true, "0" or "abc" → false.
    int valor = fObterParametro(QStringLiteral("EXML"), QStringLiteral("01"), QStringLiteral("0")).toInt(&ok);
    if (!ok)
        valor = 2;
    return valor == 1;
}

// A correlated subquery: alias X runs over the same staging table, matched to A by environment,
// company and, where the table has them, code, branch and process. A row stays when its receipt
// date (null read as DataNula) is not before the latest receipt date of the key's status-4 rows;
// e.g. rows dated day 1, day 5 (status 4) and day 9 keep only days 5 and 9.
QString TBaseExportacaoController::fFiltroApenasEstadoAtual(int tabela)
{
    const auto x = [tabela](const char *radical) -> QString {
        return QStringLiteral("X.") + fColunaStaging(QLatin1String(radical), tabela);
    };
    QString chave = x("Ambie") + QStringLiteral(" = ") + fColunaA("Ambie", tabela) + QStringLiteral(" And ")
                    + x("Empre") + QStringLiteral(" = ") + fColunaA("Empre", tabela);
    if (fContemAtributoCodigNaTabela(tabela))
        chave += QStringLiteral(" And ") + x("Codig") + QStringLiteral(" = ") + fColunaA("Codig", tabela);
    if (fContemAtributoFiliaNaTabela(tabela))
        chave += QStringLiteral(" And ") + x("Filia") + QStringLiteral(" = ") + fColunaA("Filia", tabela);
    if (fContemAtributoProceNaTabela(tabela))
        chave += QStringLiteral(" And ") + x("Proce") + QStringLiteral(" = ") + fColunaA("Proce", tabela);
    // Without a finalized row of the key every row stays.
    return QStringLiteral("Coalesce(") + fColunaA("Dtrec", tabela) + QStringLiteral(", ") + DataNula
           + QStringLiteral(") >= (Select Coalesce(Max(Coalesce(") + x("Dtrec") + QStringLiteral(", ") + DataNula
           + QStringLiteral(")), ") + DataNula + QStringLiteral(") From ") + fNomeTabelaStaging(tabela)
           + QStringLiteral(" X Where ") + x("Statu") + QStringLiteral(" = 4 And ") + chave + QLatin1Char(')');
}

// The process may belong to the company itself or to any company whose head office is that
// company; the first row found decides the prefix, which is the owning company, four digits wide
// as in "0012".
QString TBaseExportacaoController::fDescricaoProcesso(int empresa, const QString &numero)
{
    QSqlQuery q(TDm::instance().IdbCorvex());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("Select Empre_Proc, Tipop_Proc From TabFpProc Where Numer_Proc = :Numero"
                             " And (Empre_Proc = :Empresa Or Empre_Proc In"
                             " (Select Codig_Empr From TabGrEmpr Where Matri_Empr = :Matriz))"));
    q.bindValue(QStringLiteral(":Numero"), numero);
    q.bindValue(QStringLiteral(":Empresa"), empresa);
    q.bindValue(QStringLiteral(":Matriz"), empresa);
    if (!TDm::fExecutarQuery(q) || !q.next())
        return QString();
    QString tipo;
    // A type outside 1–4 leaves the text empty, giving "0012.numero ()".
    switch (q.value(1).toInt()) {
    case 1: tipo = QStringLiteral("1 - Administrativo"); break;
    case 2: tipo = QStringLiteral("2 - Judicial"); break;
    case 3: tipo = QStringLiteral("3 - Número de Benefício (NB) do INSS"); break;
    case 4: tipo = QStringLiteral("4 - Processo FAP"); break;
    default: break;
    }
    return fStrZero(q.value(0).toInt(), 4) + QLatin1Char('.') + numero + QStringLiteral(" (") + tipo
           + QLatin1Char(')');
}

// The provider is looked up in the chart the establishment uses in the period; with no
// establishment row for the period the subquery yields null and no provider matches, so the result
// is empty.
QString TBaseExportacaoController::fNomeFornecedor(int filial, int codigo, const QString &competencia)
{
    QSqlQuery q(TDm::instance().IdbCorvex());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("Select F.Razao_Forn From TabGrForn F Where F.Codig_Forn = :Codigo"
                             " And F.Plano_Forn = (Select First 1 E.Plano_Empr From TabFiEmpr E"
                             " Where E.Codig_Empr = :Filial And E.Compe_Empr = :Competencia)"));
    q.bindValue(QStringLiteral(":Codigo"), codigo);
    q.bindValue(QStringLiteral(":Filial"), filial);
    q.bindValue(QStringLiteral(":Competencia"), competencia);
    if (!TDm::fExecutarQuery(q) || !q.next())
        return QString();
    return fValorDaConsulta(q.value(0)).toString().trimmed();
}

// "201805": mid(4, 2) = "05" names the month and left(4) = "2018" the year; a shorter string
// yields empty parts.
QString TBaseExportacaoController::fDescricaoPeriodo(const QString &competencia)
{
    return fNomeMesTabela(competencia.mid(4, 2)) + QStringLiteral(" de ") + competencia.left(4);
}

// Column order is relied on by fObterDados: the query's columns first, then EMPRESA and ENVIO,
// then the event's extra columns, written from the position after ENVIO.
void TBaseExportacaoController::pCriarEstruturaMaster(const QList<TColunaDados> &colunasConsulta)
{
    QList<TColunaDados> colunas = colunasConsulta;
    colunas << TColunaDados{QStringLiteral("EMPRESA"), QMetaType::QString, 150}
            << TColunaDados{QStringLiteral("ENVIO"), QMetaType::Bool, 0};
    switch (FTabela) {
    case 1070:
        colunas << TColunaDados{QStringLiteral("PROCESSO"), QMetaType::QString, 50};
        break;
    case 2010:
    case 2020:
        colunas << TColunaDados{QStringLiteral("SERVICO"), QMetaType::QString, 50};
        break;
    case 2099:
        colunas << TColunaDados{QStringLiteral("PERIODO"), QMetaType::QString, 6}
                << TColunaDados{QStringLiteral("DESCR_PERI"), QMetaType::QString, 50}
                << TColunaDados{QStringLiteral("REABERTURA"), QMetaType::QString, 1};
        break;
    default:
        break;
    }
    FCdsMaster.pDefinirColunas(colunas);
}

// The company stays in FEmpresa, so later two-argument loads filter by it too.
const TConjuntoDados &TBaseExportacaoController::fObterDados(int ambiente, int tabela, int empresa)
{
    FEmpresa = empresa;
    return fObterDados(ambiente, tabela);
}

const TConjuntoDados &TBaseExportacaoController::fObterDados(int ambiente, int tabela)
{
    FTabela = tabela;
    const auto a = [tabela](const char *radical) -> QString { return fColunaA(radical, tabela); };
    // The inner join drops staged rows whose company is not registered; the left join only
    // supplies the obligation flag tested below.
    QString sql = QStringLiteral("Select A.*, B.Razao_Empr From ") + fNomeTabelaStaging(tabela)
                  + QStringLiteral(" A Inner Join TabGrEmpr B On B.Codig_Empr = ") + a("Empre")
                  + QStringLiteral(" Left Join TabGrEmp2 C On C.Codig_Emp2 = ") + a("Empre")
                  + QStringLiteral(" Where 1 = 1");
    const bool porCompetencia = UtilitariosExportacao::fConsultarPorCompetencia(tabela);
    const bool porEmpresa = UtilitariosExportacao::fPesquisarDadoComEmpresa(tabela);
    if (porCompetencia)
        sql += QStringLiteral(" And ") + a("Compe") + QStringLiteral(" = :Competencia");
    if (porEmpresa)
        sql += QStringLiteral(" And ") + a("Empre") + QStringLiteral(" = :Empresa");
    // With the setting on, only companies flagged 'S' in TabGrEmp2 are listed; companies without a
    // row there drop out as the flag is null.
    if (fSomenteObrigadas())
        sql += QStringLiteral(" And C.Esoci_Emp2 = 'S'");
    if (fApenasEstadoAtual())
        sql += QStringLiteral(" And ") + fFiltroApenasEstadoAtual(tabela);
    // Rows come grouped by company and, within each, by operation date then receipt date.
    sql += QStringLiteral(" And ") + a("Ambie") + QStringLiteral(" = :Ambiente Order By ") + a("Empre")
           + QStringLiteral(", ") + a("Dtope") + QStringLiteral(", ") + a("Dtrec");

    // Emptied first so a failed prepare or execution still returns a set with the fixed columns
    // and no rows.
    FCdsMaster.pDefinirColunas({});
    TDm &dm = TDm::instance();
    QSqlQuery q(dm.IdbCorvex());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        pCriarEstruturaMaster({});
        return FCdsMaster;
    }
    if (porCompetencia)
        q.bindValue(QStringLiteral(":Competencia"), UtilitariosExportacao::fPeriodoDeTrabalho());
    if (porEmpresa)
        q.bindValue(QStringLiteral(":Empresa"), FEmpresa);
    q.bindValue(QStringLiteral(":Ambiente"), ambiente);
    if (!TDm::fExecutarQuery(q)) {
        pCriarEstruturaMaster({});
        return FCdsMaster;
    }

    // The set's columns copy the query's, with byte columns declared as text to match what
    // fValorDaConsulta hands over, and names upper-cased.
    const QSqlRecord registro = q.record();
    QList<TColunaDados> colunas;
    for (int i = 0; i < registro.count(); ++i) {
        const QSqlField campo = registro.field(i);
        QMetaType::Type tipo = static_cast<QMetaType::Type>(campo.metaType().id());
        if (tipo == QMetaType::QByteArray)
            tipo = QMetaType::QString; // text blobs
        colunas << TColunaDados{campo.name().toUpper(), tipo, campo.length() > 0 ? int(campo.length()) : 0};
    }
    pCriarEstruturaMaster(colunas);

    // The query's values fill the first nConsulta positions of each row; the computed columns
    // follow.
    const int nConsulta = registro.count();
    const int iRecib = FCdsMaster.fIndice(fColunaStaging(QStringLiteral("Recib"), tabela));
    const int iStatu = FCdsMaster.fIndice(fColunaStaging(QStringLiteral("Statu"), tabela));
    const int iOpera = FCdsMaster.fIndice(fColunaStaging(QStringLiteral("Opera"), tabela));
    const int iEmpre = FCdsMaster.fIndice(fColunaStaging(QStringLiteral("Empre"), tabela));
    const int iCompe = FCdsMaster.fIndice(fColunaStaging(QStringLiteral("Compe"), tabela));
    const int iProce = FCdsMaster.fIndice(fColunaStaging(QStringLiteral("Proce"), tabela));
    const int iFilia = FCdsMaster.fIndice(fColunaStaging(QStringLiteral("Filia"), tabela));
    const int iCodig = FCdsMaster.fIndice(fColunaStaging(QStringLiteral("Codig"), tabela));
    const int iReabe = FCdsMaster.fIndice(fColunaStaging(QStringLiteral("Reabe"), tabela));
    const int iRazao = FCdsMaster.fIndice(QStringLiteral("RAZAO_EMPR"));
    const int iEmpresa = FCdsMaster.fIndice(QStringLiteral("EMPRESA"));
    const int iEnvio = FCdsMaster.fIndice(QStringLiteral("ENVIO"));
    // Provider names use the login's current period, not the row's own.
    const QString competenciaAtual = LoginState().CompetenciaAtual;
    TCacheDescricoes cache;
    // A null value of type bool: rows not offered for sending hold null in ENVIO, not false.
    const QVariant envioNulo(QMetaType::fromType<bool>());

    // One buffer reused for every row; each row rewrites the same positions, since the event and
    // so the extra columns stay the same for the whole load.
    QVector<QVariant> linha(FCdsMaster.Colunas().size());
    while (q.next()) {
        for (int i = 0; i < nConsulta; ++i)
            linha[i] = fValorDaConsulta(q.value(i));
        const bool semRecibo = fVazio(fTexto(linha.at(iRecib)));
        const int status = linha.at(iStatu).isNull() ? 0 : linha.at(iStatu).toInt();
        const int operacao = linha.at(iOpera).isNull() ? 0 : linha.at(iOpera).toInt();
        // Ticked only when there is no receipt, the status is below 2 and the operation is 0; e.g.
        // status 1, operation 0, no receipt → true; status 2 or operation 1 → null.
        linha[iEnvio] = semRecibo && status < 2 && operacao == 0 ? QVariant(true) : envioNulo;
        const int empresa = linha.at(iEmpre).toInt();
        // The grid's company label, e.g. company 12 → "0012 - " followed by its name.
        linha[iEmpresa] = QString(fStrZero(empresa, 4) + QStringLiteral(" - ") + fTexto(linha.at(iRazao)));
        int extra = iEnvio + 1;
        // Which extra columns get filled follows the same event numbers as pCriarEstruturaMaster;
        // other events fill none.
        if (tabela == 1070) {
            const QString numero = fTexto(linha.at(iProce));
            const QString chave = QString::number(empresa) + QLatin1Char('|') + numero;
            auto it = cache.Processos.constFind(chave);
            if (it == cache.Processos.constEnd())
                it = cache.Processos.insert(chave, fDescricaoProcesso(empresa, numero));
            linha[extra] = *it;
        } else if (tabela == 2010 || tabela == 2020) {
            const int filial = linha.at(iFilia).toInt();
            const int codigo = linha.at(iCodig).toInt();
            const QString chave = QString::number(filial) + QLatin1Char('|') + QString::number(codigo);
            auto it = cache.Fornecedores.constFind(chave);
            if (it == cache.Fornecedores.constEnd())
                it = cache.Fornecedores.insert(chave, fNomeFornecedor(filial, codigo, competenciaAtual));
            // e.g. branch 3, code 45 → "0003.000045 - " followed by the name, which may be empty
            // when not found.
            linha[extra] = QString(fStrZero(filial, 4) + QLatin1Char('.') + fStrZero(codigo, 6) + QStringLiteral(" - ") + *it);
        } else if (tabela == 2099) {
            const QString competencia = fTexto(linha.at(iCompe));
            linha[extra] = competencia;
            // The period is shown twice, raw and described, and the reopening flag is copied from
            // the staged row.
            linha[extra + 1] = fDescricaoPeriodo(competencia);
            linha[extra + 2] = linha.at(iReabe);
        }
        FCdsMaster.pAdicionarLinha(linha);
    }
    return FCdsMaster;
}

// The result keeps the source's columns; an unknown column gives that empty set.
TConjuntoDados TBaseExportacaoController::fDistinctCDS(const TConjuntoDados &dados, const QString &coluna)
{
    TConjuntoDados resultado;
    resultado.pDefinirColunas(dados.Colunas());
    const int indice = dados.fIndice(coluna);
    if (indice < 0)
        return resultado;
    QSet<QString> vistos;
    for (qsizetype i = 0; i < dados.fQuantidade(); ++i) {
        // Values are compared by their text, so the number 1 and the text "1" count as the same
        // value.
        const QVariant valor = dados.fValor(i, indice);
        // Null and the empty text are told apart.
        const QString chave = valor.isNull() ? QStringLiteral("\x01null") : valor.toString();
        if (vistos.contains(chave))
            continue;
        vistos.insert(chave);
        // The first row of each value is kept and the source's order is preserved.
        resultado.pAdicionarLinha(dados.fLinha(i));
    }
    return resultado;
}
