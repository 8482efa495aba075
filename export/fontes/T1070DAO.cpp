/*
 * Runs the two reads of the R-1070 source as prepared forward-only queries with bound values. A
 * failed execution becomes std::runtime_error, and text columns that arrive as byte arrays are
 * decoded as UTF-8. The suspension read refills a member list and returns a reference to it, so a
 * reference a caller holds changes at the next call.
 */
#include "export/fontes/T1070DAO.h"

#include <QSqlError>

#include <stdexcept>

namespace {

void pExecutar(QSqlQuery &q)
{
    if (!TDm::fExecutarQuery(q))
        throw std::runtime_error(q.lastError().text().toStdString());
}

QString fTexto(const QVariant &v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

} // namespace

std::unique_ptr<TTabFpProc> T1070DAO::ObterProcesso(int empresa, const QString &numero) const
{
    auto processo = std::make_unique<TTabFpProc>();
    auto q = fCriarQuery();
    q->setForwardOnly(true);
    // A process matches when it belongs to the company itself or to any company whose Matri_Empr
    // is that company, which is why :Empresa and :Matriz get the same value. The left join keeps a
    // process whose municipality is not found, with null municipality columns.
    q->prepare(QStringLiteral(
        "Select P.Empre_Proc, P.Numer_Proc, P.Tipop_Proc, P.Autor_Proc, P.Mater_Proc, P.Obser_Proc,"
        " P.Varap_Proc, P.Munic_Proc, M.Cdrai_Muni, M.Estad_Muni"
        " From TabFpProc P Left Join TabGrMuni M On P.Munic_Proc = M.Codig_Muni"
        " Where P.Numer_Proc = :Numero And (P.Empre_Proc = :Empresa Or P.Empre_Proc In"
        " (Select Codig_Empr From TabGrEmpr Where Matri_Empr = :Matriz))"));
    q->bindValue(QStringLiteral(":Numero"), numero);
    q->bindValue(QStringLiteral(":Empresa"), empresa);
    q->bindValue(QStringLiteral(":Matriz"), empresa);
    pExecutar(*q);
    // With several matches, only the first row the query returns is used.
    if (!q->next())
        return processo;
    processo->EMPRE_PROC = q->value(0).toInt();
    processo->NUMER_PROC = fTexto(q->value(1));
    processo->TIPOP_PROC = q->value(2).toInt();
    processo->AUTOR_PROC = q->value(3).toInt();
    processo->MATER_PROC = q->value(4).toInt();
    processo->OBSER_PROC = fTexto(q->value(5));
    processo->VARAP_PROC = q->value(6).toInt();
    processo->MUNIC_PROC = q->value(7).toInt();
    // The municipality code is copied from the process, not read from the join, so it is set even
    // when the join found nothing.
    processo->TABGRMUNI->CODIG_MUNI = processo->MUNIC_PROC;
    processo->TABGRMUNI->CDRAI_MUNI = fTexto(q->value(8));
    processo->TABGRMUNI->ESTAD_MUNI = fTexto(q->value(9));
    return processo;
}

const QList<TTabFpSusp> &T1070DAO::ObterListaSuspensoes(int empresa, const QString &numero)
{
    FResultadoObterListaSuspensoes.clear();
    auto q = fCriarQuery();
    q->setForwardOnly(true);
    q->prepare(QStringLiteral("Select Empre_Susp, Nproc_Susp, Codig_Susp, Datas_Susp, Depos_Susp, Indic_Susp"
                              " From TabFpSusp Where Empre_Susp = :Empresa And Nproc_Susp = :Numero"));
    q->bindValue(QStringLiteral(":Empresa"), empresa);
    q->bindValue(QStringLiteral(":Numero"), numero);
    pExecutar(*q);
    while (q->next()) {
        TTabFpSusp s;
        s.EMPRE_SUSP = q->value(0).toInt();
        s.NPROC_SUSP = fTexto(q->value(1));
        s.CODIG_SUSP = fTexto(q->value(2));
        s.DATAS_SUSP = q->value(3).toDateTime();
        // A date column that does not convert to QDateTime but does convert to QDate is taken at
        // the start of that day.
        if (!s.DATAS_SUSP.isValid() && q->value(3).toDate().isValid())
            s.DATAS_SUSP = q->value(3).toDate().startOfDay();
        s.DEPOS_SUSP = fTexto(q->value(4));
        s.INDIC_SUSP = q->value(5).toInt();
        FResultadoObterListaSuspensoes << s;
    }
    return FResultadoObterListaSuspensoes;
}
