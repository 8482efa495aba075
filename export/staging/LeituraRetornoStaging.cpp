#include "export/staging/LeituraRetornoStaging.h"

#include "common/RotinasNumeroData.h"
#include "common/RotinasTexto.h"
#include "common/RotinasXmlTexto.h"

namespace {

QString fPrimeiro(const QString &tag, const QString &texto)
{
    return fValorTagXML(tag, texto).trimmed();
}

} // namespace

rDadosEnvioLote fDadosDoEnvioLote(const QString &lote)
{
    rDadosEnvioLote d;
    d.Event = fPegarItem(fValorTagXML(QStringLiteral("loteEventos"), lote), QStringLiteral("\""), 2);
    d.Hashe = fValorTagXML(QStringLiteral("DigestValue"), lote);
    return d;
}

rDadosRetornoLote fDadosDoRetornoLote(const QString &retorno)
{
    rDadosRetornoLote d;
    d.Proto = fPrimeiro(QStringLiteral("nrProtEntr"), retorno);
    d.RecAr = fPrimeiro(QStringLiteral("nrRecArqBase"), retorno);
    d.Dtrec = fDataHoraDoRetorno(fPrimeiro(QStringLiteral("dhProcess"), retorno));
    d.Respo = fPrimeiro(QStringLiteral("cdStatus"), retorno);
    return d;
}

rDadosRetornoConsulta fDadosDoRetornoConsulta(const QString &retorno)
{
    rDadosRetornoConsulta d;
    d.Dtrec = fDataHoraDoRetorno(fPrimeiro(QStringLiteral("dhProcess"), retorno));
    d.Dtpro = d.Dtrec;
    d.Respo = fPrimeiro(QStringLiteral("codResp"), retorno);
    d.Recib = fPrimeiro(QStringLiteral("nrProtEntr"), retorno);
    d.Recar = fPrimeiro(QStringLiteral("nrRecArqBase"), retorno);
    return d;
}

QString fDhProcessReescrito(const QString &dhProcess)
{
    const QString t = dhProcess.trimmed().left(19);
    if (t.isEmpty())
        return QString();
    // yyyy-mm-ddThh:nn:ss -> dd/mm/yyyy hh:nn:ss
    return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.left(4)
        + QLatin1Char(' ') + t.mid(11, 8);
}

QDateTime fDataHoraDoRetorno(const QString &dhProcess)
{
    const QString reescrito = fDhProcessReescrito(dhProcess);
    if (!fDataValida(reescrito.left(10)))
        return QDateTime();
    const QDate data = QDate::fromString(reescrito.left(10), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return QDateTime();
    // A return of the older layout carries the date alone: it is that day at midnight.
    const QString hora = reescrito.mid(11).trimmed();
    if (hora.isEmpty())
        return QDateTime(data, QTime(0, 0));
    // A time that is not a time leaves the date-time empty.
    const QTime tempo = QTime::fromString(hora, QStringLiteral("HH:mm:ss"));
    return tempo.isValid() ? QDateTime(data, tempo) : QDateTime();
}
