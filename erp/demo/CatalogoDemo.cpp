/*
 * Holds the fixed catalogue the demo generator draws from. Each list is built once, as a
 * function-local static on its first call, and is returned by const reference, so callers share
 * one object for the life of the program. Draws reach these lists through TContextoDemo::fUm or
 * through an index into them. A list's length and order therefore decide what a given seed
 * produces: adding, removing or reordering entries changes the generated data even when the seed
 * is the same.
 */
#include "erp/demo/CatalogoDemo.h"

// A municipality's position in this list is its code. A company's Municipio n is drawn with
// fInteiro(1, size) and read back as fMunicipios().at(n - 1), so São Paulo is code 1 and Campo
// Grande code 28. Inserting an entry in the middle renumbers every later one. In each row the
// seven-digit CodigoIbge begins with the two-digit CodigoUf, as 3550308 does with 35. Ddd is the
// area code put before the generated phone numbers.
const QList<TMunicipioDemo> &TCatalogoDemo::fMunicipios()
{
    static const QList<TMunicipioDemo> lista = {
        {QStringLiteral("São Paulo"), QStringLiteral("SP"), QStringLiteral("35"), QStringLiteral("3550308"), QStringLiteral("11")},
        {QStringLiteral("Campinas"), QStringLiteral("SP"), QStringLiteral("35"), QStringLiteral("3509502"), QStringLiteral("19")},
        {QStringLiteral("Santos"), QStringLiteral("SP"), QStringLiteral("35"), QStringLiteral("3548500"), QStringLiteral("13")},
        {QStringLiteral("Ribeirão Preto"), QStringLiteral("SP"), QStringLiteral("35"), QStringLiteral("3543402"), QStringLiteral("16")},
        {QStringLiteral("Rio de Janeiro"), QStringLiteral("RJ"), QStringLiteral("33"), QStringLiteral("3304557"), QStringLiteral("21")},
        {QStringLiteral("Belo Horizonte"), QStringLiteral("MG"), QStringLiteral("31"), QStringLiteral("3106200"), QStringLiteral("31")},
        {QStringLiteral("Uberlândia"), QStringLiteral("MG"), QStringLiteral("31"), QStringLiteral("3170206"), QStringLiteral("34")},
        {QStringLiteral("Vitória"), QStringLiteral("ES"), QStringLiteral("32"), QStringLiteral("3205309"), QStringLiteral("27")},
        {QStringLiteral("Curitiba"), QStringLiteral("PR"), QStringLiteral("41"), QStringLiteral("4106902"), QStringLiteral("41")},
        {QStringLiteral("Londrina"), QStringLiteral("PR"), QStringLiteral("41"), QStringLiteral("4113700"), QStringLiteral("43")},
        {QStringLiteral("Florianópolis"), QStringLiteral("SC"), QStringLiteral("42"), QStringLiteral("4205407"), QStringLiteral("48")},
        {QStringLiteral("Joinville"), QStringLiteral("SC"), QStringLiteral("42"), QStringLiteral("4209102"), QStringLiteral("47")},
        {QStringLiteral("Porto Alegre"), QStringLiteral("RS"), QStringLiteral("43"), QStringLiteral("4314902"), QStringLiteral("51")},
        {QStringLiteral("Salvador"), QStringLiteral("BA"), QStringLiteral("29"), QStringLiteral("2927408"), QStringLiteral("71")},
        {QStringLiteral("Recife"), QStringLiteral("PE"), QStringLiteral("26"), QStringLiteral("2611606"), QStringLiteral("81")},
        {QStringLiteral("Fortaleza"), QStringLiteral("CE"), QStringLiteral("23"), QStringLiteral("2304400"), QStringLiteral("85")},
        {QStringLiteral("Natal"), QStringLiteral("RN"), QStringLiteral("24"), QStringLiteral("2408102"), QStringLiteral("84")},
        {QStringLiteral("João Pessoa"), QStringLiteral("PB"), QStringLiteral("25"), QStringLiteral("2507507"), QStringLiteral("83")},
        {QStringLiteral("Maceió"), QStringLiteral("AL"), QStringLiteral("27"), QStringLiteral("2704302"), QStringLiteral("82")},
        {QStringLiteral("Aracaju"), QStringLiteral("SE"), QStringLiteral("28"), QStringLiteral("2800308"), QStringLiteral("79")},
        {QStringLiteral("Teresina"), QStringLiteral("PI"), QStringLiteral("22"), QStringLiteral("2211001"), QStringLiteral("86")},
        {QStringLiteral("São Luís"), QStringLiteral("MA"), QStringLiteral("21"), QStringLiteral("2111300"), QStringLiteral("98")},
        {QStringLiteral("Belém"), QStringLiteral("PA"), QStringLiteral("15"), QStringLiteral("1501402"), QStringLiteral("91")},
        {QStringLiteral("Manaus"), QStringLiteral("AM"), QStringLiteral("13"), QStringLiteral("1302603"), QStringLiteral("92")},
        {QStringLiteral("Brasília"), QStringLiteral("DF"), QStringLiteral("53"), QStringLiteral("5300108"), QStringLiteral("61")},
        {QStringLiteral("Goiânia"), QStringLiteral("GO"), QStringLiteral("52"), QStringLiteral("5208707"), QStringLiteral("62")},
        {QStringLiteral("Cuiabá"), QStringLiteral("MT"), QStringLiteral("51"), QStringLiteral("5103403"), QStringLiteral("65")},
        {QStringLiteral("Campo Grande"), QStringLiteral("MS"), QStringLiteral("50"), QStringLiteral("5002704"), QStringLiteral("67")},
    };
    return lista;
}

