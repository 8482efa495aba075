/*
 * Writes the demo's head offices and their establishments, the suppliers and clients of both
 * charts, and the groups of head offices, and records the companies in the shared TContextoDemo.
 * pEmpresas draws each company, writes it through TGravadorEmpresas into three tables and appends
 * it to Empresas. pParceiros then writes the partners and gives each company its supplier and
 * client codes, and pGrupos groups the head offices. CNPJ roots come from index arithmetic rather
 * than the random source, so they do not change with the seed.
 */
#include "erp/demo/EmpresasDemo.h"

#include "common/RotinasDocumento.h"
#include "erp/demo/CatalogoDemo.h"
#include "erp/demo/ContextoDemo.h"
#include "erp/demo/DocumentosDemo.h"
#include "erp/demo/HistoricoDemo.h"
#include "erp/demo/InsercaoDemo.h"

#include <QVariant>

namespace {

// pGrupos puts head offices five to a group: 12 head offices make groups 1, 2 and 3, with 5, 5 and
// 2 members.
constexpr int EmpresasPorGrupo = 5;

// CNPJ roots: companies in 11000000..49999999, suppliers and clients in
// 50000000..99999999; multiplying by a prime coprime to the range keeps them
// distinct.
quint32 fRaizEmpresa(int indice)
{
    // Index 0 gives 11234567 and index 1 gives 11339296. The step 104729 is coprime to 39000000,
    // so indices below 39000000 never share a root.
    return 11000000u + quint32((quint64(indice) * 104729u + 234567u) % 39000000u);
}

// The alphanumeric root of a head office: its numeric root with three letters in it.
QString fRaizAlfanumerica(int indice)
{
    const quint32 raiz = fRaizEmpresa(indice);
    QString caracteres = QStringLiteral("%1").arg(raiz, 8, 10, QLatin1Char('0'));
    // The letters come from the root's base-26 digits and go into positions 2, 3 and 5; the other
    // positions keep their digits. E.g. 11234567 % 26 is 19, which puts 'T' at position 2.
    caracteres[2] = QChar(u'A' + raiz % 26);
    caracteres[3] = QChar(u'A' + (raiz / 26) % 26);
    caracteres[5] = QChar(u'A' + (raiz / 676) % 26);
    return caracteres;
}

quint32 fRaizParceiro(int indice)
{
    // Index 0 gives 50000000 and index 1 gives 50007919. 7919 shares no factor with 50000000, so
    // the at most 40000 partner indices all get distinct roots.
    return 50000000u + quint32((quint64(indice) * 7919u) % 50000000u);
}

QString fTelefone(TContextoDemo &c)
{
    // E.g. "2345-0078"; the second part is zero-padded to four digits.
    return QStringLiteral("%1-%2").arg(c.fInteiro(2000, 3999)).arg(c.fInteiro(0, 9999), 4, 10, QLatin1Char('0'));
}

QString fNomeContato(TContextoDemo &c)
{
    return c.fUm(TCatalogoDemo::fNomes()) + QLatin1Char(' ') + c.fUm(TCatalogoDemo::fSobrenomes());
}

QString fEmail(const QString &nome)
{
    QString local = nome.toLower().normalized(QString::NormalizationForm_D);
    QString limpo;
    for (const QChar ch : local)
        if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || ch.isDigit())
            limpo += ch;
    return limpo.left(20) + QStringLiteral("@exemplo.com.br");
}

QVariant fNulo()
{
    // A QVariant typed as a string, used wherever a column is to be left without a value, such as
    // the CPF of a company that has a CNPJ.
    return QVariant(QMetaType(QMetaType::QString));
}

// Where the company's A1 file would be; none when the path does not fit the column.
QVariant fArquivoCertificado(const TContextoDemo &c, const TEmpresaDemo &e, int modelo)
{
    const QString arquivo = c.PastaBanco + QStringLiteral("Certificados/%1.pfx").arg(e.Cnpj);
    // Only certificate model 1 gets a path, of the form PastaBanco + "Certificados/" + the
    // 14-character CNPJ + ".pfx". The 255-character limit applies to the whole path, so a deep
    // PastaBanco leaves the column empty.
    return modelo == 1 && arquivo.size() <= 255 ? QVariant(arquivo) : fNulo();
}

