#pragma once

// The details, protocol query and export settings windows over the run's Firebird
// database and the local Reinf service over HTTPS: a company with the test A1
// certificate, a logged supervisor in restricted production on May 2024, staged rows
// sent through the engine so they carry real returns.
#include "../../export/LinhasStagingTeste.h"
#include "../apoio/JanelasBancoTeste.h"

#include "common/CaminhoAplicacao.h"
#include "common/SegredosSistema.h"
#include "erp/Parametros.h"
#include "export/controller/TBaseExportacaoController.h"
#include "export/staging/TCompactacaoService.h"
#include "reinf/documents/ConversaoReinf.h"
#include "reinf/transmission/TArquivosConfReinf.h"
#include "reinf/transmission/TCvxReinf.h"
#include "reinf/transmission/TDFeSSL.h"
#include "screens/exportacao/AjusteComponenteJanelas.h"
#include "support/CertificadosTeste.h"
#include "support/ServicoReinfTeste.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

// Fixtures of the window tests that need nothing but the database and the login.
class TTesteDetalhesBanco : public TTesteJanelas
{
protected:
    static constexpr int Empresa = 12;

    void SetUp() override
    {
        TTesteJanelas::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_pasta.isValid());
        pDefinirCaminhoAplicacao(m_pasta.path() + QLatin1Char('/'));
        ASSERT_TRUE(fUsuario(QStringLiteral("ANA"), QStringLiteral("SENHA1"), QStringLiteral("S"), QStringLiteral("1"),
                             Empresa, QStringLiteral("202405")));
        TLoginState &e = estado();
        e.UsuarioLogado = QStringLiteral("ANA");
        e.AcessoTotal = true;
        e.CompetenciaAtual = QStringLiteral("202405");
        e.AnoCompetencia = QStringLiteral("2024");
        e.MesCompetencia = QStringLiteral("05");
        e.EmpresaAtual = Empresa;
        e.TipoProcessamento = 1;
    }
    void TearDown() override
    {
        pDefinirAjusteComponenteJanelas({});
        pDefinirCaminhoAplicacao(QString());
        TTesteJanelas::TearDown();
    }

    // The visible buttons of a window, by caption.
    static QStringList fBotoesVisiveis(QWidget *janela, const QList<QAbstractButton *> &botoes)
    {
        QStringList visiveis;
        for (QAbstractButton *b : botoes)
            if (b->isVisibleTo(janela))
                visiveis << b->text().remove(QLatin1Char('&')); // the caption without its Alt+letter mark
        return visiveis;
    }

    std::string fMensagens() const { return (mensagens.textos + mensagens.errosPreenchimento).join(QLatin1Char('\n')).toStdString(); }

    QTemporaryDir m_pasta;
};

