/*
 * Writes R-1000: the event and contributor identification, then infoContri, which wraps an
 * inclusion, alteration or exclusion block chosen by ModoLancamento. Inside the block the validity
 * period is always written, the registration is written unless the operation is an exclusion, and
 * the new validity is written only for an alteration that touched novaValidade. The fields added
 * in layout 2.1.2 depend on the layout version, and infoEFR is written only for public bodies.
 * TinfoContribuinte builds its registration and its new validity lazily on first access.
 */
#include "reinf/documents/TevtInfoContri.h"

namespace {
constexpr int MaximoSoftwareHouse = 99;
}

// fNomeMembro is empty exactly when the value lies outside the table, so fCodigo is reached only
// for valid values; for example, ordinal 20, one past ct99, gives an empty code and never throws.
QString fClassTribCodigo(TpClassTrib valor)
{
    return fNomeMembro(valor).isEmpty() ? QString() : fCodigo(valor);
}

// Any call creates a default registration, so GerarConteudo gets one with ct00 and default
// indicators even when nothing was filled in.
TInfoCadastro &TinfoContribuinte::infoCadastro()
{
    if (!FinfoCadastro)
        FinfoCadastro = std::make_unique<TInfoCadastro>();
    return *FinfoCadastro;
}

// Any call creates the group, which makes fPossuiNovaValidade true from then on, even when the
// call only reads it.
TidePeriodo &TinfoContribuinte::novaValidade()
{
    if (!FnovaValidade)
        FnovaValidade = std::make_unique<TidePeriodo>();
    return *FnovaValidade;
}

void TevtInfoContri::GerarConteudo()
{
    GerarGrupoIdeEvento(ideEvento);
    GerarGrupoIdeContri(ideContri);

    Gerador.wGrupo(QStringLiteral("infoContri"));
    GerarInicioOperacao(ModoLancamento);
    GerarGrupoValidade(infoContribuinte.idePeriodo, QStringLiteral("idePeriodo"));
    // An exclusion is identified by its period alone, so it has no registration.
    if (ModoLancamento != TTipoOperacao::toExclusao)
        GerarInfoCadastro(infoContribuinte.infoCadastro());
    // On an inclusion or an exclusion a filled novaValidade is ignored.
    if (ModoLancamento == TTipoOperacao::toAlteracao && infoContribuinte.fPossuiNovaValidade())
        GerarGrupoValidade(infoContribuinte.novaValidade(), QStringLiteral("novaValidade"));
    GerarFimOperacao(ModoLancamento);
    Gerador.wGrupo(QStringLiteral("/infoContri"));
}

void TevtInfoContri::GerarInfoCadastro(TInfoCadastro &infoCadastro)
{
    Gerador.wGrupo(QStringLiteral("infoCadastro"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("classTrib"), 2, 2, 1,
                   fClassTribCodigo(infoCadastro.ClassTrib));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indEscrituracao"), 1, 1, 1,
                   fCodigo(infoCadastro.indEscrituracao));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indDesoneracao"), 1, 1, 1,
                   fCodigo(infoCadastro.indDesoneracao));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indAcordoIsenMulta"), 1, 1, 1,
                   fCodigo(infoCadastro.indAcordoIsenMulta));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indSitPJ"), 1, 1, 0,
                   fCodigo(infoCadastro.indSitPJ));
    // indUniao, dtTransfFinsLucr and dtObito exist only in the 2.1.2 layout and are not written
    // for earlier versions.
    if (fLeiaute2(VersaoDF())) {
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indUniao"), 1, 1, 0,
                       fCodigo(infoCadastro.indUniao));
        Gerador.wCampo(TpcnTipoCampo::tcDat, QString(), QStringLiteral("dtTransfFinsLucr"), 10, 10, 0,
                       infoCadastro.dtTransfFinsLucr);
        Gerador.wCampo(TpcnTipoCampo::tcDat, QString(), QStringLiteral("dtObito"), 10, 10, 0, infoCadastro.dtObito);
    }
    GerarContato(infoCadastro.Contato);
    GerarSoftwareHouse(infoCadastro.SoftwareHouse);
    // The infoEFR group is written only for public-body contributors and is skipped for every
    // other kind.
    if (fTipoContribuinte() == TContribuinte::tcOrgaoPublico)
        GerarInfoEFR(infoCadastro.infoEFR);
    Gerador.wGrupo(QStringLiteral("/infoCadastro"));
}

void TevtInfoContri::GerarContato(const TContato &contato)
{
    Gerador.wGrupo(QStringLiteral("contato"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nmCtt"), 1, 70, 1, contato.NmCtt);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("cpfCtt"), 11, 11, 1, contato.CpfCtt);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("foneFixo"), 1, 13, 0, contato.FoneFixo);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("foneCel"), 1, 13, 0, contato.FoneCel);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("email"), 1, 60, 0, contato.Email);
    Gerador.wGrupo(QStringLiteral("/contato"));
}

void TevtInfoContri::GerarSoftwareHouse(const TSoftwareHouseCollection &softwareHouse)
{
    // Each software house becomes its own softHouse group straight inside infoCadastro, with no
    // wrapping list group.
    for (int i = 0; i < softwareHouse.Count(); ++i) {
        const TSoftwareHouseCollectionItem &item = softwareHouse[i];
        Gerador.wGrupo(QStringLiteral("softHouse"));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("cnpjSoftHouse"), 14, 14, 1, item.CnpjSoftHouse);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nmRazao"), 1, 100, 1, item.NmRazao);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nmCont"), 1, 70, 1, item.NmCont);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("telefone"), 1, 13, 1, item.Telefone);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("email"), 1, 60, 0, item.email);
        Gerador.wGrupo(QStringLiteral("/softHouse"));
    }
    // The check runs after the loop, so 100 software houses are all written and then one alert is
    // added.
    if (softwareHouse.Count() > MaximoSoftwareHouse)
        Gerador.wAlerta(QString(), QStringLiteral("softHouse"), QStringLiteral("Lista de Software House"),
                        QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 99"));
}

void TevtInfoContri::GerarInfoEFR(const TinfoEFR &infoEFR)
{
    Gerador.wGrupo(QStringLiteral("infoEFR"));
    // cnpjEFR is optional here, while ideEFR is always written as a yes/no code.
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("ideEFR"), 1, 1, 1, fCodigo(infoEFR.ideEFR));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("cnpjEFR"), 14, 14, 0, infoEFR.cnpjEFR);
    Gerador.wGrupo(QStringLiteral("/infoEFR"));
}