// Keeps one TInsercaoDemo per table, each prepared with its own column list, and pGravar writes
// one row to each of the three tables for every company. The value lists are positional, so a
// value that is added or moved must sit at the same place as its column in the list.
class TGravadorEmpresas
{
public:
    explicit TGravadorEmpresas(TContextoDemo &c)
        : c(c)
        , empr(c, QStringLiteral("TabGrEmpr"),
               {QStringLiteral("CODIG_EMPR"), QStringLiteral("RAZAO_EMPR"), QStringLiteral("TPEND_EMPR"),
                QStringLiteral("ENDER_EMPR"), QStringLiteral("NUMER_EMPR"), QStringLiteral("BAIRR_EMPR"),
                QStringLiteral("MUNIC_EMPR"), QStringLiteral("NOCEP_EMPR"), QStringLiteral("NODDD_EMPR"),
                QStringLiteral("NOTEL_EMPR"), QStringLiteral("NOCGC_EMPR"), QStringLiteral("NOCPF_EMPR"),
                QStringLiteral("NOIES_EMPR"), QStringLiteral("NMTIT_EMPR"), QStringLiteral("NONAT_EMPR"),
                QStringLiteral("CDATI_EMPR"), QStringLiteral("EMAIL_EMPR"), QStringLiteral("INIAT_EMPR"),
                QStringLiteral("FIMAT_EMPR"), QStringLiteral("PLANO_EMPR"), QStringLiteral("PEFPA_EMPR"),
                QStringLiteral("PETER_EMPR"), QStringLiteral("CDFPA_EMPR"), QStringLiteral("CDTER_EMPR"),
                QStringLiteral("OBSER_EMPR"), QStringLiteral("ESTAB_EMPR"), QStringLiteral("MATRI_EMPR")})
        , emp2(c, QStringLiteral("TabGrEmp2"),
               {QStringLiteral("CODIG_EMP2"), QStringLiteral("CLTRI_EMP2"), QStringLiteral("DARFP_EMP2"),
                QStringLiteral("DESIN_EMP2"), QStringLiteral("DESTI_EMP2"), QStringLiteral("DESRC_EMP2"),
                QStringLiteral("ESOCI_EMP2"), QStringLiteral("SITPJ_EMP2"), QStringLiteral("ACINT_EMP2"),
                QStringLiteral("NOMCT_EMP2"), QStringLiteral("CPFCT_EMP2"), QStringLiteral("FIXCT_EMP2"),
                QStringLiteral("CELCT_EMP2"), QStringLiteral("EMACT_EMP2"), QStringLiteral("NDDD2_EMP2"),
                QStringLiteral("NTEL2_EMP2"), QStringLiteral("MODCT_EMP2"), QStringLiteral("PFXCT_EMP2"),
                QStringLiteral("CERTI_EMP2")})
        , fantasia(c, QStringLiteral("TabAdEmpr"), {QStringLiteral("CODIG_EMPR"), QStringLiteral("FANTA_EMPR")})
    {
    }

