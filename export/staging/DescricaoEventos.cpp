#include "export/staging/DescricaoEventos.h"

#include "export/staging/TabelasReinf.h"

#include <QStringList>

namespace DescricaoEventos {

QString rDescricaoEvento::fTabela() const { return fNomeTabelaStaging(Numero); }

const QList<rDescricaoEvento> &fEventos()
{
    // The 2010 and 2020 titles have two blanks before "Serviços", as the users know them.
    static const QList<rDescricaoEvento> eventos = {
        {1000, "R-1000 - Informações do Contribuinte", {"Empresa", "EMPRESA", 330}, "EMPRESA", true, true,
         TLeiautes::Todos},
        {1070, "R-1070 - Tabela de Processos", {"Processo", "PROCESSO", 280}, "PROCESSO", true, false,
         TLeiautes::Todos},
        {2010, "R-2010 - Retenção Contribuição Previdenciária  Serviços Tomados",
         {"Prestador do Serviço", "SERVICO", 280}, "SERVICO", false, false, TLeiautes::Todos},
        {2020, "R-2020 - Retenção Contribuição Previdenciária  Serviços Prestados",
         {"Tomador do Serviço", "SERVICO", 280}, "SERVICO", false, false, TLeiautes::Todos},
        {2060, "R-2060 - Contribuição Previdenciária sobre a Receita Bruta - CPRB", {"Empresa", "EMPRESA", 280},
         "EMPRESA", false, true, TLeiautes::Todos},
        {2099, "R-2099 / R-2098 - Fechamento/Reabertura dos Eventos Periódicos", {"Período", "DESCR_PERI", 280},
         "EMPRESA", false, false, TLeiautes::Todos},
    };
    return eventos;
}

QList<rDescricaoEvento> fEventosDoLeiaute(bool assincrono)
{
    QList<rDescricaoEvento> eventos;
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
    for (const rDescricaoEvento &e : fEventos())
        if (e.Numero == numero)
            return &e;
    return nullptr;
}

bool fDeTabela(int numero)
{
    const rDescricaoEvento *evento = fEvento(numero);
    return evento && evento->DeTabela;
}

bool fLinhaALinha(int numero)
{
    const rDescricaoEvento *evento = fEvento(numero);
    return evento && evento->LinhaALinha;
}

QString fListaNumeros(const QString &ultimo)
{
    QStringList numeros;
    for (const int n : fNumeros())
        numeros << QString::number(n);
    if (ultimo.isEmpty() || numeros.size() < 2)
        return numeros.join(QStringLiteral(", "));
    const QString derradeiro = numeros.takeLast();
    return numeros.join(QStringLiteral(", ")) + QLatin1Char(' ') + ultimo + QLatin1Char(' ') + derradeiro;
}

} // namespace DescricaoEventos
