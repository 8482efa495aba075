// Layout 2.1.2 on: batches posted to the asynchronous reception and their answers
// fetched by protocol (or by event key when a protocol never came back).
#include "export/controller/TBaseExportacaoController.h"

#include "common/IProgresso.h"
#include "common/Mensagens.h"
#include "export/componente/ConfiguracoesExportacao.h"
#include "export/controller/TConsultaAssincrona.h"
#include "export/controller/TEnvioAssincrono.h"
#include "export/controller/TServicoAssincronoRest.h"
#include "export/comum/UtilitariosExportacao.h"
#include "export/staging/TExportacaoAssincronaDAO.h"
#include "export/validacao/TTraduzirMensagem.h"
#include "reinf/transmission/TCvxReinf.h"

#include <QSet>

#include <algorithm>

#include <tuple>

bool TBaseExportacaoController::fLeiauteAssincrono()
{
    return fLeiauteAssincronoConfigurado();
}

bool TBaseExportacaoController::fEnviarAssincrono(TCvxReinf &componente, const TArrExportacao &linhas)
{
    const std::unique_ptr<IServicoAssincrono> servico = fCriarServicoAssincrono(componente, *FPBCarregamento);
    return TEnvioAssincrono(FTabela, *servico).fEnviar(componente, linhas);
}

bool TBaseExportacaoController::fPrepararConsulta(TCvxReinf &componente, int empresa)
{
    try {
        pConfigurarComponente(componente, empresa, true);
        FConfigurador.SetConsultar(false);
        return true;
    } catch (const std::exception &erro) {
        FConfigurador.SetConsultar(false);
        pMostrarErro(TTraduzirMensagem().fTraduzirMsgErro(erro, FTabela));
        return false;
    }
}

namespace {

// The rows without a protocol of one company, environment and period.
struct rGrupoSemProtocolo
{
    int Empre = 0;
    int Ambie = 0;
    QString Compe;
    bool operator==(const rGrupoSemProtocolo &o) const
    {
        return std::tie(Empre, Ambie, Compe) == std::tie(o.Empre, o.Ambie, o.Compe);
    }
};

} // namespace

bool TBaseExportacaoController::fConsultarDadosAssincrono(int tabela, const rDadosSoap &dados)
{
    FTabela = tabela;
    FOperacao = TTipoOperacaoInterno::tpConsultar;
    // Each protocol is queried once, whatever number of rows carries it; the rows whose
    // batch answer never came are looked for by key, per company, environment and period.
    QList<rConsulta> protocolos;
    QSet<QString> vistos;
    QList<rGrupoSemProtocolo> semProtocolo;
    for (const rConsulta &c : dados.aConsulta) {
        const QString protocolo = c.Proto.trimmed();
        if (protocolo.isEmpty()) {
            const bool porCompetencia = UtilitariosExportacao::fConsultarPorCompetencia(tabela);
            const rGrupoSemProtocolo g{c.Empre, c.Ambie, porCompetencia ? c.Compe.trimmed() : QString()};
            if (!semProtocolo.contains(g))
                semProtocolo << g;
        } else if (!vistos.contains(protocolo)) {
            vistos.insert(protocolo);
            protocolos << c;
        }
    }

    IProgresso &barra = *FPBCarregamento;
    barra.pPosicao(0);
    barra.pMaximo(int(protocolos.size() + semProtocolo.size()));
    int passo = 0;
    bool resultado = true;
    FConsultar = true;
    const TExportacaoAssincronaDAO dao;
    for (const rConsulta &c : protocolos) {
        // A batch whose rows all have their answers leaves nothing to complete: the old
        // protocols a grid shows (of companies whose certificate may be gone since) are
        // not asked again.
        const TArrLinhasAguardando doProtocolo = dao.fLinhasDoProtocolo(tabela, c.Proto);
        if (std::none_of(doProtocolo.cbegin(), doProtocolo.cend(),
                         [](const rLinhaAguardando &l) { return l.Status == TStatusExportacao::Aguardando; })) {
            barra.pPosicao(++passo);
            continue;
        }
        TCvxReinf componente;
        if (fPrepararConsulta(componente, c.Empre)) {
            const std::unique_ptr<IServicoAssincrono> servico = fCriarServicoAssincrono(componente, *FPBCarregamento);
            resultado = TConsultaAssincrona(tabela, *servico).fConsultarProtocolo(componente, c.Proto) && resultado;
        } else {
            resultado = false;
        }
        barra.pPosicao(++passo);
        barra.pProcessarEventos();
    }
    for (const rGrupoSemProtocolo &g : semProtocolo) {
        const TArrLinhasAguardando linhas = dao.fLinhasAguardando(tabela, g.Ambie, g.Empre, g.Compe, true);
        if (!linhas.isEmpty()) {
            TCvxReinf componente;
            if (fPrepararConsulta(componente, g.Empre)) {
                const std::unique_ptr<IServicoAssincrono> servico = fCriarServicoAssincrono(componente, *FPBCarregamento);
                resultado = TConsultaAssincrona(tabela, *servico).fConsultarPorChave(componente, linhas) && resultado;
            } else {
                resultado = false;
            }
        }
        barra.pPosicao(++passo);
        barra.pProcessarEventos();
    }
    FConsultar = false;
    barra.pPosicao(0);
    return resultado;
}
