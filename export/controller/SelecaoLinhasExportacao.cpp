#include "export/controller/SelecaoLinhasExportacao.h"

#include "common/RotinasTexto.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/staging/TabelasReinf.h"

namespace {

// The values of one row by radical ("Empre" -> EMPRE_2010).
class TLinha
{
public:
    TLinha(const TConjuntoDados &dados, qsizetype linha, int tabela) : d(dados), l(linha), t(tabela) {}

    QVariant Valor(const char *radical) const { return d.fValor(l, fColunaStaging(QLatin1String(radical), t)); }
    QString Texto(const char *radical) const
    {
        const QVariant v = Valor(radical);
        return v.isNull() ? QString() : v.toString();
    }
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
    if (iEnvio < 0)
        return linhas;
    for (qsizetype i = 0; i < dados.fQuantidade(); ++i) {
        const QVariant envio = dados.fValor(i, iEnvio);
        if (envio.isNull() || !envio.toBool())
            continue;
        const TLinha linha(dados, i, tabela);
        if (fPreenchido(linha.Texto("Recib")) || linha.Inteiro("Statu") >= 2 || linha.Inteiro("Opera") != 0)
            continue;
        rExportacao e;
        e.Empre = linha.Inteiro("Empre");
        e.Compe = linha.Texto("Compe").trimmed();
        e.Dtope = linha.Data("Dtope");
        e.Opera = linha.Inteiro("Opera");
        e.Ambie = linha.Inteiro("Ambie");
        e.Seque = linha.Inteiro("Seque");
        e.Recib = linha.Texto("Recib");
        e.RecAr = linha.Texto("RecAr");
        if (fContemAtributoCodigNaTabela(tabela))
            e.Codig = linha.Inteiro("Codig");
        if (fContemAtributoFiliaNaTabela(tabela))
            e.Filia = linha.Inteiro("Filia");
        if (fContemAtributoProceNaTabela(tabela))
            e.Proce = linha.Texto("Proce");
        if (fContemAtributoReabeNaTabela(tabela))
            e.Reabe = linha.Texto("Reabe");
        e.LimparBaseHomologacao = false;
        linhas << e;
    }
    return linhas;
}

TArrConsulta fLinhasParaConsultar(const TConjuntoDados &dados, int tabela)
{
    TArrConsulta consultas;
    const TConjuntoDados distintos =
        TBaseExportacaoController::fDistinctCDS(dados, fColunaStaging(QStringLiteral("Proto"), tabela));
    for (qsizetype i = 0; i < distintos.fQuantidade(); ++i) {
        const TLinha linha(distintos, i, tabela);
        rConsulta c;
        c.Empre = linha.Inteiro("Empre");
        c.Compe = linha.Texto("Compe").trimmed();
        c.Dtope = linha.Data("Dtope");
        c.Opera = linha.Inteiro("Opera");
        c.Seque = linha.Inteiro("Seque");
        c.Ambie = linha.Inteiro("Ambie");
        c.Proto = linha.Texto("Proto");
        c.Event = linha.Texto("Event");
        if (fContemAtributoCodigNaTabela(tabela))
            c.Codig = linha.Inteiro("Codig");
        if (fContemAtributoFiliaNaTabela(tabela))
            c.Filia = linha.Inteiro("Filia");
        if (fContemAtributoProceNaTabela(tabela))
            c.Proce = linha.Texto("Proce");
        if (fContemAtributoReabeNaTabela(tabela))
            c.Reabe = linha.Texto("Reabe");
        consultas << c;
    }
    return consultas;
}

} // namespace SelecaoLinhasExportacao
