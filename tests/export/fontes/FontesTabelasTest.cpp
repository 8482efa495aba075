// The table events on the run's database: R-1000 from the company's registration,
// R-1070 from the process and its suspensions, and the start of validity of a process
// from its last finalized eSocial record. Each case fills, signs and checks the event
// against the layout's schema; a code without a Reinf value makes signing fail.
#include "FontesBancoTeste.h"

#include "common/SegredosSistema.h"
#include "erp/ConfiguracaoTemporaria.h"
#include "export/fontes/TExportacaoTab1000.h"
#include "export/fontes/TExportacaoTab1070.h"
#include "export/fontes/TInicioValidade.h"

#include <optional>
#include <vector>

namespace {

// One R-1000 case: codes written into company 1's TabGrEmp2 row, the export line's operation, and
// the fragments the signed XML must or must not hold.
struct TCaso1000
{
    const char *Nome;
    // Written to Cltri_Emp2 and sent as a two-digit classTrib, so 1 becomes "01". 0 and 5 have no
    // Reinf value and make signing fail.
    int Cltri;
    // Written to Sitpj_Emp2 and sent as indSitPJ for a company with a CNPJ: 4 stays 4, and 7 is
    // refused.
    int Sitpj;
    // Written to Acint_Emp2. Per the cases, 2 sends indAcordoIsenMulta 1, 1 and 0 send 0, and 3 is
    // refused.
    int Acint;
    // Written to Darfp_Emp2 and seen as indDesoneracao: 1 sends 1, 0 sends 0.
    int Darfp;
    // The export line's operation: 0 yields inclusao, 1 yields alteracao with a novaValidade, and
    // 2 yields exclusao without one.
    int Opera;
    bool SoCpf;                          // the company has only a CPF
    // pConferir searches each fragment after the previous match, so the order here is checked too.
    std::vector<const char *> Contem;    // empty with Recusado
    // Checked anywhere in the XML, regardless of position.
    std::vector<const char *> NaoContem;
    bool Recusado = false;               // some field has no Reinf value
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const TCaso1000 &c, std::ostream *os) { *os << c.Nome; }

const TCaso1000 Casos1000[] = {
    {"Inclusao99", 99, 0, 0, 0, 0, false,
     {"<tpInsc>1</tpInsc><nrInsc>11222333", "<inclusao><idePeriodo><iniValid>2018-05</iniValid>",
      "<classTrib>99</classTrib>", "<indEscrituracao>1</indEscrituracao>", "<indDesoneracao>0</indDesoneracao>",
      "<indAcordoIsenMulta>0</indAcordoIsenMulta>", "<indSitPJ>0</indSitPJ>", "<foneFixo>1133334444</foneFixo>",
      "<foneCel>11987654321</foneCel>", "<cnpjSoftHouse>45997418000153</cnpjSoftHouse>"},
     {"novaValidade"}},
    {"Classe01DesoneradaComAcordo", 1, 4, 2, 1, 0, false,
     {"<classTrib>01</classTrib>", "<indDesoneracao>1</indDesoneracao>", "<indAcordoIsenMulta>1</indAcordoIsenMulta>",
      "<indSitPJ>4</indSitPJ>"},
     {}},
    {"AcordoUmEhSemAcordo", 85, 1, 1, 0, 0, false, {"<classTrib>85</classTrib>", "<indAcordoIsenMulta>0</indAcordoIsenMulta>"}, {}},
    // The alteration's new validity is the company's start of activity.
    {"AlteracaoComNovaValidade", 99, 0, 0, 0, 1, false,
     {"<alteracao><idePeriodo><iniValid>2018-05</iniValid>", "<novaValidade><iniValid>2019-03</iniValid>"}, {}},
    {"ExclusaoSemNovaValidade", 99, 0, 0, 0, 2, false, {"<exclusao><idePeriodo><iniValid>2018-05</iniValid>"},
     {"novaValidade"}},
    // A person: CPF; the code of the situation of a legal entity is not read (an unknown
    // one refuses nothing), the field keeps its default.
    {"SoCpf", 21, 7, 0, 0, 0, true,
     {"<tpInsc>2</tpInsc><nrInsc>11144477735</nrInsc>", "<classTrib>21</classTrib>", "<indSitPJ>0</indSitPJ>"}, {}},
    {"Classe0SemValor", 0, 0, 0, 0, 0, false, {}, {}, true},
    {"Classe5SemValor", 5, 0, 0, 0, 0, false, {}, {}, true},
    {"SituacaoPJ7SemValor", 99, 7, 0, 0, 0, false, {}, {}, true},
    {"Acordo3SemValor", 99, 0, 3, 0, 0, false, {}, {}, true},
};

// One row of TabFpSusp. The cases show Codigo "01" sent as a fourteen-digit codSusp, Indic as a
// two-digit indSusp, and only "S" as indDeposito S.
struct TSuspensao
{
    const char *Codigo;
    int Indic;
    const char *Deposito;
};

struct TCaso1070
{
    const char *Nome;
    // Tipop goes to Tipop_Proc and is sent as tpProc. 1 and 2 are accepted, while 3 and 4 are
    // refused.
    int Tipop;
    // Autor goes to Autor_Proc as indAutoria; 3 is refused.
    int Autor;
    // Vara 0 leaves out dadosProcJud. Any other value becomes a two-digit idVara (7 gives "07"),
    // next to the ufVara and codMunic of municipality 100.
    int Vara;
    int Opera;
    // The line's period yyyymm; in an alteration it becomes novaValidade, so "201806" gives
    // 2018-06.
    const char *Compe;
    std::vector<TSuspensao> Suspensoes;
    std::vector<const char *> Contem; // in this order in the event
    std::vector<const char *> NaoContem;
    bool Recusado = false;
    // Each suspension is inserted once per company listed. SuspensaoDoEstabelecimento records them
    // only under 7, the company owning the process.
    std::vector<int> EmpresasSusp = {1}; // the companies the suspensions are recorded under
};

void PrintTo(const TCaso1070 &c, std::ostream *os) { *os << c.Nome; }

const TCaso1070 Casos1070[] = {
    {"AdministrativoSemVara", 1, 1, 0, 0, "202405", {{"01", 1, "N"}},
     {"<inclusao><ideProcesso><tpProc>1</tpProc><nrProc>0001234</nrProc><iniValid>2016-01</iniValid>",
      "<indAutoria>1</indAutoria>", "<codSusp>00000000000001</codSusp><indSusp>01</indSusp><dtDecisao>2024-01-10</dtDecisao>"
                                    "<indDeposito>N</indDeposito>"},
     {"dadosProcJud"}},
    {"JudicialVara7", 2, 2, 7, 0, "202405", {{"01", 92, "S"}},
     {"<tpProc>2</tpProc>", "<indAutoria>2</indAutoria>", "<indSusp>92</indSusp>", "<indDeposito>S</indDeposito>",
      "<dadosProcJud><ufVara>SP</ufVara><codMunic>3550308</codMunic><idVara>07</idVara></dadosProcJud>"},
     {}},
    {"JudicialVara12", 2, 1, 12, 0, "202405", {{"01", 90, "N"}}, {"<idVara>12</idVara>"}, {}},
    // Three suspensions in the order of the table; "s" is not "S".
    {"TresSuspensoes", 1, 1, 0, 0, "202405", {{"01", 1, "S"}, {"02", 4, "s"}, {"03", 13, "N"}},
     {"<codSusp>00000000000001</codSusp><indSusp>01</indSusp>", "<indDeposito>S</indDeposito>",
      "<codSusp>00000000000002</codSusp><indSusp>04</indSusp>", "<indDeposito>N</indDeposito>",
      "<codSusp>00000000000003</codSusp><indSusp>13</indSusp>", "<indDeposito>N</indDeposito>"},
     {}},
    {"AlteracaoDoPeriodo", 1, 1, 0, 1, "201806", {{"01", 1, "N"}},
     {"<alteracao><ideProcesso>", "<iniValid>2016-01</iniValid>", "<novaValidade><iniValid>2018-06</iniValid>"}, {}},
    {"TipoNBSemValor", 3, 1, 0, 0, "202405", {{"01", 1, "N"}}, {}, {}, true},
    {"TipoFAPSemValor", 4, 1, 0, 0, "202405", {{"01", 1, "N"}}, {}, {}, true},
    {"Autoria3SemValor", 1, 3, 0, 0, "202405", {{"01", 1, "N"}}, {}, {}, true},
    {"Suspensao2SemValor", 1, 1, 0, 0, "202405", {{"01", 2, "N"}}, {}, {}, true},
    // The process is the establishment's: its suspensions recorded there are sent.
    {"SuspensaoDoEstabelecimento", 1, 1, 0, 0, "202405", {{"05", 1, "N"}},
     {"<codSusp>00000000000005</codSusp><indSusp>01</indSusp>"}, {}, false, {7}},
};

// A finalized (or not) eSocial record of the process.
struct TRegistroESocial
{
    // Written to Ambie_1070. With no user environment, records of 2 count and records of 1 do not.
    int Ambie;
    // Written to Statu_1070. 4 marks a finalized record; 3 is ignored (SoNaoFinalizado).
    int Statu;
    // The Id of the event inside the stored batch whose iniValid is read. When no event has that
    // Id, the first iniValid of the whole text is used.
    const char *Event;
    const char *Xml;
    // The record is stored at noon of that day as Dtpro_1070, and the latest wins: in
    // OMaisRecentementeProcessado day 20 gives 2017-09 over days 10 and 1.
    int Dia; // of DtPro, in June 2024
};

struct TCasoInicio
{
    const char *Nome;
    // Written as Impre_User. With no record, the expected default is "2016-01" without an
    // environment and "2018-01" with "0".
    const char *AmbienteUsuario; // nullptr: the user has no environment
    std::vector<TRegistroESocial> Registros;
    // The yyyy-mm text fRetornarInicioValidade must return; a novaValidade in the event wins over
    // its iniValid.
    const char *Esperado;
};

void PrintTo(const TCasoInicio &c, std::ostream *os) { *os << c.Nome; }

// Relies on literal concatenation, so ID and CORPO must be string literals. Both Id attributes get
// the same value.
#define EVENTO(ID, CORPO) "<evento Id=\"" ID "\"><eSocial><evtTabProcesso Id=\"" ID "\">" CORPO "</evtTabProcesso></eSocial></evento>"
// Wraps one or more EVENTO results in the batch envelope stored in Xmlen_1070.
#define LOTE(EVENTOS) "<eSocial><envioLoteEventos><eventos>" EVENTOS "</eventos></envioLoteEventos></eSocial>"

const TCasoInicio CasosInicio[] = {
    {"SemRegistro", nullptr, {}, "2016-01"},
    {"SemRegistroNoAmbiente0", "0", {}, "2018-01"},
    {"SoNaoFinalizado", nullptr, {{2, 3, "ID2", LOTE(EVENTO("ID2", "<iniValid>2014-02</iniValid>")), 1}}, "2016-01"},
    {"SoDeOutroAmbiente", nullptr, {{1, 4, "ID2", LOTE(EVENTO("ID2", "<iniValid>2014-02</iniValid>")), 1}}, "2016-01"},
    {"OEventoDoRegistroNoLote", nullptr,
     {{2, 4, "ID2",
       LOTE(EVENTO("ID1", "<iniValid>2013-01</iniValid>") EVENTO("ID2", "<iniValid>2014-02</iniValid>")
                EVENTO("ID3", "<iniValid>2015-03</iniValid>")),
       1}},
     "2014-02"},
    {"NovaValidadePrevalece", nullptr,
     {{2, 4, "ID1",
       LOTE(EVENTO("ID1", "<alteracao><iniValid>2013-01</iniValid><novaValidade><iniValid>2019-07</iniValid>"
                          "</novaValidade></alteracao>")),
       1}},
     "2019-07"},
    {"OMaisRecentementeProcessado", nullptr,
     {{2, 4, "ID1", LOTE(EVENTO("ID1", "<iniValid>2013-01</iniValid>")), 1},
      {2, 4, "ID5", LOTE(EVENTO("ID5", "<iniValid>2017-09</iniValid>")), 20},
      {2, 4, "ID3", LOTE(EVENTO("ID3", "<iniValid>2015-03</iniValid>")), 10}},
     "2017-09"},
    // An Id no event of the batch has: the text as stored, its first iniValid.
    {"IdAusenteUsaOTexto", nullptr,
     {{2, 4, "ID9", LOTE(EVENTO("ID1", "<iniValid>2013-01</iniValid>") EVENTO("ID2", "<iniValid>2014-02</iniValid>")), 1}},
     "2013-01"},
    {"XmlVazio", nullptr, {{2, 4, "ID1", "", 1}}, "2016-01"},
};

// Turns the XML into std::string so it can be streamed into gtest failure messages.
std::string fTexto(const QByteArray &xml) { return xml.toStdString(); }

} // namespace

