/*
 * Reads and writes one TabReParg row keyed by module, code and company. Obter parses the company
 * text first and returns a blank object without querying when it is not a number. Otherwise it
 * binds the three keys and copies the first matching row into the object. Gravar writes the
 * object's four fields in one upsert matched on the same three keys.
 */
#include "erp/TParamDAO.h"

#include "erp/CamposConsulta.h"

std::unique_ptr<TTabReParg> TParamDAO::Obter(const QString &StrMod, const QString &StrCod,
                                             const QString &StrEmp) const
{
    auto resultado = std::make_unique<TTabReParg>();
    bool numero = false;
    // Trimmed before parsing, so " 12 " reads as 12; "abc" or an empty text leaves numero false.
    const int empresa = StrEmp.trimmed().toInt(&numero);
    if (!numero)
        return resultado;

    auto q = fCriarQuery();
    // A failed open and a missing row both give the blank object, so the result alone does not
    // tell them apart.
    if (!fAbrir(*q,
                QStringLiteral("SELECT Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg FROM TabReParg"
                               " WHERE Modul_Parg = ? AND Codig_Parg = ? AND Empre_Parg = ?"),
                {StrMod, StrCod, empresa})
        || !q->next())
        return resultado;

    // Each text column passes through TTextoAparado, which drops the CHAR padding.
    resultado->MODUL_PARG = CamposConsulta::fTexto(*q, QStringLiteral("MODUL_PARG"));
    resultado->CODIG_PARG = CamposConsulta::fTexto(*q, QStringLiteral("CODIG_PARG"));
    resultado->EMPRE_PARG = CamposConsulta::fInteiro(*q, QStringLiteral("EMPRE_PARG"));
    resultado->VALOR_PARG = CamposConsulta::fTexto(*q, QStringLiteral("VALOR_PARG"));
    return resultado;
}

bool TParamDAO::Gravar(const TTabReParg &Obj) const
{
    // The same message goes to both steps, so a failure in preparing or in executing shows the
    // same text.
    const QString mensagem = QStringLiteral("Não foi possível alterar o registro");
    auto q = fCriarQuery();
    // One statement keyed by module, code and company: no window between a look-up
    // and the write in which a second row could appear.
    if (!fPreparar(*q,
                   QStringLiteral("UPDATE OR INSERT INTO TabReParg"
                                  " (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg)"
                                  " VALUES (?, ?, ?, ?)"
                                  " MATCHING (Modul_Parg, Codig_Parg, Empre_Parg)"),
                   {Obj.MODUL_PARG.valor(), Obj.CODIG_PARG.valor(), Obj.EMPRE_PARG,
                    Obj.VALOR_PARG.valor()},
                   mensagem))
        return false;
    return fExecutarGravacao(*q, mensagem);
}
