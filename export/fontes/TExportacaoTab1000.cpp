/*
 * Fills one R-1000 event from the company record of a staged row. The ERP's numeric codes become
 * layout enumerations through three static mappers, the contact comes from the company's TABGREMP2
 * record, and the software house group comes from the configurator's data. An unknown code becomes
 * -1 cast to the enumeration instead of a guessed value.
 */
#include "export/fontes/TExportacaoTab1000.h"

#include "common/RotinasTexto.h"
#include "erp/T1000DAO.h"
#include "export/componente/TConfiguradorCvxReinf.h"
#include "export/comum/UtilitariosExportacao.h"
#include "export/fontes/RegrasFontesDados.h"
#include "export/fontes/TPreenchimentoComum.h"
#include "reinf/transmission/TCvxReinf.h"

namespace {

template <typename E>
E fSemValor()
{
    return static_cast<E>(-1);
}

} // namespace

TpClassTrib TExportacaoTab1000::fClassTrib(int cltri)
{
    // Codes without a case, such as 5 or 12, reach the default and give -1 as TpClassTrib.
    switch (cltri) {
    case 1: return TpClassTrib::ct01;
    case 2: return TpClassTrib::ct02;
    case 3: return TpClassTrib::ct03;
    case 4: return TpClassTrib::ct04;
    case 6: return TpClassTrib::ct06;
    case 7: return TpClassTrib::ct07;
    case 8: return TpClassTrib::ct08;
    case 9: return TpClassTrib::ct09;
    case 10: return TpClassTrib::ct10;
    case 11: return TpClassTrib::ct11;
    case 13: return TpClassTrib::ct13;
    case 14: return TpClassTrib::ct14;
    case 21: return TpClassTrib::ct21;
    case 22: return TpClassTrib::ct22;
    case 60: return TpClassTrib::ct60;
    case 70: return TpClassTrib::ct70;
    case 80: return TpClassTrib::ct80;
    case 85: return TpClassTrib::ct85;
    case 99: return TpClassTrib::ct99;
    default: return fSemValor<TpClassTrib>();
    }
}

TindAcordoIsenMulta TExportacaoTab1000::fAcordoIsenMulta(int acint)
{
    switch (acint) {
    case 0:
    // ERP codes 0 and 1 both mean no agreement.
    case 1: return TindAcordoIsenMulta::aiSemAcordo;
    case 2: return TindAcordoIsenMulta::aiComAcordo;
    default: return fSemValor<TindAcordoIsenMulta>();
    }
}

TindSitPJ TExportacaoTab1000::fSitPJ(int sitpj)
{
    // Codes 0 to 4 are cast directly, so the enumeration's order must follow the ERP's numbering;
    // 5 or -1 give -1.
    if (sitpj >= 0 && sitpj <= 4)
        return static_cast<TindSitPJ>(sitpj);
    return fSemValor<TindSitPJ>();
}

bool TExportacaoTab1000::fAddDadosTab1000(TCvxReinf &componente, const rExportacao &linha) const
{
    const std::unique_ptr<TTabGrEmpr> empresa = T1000DAO().Obter(linha.Empre);
    const TTabGrEmp2 &emp2 = *empresa->TABGREMP2.get();
    TevtInfoContri &e = componente.Eventos().ReinfEventos.R1000.Add().evtInfoContri();
    // The sequential number is drawn before the common groups are filled. The CNPJ test further
    // down reads ideContri.TpInsc, so it must stay after pIdeContri.
    e.Sequencial = RegrasFontesDados::fProximoSequencial();
    TPreenchimentoComum::pIdeEvento(e.ideEvento, linha);
    TPreenchimentoComum::pIdeContri(e.ideContri, *empresa);
    e.ModoLancamento = UtilitariosExportacao::GetTipoOperacao(linha.Opera);
    e.infoContribuinte.idePeriodo.IniValid = QStringLiteral("2018-05");

    TInfoCadastro &cadastro = e.infoContribuinte.infoCadastro();
    cadastro.ClassTrib = fClassTrib(emp2.CLTRI_EMP2);
    cadastro.indEscrituracao = TindEscrituracao::ieObrig;
    // Any nonzero DARFP_EMP2 marks desoneration as applicable; only 0 gives not applicable.
    cadastro.indDesoneracao = emp2.DARFP_EMP2 == 0 ? TindDesoneracao::idNaoAplic : TindDesoneracao::idAplic;
    cadastro.indAcordoIsenMulta = fAcordoIsenMulta(emp2.ACINT_EMP2);
    cadastro.Contato.NmCtt = emp2.NOMCT_EMP2;
    cadastro.Contato.CpfCtt = emp2.CPFCT_EMP2;
    cadastro.Contato.FoneFixo = fSomenteNumeros(emp2.FIXCT_EMP2);
    cadastro.Contato.FoneCel = fSomenteNumeros(emp2.CELCT_EMP2);
    cadastro.Contato.Email = emp2.EMACT_EMP2;

    const rDadosCorvex corvex = TConfiguradorCvxReinf::GetDadosCorvex();
    TSoftwareHouseCollectionItem &software = cadastro.SoftwareHouse.Add();
    software.CnpjSoftHouse = corvex.CNPJ;
    software.NmRazao = corvex.Razao;
    software.NmCont = corvex.Contato;
    software.Telefone = corvex.Telefone;
    software.email = corvex.Email;

    // indSitPJ is set only for a CNPJ contributor; any other registration leaves the field
    // untouched.
    if (e.ideContri.TpInsc == TtpInsc::tiCNPJ)
        cadastro.indSitPJ = fSitPJ(emp2.SITPJ_EMP2);
    // Only an alteration carries a new validity, written from INIAT_EMPR as a yyyy-MM text.
    if (e.ModoLancamento == TTipoOperacao::toAlteracao)
        e.infoContribuinte.novaValidade().IniValid = empresa->INIAT_EMPR.toString(QStringLiteral("yyyy-MM"));
    return true;
}