// The shared fixture on the test database. It writes the software house data into the secrets,
// completes companies 1 and 7, and adds the cell phone, the start of activity and municipality 100
// that the cases expect.
class TFontesTabelas : public TTesteFontes
{
protected:
    void SetUp() override
    {
        TTesteFontes::SetUp();
        // Stops here if the base set-up failed fatally, so no writes reach a half-built database.
        if (HasFatalFailure())
            return;
        // Emplaced before the secrets are written and reset in TearDown, so each test gets its own
        // ConfiguracaoTemporaria.
        m_segredos.emplace();
        // This value is the cnpjSoftHouse that Inclusao99 expects.
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseCnpj, QStringLiteral("45997418000153")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseNome, QStringLiteral("Corvex Sistemas Ltda")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseContato, QStringLiteral("Suporte")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseTelefone, QStringLiteral("1130304050")));
        ASSERT_TRUE(SegredosSistema::fGravar(SegredosSistema::SoftwareHouseEmail, QStringLiteral("suporte@exemplo.com.br")));
        ASSERT_TRUE(fEmpresaCompleta(1, fTxt(CnpjEmpresa)));
        // Company 7 gets CnpjEstab. The 1070 cases attach their process to it.
        ASSERT_TRUE(fEmpresaCompleta(7, fTxt(CnpjEstab), 1, 1));
        // Expected as foneCel 11987654321: the brackets, blank and dash are dropped.
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmp2 SET Celct_Emp2 = '(11) 98765-4321' WHERE Codig_Emp2 = 1")));
        // The alteration case expects this date as novaValidade 2019-03.
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmpr SET Iniat_Empr = '2019-03-15' WHERE Codig_Empr = 1")));
        // TabFpProc rows point at municipality 100 through Munic_Proc, which yields ufVara SP and
        // codMunic 3550308.
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabGrMuni (Codig_Muni, Descr_Muni, Estad_Muni, Cdrai_Muni)"
                                             " VALUES (100, 'SAO PAULO', 'SP', '3550308')")));
    }
    void TearDown() override
    {
        // Released before the base fixture tears down, the reverse of the order in SetUp.
        m_segredos.reset();
        TTesteFontes::TearDown();
    }

    // Builds the export line the table exporters read: fLinha's row for the period compe, carrying
    // the operation and process number "0001234" that the inserted rows use.
    static rExportacao fLinhaTabela(int opera, const char *compe = "202405")
    {
        rExportacao l = fLinha(1, 0, 0, QString::fromLatin1(compe));
        l.Opera = opera;
        l.Proce = QStringLiteral("0001234");
        return l;
    }

    // Signs the events; the generated XML of the first, or nothing when signing failed.
    static std::optional<QByteArray> fAssinado(TCvxReinf &reinf)
    {
        // Any std::exception counts as a refusal, such as a conversion error for a code without a
        // Reinf value.
        try {
            reinf.AssinarEventos();
        } catch (const std::exception &) {
            return std::nullopt;
        }
        // Exactly one generated event is expected. Zero or several return nothing, which an
        // accepted case then reports as a failure.
        if (reinf.Eventos().Gerados.Count() != 1)
            return std::nullopt;
        return reinf.Eventos().Gerados[0].XML;
    }

    static void pConferir(const std::optional<QByteArray> &xml, bool recusado, const std::vector<const char *> &contem,
                          const std::vector<const char *> &naoContem)
    {
        // A refused case must fail to sign and an accepted one must sign. On mismatch the ASSERT
        // leaves the helper before any fragment is searched.
        ASSERT_EQ(!xml.has_value(), recusado);
        if (!xml)
            return;
        // Each search starts one past the previous match, so Contem's order is enforced while
        // overlapping fragments are still found. A missing fragment leaves the start where it was.
        qsizetype desde = 0;
        for (const char *trecho : contem) {
            const qsizetype p = xml->indexOf(trecho, desde);
            EXPECT_GE(p, 0) << trecho << "\n" << fTexto(*xml);
            if (p >= 0)
                desde = p + 1;
        }
        for (const char *trecho : naoContem)
            EXPECT_FALSE(xml->contains(trecho)) << trecho << "\n" << fTexto(*xml);
    }

