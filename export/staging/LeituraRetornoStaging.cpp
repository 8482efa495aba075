#include "export/staging/LeituraRetornoStaging.h"

#include "common/RotinasNumeroData.h"
#include "common/RotinasTexto.h"
#include "common/RotinasXmlTexto.h"

namespace {

QString fPrimeiro(const QString &tag, const QString &texto)
{
    return fValorTagXML(tag, texto).trimmed();
}

// The second item of a text split at double quotes (and line breaks) lies before the
// second separator: cutting the text there gives the same item without splitting a
// whole batch of hundreds of KiB for one attribute.
QString fAteOSegundoSeparador(const QString &texto)
{
    int vistos = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if ((c == QLatin1Char('"') || c == QLatin1Char('\n')) && ++vistos == 2)
            return texto.left(i + 1);
    }
    return texto;
}

} // namespace

rDadosEnvioLote fDadosDoEnvioLote(const QString &lote)
{
    rDadosEnvioLote d;
    d.Event = fPegarItem(fAteOSegundoSeparador(fValorTagXML(QStringLiteral("loteEventos"), lote)),
                         QStringLiteral("\""), 2);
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
