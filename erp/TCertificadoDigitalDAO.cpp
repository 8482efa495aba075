#include "erp/TCertificadoDigitalDAO.h"

#include "erp/CamposConsulta.h"
#include "erp/ObterCertificados.h"
#include "erp/SenhaCertificado.h"

using namespace CamposConsulta;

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

    const int modelo = fInteiro(*q, QStringLiteral("MODCT_EMP2"));
    if (modelo == static_cast<int>(TTipoCertificado::Procurador)) {
        rCertificados procurador;
        pObterCertificados(QString::number(nEmpresa), procurador);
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
    certificado.Senha = fSenhaEmClaro(fTexto(*q, QStringLiteral("PASCT_EMP2")).trimmed());
    const QString cnpj = fTexto(*q, QStringLiteral("NOCGC_EMPR")).trimmed();
    certificado.NumeroInscricao = cnpj.isEmpty() ? fTexto(*q, QStringLiteral("NOCPF_EMPR")).trimmed()
                                                 : cnpj;
    return certificado;
}
