#pragma once

#include "erp/ErpBancoTeste.h"
#include "export/staging/rExportacao.h"
#include "reinf/transmission/TCvxReinf.h"
#include "support/CertificadosTeste.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// The event data sources over the run's database: ERP rows written with the tests'
// own statements, staged rows built here, and a component that signs with the test
// A1 certificate and checks each event against the official schema of the layout.
class TTesteFontes : public TTesteErp
{
protected:
    static constexpr const char *CnpjEmpresa = "11222333000181";
    static constexpr const char *CnpjEstab = "11222333000262";
    static constexpr const char *CnpjForn = "45763012000106";

    static QString fTxt(const char *t) { return QString::fromLatin1(t); }

    // A company (head office when matriz is 0) in municipality 100.
    static bool fEmpresaCompleta(int codigo, const QString &cnpj, int matriz = 0, int estab = 0)
    {
        return fExecutar(QStringLiteral("INSERT INTO TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Munic_Empr,"
                                        " Estab_Empr, Matri_Empr) VALUES (?, ?, ?, 100, ?, ?)"),
                         {codigo, QString(QStringLiteral("EMPRESA ") + QString::number(codigo)), cnpj, estab,
                          matriz == 0 ? QVariant() : QVariant(matriz)})
               && fExecutar(QStringLiteral("INSERT INTO TabGrEmp2 (Codig_Emp2, Nomct_Emp2, Cpfct_Emp2, Fixct_Emp2,"
                                           " Emact_Emp2) VALUES (?, 'Maria da Silva', '11144477735',"
                                           " '(11) 3333-4444', 'fiscal@empresa.com.br')"),
                            {codigo});
    }
    // A supplier or client of plan 1 in municipality 200.
    static bool fFornecedor(int codigo, const QString &cnpj)
    {
        return fExecutar(QStringLiteral("INSERT INTO TabGrForn (Plano_Forn, Codig_Forn, Razao_Forn, Nocgc_Forn,"
                                        " Munic_Forn) VALUES (1, ?, 'FORNECEDOR', ?, 200)"),
                         {codigo, cnpj});
    }
    static bool fServico(int municipio, const QString &codigo, const QString &reinf)
    {
        return fExecutar(QStringLiteral("INSERT INTO TabFiServ (Munic_Serv, Codig_Serv, Descr_Serv, Reinf_Serv)"
                                        " VALUES (?, ?, 'SERVICO', ?)"),
                         {municipio, codigo, reinf});
    }

    static rExportacao fLinha(int empresa, int filial, int codigo, const QString &competencia)
    {
        rExportacao l;
        l.Empre = empresa;
        l.Filia = filial;
        l.Codig = codigo;
        l.Compe = competencia;
        l.Dtope = QDateTime(QDate(2024, 6, 3), QTime(10, 0));
        l.Ambie = 2;
        return l;
    }

    // A component ready to sign with the test A1 certificate and to check the events
    // against the layout 1.03.02, saving into a folder of the test.
    std::unique_ptr<TCvxReinf> fComponente()
    {
        const TCertificadosTeste &certs = fCertificadosTeste();
        auto reinf = std::make_unique<TCvxReinf>();
        TConfiguracoesReinf &conf = reinf->Configuracoes();
        conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        conf.Geral().SetVersaoDF(TVersaoReinf::v1_03_02);
        conf.Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR));
        conf.Arquivos().SetPathSalvar(m_pasta.path());
        conf.Certificados().SetArquivoPFX(certs.a1Valido.pfx);
        conf.Certificados().SetSenha(certs.a1Valido.senha.toUtf8());
        reinf->pFixarAgora(QDateTime(QDate(2024, 6, 3), QTime(9, 30, 0)));
        return reinf;
    }

private:
    QTemporaryDir m_pasta;
};