private:
    std::optional<ConfiguracaoTemporaria> m_segredos;
};

class TFonte1000 : public TFontesTabelas, public ::testing::WithParamInterface<TCaso1000>
{
};

TEST_P(TFonte1000, PreencheOContribuinteDoCadastroDaEmpresa)
{
    const TCaso1000 &caso = GetParam();
    // The values bind to the four placeholders in order.
    ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmp2 SET Cltri_Emp2 = ?, Sitpj_Emp2 = ?, Acint_Emp2 = ?,"
                                         " Darfp_Emp2 = ? WHERE Codig_Emp2 = 1"),
                          {caso.Cltri, caso.Sitpj, caso.Acint, caso.Darfp}));
    // Clears the CNPJ and sets a CPF, which the case expects as tpInsc 2 with that number.
    if (caso.SoCpf) {
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE TabGrEmpr SET Nocgc_Empr = NULL, Nocpf_Empr = '11144477735'"
                                             " WHERE Codig_Empr = 1")));
    }
    auto reinf = fComponente();
    // The set-up of the component names the kind of contributor, as for a send.
    if (caso.SoCpf)
        reinf->Configuracoes().Geral().SetTipoContribuinte(TContribuinte::tcPessoaFisica);
    // Must succeed even for refused cases: a refusal only shows when fAssinado signs.
    ASSERT_TRUE(TExportacaoTab1000().fAddDadosTab1000(*reinf, fLinhaTabela(caso.Opera)));
    pConferir(fAssinado(*reinf), caso.Recusado, caso.Contem, caso.NaoContem);
}

