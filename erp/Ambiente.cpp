/*
 * Reads the user's environment code (Impre_User from SpReUser_Uni) and turns it into descriptions
 * and flags. fAmbienteUsuario without arguments uses the logged-in user; every other function
 * calls it, so each result queries the database again.
 */
#include "erp/Ambiente.h"

#include "data/login_state.h"
#include "erp/Parametros.h"
#include "erp/TErpDAO.h"

namespace {

// Returned when the user has no row or the stored value is not a number.
const QString RestritaPadrao = QStringLiteral("2");

int fNumeroOu(const QString &texto, int padrao)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : padrao;
}

} // namespace

QString fAmbienteUsuario()
{
    return fAmbienteUsuario(LoginState().UsuarioLogado);
}

QString fAmbienteUsuario(const QString &usuario)
{
    TErpDAO dao;
    auto q = dao.fCriarQuery();
    if (!dao.fAbrir(*q, QStringLiteral("SELECT Impre_User FROM SpReUser_Uni(?)"), {usuario.trimmed()})
        || !q->next())
        return RestritaPadrao;
    const QString valor = q->value(0).toString().trimmed();
    // A value that is not a number would otherwise pick an environment by accident:
    // restricted production is the one where a mistake costs nothing.
    bool ok = false;
    const int n = valor.toInt(&ok);
    if (!ok)
        return RestritaPadrao;
    // Gives the number back in plain form: "01" becomes "1".
    return QString::number(n);
}

QString fDescricaoAmbiente(const QString &ambiente)
{
    // Text that is not a number falls to 1, the official description; other codes such as 0 give
    // empty text.
    switch (fNumeroOu(ambiente, 1)) {
    case 1:
        return QStringLiteral("1 - Produção ( Ambiente Oficial )");
    case 2:
        return QStringLiteral("2 - Produção Restrita ( Ambiente de Teste )");
    default:
        return QString();
    }
}

QString fDescricaoAmbiente()
{
    return fDescricaoAmbiente(fAmbienteUsuario());
}

QString fAmbienteNumero()
{
    return QString::number(fNumeroOu(fAmbienteUsuario(), 2));
}

bool fSomenteObrigadas()
{
    if (fAmbienteUsuario() == QStringLiteral("0"))
        return true;
    // Code 0 alone forces true; otherwise parameter AMBI 01 (third argument "0") decides: true
    // when it reads 1 or is not a number, false for "0".
    return fNumeroOu(fObterParametro(QStringLiteral("AMBI"), QStringLiteral("01"),
                                     QStringLiteral("0")),
                     1)
           == 1;
}

QString fIniValidPadrao()
{
    // Every code except 0 starts validity at 2016-01.
    return fAmbienteUsuario() != QStringLiteral("0") ? QStringLiteral("2016-01")
                                                     : QStringLiteral("2018-01");
}
