/*
 * Gathers a summary of an ERP database and renders it as text lines. fLer queries the system
 * version, the head offices with their branch counts, the users with their count of released
 * companies, and the row and finished counts of each Reinf staging table. fRelatorio only formats
 * what fLer stored. fLer returns false at the first query that fails, leaving the members filled
 * up to that point.
 */
#include "app/inicio/TResumoBanco.h"

#include "common/RotinasTexto.h"
#include "erp/TErpDAO.h"
#include "export/staging/TBaseExportacaoDAO.h"
#include "export/staging/TabelasReinf.h"

#include <QSqlQuery>

namespace {

QString fInscricaoFormatada(const QString &cnpj, const QString &cpf)
{
    // The CNPJ wins when both are filled; values holding only spaces count as missing.
    if (!cnpj.trimmed().isEmpty())
        return QStringLiteral("CNPJ ") + fMascara(QStringLiteral("##.###.###/####-##"), cnpj.trimmed(), QStringLiteral("E"));
    if (!cpf.trimmed().isEmpty())
        return QStringLiteral("CPF ") + fMascara(QStringLiteral("###.###.###-##"), cpf.trimmed(), QStringLiteral("E"));
    return QStringLiteral("sem inscrição");
}

} // namespace

bool TResumoBanco::fLer()
{
    TErpDAO dao;
    auto q = dao.fCriarQuery();
    if (!dao.fAbrir(*q, QStringLiteral("SELECT FIRST 1 VSFOL_SYST FROM TABGRSYST"), {}))
        return false;
    // When the table has no row, the version reads `não informada` instead of making fLer fail.
    VersaoBanco = q->next() ? fMascara(QStringLiteral("##.###"), fStrZero(q->value(0), 5), QStringLiteral("E"))
                            : QStringLiteral("não informada");

    Matrizes.clear();
    // Head offices are rows whose ESTAB_EMPR is null or 0. The subquery counts the other rows
    // whose MATRI_EMPR points to that office, excluding the office itself.
    if (!dao.fAbrir(*q,
                    QStringLiteral("SELECT M.CODIG_EMPR, M.RAZAO_EMPR, M.NOCGC_EMPR, M.NOCPF_EMPR,"
                                   " (SELECT COUNT(*) FROM TABGREMPR F WHERE F.MATRI_EMPR = M.CODIG_EMPR"
                                   "  AND F.CODIG_EMPR <> M.CODIG_EMPR)"
                                   " FROM TABGREMPR M WHERE COALESCE(M.ESTAB_EMPR, 0) = 0 ORDER BY M.CODIG_EMPR"),
                    {}))
        return false;
    // The total is the sum of the per-office counts, so a row linked to a company that is not a
    // head office is never counted.
    Estabelecimentos = 0;
    while (q->next()) {
        TMatriz m;
        m.Codigo = q->value(0).toInt();
        m.Razao = q->value(1).toString().trimmed();
        m.Inscricao = fInscricaoFormatada(q->value(2).toString(), q->value(3).toString());
        m.Estabelecimentos = q->value(4).toInt();
        Estabelecimentos += m.Estabelecimentos;
        Matrizes << m;
    }

    Usuarios.clear();
    if (!dao.fAbrir(*q,
                    QStringLiteral("SELECT U.DESCR_USER, U.ACESS_USER,"
                                   " (SELECT COUNT(*) FROM TABREEUSU E WHERE E.USUAR_EUSU = U.DESCR_USER)"
                                   " FROM TABREUSER U ORDER BY U.DESCR_USER"),
                    {}))
        return false;
    // A user is a supervisor when the trimmed ACESS_USER is `S`; the third column counts that
    // user's rows in TABREEUSU.
    while (q->next())
        Usuarios << TUsuario{q->value(0).toString().trimmed(), q->value(1).toString().trimmed() == QLatin1String("S"),
                             q->value(2).toInt()};

    Tabelas.clear();
    TBaseExportacaoDAO staging;
    for (const QString &numero : getListaTabelasReinf()) {
        const int evento = numero.toInt();
        // Reopenings are staged with the closings, in the table of 2099.
        if (evento == 2098)
            continue;
        TTabela t;
        t.Nome = fNomeTabelaStaging(evento);
        // A table missing from the database keeps Existe false and zero counts; fRelatorio lists
        // it among the absent tables.
        t.Existe = staging.fExisteTabelaNoBanco(t.Nome);
        if (t.Existe) {
            // Names built from the event number only.
            const QString sql = QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN %1 = 4 THEN 1 ELSE 0 END), 0)"
                                               " FROM %2")
                                    .arg(fColunaStaging(QStringLiteral("Statu"), evento), t.Nome);
            // COALESCE makes the finished count 0 on an empty table, since SUM over no rows is
            // null. A failing count stops the whole read.
            if (!dao.fAbrir(*q, sql, {}) || !q->next())
                return false;
            t.Linhas = q->value(0).toLongLong();
            t.Finalizadas = q->value(1).toLongLong();
        }
        Tabelas << t;
    }
    return true;
}