// ... and the local Reinf service: the company has the test A1 certificate, the windows'
// components are pointed at the service, its CA and the project's schemas.
class TTesteDetalhes : public TTesteDetalhesBanco
{
protected:
    void SetUp() override
    {
        TTesteDetalhesBanco::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseCnpj, QStringLiteral("45997418000153")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseNome, QStringLiteral("Corvex Sistemas Ltda")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseContato, QStringLiteral("Suporte")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseTelefone, QStringLiteral("1130304050")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseEmail, QStringLiteral("suporte@exemplo.com.br")));
        const TCertificadosTeste &c = fCertificadosTeste();
        ASSERT_TRUE(fEmpresa(Empresa, QStringLiteral("Empresa Teste"), c.a1Valido.cnpj));
        // Its start of activity: the validity of an altered R-1000.
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmpr SET Iniat_Empr = '2018-05-01' WHERE Codig_Empr = ?"), {Empresa}));
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmp2 SET Modct_Emp2 = 1, Pfxct_Emp2 = ?, Pasct_Emp2 = ?,"
                                             " Cltri_Emp2 = 99, Nomct_Emp2 = 'Maria da Silva', Cpfct_Emp2 = '11144477735',"
                                             " Fixct_Emp2 = '(11) 3333-4444', Emact_Emp2 = 'maria@example.com'"
                                             " WHERE Codig_Emp2 = ?"),
                              {c.a1Valido.pfx, c.a1Valido.senha, Empresa}));
        const QString ini = m_pasta.filePath(QStringLiteral("CvxReinfServicos.ini"));
        QFile arquivo(ini);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(m_servico.fIniServicos().toUtf8());
        arquivo.close();
        m_ajuste = [ini](TCvxReinf &reinf) {
            reinf.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SOURCE_DIR "/resources/schemas/"));
            reinf.Configuracoes().Arquivos().SetIniServicos(ini);
            reinf.SSL().setArquivoCA(fCertificadosTeste().caCrt);
        };
        pDefinirAjusteComponenteJanelas(m_ajuste);
        // These windows' SOAP behaviour is that of layout 1.03.02, stated here since a new
        // installation starts on 2.1.2 (TTesteDetalhes212 switches to it).
        ASSERT_TRUE(pGravarParametro(QStringLiteral("EXCO"), QStringLiteral("12"),
                                     QString::number(int(TVersaoReinf::v1_03_02)), QStringLiteral("0")));
    }

    // Stages the rows and sends them with the engine, as the workbench would.
    bool fEnviar(int tabela, const TArrExportacao &linhas)
    {
        rDadosSoap dados;
        for (const rExportacao &l : linhas) {
            if (!LinhasStagingTeste::fInserir(tabela, l))
                return false;
            dados.aExportacao << l;
        }
        TBaseExportacaoController controller;
        controller.pDefinirAjusteComponente(m_ajuste);
        return controller.fExportarDados(tabela, dados);
    }
    // The engine's query of a protocol, as the workbench's closing query runs it.
    bool fConsultar(int tabela, const QString &protocolo)
    {
        rConsulta consulta;
        consulta.Empre = Empresa;
        consulta.Proto = protocolo;
        rDadosSoap dados;
        dados.aConsulta = {consulta};
        TBaseExportacaoController controller;
        controller.pDefinirAjusteComponente(m_ajuste);
        return controller.fConsultarDados(tabela, dados);
    }
    // The contributor registered (R-1000 sent and finalized): the service takes no other
    // event of it before.
    void pRegistrarContribuinte()
    {
        ASSERT_TRUE(fEnviar(1000, {LinhasStagingTeste::fLinhaBase()})) << fMensagens();
        const auto linhas = LinhasStagingTeste::fLinhas(1000);
        ASSERT_EQ(linhas.size(), 1);
        ASSERT_EQ(linhas.first().value(QStringLiteral("STATU")).toInt(), 4) << fMensagens();
        mensagens.pLimpar();
    }
    // What the workbench hands over for a staged row: its key and state.
    static rTransmissao fLinhaDaGrade(int tabela, const QVariantMap &linha)
    {
        rTransmissao t;
        t.nTabela = tabela;
        rConsulta &c = t.Consulta;
        c.Empre = linha.value(QStringLiteral("EMPRE")).toInt();
        c.Compe = linha.value(QStringLiteral("COMPE")).toString();
        c.Dtope = linha.value(QStringLiteral("DTOPE")).toDateTime();
        c.Ambie = linha.value(QStringLiteral("AMBIE")).toInt();
        c.Opera = linha.value(QStringLiteral("OPERA")).toInt();
        c.Seque = linha.value(QStringLiteral("SEQUE")).toInt();
        c.Codig = linha.value(QStringLiteral("CODIG")).toInt();
        c.Filia = linha.value(QStringLiteral("FILIA")).toInt();
        c.Proce = linha.value(QStringLiteral("PROCE")).toString();
        c.Reabe = linha.value(QStringLiteral("REABE")).toString();
        c.Proto = linha.value(QStringLiteral("PROTO")).toString().trimmed();
        c.Statu = linha.value(QStringLiteral("STATU")).toInt();
        c.Event = linha.value(QStringLiteral("EVENT")).toString().trimmed();
        return t;
    }
    static QString fXml(const QVariantMap &linha, const char *coluna)
    {
        return TCompactacaoService::GetXMLBanco(linha.value(QLatin1String(coluna)).toString());
    }

    TServicoReinfTeste m_servico;
    std::function<void(TCvxReinf &)> m_ajuste;
};
