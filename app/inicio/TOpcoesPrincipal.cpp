#include "app/inicio/TOpcoesPrincipal.h"

#include <QDir>
#include <QStandardPaths>

namespace {

bool fInteiro(const QString &texto, int *valor)
{
    bool certo = false;
    const int n = texto.toInt(&certo);
    if (!certo || n < 1)
        return false;
    *valor = n;
    return true;
}

} // namespace

QString TOpcoesPrincipal::fPastaPadrao()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/CorvexReinf/Database/");
}

QString TOpcoesPrincipal::fUso()
{
    return QStringLiteral("Uso: corvex-reinf [--pasta PASTA] [--empresas N] [--notas N]\n"
                          "  --pasta PASTA   pasta do banco KEMPA.GDB (padrão: %1)\n"
                          "  --empresas N    matrizes do banco de demonstração criado quando falta (padrão: 12)\n"
                          "  --notas N       notas de serviço desse banco (padrão: 2000)")
        .arg(fPastaPadrao());
}

bool TOpcoesPrincipal::fLer(const QStringList &argumentos, TOpcoesPrincipal *opcoes, QString *erro)
{
    TOpcoesPrincipal lidas;
    lidas.Pasta = fPastaPadrao();
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &nome = argumentos.at(i);
        if (nome == QLatin1String("--help") || nome == QLatin1String("-h")) {
            lidas.Ajuda = true;
            continue;
        }
        if (nome != QLatin1String("--pasta") && nome != QLatin1String("--empresas") && nome != QLatin1String("--notas")) {
            *erro = QStringLiteral("Opção desconhecida: %1").arg(nome);
            return false;
        }
        if (i + 1 >= argumentos.size()) {
            *erro = QStringLiteral("Falta o valor de %1").arg(nome);
            return false;
        }
        const QString valor = argumentos.at(++i);
        if (nome == QLatin1String("--pasta")) {
            if (valor.trimmed().isEmpty()) {
                *erro = QStringLiteral("Informe a pasta do banco.");
                return false;
            }
            lidas.Pasta = QDir(valor).absolutePath() + QLatin1Char('/');
        } else if (!fInteiro(valor, nome == QLatin1String("--empresas") ? &lidas.Empresas : &lidas.Notas)) {
            *erro = QStringLiteral("Valor inválido para %1: %2").arg(nome, valor);
            return false;
        }
    }
    *opcoes = lidas;
    return true;
}
