/*
 * Turns rows of an event's staging data set into the records the controller takes for sends,
 * queries, deletions and details. TLinha reads a row's columns by radical, mapped to the table's
 * own column names. fChaveDaLinha builds the key that every other function starts from, and
 * fConsultaDaLinha adds the row's transmission state to it. The two list builders filter rows for
 * sends, or reduce them to one per protocol for queries.
 */
#include "export/controller/SelecaoLinhasExportacao.h"

#include "common/RotinasTexto.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/staging/TabelasReinf.h"

namespace {

// The values of one row by radical ("Empre" -> EMPRE_2010).
class TLinha
{
public:
    // Keeps a reference to the data set, so a TLinha must not outlive it.
    TLinha(const TConjuntoDados &dados, qsizetype linha, int tabela) : d(dados), l(linha), t(tabela) {}

    QVariant Valor(const char *radical) const { return d.fValor(l, fColunaStaging(QLatin1String(radical), t)); }
    QString Texto(const char *radical) const
    {
        const QVariant v = Valor(radical);
        return v.isNull() ? QString() : v.toString();
    }
    // Empty, null or non-numeric text gives 0.
    int Inteiro(const char *radical) const { return Texto(radical).trimmed().toInt(); }
    QDateTime Data(const char *radical) const { return Valor(radical).toDateTime(); }

private:
    const TConjuntoDados &d;
    qsizetype l;
    int t;
};

} // namespace

namespace SelecaoLinhasExportacao {

TArrExportacao fLinhasParaEnviar(const TConjuntoDados &dados, int tabela)
{
    TArrExportacao linhas;
    const int iEnvio = dados.fIndice(QStringLiteral("ENVIO"));
    // Without an ENVIO column no row is sent.
    if (iEnvio < 0)
        return linhas;
    for (qsizetype i = 0; i < dados.fQuantidade(); ++i) {
        const QVariant envio = dados.fValor(i, iEnvio);
        if (envio.isNull() || !envio.toBool())
            continue;
        const TLinha linha(dados, i, tabela);
        // A ticked row with status "1", no receipt and operation "0" is taken; one with status "2"
        // or with a receipt is skipped.
        if (fPreenchido(linha.Texto("Recib")) || linha.Inteiro("Statu") >= 2 || linha.Inteiro("Opera") != 0)
            continue;
        rExportacao e = fChaveDaLinha(dados, i, tabela);
        e.Recib = linha.Texto("Recib");
        e.RecAr = linha.Texto("RecAr");
        e.LimparBaseHomologacao = false;
        linhas << e;
    }
    return linhas;
}

TArrConsulta fLinhasParaConsultar(const TConjuntoDados &dados, int tabela)
{
    TArrConsulta consultas;
    // fDistinctCDS reduces the set by the Proto column before any row is read.
    const TConjuntoDados distintos =
        TBaseExportacaoController::fDistinctCDS(dados, fColunaStaging(QStringLiteral("Proto"), tabela));
    for (qsizetype i = 0; i < distintos.fQuantidade(); ++i) {
        // The query takes the key, the protocol and the event; not the row's state.
        rConsulta c = fConsultaDaLinha(distintos, i, tabela);
        c.Statu = 0;
        c.Recib.clear();
        c.RecAr.clear();
        consultas << c;
    }
    return consultas;
}

rExportacao fChaveDaLinha(const TConjuntoDados &dados, qsizetype linha, int tabela)
{
    const TLinha l(dados, linha, tabela);
    rExportacao e;
    e.Empre = l.Inteiro("Empre");
    e.Compe = l.Texto("Compe").trimmed();
    e.Dtope = l.Data("Dtope");
    e.Opera = l.Inteiro("Opera");
    e.Ambie = l.Inteiro("Ambie");
    e.Seque = l.Inteiro("Seque");
    // Attributes that the event's table lacks are not read and stay at rExportacao's defaults.
    if (fContemAtributoCodigNaTabela(tabela))
        e.Codig = l.Inteiro("Codig");
    if (fContemAtributoFiliaNaTabela(tabela))
        e.Filia = l.Inteiro("Filia");
    if (fContemAtributoProceNaTabela(tabela))
        e.Proce = l.Texto("Proce");
    if (fContemAtributoReabeNaTabela(tabela))
        e.Reabe = l.Texto("Reabe");
    return e;
}

rConsulta fConsultaDaLinha(const TConjuntoDados &dados, qsizetype linha, int tabela)
{
    const TLinha l(dados, linha, tabela);
    // Key fields come from fChaveDaLinha, so details and deletion read the key the same way.
    const rExportacao chave = fChaveDaLinha(dados, linha, tabela);
    rConsulta c;
    c.Empre = chave.Empre;
    c.Compe = chave.Compe;
    c.Dtope = chave.Dtope;
    c.Opera = chave.Opera;
    c.Ambie = chave.Ambie;
    c.Seque = chave.Seque;
    c.Codig = chave.Codig;
    c.Filia = chave.Filia;
    c.Proce = chave.Proce;
    c.Reabe = chave.Reabe;
    c.Proto = l.Texto("Proto");
    c.Statu = l.Inteiro("Statu");
    c.Event = l.Texto("Event");
    c.Recib = l.Texto("Recib");
    c.RecAr = l.Texto("RecAr");
    return c;
}

} // namespace SelecaoLinhasExportacao