// Names each test after Nome, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Casos, TFonte1000, ::testing::ValuesIn(Casos1000),
                         [](const ::testing::TestParamInfo<TCaso1000> &i) { return std::string(i.param.Nome); });

class TFonte1070 : public TFontesTabelas, public ::testing::WithParamInterface<TCaso1070>
{
};

TEST_P(TFonte1070, PreencheOProcessoESuasSuspensoes)
{
    const TCaso1070 &caso = GetParam();
    // The process belongs to the establishment 7 of company 1.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFpProc (Empre_Proc, Numer_Proc, Tipop_Proc, Autor_Proc,"
                                         " Varap_Proc, Munic_Proc) VALUES (7, '0001234', ?, ?, ?, 100)"),
                          {caso.Tipop, caso.Autor, caso.Vara}));
    // The outer loop picks the company, so each suspension is written once per entry of
    // EmpresasSusp.
    for (int empresaSusp : caso.EmpresasSusp)
        for (const TSuspensao &s : caso.Suspensoes)
            ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFpSusp (Empre_Susp, Nproc_Susp, Codig_Susp, Indic_Susp,"
                                                 " Datas_Susp, Depos_Susp) VALUES (?, '0001234', ?, ?, '2024-01-10', ?)"),
                                  {empresaSusp, fTxt(s.Codigo), s.Indic, fTxt(s.Deposito)}));
    auto reinf = fComponente();
    // The exporter takes a list of lines; here it holds one, for the single process.
    ASSERT_TRUE(TExportacaoTab1070().fAddDadosTab1070(*reinf, {fLinhaTabela(caso.Opera, caso.Compe)}));
    pConferir(fAssinado(*reinf), caso.Recusado, caso.Contem, caso.NaoContem);
}

