#include "export/staging/DescricaoEventos.h"

#include "export/staging/TabelasReinf.h"

#include <QStringList>

namespace DescricaoEventos {

// The staging table name comes from the shared naming function, keyed by the event number.
QString rDescricaoEvento::fTabela() const { return fNomeTabelaStaging(Numero); }

const QList<rDescricaoEvento> &fEventos()
{
    // The 2010 and 2020 titles have two blanks before "Serviços", as the users know them.
    // Every entry has its staging table (TabRe + number), its adding pass ("pR" + number)
    // and its data source; an event of the later layout only says so in Leiautes.
    using enum TLeiautes;
    // The function-local static is built on the first call and lives until the program ends, so
    // references and pointers into it stay valid.
    static const QList<rDescricaoEvento> eventos = {
        {.Numero = 1000,
         .Titulo = "R-1000 - Informações do Contribuinte",
         .Coluna = {"Empresa", "EMPRESA", 330},
         .ColunaOperacao = nullptr,
         .ColunaIndice = "EMPRESA",
         .DeTabela = true,
         .LinhaALinha = true,
         .Leiautes = Todos},
        {.Numero = 1070,
         .Titulo = "R-1070 - Tabela de Processos",
         .Coluna = {"Processo", "PROCESSO", 280},
         .ColunaOperacao = nullptr,
         .ColunaIndice = "PROCESSO",
         .DeTabela = true,
         .LinhaALinha = false,
         .Leiautes = Todos},
        {.Numero = 2010,
         .Titulo = "R-2010 - Retenção Contribuição Previdenciária  Serviços Tomados",
         .Coluna = {"Prestador do Serviço", "SERVICO", 280},
         .ColunaOperacao = nullptr,
         .ColunaIndice = "SERVICO",
         .DeTabela = false,
         .LinhaALinha = false,
         .Leiautes = Todos},
        {.Numero = 2020,
         .Titulo = "R-2020 - Retenção Contribuição Previdenciária  Serviços Prestados",
         .Coluna = {"Tomador do Serviço", "SERVICO", 280},
         .ColunaOperacao = nullptr,
         .ColunaIndice = "SERVICO",
         .DeTabela = false,
         .LinhaALinha = false,
         .Leiautes = Todos},
        {.Numero = 2060,
         .Titulo = "R-2060 - Contribuição Previdenciária sobre a Receita Bruta - CPRB",
         .Coluna = {"Empresa", "EMPRESA", 280},
         .ColunaOperacao = nullptr,
         .ColunaIndice = "EMPRESA",
         .DeTabela = false,
         .LinhaALinha = true,
         .Leiautes = Todos},
        // The closing and the reopening of a period share the table (Reabe tells them apart).
        {.Numero = 2099,
         .Titulo = "R-2099 / R-2098 - Fechamento/Reabertura dos Eventos Periódicos",
         .Coluna = {"Período", "DESCR_PERI", 280},
         .ColunaOperacao = "REABERTURA",
         .ColunaIndice = "EMPRESA",
         .DeTabela = false,
         .LinhaALinha = false,
         .Leiautes = Todos},
    };
    return eventos;
}

QList<rDescricaoEvento> fEventosDoLeiaute(bool assincrono)
{
    QList<rDescricaoEvento> eventos;
    // The workbench's order is kept; only entries absent from the layout are skipped.
    for (const rDescricaoEvento &e : fEventos())
        if (e.fExisteNoLeiaute(assincrono))
            eventos << e;
    return eventos;
}

QList<int> fNumeros()
{
    QList<int> numeros;
    for (const rDescricaoEvento &e : fEventos())
        numeros << e.Numero;
    return numeros;
}

QList<int> fNumerosDoLeiaute(bool assincrono)
{
    QList<int> numeros;
    for (const rDescricaoEvento &e : fEventosDoLeiaute(assincrono))
        numeros << e.Numero;
    return numeros;
}

const rDescricaoEvento *fEvento(int numero)
{
    // The search is linear; the first entry with that number wins.
    for (const rDescricaoEvento &e : fEventos())
        if (e.Numero == numero)
            return &e;
    // The pointer points into the static list, so it stays valid for the whole run.
    return nullptr;
}

bool fDeTabela(int numero)
{
    const rDescricaoEvento *evento = fEvento(numero);
    // An unknown number gives false instead of failing.
    return evento && evento->DeTabela;
}

bool fLinhaALinha(int numero)
{
    const rDescricaoEvento *evento = fEvento(numero);
    // An unknown number gives false, so such an event is sent in batches.
    return evento && evento->LinhaALinha;
}

QString fListaNumeros(const QString &ultimo)
{
    QStringList numeros;
    for (const int n : fNumeros())
        numeros << QString::number(n);
    // With no joining word, or fewer than two numbers, the list is joined only by commas.
    if (ultimo.isEmpty() || numeros.size() < 2)
        return numeros.join(QStringLiteral(", "));
    // The last number is taken off and put back after the word. For example, with ultimo "ou" the
    // result is "1000, 1070, 2010, 2020, 2060 ou 2099".
    const QString derradeiro = numeros.takeLast();
    return numeros.join(QStringLiteral(", ")) + QLatin1Char(' ') + ultimo + QLatin1Char(' ') + derradeiro;
}

} // namespace DescricaoEventos
