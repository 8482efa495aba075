/*
 * Runs the lookup window's searches. Abrir picks the statement by table word, binds the search as
 * an upper-case "contains" pattern and runs it on the main connection; fListar turns the result
 * into rows.
 */
#include "erp/TConsultaCadastroDAO.h"

#include "data/login_state.h"
#include "common/Mensagens.h"
#include "erp/Ambiente.h"
#include "erp/CamposConsulta.h"

#include <QSqlError>

namespace {

const QString TabelaUsuarios = QStringLiteral("TABREUSER");
const QString TabelaEmpresas = QStringLiteral("TABGREMPR");

// The LEFT join is there for the optional obliged-only condition, which tests the supplementary
// row.
QString fSqlEmpresas()
{
    QString sql = QStringLiteral("SELECT A.Codig_Empr, A.Razao_Empr, A.Nocgc_Empr FROM TabGrEmpr A"
                                 " LEFT JOIN TabGrEmp2 C ON C.Codig_Emp2 = A.Codig_Empr"
                                 " WHERE UPPER(A.Razao_Empr) LIKE ? AND A.Codig_Empr")
                  + LoginState().FiltroEmpresas;
    if (fSomenteObrigadas())
        sql += QStringLiteral(" AND C.Esoci_Emp2 = 'S'");
    return sql + QStringLiteral(" ORDER BY A.Codig_Empr");
}

} // namespace

bool TConsultaCadastroDAO::fTabelaSuportada(const QString &tabela)
{
    // Table words are compared trimmed and in upper case, so " tabreuser" is supported.
    const QString t = tabela.trimmed().toUpper();
    return t == TabelaUsuarios || t == TabelaEmpresas;
}

bool TConsultaCadastroDAO::Abrir(const QString &tabela, const QString &pesquisa, QSqlQuery &dataSet) const
{
    const QString t = tabela.trimmed().toUpper();
    QString sql;
    if (t == TabelaUsuarios)
        sql = QStringLiteral("SELECT Descr_User, Logon_User FROM TabReUser WHERE UPPER(Descr_User) LIKE ?"
                             " ORDER BY Descr_User");
    else if (t == TabelaEmpresas)
        sql = fSqlEmpresas();
    else
        return false;

    // Without a transaction (connection closed, start refused) the statements that follow fail and report it.
    static_cast<void>(TDm::instance().pIniciarTransacao());
    // The data set is replaced by a query on the main connection, discarding whatever it held.
    dataSet = QSqlQuery(TDm::instance().IdbCorvex());
    // A search for "sil" becomes "%SIL%", matching any name containing it.
    const QString padrao = QLatin1Char('%') + pesquisa.toUpper() + QLatin1Char('%');
    if (dataSet.prepare(sql)) {
        dataSet.addBindValue(padrao);
        if (dataSet.exec())
            return true;
    }
    pMostrarErro(QStringLiteral("Não foi possível ler o banco de dados: %1").arg(dataSet.lastError().text()));
    return false;
}

QList<QVariantList> TConsultaCadastroDAO::fListar(const QString &tabela, const QString &pesquisa) const
{
    QSqlQuery dados;
    if (!Abrir(tabela, pesquisa, dados))
        return {};
    return CamposConsulta::fLinhas(dados);
}
