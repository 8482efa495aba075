/*
 * Turns a stored certificate password back into clear text through TProtecaoDados, warning the
 * user and returning an empty string when that fails.
 */
#include "erp/SenhaCertificado.h"

#include "common/Mensagens.h"
#include "erp/TProtecaoDados.h"

QString fSenhaEmClaro(const QString &valorGuardado)
{
    const auto senha = TProtecaoDados::fDesproteger(valorGuardado);
    if (!senha) {
        pMostrarAviso(QStringLiteral("Não foi possível ler a senha protegida do certificado. "
                                     "Informe a senha novamente no cadastro do certificado."));
        return QString();
    }
    return *senha;
}
