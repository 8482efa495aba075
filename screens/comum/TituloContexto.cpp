/*
 * Builds the main window's title: fBase gives the program name with the version, and the other
 * functions each return a bracketed fragment starting with a space, ready to be appended to it.
 * Codes are padded to four digits and names trimmed.
 */
#include "screens/comum/TituloContexto.h"

#include "common/RotinasNumeroData.h"
#include "common/RotinasTexto.h"

namespace TituloContexto {

namespace {
const QString MascaraInscricao = QStringLiteral("##.###.###/####-##");
}

QString fBase(const QString &versao)
{
    return QStringLiteral("CORVEX Reinf ") + versao;
}

QString fEmpresa(int codigo, const QString &razao, const QString &cnpj, const QString &cei)
{
    // fStrZero pads the code to four digits, e.g. 12 gives "0012"; the company name is trimmed.
    QString titulo = QStringLiteral(" [ EMPRESA: ") + fStrZero(codigo, 4) + QStringLiteral(" - ") + razao.trimmed()
                     + QStringLiteral(" ]");
    // CNPJ wins over CEI, both go through the same mask, and with both empty no fragment is added.
    if (!cnpj.trimmed().isEmpty())
        titulo += QStringLiteral(" [ CNPJ: ") + fMascara(MascaraInscricao, cnpj.trimmed(), QStringLiteral("E"))
                  + QStringLiteral(" ]");
    else if (!cei.trimmed().isEmpty())
        titulo += QStringLiteral(" [ CEI: ") + fMascara(MascaraInscricao, cei.trimmed(), QStringLiteral("E"))
                  + QStringLiteral(" ]");
    return titulo;
}

QString fGrupo(int codigo, const QString &descricao)
{
    return QStringLiteral(" [ GRUPO: ") + fStrZero(codigo, 4) + QStringLiteral(" - ") + descricao.trimmed()
           + QStringLiteral(" ]");
}

QString fTodas()
{
    return QStringLiteral(" [ Todas as Empresas ]");
}

QString fCompetencia(const QString &mes, const QString &ano)
{
    // The month text becomes an integer before fNomeMes, so "05" and "5" give the same name; the
    // year is used as given.
    return QStringLiteral(" [ COMPETÊNCIA: ") + fNomeMes(mes.toInt()) + QLatin1Char('/') + ano + QStringLiteral(" ]");
}

} // namespace TituloContexto
