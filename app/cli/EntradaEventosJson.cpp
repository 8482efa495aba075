/*
 * Reads a JSON file into an event container. The root object must hold "eventos". For each entry,
 * its "tipo" picks the reader from fLeitoresEventosJson whose Tipo matches exactly. That reader
 * adds an event filled from the sub-object named by its Propriedade. The entry then supplies
 * Sequencial and Id. Every failure is thrown as EEntradaJson.
 */
#include "app/cli/EntradaEventosJson.h"

#include "app/cli/TObjetoJson.h"
#include "app/cli/eventos/LeitoresEventosJson.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>

void pLerEventosJson(const QString &arquivo, TReinfEventos &eventos)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EEntradaJson(QStringLiteral("Não foi possível abrir %1: %2").arg(arquivo, f.errorString()));
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(f.readAll(), &erro);
    if (erro.error != QJsonParseError::NoError)
        throw EEntradaJson(QStringLiteral("JSON inválido em %1 (posição %2): %3")
                               .arg(arquivo).arg(erro.offset).arg(erro.errorString()));
    if (!documento.isObject())
        throw EEntradaJson(QStringLiteral("JSON inválido em %1: objeto {\"eventos\": [...]} esperado").arg(arquivo));

    TObjetoJson raiz(documento.object(), QString());
    if (!raiz.Contem(QStringLiteral("eventos")))
        throw EEntradaJson(QStringLiteral("Informe a lista \"eventos\" em %1").arg(arquivo));

    raiz.ParaCadaObjeto(QStringLiteral("eventos"), [&](TObjetoJson &entrada) {
        QString tipo;
        entrada.Texto(QStringLiteral("tipo"), tipo);
        const auto &leitores = fLeitoresEventosJson();
        // A linear search that compares the type text exactly, with case counting; when no reader
        // matches, the error names the entry's "tipo" path.
        const auto leitor = std::find_if(leitores.begin(), leitores.end(),
                                         [&](const TLeitorEventoJson &l) { return l.Tipo == tipo; });
        if (leitor == leitores.end())
            throw EEntradaJson(QStringLiteral("Tipo de evento desconhecido em %1: \"%2\"")
                                   .arg(entrada.Caminho(QStringLiteral("tipo")), tipo));
        TObjetoJson corpo(entrada.SubObjeto(leitor->Propriedade), entrada.Caminho(leitor->Propriedade));
        TReinfEvento &evento = leitor->Adicionar(eventos, corpo);
        // The body is checked only after Adicionar has read from it into the new event.
        corpo.Verificar();
        // Sequencial and Id come from the entry, beside the body, and are written onto the event
        // only after it has been added.
        entrada.Inteiro(QStringLiteral("Sequencial"), evento.Sequencial);
        entrada.Texto(QStringLiteral("Id"), evento.Id);
    });
    // The root is checked last, once every entry has been read.
    raiz.Verificar();
}
