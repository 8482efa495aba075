/*
 * Finds the start of validity of a table event in the ERP's stored eSocial batches.
 * fRetornarInicioValidade queries the TabFp table of the event number for the newest row with
 * status 4 that matches the row's company, period, environment and process. fIniValidDoXml then
 * takes iniValid from that row's XML, preferring the event whose Id equals the row's Event column.
 * A missing row or an empty XML gives fIniValidPadrao.
 */
#include "export/fontes/TInicioValidade.h"

#include "common/RotinasTexto.h"
#include "common/RotinasXmlTexto.h"
#include "erp/Ambiente.h"
#include "export/staging/TabelasReinf.h"

#include <QSqlError>

#include <stdexcept>

TInicioValidade::TInicioValidade(const rExportacao &dados, int tabela)
    : FDados(dados)
    , FTabela(tabela)
{
}

QString TInicioValidade::fElementoEvento(int tabela)
{
    // Any number not listed gives an empty element; fIniValidDoXml then searches the whole text
    // without choosing an event.
    switch (tabela) {
    case 1000: return QStringLiteral("evtInfoEmpregador");
    case 1005: return QStringLiteral("evtTabEstab");
    case 1010: return QStringLiteral("evtTabRubrica");
    case 1020: return QStringLiteral("evtTabLotacao");
    case 1030: return QStringLiteral("evtTabCargo");
    case 1040: return QStringLiteral("evtTabFuncao");
    case 1050: return QStringLiteral("evtTabHorTur");
    case 1060: return QStringLiteral("evtTab");
    case 1070: return QStringLiteral("evtTabProcesso");
    default: return QString();
    }
}

QString TInicioValidade::fIniValidDoXml(const QString &xml, const QString &evento, int tabela)
{
    const QString elemento = fElementoEvento(tabela);
    QString texto = xml;
    if (!elemento.isEmpty()) {
        QString copia = xml;
        // Each pass reads the first evento element still left in the copy. Renaming its opening
        // tag afterwards makes the next pass find the following element, so the batch is walked in
        // order until an Id matches or nothing is left.
        for (;;) {
            const QString conteudo = fValorTagXML(QStringLiteral("evento"), copia);
            if (conteudo.isEmpty())
                break; // nothing left: the text stays as it is
            const QString esocial = fValorTagXML(QStringLiteral("eSocial"), conteudo);
            if (fValorAtributoXML(elemento, QStringLiteral("Id"), esocial) == evento) {
                texto = esocial;
                break;
            }
            const qsizetype p = copia.indexOf(QLatin1String("<evento"));
            if (p < 0)
                break;
            // 7 is the length of "<evento"; the renamed text no longer matches the tag.
            copia.replace(p, 7, QStringLiteral("<e-v-e-n-t-o"));
        }
    }
    // When a novaValidade group is present, its iniValid is used instead of any other iniValid in
    // the text.
    const QString nova = fValorTagXML(QStringLiteral("novaValidade"), texto);
    if (fPreenchido(nova))
        return fValorTagXML(QStringLiteral("iniValid"), nova);
    return fValorTagXML(QStringLiteral("iniValid"), texto);
}

QString TInicioValidade::fRetornarInicioValidade() const
{
    const QString tabela = QStringLiteral("TabFp") + QString::number(FTabela);
    // Column names come from fColunaStaging with a radical and the event number, so one query
    // serves every TabFp table.
    const auto c = [this](const char *radical) -> QString { return fColunaStaging(QLatin1String(radical), FTabela); };
    auto q = fCriarQuery();
    q->setForwardOnly(true);
    const QString sql = QStringLiteral("Select ") + c("XmlEn") + QStringLiteral(", ") + c("Event")
                        + QStringLiteral(" From ") + tabela + QStringLiteral(" Where ") + c("Empre")
                        + QStringLiteral(" = :Empresa And ") + c("Compe") + QStringLiteral(" = :Competencia And ")
                        + c("Ambie") + QStringLiteral(" = :Ambiente And ") + c("Statu") + QStringLiteral(" = 4 And ")
                        + c("Proce") + QStringLiteral(" = :Processo Order By ") + c("DtPro") + QStringLiteral(" Desc");
    if (!q->prepare(sql))
        throw std::runtime_error(q->lastError().text().toStdString());
    q->bindValue(QStringLiteral(":Empresa"), FDados.Empre);
    q->bindValue(QStringLiteral(":Competencia"), FDados.Compe);
    q->bindValue(QStringLiteral(":Ambiente"), fAmbienteUsuario().toInt());
    q->bindValue(QStringLiteral(":Processo"), FDados.Proce);
    if (!TDm::fExecutarQuery(*q))
        throw std::runtime_error(q->lastError().text().toStdString());
    // Rows are ordered by DtPro descending, so only the most recently processed row is used.
    if (!q->next())
        return fIniValidPadrao();
    const QVariant xmlLido = q->value(0);
    // The stored XML may arrive as bytes, decoded as UTF-8, or as text.
    const QString xml = xmlLido.typeId() == QMetaType::QByteArray ? QString::fromUtf8(xmlLido.toByteArray())
                                                                   : xmlLido.toString();
    if (fVazio(xml))
        return fIniValidPadrao();
    return fIniValidDoXml(xml, q->value(1).toString().trimmed(), FTabela);
}
