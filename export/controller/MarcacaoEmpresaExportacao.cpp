/*
 * Keeps only one company's staged rows ticked, or reports that rows of other companies are ticked.
 * Both functions read the ENVIO column and the table's company column of the data set. They do
 * nothing when either column is missing or the company is 0.
 */
#include "export/controller/MarcacaoEmpresaExportacao.h"

#include "export/controller/TConjuntoDados.h"
#include "export/staging/TabelasReinf.h"

#include <QString>

namespace {

struct rColunas
{
    // -1 marks a column the data set does not have.
    int Envio = -1;
    int Empresa = -1;
    [[nodiscard]] bool fValidas() const { return Envio >= 0 && Empresa >= 0; }
};

rColunas fColunas(const TConjuntoDados &dados, int tabela)
{
    return {dados.fIndice(QStringLiteral("ENVIO")), dados.fIndice(fColunaStaging(QStringLiteral("Empre"), tabela))};
}

bool fMarcadaDeOutra(const TConjuntoDados &dados, const rColunas &c, qsizetype linha, int empresa)
{
    const QVariant envio = dados.fValor(linha, c.Envio);
    // A null ENVIO counts as unticked, and the row's company is compared after conversion to an
    // integer.
    return !envio.isNull() && envio.toBool() && dados.fValor(linha, c.Empresa).toInt() != empresa;
}

} // namespace

namespace MarcacaoEmpresaExportacao {

void pMarcarSomenteEmpresa(TConjuntoDados &dados, int tabela, int empresa)
{
    const rColunas c = fColunas(dados, tabela);
    if (empresa == 0 || !c.fValidas())
        return;
    for (qsizetype i = 0; i < dados.fQuantidade(); ++i)
        if (fMarcadaDeOutra(dados, c, i, empresa))
            dados.pDefinirValor(i, c.Envio, false);
}

bool fOutrasEmpresasMarcadas(const TConjuntoDados &dados, int tabela, int empresa)
{
    const rColunas c = fColunas(dados, tabela);
    if (empresa == 0 || !c.fValidas())
        return false;
    for (qsizetype i = 0; i < dados.fQuantidade(); ++i)
        if (fMarcadaDeOutra(dados, c, i, empresa))
            return true;
    return false;
}

} // namespace MarcacaoEmpresaExportacao
