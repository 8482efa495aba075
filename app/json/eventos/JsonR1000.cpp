/*
 * Reads the JSON body of an R-1000 event into TevtInfoContri and registers that reader. pLer fills
 * the event's header groups through shared readers, and the contributor data through
 * pLerInfoCadastro. fAdicionar adds a fresh R1000 item and returns its evtInfoContri for pLer to
 * fill. Registrado ties both functions to the "R-1000" type and the "evtInfoContri" body key.
 */
#include "app/json/eventos/LeitoresEventosJson.h"

#include "reinf/documents/TevtInfoContri.h"

namespace {

void pLerInfoCadastro(TObjetoJson &o, TInfoCadastro &c)
{
    // Each enumeration accepts either a member name or an ordinal, as TObjetoJson::Enumerado
    // allows.
    o.Enumerado(QStringLiteral("ClassTrib"), c.ClassTrib);
    o.Enumerado(QStringLiteral("indEscrituracao"), c.indEscrituracao);
    o.Enumerado(QStringLiteral("indDesoneracao"), c.indDesoneracao);
    o.Enumerado(QStringLiteral("indAcordoIsenMulta"), c.indAcordoIsenMulta);
    o.Enumerado(QStringLiteral("indSitPJ"), c.indSitPJ);
    o.Enumerado(QStringLiteral("indUniao"), c.indUniao);
    o.Data(QStringLiteral("dtTransfFinsLucr"), c.dtTransfFinsLucr);
    o.Data(QStringLiteral("dtObito"), c.dtObito);
    // Contato is one nested object; an unknown key inside it raises when Objeto checks it after
    // this reader.
    o.Objeto(QStringLiteral("Contato"), [&](TObjetoJson &ct) {
        ct.Texto(QStringLiteral("NmCtt"), c.Contato.NmCtt);
        ct.Texto(QStringLiteral("CpfCtt"), c.Contato.CpfCtt);
        ct.Texto(QStringLiteral("FoneFixo"), c.Contato.FoneFixo);
        ct.Texto(QStringLiteral("FoneCel"), c.Contato.FoneCel);
        ct.Texto(QStringLiteral("Email"), c.Contato.Email);
    });
    // One SoftwareHouse item is added per array element, in order. Keys must match exactly:
    // "email" is lowercase here, unlike "Email" in Contato.
    o.Lista<TSoftwareHouseCollectionItem>(QStringLiteral("SoftwareHouse"), c.SoftwareHouse,
                                          [](TObjetoJson &s, TSoftwareHouseCollectionItem &item) {
        s.Texto(QStringLiteral("CnpjSoftHouse"), item.CnpjSoftHouse);
        s.Texto(QStringLiteral("NmRazao"), item.NmRazao);
        s.Texto(QStringLiteral("NmCont"), item.NmCont);
        s.Texto(QStringLiteral("Telefone"), item.Telefone);
        s.Texto(QStringLiteral("email"), item.email);
    });
    o.Objeto(QStringLiteral("infoEFR"), [&](TObjetoJson &e) {
        e.Enumerado(QStringLiteral("ideEFR"), c.infoEFR.ideEFR);
        e.Texto(QStringLiteral("cnpjEFR"), c.infoEFR.cnpjEFR);
    });
}

void pLer(TObjetoJson &o, TevtInfoContri &e)
{
    o.Enumerado(QStringLiteral("ModoLancamento"), e.ModoLancamento);
    // Each group is read only when its key is present; a missing group keeps the model's initial
    // values.
    o.Objeto(QStringLiteral("ideEvento"), [&](TObjetoJson &i) { pLerIdeEvento(i, e.ideEvento); });
    o.Objeto(QStringLiteral("ideContri"), [&](TObjetoJson &i) { pLerIdeContri(i, e.ideContri); });
    o.Objeto(QStringLiteral("infoContribuinte"), [&](TObjetoJson &i) {
        TinfoContribuinte &info = e.infoContribuinte;
        i.Objeto(QStringLiteral("idePeriodo"), [&](TObjetoJson &p) { pLerPeriodo(p, info.idePeriodo); });
        // Like the model, reading these groups creates them.
        i.Objeto(QStringLiteral("infoCadastro"), [&](TObjetoJson &c) { pLerInfoCadastro(c, info.infoCadastro()); });
        i.Objeto(QStringLiteral("novaValidade"), [&](TObjetoJson &p) { pLerPeriodo(p, info.novaValidade()); });
    });
}

TevtInfoContri &fAdicionar(TReinfEventos &eventos)
{
    // The new item stays owned by the container; only a reference to its event is returned.
    return eventos.R1000.Add().evtInfoContri();
}

// Initializing a namespace-scope constant runs the registration when the program's static objects
// are initialized, with no call needed from elsewhere.
const bool Registrado = fRegistrarEvento<TevtInfoContri>("R-1000", "evtInfoContri", fAdicionar, pLer);

} // namespace