    // The contact name is drawn once and serves both as the title holder of a company with a CNPJ
    // and as the TabGrEmp2 contact, together with its e-mail.
    void pGravar(const TEmpresaDemo &e, const QString &fantasiaNome, bool encerrada, bool obrigadaESocial,
                 int modeloCertificado)
    {
        const TMunicipioDemo &m = TCatalogoDemo::fMunicipios().at(e.Municipio - 1);
        const QString contato = fNomeContato(c);
        const QDate inicio(c.fInteiro(1990, 2016), c.fInteiro(1, 12), 1);
        // A closed company ends on the last day of the last period: a last period of "201812"
        // gives 1 Dec 2018 plus one month minus one day, which is 31 Dec 2018.
        const QVariant fim = encerrada ? QVariant(TContextoDemo::fPrimeiroDia(c.Competencias.last()).addMonths(1).addDays(-1))
                                       : QVariant(QMetaType(QMetaType::QDate));
        // A company without a CNPJ is a person. Its CNPJ column stays empty, its CPF is written,
        // and its legal name becomes the title holder.
        const bool pessoa = e.Cnpj.isEmpty();
        empr.pGravar({e.Codigo, e.Razao, c.fChance(70) ? QStringLiteral("Rua") : QStringLiteral("Avenida"),
                      c.fUm(TCatalogoDemo::fLogradouros()), QString::number(c.fInteiro(10, 4999)),
                      c.fUm(TCatalogoDemo::fBairros()), e.Municipio,
                      QStringLiteral("%1").arg(c.fInteiro(1000000, 99999999), 8, 10, QLatin1Char('0')), m.Ddd,
                      fTelefone(c), pessoa ? fNulo() : QVariant(e.Cnpj), pessoa ? QVariant(e.Cpf) : fNulo(),
                      QString::number(c.fInteiro(100000000, 999999999)), pessoa ? e.Razao : contato,
                      pessoa ? QStringLiteral("4120") : QStringLiteral("2062"), QStringLiteral("4120400"),
                      fEmail(fantasiaNome), inicio, fim, e.Plano, TContextoDemo::fValor(250),
                      TContextoDemo::fValor(580), QStringLiteral("0507"), QStringLiteral("0079"),
                      e.Estab == 0 ? QStringLiteral("Matriz") : QStringLiteral("Filial nº %1").arg(e.Estab),
                      e.Estab,
                      // Head offices carry their own code as head office or none, as ERP
                      // databases do; establishments always name theirs.
                      e.Estab == 0 && (e.Codigo % 2 == 0) ? fNulo() : QVariant(e.Matriz)});
        // Persons get 21. Among the rest, codes 3, 10, 17 and so on (code % 7 == 3) get 1 and all
        // others get 99.
        const int classificacao = pessoa ? 21 : (e.Codigo % 7 == 3 ? 1 : 99);
        // DESTI_EMP2 is 1 only for activity codes 10 to 25, so the code 25 sets it and 99999999
        // does not. With model 1, CERTI_EMP2 gets a random uppercase hex string of 6 to 8
        // characters, e.g. 0x1A2B3C gives "1A2B3C"; with other models it stays empty.
        emp2.pGravar({e.Codigo, classificacao, e.AtividadeCprb, e.Desoneracao ? 1 : 0,
                      e.AtividadeCprb >= 10 && e.AtividadeCprb <= 25 ? 1 : 0, 0,
                      obrigadaESocial ? QStringLiteral("S") : QStringLiteral("N"), 0, 0, contato,
                      TDocumentosDemo::fCpf(quint32(c.fInteiro(100000000, 999999999))),
                      QStringLiteral("(%1) %2").arg(m.Ddd, fTelefone(c)),
                      QStringLiteral("(%1) 9%2").arg(m.Ddd, fTelefone(c)), fEmail(contato), m.Ddd, fTelefone(c),
                      modeloCertificado,
                      fArquivoCertificado(c, e, modeloCertificado),
                      modeloCertificado == 1 ? QVariant(QStringLiteral("%1").arg(c.fInteiro(0x100000, 0x7FFFFFFF), 0, 16).toUpper())
                                             : fNulo()});
        fantasia.pGravar({e.Codigo, fantasiaNome});
    }

private:
    TContextoDemo &c;
    TInsercaoDemo empr;
    TInsercaoDemo emp2;
    TInsercaoDemo fantasia;
};

