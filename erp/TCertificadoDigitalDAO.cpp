/*
 * Reads and writes which certificate signs a company's events. The model stored in the company's
 * supplementary row decides the source: for a proxy model the certificate data come from the
 * parameters through pObterCertificados, otherwise from the company's own columns, with the stored
 * password turned back into clear text. fGravarA1 goes the other way, protecting the password
 * first, checking the row exists and then updating model, file and password together.
 */
#include "erp/TCertificadoDigitalDAO.h"

#include "erp/CamposConsulta.h"
#include "erp/ObterCertificados.h"
#include "erp/SenhaCertificado.h"
#include "erp/TProtecaoDados.h"
#include "common/Mensagens.h"

using namespace CamposConsulta;

// Any failed read or missing row gives 0, so IsProcurador is false for an unknown company.
int TCertificadoDigitalDAO::fModelo(int nEmpresa) const
{
    auto q = fCriarQuery();
    if (!fAbrir(*q, QStringLiteral("SELECT Modct_Emp2 FROM TabGrEmp2 WHERE Codig_Emp2 = ?"),
                {nEmpresa})
        || !q->next())
        return 0;
    return fInteiro(*q, QStringLiteral("MODCT_EMP2"));
}

bool TCertificadoDigitalDAO::IsProcurador(int nEmpresa) const
{
    return fModelo(nEmpresa) == static_cast<int>(TTipoCertificado::Procurador);
}

rCertificadoDigital TCertificadoDigitalDAO::Obter(int nEmpresa) const
{
    rCertificadoDigital certificado;
    auto q = fCriarQuery();
    if (!fAbrir(*q,
                QStringLiteral("SELECT B.Modct_Emp2, B.Pfxct_Emp2, B.Certi_Emp2, B.Pasct_Emp2,"
                               " A.Nocgc_Empr, A.Nocpf_Empr FROM TabGrEmpr A"
                               " LEFT JOIN TabGrEmp2 B ON B.Codig_Emp2 = A.Codig_Empr"
                               " WHERE A.Codig_Empr = ?"),
                {nEmpresa})
        || !q->next())
        return certificado;

    // Only the model is taken from the ERP row when it names the proxy; every other field then
    // comes from the parameters.
    const int modelo = fInteiro(*q, QStringLiteral("MODCT_EMP2"));
    if (modelo == static_cast<int>(TTipoCertificado::Procurador)) {
        rCertificados procurador;
        pObterCertificados(QString::number(nEmpresa), procurador);
        // The type stored with the proxy certificate replaces the company's model, so the caller
        // sees what will actually sign.
        certificado.Modelo = fTipoCertificado(procurador.nTipoCertificado);
        certificado.ArquivoPFX = procurador.cArquivoPFX;
        certificado.NumeroSerie = procurador.cNumeroSerie;
        certificado.Senha = procurador.cSenha;
        certificado.NumeroInscricao = procurador.cNumeroInscricao;
        return certificado;
    }

    certificado.Modelo = fTipoCertificado(modelo);
    certificado.ArquivoPFX = fTexto(*q, QStringLiteral("PFXCT_EMP2")).trimmed();
    certificado.NumeroSerie = fTexto(*q, QStringLiteral("CERTI_EMP2")).trimmed();
    // Stored values may be protected or in clear; fSenhaEmClaro handles both and yields an empty
    // password when reading back fails.
    certificado.Senha = fSenhaEmClaro(fTexto(*q, QStringLiteral("PASCT_EMP2")).trimmed());
    const QString cnpj = fTexto(*q, QStringLiteral("NOCGC_EMPR")).trimmed();
    // The company's CNPJ when present, else the CPF, so a company registered by CPF still gets an
    // inscription number.
    certificado.NumeroInscricao = cnpj.isEmpty() ? fTexto(*q, QStringLiteral("NOCPF_EMPR")).trimmed()
                                                 : cnpj;
    return certificado;
}

bool TCertificadoDigitalDAO::fGravarA1(int nEmpresa, const QString &arquivoPfx, const QString &senha) const
{
    const QString mensagem = QStringLiteral("Não foi possível alterar o registro");
    // Protected before any database access, so a failure here leaves the row untouched.
    const std::optional<QString> protegida = TProtecaoDados::fProteger(senha);
    if (!protegida) {
        pMostrarAviso(QStringLiteral("Não foi possível proteger a senha do certificado."));
        return false;
    }
    auto existe = fCriarQuery();
    // An UPDATE matching no row would still succeed, so the row's existence is checked first to
    // tell the user.
    if (!fAbrir(*existe, QStringLiteral("SELECT 1 FROM TabGrEmp2 WHERE Codig_Emp2 = ?"), {nEmpresa}))
        return false;
    if (!existe->next()) {
        pMostrarAviso(QStringLiteral("Empresa não cadastrada !"));
        return false;
    }
    existe.reset();
    auto q = fCriarQuery();
    if (!fPreparar(*q,
                   QStringLiteral("UPDATE TabGrEmp2 SET Modct_Emp2 = ?, Pfxct_Emp2 = ?, Pasct_Emp2 = ?"
                                  " WHERE Codig_Emp2 = ?"),
                   {static_cast<int>(TTipoCertificado::A1), arquivoPfx, *protegida, nEmpresa}, mensagem))
        return false;
    return fExecutarGravacao(*q, mensagem);
}