INSTANTIATE_TEST_SUITE_P(Casos, TFonte1070, ::testing::ValuesIn(Casos1070),
                         [](const ::testing::TestParamInfo<TCaso1070> &i) { return std::string(i.param.Nome); });

class TInicioValidadeProcesso : public TFontesTabelas, public ::testing::WithParamInterface<TCasoInicio>
{
};

TEST_P(TInicioValidadeProcesso, VemDoUltimoRegistroFinalizadoDoESocial)
{
    const TCasoInicio &caso = GetParam();
    if (caso.AmbienteUsuario) {
        // Sets the environment of this user whether or not its row already exists.
        ASSERT_TRUE(fExecutar(QStringLiteral("UPDATE OR INSERT INTO TabReUser (Descr_User, Impre_User) VALUES ('ANA', ?)"),
                              {fTxt(caso.AmbienteUsuario)}));
    }
    // Its Compe and Proce are bound into every record below, so only Ambie, Statu, Event, Xml and
    // the day vary.
    const rExportacao linha = fLinhaTabela(0);
    for (const TRegistroESocial &r : caso.Registros)
        ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFp1070 (Empre_1070, Compe_1070, Ambie_1070, Proce_1070,"
                                             " Statu_1070, Event_1070, Xmlen_1070, Dtpro_1070)"
                                             " VALUES (1, ?, ?, ?, ?, ?, ?, ?)"),
                              {linha.Compe, r.Ambie, linha.Proce, r.Statu, fTxt(r.Event), fTxt(r.Xml),
                               QDateTime(QDate(2024, 6, r.Dia), QTime(12, 0))}));
    // A row of another period or process never counts.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFp1070 (Empre_1070, Compe_1070, Ambie_1070, Proce_1070,"
                                         " Statu_1070, Event_1070, Xmlen_1070, Dtpro_1070) VALUES"
                                         " (1, '202404', 2, '0001234', 4, 'ID8', ?, '2024-06-28 12:00:00')"),
                          {fTxt(LOTE(EVENTO("ID8", "<iniValid>2011-11</iniValid>")))}));
    // Both extra rows are processed on the 28th, later than any case's record, so if period or
    // process were ignored they would win and 2011-11 would show.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFp1070 (Empre_1070, Compe_1070, Ambie_1070, Proce_1070,"
                                         " Statu_1070, Event_1070, Xmlen_1070, Dtpro_1070) VALUES"
                                         " (1, '202405', 2, '0009999', 4, 'ID8', ?, '2024-06-28 12:00:00')"),
                          {fTxt(LOTE(EVENTO("ID8", "<iniValid>2011-11</iniValid>")))}));

    // Asks for the start of table 1070 for the line's company, period and process.
    EXPECT_EQ(TInicioValidade(linha, 1070).fRetornarInicioValidade(), fTxt(caso.Esperado));
}