// Codes are handed out in sequence, each head office followed by its establishments, which keeps
// Empresas in code order. Head office 1 always has two establishments, codes 2 and 3, so the next
// head office is code 4.
void pEmpresas(TContextoDemo &c)
{
    TGravadorEmpresas gravador(c);
    const int n = qMax(1, c.Opcoes.Empresas);
    const int municipios = int(TCatalogoDemo::fMunicipios().size());
    static const double aliquotas[] = {4.5, 2.5, 1.5, 1.0, 3.0, 2.0};
    int codigo = 1;
    for (int i = 0; i < n; ++i) {
        TEmpresaDemo matriz;
        matriz.Codigo = codigo++;
        matriz.Matriz = matriz.Codigo;
        matriz.Municipio = c.fInteiro(1, municipios);
        matriz.Plano = i % 2 + 1;
        const QString sobrenome = c.fUm(TCatalogoDemo::fSobrenomes());
        const QString ramo = c.fUm(TCatalogoDemo::fRamos());
        // The last of three or more head offices is a person (a rural producer with a
        // CPF and no CNPJ).
        const bool pessoa = n >= 3 && i == n - 1;
        // At least five head offices are needed before the index taken from THistoricoDemo can
        // name one.
        const bool alfanumerica = n >= 5 && i == THistoricoDemo::IndiceClienteAlfanumerico;
        if (pessoa) {
            matriz.Cpf = TDocumentosDemo::fCpf(quint32(c.fInteiro(100000000, 999999999)));
            matriz.Razao = c.fUm(TCatalogoDemo::fNomes()) + QLatin1Char(' ') + sobrenome + QStringLiteral(" (Produtor Rural)");
        } else {
            matriz.Cnpj = alfanumerica ? TDocumentosDemo::fCnpjAlfanumerico(fRaizAlfanumerica(i), 1)
                                       : TDocumentosDemo::fCnpj(fRaizEmpresa(i), 1);
            matriz.Razao = ramo + QLatin1Char(' ') + sobrenome + QLatin1Char(' ') + c.fUm(TCatalogoDemo::fNaturezas());
            // One in five head offices pays the contribution on gross revenue, half of
            // them per activity code of the payment guides (99999999).
            if (i % 5 == 1 || i % 5 == 3) {
                // 25: an activity of Tabela 09 (information technology).
                matriz.AtividadeCprb = i % 5 == 1 ? 99999999 : 25;
                // The rates cycle through the groups of five: i = 1 and 3 get 4.5, and i = 6 and 8
                // get 2.5. Desoneracao holds only for i = 3, 13, 23 and so on.
                matriz.AliquotaCprb = aliquotas[(i / 5) % 6];
                matriz.Desoneracao = i % 10 == 3;
            }
        }
        // With four or more head offices, the second-to-last is closed, and its establishments are
        // closed with it.
        const bool encerrada = n >= 4 && i == n - 2;
        const bool obrigada = i % 9 != 8;
        // Most companies sign with their own A1 certificate; one in six through the
        // accounting office's proxy certificate; a person has none yet.
        const int modelo = pessoa ? 0 : (i % 6 == 5 ? 3 : 1);
        gravador.pGravar(matriz, ramo + QLatin1Char(' ') + sobrenome, encerrada, obrigada, modelo);
        c.Empresas << matriz;

        // A person has no establishments and the first head office always has two; every other
        // head office draws between 0 and 3.
        const int filiais = pessoa ? 0 : (i == 0 ? 2 : c.fInteiro(0, 3));
        for (int f = 1; f <= filiais; ++f) {
            // The copy keeps the Matriz, Plano and contribution fields of its head office.
            // Establishment f uses CNPJ order f + 1, because order 1 belongs to the head office.
            TEmpresaDemo filial = matriz;
            filial.Codigo = codigo++;
            filial.Estab = f;
            filial.Municipio = c.fInteiro(1, municipios);
            filial.Cnpj = alfanumerica ? TDocumentosDemo::fCnpjAlfanumerico(fRaizAlfanumerica(i), f + 1)
                                       : TDocumentosDemo::fCnpj(fRaizEmpresa(i), f + 1);
            const QString cidade = TCatalogoDemo::fMunicipios().at(filial.Municipio - 1).Nome;
            filial.Razao = matriz.Razao + QStringLiteral(" - Filial ") + cidade;
            gravador.pGravar(filial, ramo + QLatin1Char(' ') + sobrenome + QLatin1Char(' ') + cidade, encerrada,
                             obrigada, modelo);
            c.Empresas << filial;
        }
    }
}

