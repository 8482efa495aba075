/*
 * Tests the TCvxReinf component from the outside. They cover how it reports status changes and how
 * its configuration tree and clock reach the IReinfComponente queries that documents use. They
 * also cover signing one R-2098 event, with and without saving, and how schema failures are
 * reported. Each test builds its own TCvxReinf, so no state carries over between tests. The
 * signing tests load the shared A1 test certificate from fCertificadosTeste and validate against
 * the schema folder of the source tree.
 */
#include "support/QStringGTest.h"
#include "reinf/documents/ECvxReinfException.h"
#include "reinf/transmission/TCvxReinf.h"
#include "support/CertificadosTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <vector>

// The callback fires only when the new status differs from the current one.
TEST(TCvxReinf, StatusChangeIsRaisedOnlyOnARealChange)
{
    TCvxReinf reinf;
    std::vector<TStatusReinf> vistos;
    // The handler reads Status() from the component it is given, so it sees the new value: the
    // status is already stored when the event fires.
    reinf.OnStatusChange = [&vistos](TCvxReinf &r) { vistos.push_back(r.Status()); };
    EXPECT_EQ(reinf.Status(), TStatusReinf::stIdle);
    // Trace: stIdle equals the starting status and stays silent, the second stEnvLoteEventos
    // repeats and stays silent, so three of the five calls are recorded.
    for (TStatusReinf s : {TStatusReinf::stIdle, TStatusReinf::stEnvLoteEventos, TStatusReinf::stEnvLoteEventos,
                           TStatusReinf::stIdle, TStatusReinf::stConsultaLote})
        reinf.SetStatus(s);
    EXPECT_EQ(vistos, (std::vector<TStatusReinf>{TStatusReinf::stEnvLoteEventos, TStatusReinf::stIdle,
                                                  TStatusReinf::stConsultaLote}));
}

TEST(TCvxReinf, DocumentsReadTheSettingsTreeAndTheFixableClock)
{
    TCvxReinf reinf;
    // The queries go through the interface reference, which checks that TCvxReinf answers them
    // from its own Configuracoes().
    IReinfComponente &componente = reinf;
    TConfiguracoesReinf &conf = reinf.Configuracoes();
    conf.Geral().SetVersaoDF(TVersaoReinf::v1_03_02);
    conf.Geral().SetTipoContribuinte(TContribuinte::tcOrgaoPublico);
    conf.Geral().SetExibirErroSchema(false);
    conf.Arquivos().SetPathSchemas(QStringLiteral(" /s"));
    conf.Arquivos().SetPathSalvar(QStringLiteral("/d "));
    EXPECT_EQ(componente.fVersaoDF(), TVersaoReinf::v1_03_02);
    EXPECT_EQ(componente.fTipoContribuinte(), TContribuinte::tcOrgaoPublico);
    EXPECT_FALSE(componente.fExibirErroSchema());
    // The paths are trimmed and given a trailing slash: " /s" comes back as "/s/" and "/d " as
    // "/d/".
    EXPECT_EQ(componente.fPathSchemas(), QStringLiteral("/s/"));
    EXPECT_EQ(componente.fPathSalvar(), QStringLiteral("/d/"));

    const QDateTime fixo(QDate(2019, 2, 3), QTime(4, 5, 6));
    reinf.pFixarAgora(fixo);
    EXPECT_EQ(componente.fAgora(), fixo);
    // A null QDateTime unpins the clock, so fAgora() goes back to the real time; the check allows
    // five seconds of drift.
    reinf.pFixarAgora(QDateTime());
    EXPECT_LE(qAbs(componente.fAgora().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(TCvxReinf, AssinarEventosSavesOnlyWhenGeneralSalvarIsSet)
{
    const TCertificadosTeste &certs = fCertificadosTeste();
    // The same event is signed once with saving on and once with it off, each time in a fresh
    // temporary folder and component.
    for (const bool salvar : {true, false}) {
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString destino = pasta.filePath(QStringLiteral("docs"));
        TCvxReinf reinf;
        TConfiguracoesReinf &conf = reinf.Configuracoes();
        conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        conf.Geral().SetSalvar(salvar);
        conf.Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR));
        conf.Arquivos().SetPathSalvar(destino);
        conf.Certificados().SetArquivoPFX(certs.a1Valido.pfx);
        conf.Certificados().SetSenha(certs.a1Valido.senha.toUtf8());
        // Only the ideEvento and ideContri fields are filled before signing.
        TevtReabreEvPer &e = reinf.Eventos().ReinfEventos.R2098.Add().evtReabreEvPer();
        e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
        e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
        e.ideEvento.VerProc = QStringLiteral("1.0");
        e.ideEvento.perApur = QStringLiteral("2018-04");
        e.ideContri.NrInsc = QStringLiteral("11222333000181");

        ASSERT_NO_THROW(reinf.AssinarEventos()) << salvar;
        EXPECT_TRUE(e.XML().contains("<SignatureValue>")) << salvar;
        // NameSpaceURI reflects the event just signed, with the schema version of that event type.
        EXPECT_EQ(reinf.NameSpaceURI(),
                  QStringLiteral("http://www.reinf.esocial.gov.br/schemas/evtReabreEvPer/v1_03_00"));
        // Gerados and the destination folder both hold one file only when Salvar is on; signing
        // with it off leaves both empty.
        EXPECT_EQ(reinf.Eventos().Gerados.Count(), salvar ? 1 : 0);
        EXPECT_EQ(QDir(destino).entryList(QDir::Files).size(), salvar ? 1 : 0) << salvar;
    }
}

TEST(TCvxReinf, SchemaFailureRaisesOnlyTheShortTextWhenExibirErroSchemaIsOff)
{
    const TCertificadosTeste &certs = fCertificadosTeste();
    // The same invalid event is signed with the detailed schema message on and then off.
    for (const bool exibir : {true, false}) {
        TCvxReinf reinf;
        TConfiguracoesReinf &conf = reinf.Configuracoes();
        conf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        conf.Geral().SetSalvar(false);
        conf.Geral().SetExibirErroSchema(exibir);
        conf.Arquivos().SetPathSchemas(QStringLiteral(CORVEX_SCHEMAS_SOURCE_DIR));
        conf.Certificados().SetArquivoPFX(certs.a1Valido.pfx);
        conf.Certificados().SetSenha(certs.a1Valido.senha.toUtf8());
        TevtReabreEvPer &e = reinf.Eventos().ReinfEventos.R2098.Add().evtReabreEvPer();
        e.ideEvento.TpAmb = TtpAmb::taProducaoRestritaDadosReais;
        e.ideEvento.ProcEmi = TprocEmi::peAplicEmpregador;
        e.ideEvento.VerProc = QStringLiteral("1.0");
        e.ideEvento.perApur = QStringLiteral("1999-13");  // outside the schema's pattern
        e.ideContri.NrInsc = QStringLiteral("11222333000181");
        // If AssinarEventos returns normally, the invalid event was accepted and the test fails.
        try {
            reinf.AssinarEventos();
            ADD_FAILURE() << "um evento inválido passou";
        } catch (const ECvxReinfException &erro) {
            const QString texto = erro.Mensagem();
            // Both modes begin with the same prefix naming the event and its schema version. Only
            // with ExibirErroSchema on does the validator's detail, which names perApur, follow
            // it.
            EXPECT_TRUE(texto.startsWith(QStringLiteral("Falha na validação dos dados do evento: evtReabreEvPer-v1_03_00")))
                << texto.toStdString();
            EXPECT_EQ(texto.contains(QStringLiteral("perApur")), exibir) << texto.toStdString();
        }
    }
}