INSTANTIATE_TEST_SUITE_P(Casos, TInicioValidadeProcesso, ::testing::ValuesIn(CasosInicio),
                         [](const ::testing::TestParamInfo<TCasoInicio> &i) { return std::string(i.param.Nome); });

// The start found is the one the event carries.
TEST_F(TFontesTabelas, OEventoLevaOInicioDoESocial)
{
    // A process of company 1 with no Vara, so no dadosProcJud is expected.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFpProc (Empre_Proc, Numer_Proc, Tipop_Proc, Autor_Proc)"
                                         " VALUES (1, '0001234', 1, 1)")));
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFpSusp (Empre_Susp, Nproc_Susp, Codig_Susp, Indic_Susp,"
                                         " Datas_Susp, Depos_Susp) VALUES (1, '0001234', '01', 1, '2024-01-10', 'N')")));
    // A finalized record of environment 2 whose event carries 2017-04, instead of the 2016-01 seen
    // with no record.
    ASSERT_TRUE(fExecutar(QStringLiteral("INSERT INTO TabFp1070 (Empre_1070, Compe_1070, Ambie_1070, Proce_1070,"
                                         " Statu_1070, Event_1070, Xmlen_1070, Dtpro_1070) VALUES"
                                         " (1, '202405', 2, '0001234', 4, 'ID1', ?, '2024-06-28 12:00:00')"),
                          {fTxt(LOTE(EVENTO("ID1", "<iniValid>2017-04</iniValid>")))}));
    auto reinf = fComponente();
    ASSERT_TRUE(TExportacaoTab1070().fAddDadosTab1070(*reinf, {fLinhaTabela(0)}));
    // iniValid must directly follow nrProc inside ideProcesso, carrying the start taken from the
    // record.
    pConferir(fAssinado(*reinf), false, {"<nrProc>0001234</nrProc><iniValid>2017-04</iniValid>"}, {});
}
