/*
 * Fills the certificate record from the company's "CERT" parameters. Each one is read through
 * fObterParametro, so a blank value falls back to company 0.
 */
#include "erp/ObterCertificados.h"

#include "erp/Parametros.h"
#include "erp/SenhaCertificado.h"

void pObterCertificados(const QString &empresa, rCertificados &certificados)
{
    const QString modulo = QStringLiteral("CERT");
    const auto valor = [&](const char *codigo) {
        return fObterParametro(modulo, QString::fromLatin1(codigo), empresa);
    };
    bool ok = false;
    // A type that is not a number becomes 0. Only the inscription number is trimmed, and the
    // password goes through fSenhaEmClaro.
    const int tipo = valor("00").trimmed().toInt(&ok);
    certificados.nTipoCertificado = ok ? tipo : 0;
    certificados.cArquivoPFX = valor("01");
    certificados.cNumeroSerie = valor("02");
    certificados.cSenha = fSenhaEmClaro(valor("03"));
    certificados.cNumeroInscricao = valor("04").trimmed();
}
