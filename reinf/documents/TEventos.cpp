#include "reinf/documents/TEventos.h"

#include "common/RotinasDocumento.h"
#include "reinf/documents/ECvxReinfException.h"

#include <QDir>

TEventos::TEventos(IReinfComponente &dono)
    : ReinfEventos(dono), FDono(dono)
{
}

void TEventos::GerarXMLs()
{
    for (TReinfColecaoBase *colecao : ReinfEventos.fColecoes())
        for (int i = 0; i < colecao->Count(); ++i)
            // A failure raises (conversion, schema); the result only says a text came out,
            // which every caller reads from XML().
            static_cast<void>(colecao->Item(i).Evento().GerarXML());
}

void TEventos::SaveToFiles()
{
    Gerados.Clear();
    const QString pasta = FDono.fPathSalvar();
    if (!QDir().mkpath(pasta))
        throw ECvxReinfException(QStringLiteral("Não foi possível criar a pasta ") + pasta);

    for (TReinfColecaoBase *colecao : ReinfEventos.fColecoes()) {
        for (int i = 0; i < colecao->Count(); ++i) {
            TReinfEventoItem &item = colecao->Item(i);
            TReinfEvento &evento = item.Evento();
            // Only the identifier's digits and capital letters (an alphanumeric CNPJ) name
            // the file: an identifier set by the caller cannot lead the file out of the folder.
            const QString digitos = fCaracteresInscricao(evento.Id.mid(2));
            const QString pathNome = pasta + digitos + QLatin1Char('-')
                                     + fTipoEventoParaStr(item.TipoEvento()) + QLatin1Char('-')
                                     + QString::number(i);
            evento.SaveToFile(pathNome + QStringLiteral(".xml"));
            TGeradosCollectionItem &gerado = Gerados.Add();
            gerado.TipoEvento = item.TipoEvento();
            gerado.PathNome = pathNome;
            gerado.XML = evento.XML();
        }
    }
}

void TEventos::Clear()
{
    ReinfEventos.Clear();
    Gerados.Clear();
}

int TEventos::Count()
{
    return ReinfEventos.Count();
}