QStringList TResumoBanco::fRelatorio(int maxMatrizes) const
{
    QStringList linhas;
    linhas << QStringLiteral("Versão do banco: %1").arg(VersaoBanco);
    linhas << QStringLiteral("Empresas: %1 e %2")
                  .arg(Matrizes.size() == 1 ? QStringLiteral("1 matriz") : QStringLiteral("%1 matrizes").arg(Matrizes.size()),
                       Estabelecimentos == 1 ? QStringLiteral("1 estabelecimento")
                                             : QStringLiteral("%1 estabelecimentos").arg(Estabelecimentos));
    // At most maxMatrizes offices are listed. For example, 12 offices with maxMatrizes 10 give 10
    // lines, then `... e mais 2 matrizes`.
    for (qsizetype i = 0; i < Matrizes.size() && i < maxMatrizes; ++i) {
        const TMatriz &m = Matrizes.at(i);
        linhas << QStringLiteral("  %1 %2 - %3 (%4)")
                      .arg(fStrZero(m.Codigo, 4), m.Inscricao, m.Razao,
                           m.Estabelecimentos == 1 ? QStringLiteral("1 estabelecimento")
                                                   : QStringLiteral("%1 estabelecimentos").arg(m.Estabelecimentos));
    }
    if (Matrizes.size() > maxMatrizes)
        linhas << QStringLiteral("  ... e mais %1 matrizes").arg(Matrizes.size() - maxMatrizes);
    linhas << QStringLiteral("Usuários: %1").arg(Usuarios.size());
    for (const TUsuario &u : Usuarios) {
        // Supervisor takes precedence. A non-supervisor with no released-company rows is shown as
        // having access to all companies.
        const QString direitos = u.Supervisor ? QStringLiteral("supervisor, todas as empresas")
                                 : u.EmpresasLiberadas == 0
                                     ? QStringLiteral("todas as empresas")
                                     : QStringLiteral("%1 empresas liberadas").arg(u.EmpresasLiberadas);
        linhas << QStringLiteral("  %1 (%2)").arg(u.Nome, direitos);
    }
    linhas << QStringLiteral("Registros nas tabelas de exportação:");
    QStringList ausentes;
    for (const TTabela &t : Tabelas) {
        // Absent tables are collected and reported together on one line after the counts.
        if (!t.Existe) {
            ausentes << t.Nome;
            continue;
        }
        linhas << QStringLiteral("  %1: %2 (%3)")
                      .arg(t.Nome)
                      .arg(t.Linhas)
                      .arg(t.Finalizadas == 1 ? QStringLiteral("1 finalizado")
                                              : QStringLiteral("%1 finalizados").arg(t.Finalizadas));
    }
    if (!ausentes.isEmpty())
        linhas << QStringLiteral("Tabelas ausentes no banco: %1").arg(ausentes.join(QStringLiteral(", ")));
    return linhas;
}
