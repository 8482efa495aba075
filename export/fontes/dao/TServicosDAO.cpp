#include "export/fontes/dao/TServicosDAO.h"

QString TServicosDAO::fColunaMunicipio(const QString &colunaEmpresa, const QString &colunaContraparte) const
{
    if (!FMunicipioDaEmpresa) {
        auto q = fLer(QStringLiteral("SELECT Valor_Parg FROM TabFiParg WHERE Modul_Parg = ? AND Codig_Parg = ?"),
                      {QStringLiteral("LANC"), QStringLiteral("45")});
        bool numero = false;
        const int valor = q->next() ? q->value(0).toString().trimmed().toInt(&numero) : 1;
        FMunicipioDaEmpresa = !numero || valor == 1;
    }
    return *FMunicipioDaEmpresa ? colunaEmpresa : colunaContraparte;
}

QString TServicosDAO::fCondicaoSituacao(const QString &coluna)
{
    return QStringLiteral(" (") + coluna + QStringLiteral(" IS NULL OR ") + coluna
           + QStringLiteral(" NOT IN ('3', '4', '5', '6')) ");
}

void TServicosDAO::pEstabelecimento(r_Reinf_Servicos &registro, const QString &cnpjEstabelecimento)
{
    registro.tpInscEstab = QStringLiteral("1");
    registro.nrInscEstab = cnpjEstabelecimento;
    registro.indObra = QStringLiteral("0");
}