void pParceiros(TContextoDemo &c)
{
    // Suppliers and clients share the register of each chart; the same code names a
    // different partner in each chart.
    c.ParceirosPorPlano = qBound(10, c.Opcoes.Notas / 40, 20000);
    TInsercaoDemo forn(c, QStringLiteral("TabGrForn"),
                       {QStringLiteral("PLANO_FORN"), QStringLiteral("CODIG_FORN"), QStringLiteral("RAZAO_FORN"),
                        QStringLiteral("NOCGC_FORN"), QStringLiteral("MUNIC_FORN")});
    const int municipios = int(TCatalogoDemo::fMunicipios().size());
    for (int plano = 1; plano <= 2; ++plano) {
        for (int codigo = 1; codigo <= c.ParceirosPorPlano; ++codigo) {
            // A running index over both charts: chart 2 code 1 takes index ParceirosPorPlano, so
            // no two partners share a CNPJ root.
            const int indice = (plano - 1) * c.ParceirosPorPlano + codigo - 1;
            const QString razao = c.fUm(TCatalogoDemo::fRamos()) + QLatin1Char(' ') + c.fUm(TCatalogoDemo::fSobrenomes())
                                  + QLatin1Char(' ') + c.fUm(TCatalogoDemo::fNaturezas());
            forn.pGravar({plano, codigo, razao, TDocumentosDemo::fCnpj(fRaizParceiro(indice), 1),
                          c.fInteiro(1, municipios)});
        }
    }
    // Draws 3 to 8 supplier codes and 2 to 6 client codes for every company, establishments
    // included, and a code can repeat. This needs pEmpresas to have filled Empresas first.
    for (TEmpresaDemo &e : c.Empresas) {
        const int fornecedores = c.fInteiro(3, 8);
        for (int k = 0; k < fornecedores; ++k)
            e.Fornecedores << c.fInteiro(1, c.ParceirosPorPlano);
        const int clientes = c.fInteiro(2, 6);
        for (int k = 0; k < clientes; ++k)
            e.Clientes << c.fInteiro(1, c.ParceirosPorPlano);
    }
}

void pGrupos(TContextoDemo &c)
{
    TInsercaoDemo grupo(c, QStringLiteral("TabFiGruc"), {QStringLiteral("CODIG_GRUC"), QStringLiteral("DESCR_GRUC")});
    TInsercaoDemo membro(c, QStringLiteral("TabREgrui"), {QStringLiteral("GRUPO_GRUI"), QStringLiteral("EMPRE_GRUI")});
    const QList<const TEmpresaDemo *> matrizes = c.fMatrizes();
    for (qsizetype i = 0; i < matrizes.size(); i += EmpresasPorGrupo) {
        const int codigo = int(i / EmpresasPorGrupo) + 1;
        grupo.pGravar({codigo, QStringLiteral("Grupo %1 - %2").arg(codigo).arg(c.fUm(TCatalogoDemo::fSobrenomes()))});
        for (qsizetype k = i; k < qMin(i + EmpresasPorGrupo, matrizes.size()); ++k)
            membro.pGravar({codigo, matrizes.at(k)->Codigo});
    }
}

} // namespace

// The order matters: ClienteNovo and ClienteAlfanumerico are read from the head offices pEmpresas
// wrote, pParceiros fills those companies' lists, and pGrupos groups them. ClienteNovo stays 0
// when there are too few head offices. When several CNPJs pass fInscricaoAlfanumerica, the last
// one in code order is kept.
void TEmpresasDemo::pGerar(TContextoDemo &contexto)
{
    pEmpresas(contexto);
    const QList<const TEmpresaDemo *> matrizes = contexto.fMatrizes();
    if (matrizes.size() > THistoricoDemo::IndiceClienteNovo)
        contexto.ClienteNovo = matrizes.at(THistoricoDemo::IndiceClienteNovo)->Codigo;
    for (const TEmpresaDemo *m : matrizes)
        if (fInscricaoAlfanumerica(m->Cnpj))
            contexto.ClienteAlfanumerico = m->Codigo;
    pParceiros(contexto);
    pGrupos(contexto);
}
