/*
 * Turns a JSON input file into events inside a TReinfEventos container, and then checks their
 * identifiers. pLerEventosJson walks the "eventos" array through TObjetoJson and picks a reader
 * from fLeitoresEventosJson by the entry's "tipo". That reader adds and fills one event, and the
 * optional "Sequencial" and "Id" are then read onto it; every level is checked for unknown keys.
 * pRecusarIdsRepetidos counts the Id of every event in every collection and raises when any Id
 * appears more than once.
 */
#include "app/json/EntradaEventosJson.h"

#include "app/json/TObjetoJson.h"
#include "app/json/eventos/LeitoresEventosJson.h"

#include <QFile>
#include <QJsonDocument>

#include <QMap>

#include <algorithm>

namespace {

// The identifier keeps five digits of the sequence; 0 leaves the number to be drawn.
constexpr int MaiorSequencial = 99999;

} // namespace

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
    // A top-level array or scalar parses without error but is refused here.
    if (!documento.isObject())
        throw EEntradaJson(QStringLiteral("JSON inválido em %1: objeto {\"eventos\": [...]} esperado").arg(arquivo));

    TObjetoJson raiz(documento.object(), QString());
    // Contem only checks that the key is present: "eventos": null passes here, reads as absent
    // below and ends in the empty-list error.
    if (!raiz.Contem(QStringLiteral("eventos")))
        throw EEntradaJson(QStringLiteral("Informe a lista \"eventos\" em %1").arg(arquivo));

    int lidos = 0;
    raiz.ParaCadaObjeto(QStringLiteral("eventos"), [&](TObjetoJson &entrada) {
        ++lidos;
        QString tipo;
        entrada.Texto(QStringLiteral("tipo"), tipo);
        const auto &leitores = fLeitoresEventosJson();
        // Readers are matched by exact, case-sensitive comparison of Tipo with the entry's "tipo";
        // a left-out "tipo" stays empty and falls into the unknown-type error unless a reader has
        // an empty Tipo.
        const auto leitor = std::find_if(leitores.begin(), leitores.end(),
                                         [&](const TLeitorEventoJson &l) { return l.Tipo == tipo; });
        if (leitor == leitores.end())
            throw EEntradaJson(QStringLiteral("Tipo de evento desconhecido em %1: \"%2\"")
                                   .arg(entrada.Caminho(QStringLiteral("tipo")), tipo));
        TObjetoJson corpo(entrada.SubObjeto(leitor->Propriedade), entrada.Caminho(leitor->Propriedade));
        // The event is added to the container before its body is checked, so a later raise leaves
        // it there.
        TReinfEvento &evento = leitor->Adicionar(eventos, corpo);
        corpo.Verificar();
        // Read after the body, so a value in the entry overrides the sequence; when left out, the
        // event keeps the value it had after Adicionar and the body reader.
        entrada.Inteiro(QStringLiteral("Sequencial"), evento.Sequencial);
        // Example: 123456 is refused as too large, -1 as negative, and 0 passes.
        if (evento.Sequencial < 0 || evento.Sequencial > MaiorSequencial)
            throw EEntradaJson(QStringLiteral("Valor inválido em %1: %2 não cabe nos cinco dígitos do identificador "
                                              "(de 1 a %3)")
                                   .arg(entrada.Caminho(QStringLiteral("Sequencial")))
                                   .arg(evento.Sequencial)
                                   .arg(MaiorSequencial));
        entrada.Texto(QStringLiteral("Id"), evento.Id);
    });
    // Runs after the loop, so unknown keys at the root are reported only once every entry has been
    // read.
    raiz.Verificar();
    if (lidos == 0)
        throw EEntradaJson(QStringLiteral("Nenhum evento em %1: a lista \"eventos\" está vazia").arg(arquivo));
}

void pRecusarIdsRepetidos(TReinfEventos &eventos)
{
    QMap<QString, int> vezes;
    // QMap keeps its keys sorted, so the message lists the repeated identifiers in that order,
    // each with its count, such as "(3 eventos)".
    for (TReinfColecaoBase *colecao : eventos.fColecoes())
        for (int i = 0; i < colecao->Count(); ++i)
            ++vezes[colecao->Item(i).Evento().Id];
    QStringList repetidos;
    for (auto it = vezes.constBegin(); it != vezes.constEnd(); ++it)
        if (it.value() > 1)
            repetidos << QStringLiteral("%1 (%2 eventos)").arg(it.key()).arg(it.value());
    if (!repetidos.isEmpty())
        throw EEntradaJson(QStringLiteral("Identificador repetido em mais de um evento: %1. "
                                          "Informe \"Sequencial\" ou \"Id\" distintos.")
                               .arg(repetidos.join(QStringLiteral(", "))));
}
