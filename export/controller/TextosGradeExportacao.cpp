/*
 * Turns the stored values of a staged row into the grid's texts. fNumero reads a value as an int,
 * with empty as 0. fOperacao, fFluxo and fStatus name a number within their range and otherwise
 * fall back to the trimmed text. fTextosDaLinha reads the three columns by stem for the event's
 * table.
 */
#include "export/controller/TextosGradeExportacao.h"

#include "common/StatusExportacao.h"
#include "export/staging/TabelasReinf.h"

namespace {

QString fTexto(const QVariant &valor)
{
    // A null value reads as an empty text, which fNumero then takes as 0.
    return valor.isNull() ? QString() : valor.toString().trimmed();
}

// The stored number, 0 for an empty value; `numero` false when it is not one.
int fNumero(const QVariant &valor, bool *numero)
{
    const QString texto = fTexto(valor);
    if (texto.isEmpty()) {
        *numero = true;
        return 0;
    }
    return texto.toInt(numero);
}

} // namespace

namespace TextosGradeExportacao {

QString fOperacao(int tabela, const QVariant &operacao, const QVariant &reabertura)
{
    // For 2099 the operation value is ignored; only an exact "S" after trimming means reopening.
    if (tabela == 2099)
        return fTexto(reabertura) == QStringLiteral("S") ? QStringLiteral("Reabertura") : QStringLiteral("Fechamento");
    const QString texto = fTexto(operacao);
    bool numero = false;
    const int n = fNumero(operacao, &numero);
    // An empty operation stays empty here, although fNumero would read it as 0 ("Inclusão").
    if (texto.isEmpty() || !numero)
        return texto;
    switch (n) {
    case 0: return QStringLiteral("Inclusão");
    case 1: return QStringLiteral("Alteração");
    case 2: return QStringLiteral("Exclusão");
    case 3: return QStringLiteral("Cancelar");
    default: return texto;
    }
}

QString fFluxo(const QVariant &fluxo)
{
    bool numero = false;
    const int n = fNumero(fluxo, &numero);
    // Empty passes as 0, so it gets the name of flow 0.
    if (!numero || n < 0 || n > 2)
        return fTexto(fluxo);
    return fDescricaoFluxo(static_cast<TFluxoExportacao>(n));
}

QString fStatus(const QVariant &status)
{
    bool numero = false;
    const int n = fNumero(status, &numero);
    if (!numero || n < 0 || n > 4)
        return fTexto(status);
    return fNomeStatusExportacao(static_cast<TStatusExportacao>(n));
}

rTextosLinha fTextosDaLinha(const TConjuntoDados &dados, qsizetype linha, int tabela)
{
    const auto valor = [&](const char *radical) {
        // The stem, such as "Opera", becomes the column name of this table.
        return dados.fValor(linha, fColunaStaging(QLatin1String(radical), tabela));
    };
    return {fOperacao(tabela, valor("Opera"), valor("Reabe")), fFluxo(valor("Fluxo")), fStatus(valor("Statu"))};
}

} // namespace TextosGradeExportacao
