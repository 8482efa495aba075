#include "erp/demo/CadastrosDemo.h"

#include "erp/demo/CatalogoDemo.h"
#include "erp/demo/ContextoDemo.h"
#include "erp/demo/DocumentosDemo.h"
#include "erp/demo/InsercaoDemo.h"

namespace {

void pMunicipiosEServicos(TContextoDemo &contexto)
{
    TInsercaoDemo municipio(contexto, QStringLiteral("TabGrMuni"),
                            {QStringLiteral("CODIG_MUNI"), QStringLiteral("DESCR_MUNI"), QStringLiteral("ESTAD_MUNI"),
                             QStringLiteral("CDEST_MUNI"), QStringLiteral("CDRAI_MUNI"), QStringLiteral("MSERV_MUNI")});
    TInsercaoDemo servico(contexto, QStringLiteral("TabFiServ"),
                          {QStringLiteral("MUNIC_SERV"), QStringLiteral("CODIG_SERV"), QStringLiteral("DESCR_SERV"),
                           QStringLiteral("REINF_SERV")});
    const QList<TMunicipioDemo> &municipios = TCatalogoDemo::fMunicipios();
    for (qsizetype i = 0; i < municipios.size(); ++i) {
        const TMunicipioDemo &m = municipios.at(i);
        const int codigo = int(i) + 1;
        municipio.pGravar({codigo, m.Nome.toUpper(), m.Uf, m.CodigoUf, m.CodigoIbge, QStringLiteral("S")});
        // Every municipality lists every service code, so the lookup works under the
        // company's municipality and under the counterpart's alike.
        for (const TServicoDemo &s : TCatalogoDemo::fServicos())
            servico.pGravar({codigo, s.Codigo, s.Descricao, s.TipoReinf});
    }
}

void pParametros(TContextoDemo &contexto)
{
    // LANC/45 = 1: service codes are looked up under the company's municipality.
    TInsercaoDemo fiscal(contexto, QStringLiteral("TabFiParg"),
                         {QStringLiteral("MODUL_PARG"), QStringLiteral("CODIG_PARG"), QStringLiteral("VALOR_PARG")});
    fiscal.pGravar({QStringLiteral("LANC"), QStringLiteral("45"), QStringLiteral("1")});

    TInsercaoDemo versao(contexto, QStringLiteral("TabGrSyst"), {QStringLiteral("VSFOL_SYST")});
    versao.pGravar({2650});

    TInsercaoDemo parametro(contexto, QStringLiteral("TabReParg"),
                            {QStringLiteral("MODUL_PARG"), QStringLiteral("CODIG_PARG"), QStringLiteral("EMPRE_PARG"),
                             QStringLiteral("VALOR_PARG")});
    const auto gravar = [&](const char *modulo, const char *codigo, const QString &valor) {
        parametro.pGravar({QString::fromLatin1(modulo), QString::fromLatin1(codigo), 0, valor});
    };
    gravar("AMBI", "01", QStringLiteral("1"));
    gravar("EXML", "01", QStringLiteral("2"));
    gravar("EXML", "02", QStringLiteral("2"));
    gravar("PROC", "01", QStringLiteral("0"));
    gravar("EXCO", "00", QStringLiteral("SP"));
    // Layout 2.1.2 (v2_01_02), the only one the tax authority's REST reception takes.
    gravar("EXCO", "12", QStringLiteral("3"));
    gravar("EXCO", "11", QStringLiteral("Cadastro"));
    // The proxy certificate of every company (used by the companies whose model is
    // 3): an accounting office's A1 file in the database folder. No password is
    // stored; the office types it in the certificate window.
    gravar("CERT", "00", QStringLiteral("1"));
    gravar("CERT", "01", contexto.PastaBanco + QStringLiteral("Certificados/procurador-a1.pfx"));
    gravar("CERT", "02", QStringLiteral("5A3C19F2B7D04E61"));
    gravar("CERT", "03", QString());
    gravar("CERT", "04", TDocumentosDemo::fCnpj(33683111, 1));
}

} // namespace

void TCadastrosDemo::pGerar(TContextoDemo &contexto)
{
    pMunicipiosEServicos(contexto);
    pParametros(contexto);
}