// Codes and Reinf types are kept as text so that leading zeros survive; "0710" stored as a number
// would become 710. Every Codigo here has four digits and every TipoReinf nine.
const QList<TServicoDemo> &TCatalogoDemo::fServicos()
{
    static const QList<TServicoDemo> lista = {
        {QStringLiteral("0710"), QStringLiteral("Limpeza, manutenção e conservação de imóveis"), QStringLiteral("100000001")},
        {QStringLiteral("1102"), QStringLiteral("Vigilância, segurança ou monitoramento de bens e pessoas"), QStringLiteral("100000002")},
        {QStringLiteral("0702"), QStringLiteral("Execução de obras de construção civil"), QStringLiteral("100000003")},
        {QStringLiteral("1702"), QStringLiteral("Digitação e preparação de dados"), QStringLiteral("100000005")},
        {QStringLiteral("0709"), QStringLiteral("Coleta e reciclagem de lixo e resíduos"), QStringLiteral("100000009")},
    };
    return lista;
}

// A branch is the first word of a company's legal name, of its trade name and of each supplier or
// client name, e.g. "Construtora Silva Ltda".
const QStringList &TCatalogoDemo::fRamos()
{
    static const QStringList lista = {
        QStringLiteral("Construtora"), QStringLiteral("Transportadora"), QStringLiteral("Metalúrgica"),
        QStringLiteral("Indústria Têxtil"), QStringLiteral("Comércio de Alimentos"), QStringLiteral("Serviços de Limpeza"),
        QStringLiteral("Vigilância e Segurança"), QStringLiteral("Tecnologia e Dados"), QStringLiteral("Engenharia"),
        QStringLiteral("Distribuidora"), QStringLiteral("Calçados"), QStringLiteral("Móveis"),
    };
    return lista;
}

// Family names end company, contact and group names. Those with an apostrophe also reach fEmail,
// which keeps only a to z and digits, so "D'Ávila" becomes "davila" in the address.
const QStringList &TCatalogoDemo::fSobrenomes()
{
    static const QStringList lista = {
        QStringLiteral("Silva"), QStringLiteral("Oliveira"), QStringLiteral("Souza"), QStringLiteral("Pereira"),
        QStringLiteral("Almeida"), QStringLiteral("Costa"), QStringLiteral("Ribeiro"), QStringLiteral("Carvalho"),
        QStringLiteral("Gomes"), QStringLiteral("Martins"), QStringLiteral("D'Ávila"), QStringLiteral("Araújo"),
        QStringLiteral("Fernandes"), QStringLiteral("Rocha"), QStringLiteral("Lima"), QStringLiteral("Conceição"),
        QStringLiteral("D'Angelo"), QStringLiteral("Magalhães"), QStringLiteral("Brandão"), QStringLiteral("Nogueira"),
    };
    return lista;
}

// First names start the contact names and the name of a person head office. Accented ones such as
// "João" become "joao" in e-mail addresses after decomposition.
const QStringList &TCatalogoDemo::fNomes()
{
    static const QStringList lista = {
        QStringLiteral("Ana"), QStringLiteral("João"), QStringLiteral("Maria"), QStringLiteral("José"),
        QStringLiteral("Antônio"), QStringLiteral("Francisca"), QStringLiteral("Carlos"), QStringLiteral("Luíza"),
        QStringLiteral("Paulo"), QStringLiteral("Márcia"), QStringLiteral("Sebastião"), QStringLiteral("Fátima"),
    };
    return lista;
}

// The legal form appended after the family name in company and partner names.
const QStringList &TCatalogoDemo::fNaturezas()
{
    static const QStringList lista = {QStringLiteral("Ltda"), QStringLiteral("S.A."), QStringLiteral("Ltda - ME"),
                                      QStringLiteral("Eireli"), QStringLiteral("Ltda - EPP")};
    return lista;
}

// Drawn after "Rua" or "Avenida" as the street of each company address.
const QStringList &TCatalogoDemo::fLogradouros()
{
    static const QStringList lista = {
        QStringLiteral("das Flores"), QStringLiteral("Sete de Setembro"), QStringLiteral("XV de Novembro"),
        QStringLiteral("Getúlio Vargas"), QStringLiteral("Tiradentes"), QStringLiteral("Dom Pedro II"),
        QStringLiteral("São João"), QStringLiteral("Marechal Deodoro"), QStringLiteral("das Acácias"),
        QStringLiteral("Santos Dumont"),
    };
    return lista;
}

// The district of each company address.
const QStringList &TCatalogoDemo::fBairros()
{
    static const QStringList lista = {QStringLiteral("Centro"), QStringLiteral("Jardim América"),
                                      QStringLiteral("Vila Nova"), QStringLiteral("Distrito Industrial"),
                                      QStringLiteral("São Cristóvão"), QStringLiteral("Boa Vista")};
    return lista;
}
