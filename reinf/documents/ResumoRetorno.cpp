/*
 * Turns the tax authority's answers into Portuguese text for people to read. fXml and
 * fDoArmazenado take raw XML and pick a reader by looking for "retornoLoteEventosAssincrono"
 * anywhere in the text; a text no reader accepts becomes a line with the reader's Erro(). fLote
 * and fEvento share fLinhasEvento, and fLote indents each event's lines under the batch.
 * fTabelaTotais sends totals whose group starts with "totApur" to a table per inscription and
 * lists the other totals as plain rows. Each result is one string of lines joined by '\n'.
 */
#include "reinf/documents/ResumoRetorno.h"

#include "common/CodigosReceita.h"
#include "reinf/documents/TRetornoEventoReinf.h"
#include "reinf/documents/TRetornoLoteAssincrono.h"
#include "reinf/documents/TRetornoRecibosEvento.h"

#include <QLocale>

#include <algorithm>
#include <QStringList>

namespace ResumoRetorno {

namespace {

// One indentation level: an event inside a batch gets one, and table rows and occurrences get
// another on top.
const QString Recuo = QStringLiteral("  ");

// Uses the Brazilian locale with two decimals, so 1234.5 becomes "1.234,50".
QString fDinheiro(double valor)
{
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(valor, 'f', 2);
}

// An invalid moment gives an empty string, so most callers test validity first.
QString fDataHora(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

// Codes 1 to 3 have names; any other code, including 0, gives the generic "Ocorrência".
QString fTipoOcorrencia(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("Erro");
    case 2: return QStringLiteral("Aviso");
    case 3: return QStringLiteral("Erro (evento aceito)");
    default: return QStringLiteral("Ocorrência");
    }
}

// Code and place are added only when they are not blank, and the message is collapsed to single
// spaces: type 1, code " 101 ", message "a\n b" and an empty place give "- Erro 101: a b".
QString fOcorrencia(int tipo, const QString &codigo, const QString &mensagem, const QString &local)
{
    QString linha = QStringLiteral("- ") + fTipoOcorrencia(tipo);
    if (!codigo.trimmed().isEmpty())
        linha += QLatin1Char(' ') + codigo.trimmed();
    linha += QStringLiteral(": ") + mensagem.simplified();
    if (!local.trimmed().isEmpty())
        linha += QStringLiteral(" (em ") + local.trimmed() + QLatin1Char(')');
    return linha;
}

// The tax of a group of totals, in words.
QString fTributo(const QString &grupo)
{
    if (grupo == QLatin1String("RTom"))
        return QStringLiteral("INSS retido - serviços tomados");
    if (grupo == QLatin1String("RPrest"))
        return QStringLiteral("INSS retido - serviços prestados");
    if (grupo == QLatin1String("RRecRepAD"))
        return QStringLiteral("Repasses a associação desportiva");
    if (grupo == QLatin1String("RComl"))
        return QStringLiteral("Comercialização da produção rural");
    if (grupo == QLatin1String("RAquis"))
        return QStringLiteral("Aquisição de produção rural");
    if (grupo == QLatin1String("RCPRB"))
        return QStringLiteral("CPRB (receita bruta)");
    if (grupo == QLatin1String("RRecEspetDesp"))
        return QStringLiteral("Espetáculo desportivo");
    return QStringLiteral("Total por código de receita");
}

// Qt pads without truncating, so text longer than the width is kept whole and pushes the following
// columns to the right.
QString fColuna(const QString &texto, int largura, bool direita = false)
{
    return direita ? texto.rightJustified(largura, QLatin1Char(' ')) : texto.leftJustified(largura, QLatin1Char(' '));
}

// The period a total of the withholdings covers: the month, or its part.
QString fApuracao(const TTotalRetornoReinf &t)
{
    // The number comes from Periodo: group "totApurQui" with Periodo "2" gives "2ª quinzena". Any
    // group other than these four shows as "mensal".
    if (t.Grupo == u"totApurQui")
        return QStringLiteral("%1ª quinzena").arg(t.Periodo);
    if (t.Grupo == u"totApurDec")
        return QStringLiteral("%1º decêndio").arg(t.Periodo);
    if (t.Grupo == u"totApurSem")
        return QStringLiteral("%1ª semana").arg(t.Periodo);
    if (t.Grupo == u"totApurDia")
        return QStringLiteral("dia %1").arg(t.Periodo);
    return QStringLiteral("mensal");
}

// The totals of the withholdings (R-9005, R-9015): a small table per inscription with one
// row per tax, revenue code and nature, then what each tax adds up to.
QStringList fTabelaRetencoes(std::vector<TTotalRetornoReinf> totais, const QString &contribuinte)
{
    // The heading of a block: the establishment if there is one, otherwise the contributor,
    // followed by the beneficiary. Rows at contributor level also carry the DCTFWeb marker, so
    // rows sent to the DCTFWeb and rows of the closing form separate blocks.
    const auto chave = [&contribuinte](const TTotalRetornoReinf &t) {
        QString quem = !t.NrInscEstab.isEmpty() ? QStringLiteral("Estabelecimento ") + t.NrInscEstab
                                                : QStringLiteral("Contribuinte ") + contribuinte;
        if (!t.Identificacao.isEmpty())
            quem += QStringLiteral(", beneficiário ") + t.Identificacao;
        if (t.NrInscEstab.isEmpty())
            quem += t.TotalDCTF ? QStringLiteral(" (enviado à DCTFWeb)") : QStringLiteral(" (apurado no fechamento)");
        return quem;
    };
    // Orders rows by heading, then tax name, then CR, then nature, all as string comparisons. The
    // stable sort keeps the answer's order for rows that tie. The key is rebuilt on each
    // comparison.
    std::stable_sort(totais.begin(), totais.end(), [&](const TTotalRetornoReinf &a, const TTotalRetornoReinf &b) {
        const QString ka = chave(a), kb = chave(b);
        if (ka != kb)
            return ka < kb;
        const QString ta = CodigosReceita::fTributo(a.CR), tb = CodigosReceita::fTributo(b.CR);
        return ta != tb ? ta < tb : a.CR != b.CR ? a.CR < b.CR : a.NatRend < b.NatRend;
    });
    QStringList linhas{QStringLiteral("Retenções na fonte por código de receita:")};
    QString atual;
    // Per tax, in order of first appearance; the DCTFWeb's copy of the closing is not added again.
    QStringList tributos;
    QList<double> somas;
    for (const TTotalRetornoReinf &t : totais) {
        // Because the rows are sorted by key, each heading and its column header appear once, just
        // before its block.
        if (chave(t) != atual) {
            atual = chave(t);
            linhas << Recuo + atual + QLatin1Char(':');
            linhas << Recuo + Recuo + fColuna(QStringLiteral("Tributo"), 24) + fColuna(QStringLiteral("CR"), 8)
                          + fColuna(QStringLiteral("Natureza"), 10) + fColuna(QStringLiteral("Apuração"), 14)
                          + fColuna(QStringLiteral("Base"), 16, true) + fColuna(QStringLiteral("Valor"), 16, true)
                          + fColuna(QStringLiteral("Suspenso"), 16, true);
        }
        const QString tributo = CodigosReceita::fTributo(t.CR);
        linhas << Recuo + Recuo + fColuna(tributo, 24) + fColuna(t.CR, 8) + fColuna(t.NatRend, 10)
                      + fColuna(fApuracao(t), 14) + fColuna(fDinheiro(t.VlrBase), 16, true)
                      + fColuna(fDinheiro(t.VlrCR), 16, true) + fColuna(fDinheiro(t.VlrCRSusp), 16, true);
        // DCTFWeb rows are listed but not summed, so the closing's amounts are not counted twice.
        if (t.TotalDCTF)
            continue;
        // tributos and somas are parallel lists: each tax gets one slot on first appearance in
        // sorted order. Two rows of the same tax with 10.0 and 5.0 give one total line of 15,00.
        qsizetype i = tributos.indexOf(tributo);
        if (i < 0) {
            tributos << tributo;
            somas << 0.0;
            i = tributos.size() - 1;
        }
        somas[i] += t.VlrCR;
    }
    // The heading is written even when every row was a DCTFWeb row and no total line follows.
    linhas << QStringLiteral("Total por tributo:");
    for (qsizetype i = 0; i < tributos.size(); ++i)
        linhas << Recuo + fColuna(tributos[i], 24) + fColuna(fDinheiro(somas[i]), 16, true);
    return linhas;
}

// One row per total: the establishment, else the counterpart, else the contributor itself.
QStringList fTabelaTotais(const std::vector<TTotalRetornoReinf> &todos, const QString &contribuinte)
{
    // Splits the totals by the group name's "totApur" prefix and keeps each side in the answer's
    // order.
    std::vector<TTotalRetornoReinf> totais;
    std::vector<TTotalRetornoReinf> retencoes;
    for (const TTotalRetornoReinf &t : todos)
        (t.Grupo.startsWith(QLatin1String("totApur")) ? retencoes : totais).push_back(t);
    QStringList linhas;
    // The withholding table comes first. When there are no other totals, nothing is added after
    // it.
    if (!retencoes.empty())
        linhas << fTabelaRetencoes(retencoes, contribuinte);
    if (totais.empty())
        return linhas;
    linhas << QStringList{QStringLiteral("Totais:"),
                       Recuo + fColuna(QStringLiteral("Inscrição"), 20) + fColuna(QStringLiteral("Tributo"), 34)
                           + fColuna(QStringLiteral("CR"), 8) + fColuna(QStringLiteral("Base"), 16, true)
                           + fColuna(QStringLiteral("Valor"), 16, true) + fColuna(QStringLiteral("Suspenso"), 16, true)};
    for (const TTotalRetornoReinf &t : totais) {
        // The first non-empty of establishment, counterpart and contributor fills the Inscrição
        // column.
        QString inscricao = !t.NrInscEstab.isEmpty() ? t.NrInscEstab : !t.Identificacao.isEmpty() ? t.Identificacao : contribuinte;
        QString tributo = fTributo(t.Grupo);
        if (!t.Periodo.isEmpty())
            tributo += QStringLiteral(" (") + t.Periodo + QLatin1Char(')');
        linhas << Recuo + fColuna(inscricao, 20) + fColuna(tributo, 34) + fColuna(t.CR, 8)
                      + fColuna(fDinheiro(t.VlrBase), 16, true) + fColuna(fDinheiro(t.VlrCR), 16, true)
                      + fColuna(fDinheiro(t.VlrCRSusp), 16, true);
    }
    return linhas;
}

// The status line is always written. Every other line appears only when its field is non-empty, or
// valid for moments. The totals come last.
QStringList fLinhasEvento(const TRetornoEventoReinf &r)
{
    QStringList linhas;
    QString situacao = QStringLiteral("Situação: ") + fSituacaoEvento(r.CdRetorno);
    if (!r.DescRetorno.trimmed().isEmpty())
        situacao += QStringLiteral(" - ") + r.DescRetorno.simplified();
    linhas << situacao;
    if (!r.fNomeTipo().isEmpty())
        linhas << QStringLiteral("Retorno: ") + r.fNomeTipo() + (r.TpEv.isEmpty() ? QString() : QStringLiteral(" do evento R-") + r.TpEv.right(4));
    if (!r.PerApur.isEmpty())
        linhas << QStringLiteral("Período: ") + r.PerApur;
    if (!r.NrInsc.isEmpty())
        linhas << QStringLiteral("Contribuinte: ") + r.NrInsc;
    if (!r.NrProtEntr.isEmpty())
        linhas << QStringLiteral("Protocolo: ") + r.NrProtEntr;
    if (!r.NrRecArqBase.isEmpty())
        linhas << QStringLiteral("Recibo: ") + r.NrRecArqBase;
    if (r.DhRecepcao.isValid())
        linhas << QStringLiteral("Recebido em: ") + fDataHora(r.DhRecepcao);
    if (r.DhProcess.isValid())
        linhas << QStringLiteral("Processado em: ") + fDataHora(r.DhProcess);
    // "1" and "2" are named, and any other non-empty value reads as "sem movimento".
    if (!r.IndExistInfo.isEmpty())
        linhas << QStringLiteral("Informações no período: ")
                      + (r.IndExistInfo == QLatin1String("1")   ? QStringLiteral("com movimento")
                         : r.IndExistInfo == QLatin1String("2") ? QStringLiteral("com movimento, sem tributo devido")
                                                               : QStringLiteral("sem movimento"));
    // Only "1" reads as reopened; any other non-empty value reads as closed.
    if (!r.FechRet.isEmpty())
        linhas << QStringLiteral("Movimento: ")
                      + (r.FechRet == QLatin1String("1") ? QStringLiteral("reaberto") : QStringLiteral("fechado"));
    if (!r.IdentEscritDCTF.isEmpty())
        linhas << QStringLiteral("Escrituração na DCTFWeb: ") + r.IdentEscritDCTF;
    if (!r.Ocorrencias.empty()) {
        linhas << QStringLiteral("Ocorrências:");
        for (const TOcorrenciaEventoReinf &o : r.Ocorrencias)
            linhas << Recuo + fOcorrencia(o.tpOcorr, o.codResp, o.dscResp, o.localErroAviso);
    }
    // Rows without an establishment or counterpart are credited to the answer's own NrInsc.
    linhas << fTabelaTotais(r.Totais, r.NrInsc);
    return linhas;
}

} // namespace

// An unknown code is shown with its number, so no answer is left without a status.
QString fSituacaoLote(int cdResposta)
{
    switch (cdResposta) {
    case TRetornoLoteAssincrono::EmProcessamento: return QStringLiteral("Lote recebido, em processamento");
    case TRetornoLoteAssincrono::Sucesso: return QStringLiteral("Lote processado, todos os eventos com retorno");
    case TRetornoLoteAssincrono::ProcessadoComErros: return QStringLiteral("Lote processado, com eventos rejeitados");
    case TRetornoLoteAssincrono::LoteRecusado: return QStringLiteral("Lote recusado");
    case TRetornoLoteAssincrono::ConsultaComErros: return QStringLiteral("Consulta com erros");
    case TRetornoLoteAssincrono::LoteNaoEncontrado: return QStringLiteral("Nenhum lote com esse protocolo");
    case TRetornoLoteAssincrono::ErroInterno: return QStringLiteral("Erro interno do serviço da Receita");
    default: return QStringLiteral("Situação desconhecida (código %1)").arg(cdResposta);
    }
}

// 0 is accepted, 1 rejected and 2 in processing; any other value, for example an unset one, has no
// status.
QString fSituacaoEvento(int cdRetorno)
{
    switch (cdRetorno) {
    case 0: return QStringLiteral("Aceito");
    case 1: return QStringLiteral("Rejeitado");
    case 2: return QStringLiteral("Em processamento");
    default: return QStringLiteral("Sem situação");
    }
}

QString fEvento(const TRetornoEventoReinf &retorno) { return fLinhasEvento(retorno).join(QLatin1Char('\n')); }

// The batch status, protocol, reception moment and batch occurrences come first. Each event then
// follows after an empty line, its lines indented one Recuo more than the batch's own.
QString fLote(const TRetornoLoteAssincrono &lote)
{
    QStringList linhas;
    QString situacao = QStringLiteral("Lote: ") + fSituacaoLote(lote.CdResposta);
    if (!lote.DescResposta.trimmed().isEmpty())
        situacao += QStringLiteral(" - ") + lote.DescResposta.simplified();
    linhas << situacao;
    if (!lote.ProtocoloEnvio.isEmpty())
        linhas << QStringLiteral("Protocolo: ") + lote.ProtocoloEnvio;
    if (lote.DhRecepcao.isValid())
        linhas << QStringLiteral("Recebido em: ") + fDataHora(lote.DhRecepcao);
    if (!lote.Ocorrencias.empty()) {
        linhas << QStringLiteral("Ocorrências do lote:");
        for (const TOcorrenciaLoteReinf &o : lote.Ocorrencias)
            linhas << Recuo + fOcorrencia(o.Tipo, o.Codigo, o.Descricao, o.Localizacao);
    }
    for (const TRetornoLoteAssincrono::TEvento &e : lote.Eventos) {
        // EvtDupl marks an event the service had already received.
        linhas << QString() << QStringLiteral("Evento ") + e.Id + (e.EvtDupl ? QStringLiteral(" (já recebido antes)") : QString());
        for (const QString &l : fLinhasEvento(e.Retorno))
            linhas << Recuo + l;
    }
    return linhas.join(QLatin1Char('\n'));
}

// The batch reader is chosen whenever its element name appears anywhere in the text. Otherwise the
// single-event reader is tried, and a failed read gives its Erro() instead of throwing.
QString fXml(const QString &xml)
{
    if (xml.contains(QLatin1String("retornoLoteEventosAssincrono"))) {
        TRetornoLoteAssincrono lote;
        if (lote.LerXml(xml))
            return fLote(lote);
        return QStringLiteral("Retorno do lote não reconhecido: ") + lote.Erro();
    }
    TRetornoEventoReinf evento;
    if (evento.LerXml(xml))
        return fEvento(evento);
    return QStringLiteral("Retorno não reconhecido: ") + evento.Erro();
}

// A count line, then the answer's description and its occurrences without indentation, then one
// indented block per event found.
QString fRecibos(const TRetornoRecibosEvento &retorno, const QString &idProprio)
{
    QStringList linhas;
    if (retorno.Eventos.empty())
        linhas << QStringLiteral("Nenhum evento encontrado na Receita para esta chave.");
    else
        linhas << QStringLiteral("Eventos encontrados na Receita para esta chave: %1").arg(retorno.Eventos.size());
    if (!retorno.DescRetorno.trimmed().isEmpty())
        linhas << QStringLiteral("Resposta: ") + retorno.DescRetorno.simplified();
    for (const TOcorrenciaEventoReinf &o : retorno.Ocorrencias)
        linhas << fOcorrencia(o.tpOcorr, o.codResp, o.dscResp, o.localErroAviso);
    for (const TRetornoRecibosEvento::TEvento &e : retorno.Eventos) {
        // Ids are compared after trimming. With an empty idProprio, every event reads as another
        // sending.
        const bool proprio = !idProprio.isEmpty() && e.Id.trimmed() == idProprio.trimmed();
        linhas << QString() << QStringLiteral("Evento ") + e.Id
                                   + (proprio ? QStringLiteral(" (o deste registro)") : QStringLiteral(" (outro envio)"));
        linhas << Recuo + QStringLiteral("Recibo: ") + e.NrRecibo;
        QString situacao;
        switch (e.SituacaoEvento) {
        case 1: situacao = QStringLiteral("Ativo"); break;
        case 2: situacao = QStringLiteral("Retificado"); break;
        case 3: situacao = QStringLiteral("Excluído"); break;
        case 4: situacao = QStringLiteral("Em processamento"); break;
        case 5: situacao = QStringLiteral("Recusado"); break;
        default: situacao = QStringLiteral("Desconhecida (%1)").arg(e.SituacaoEvento); break;
        }
        linhas << Recuo + QStringLiteral("Situação: ") + situacao;
        // The reception moment is expected as fourteen digits in the pattern yyyyMMddHHmmss. When
        // it does not parse, the raw text is shown.
        const QDateTime recebido = QDateTime::fromString(e.DtHoraRecebimento.trimmed(), QStringLiteral("yyyyMMddHHmmss"));
        linhas << Recuo + QStringLiteral("Recebido em: ") + (recebido.isValid() ? fDataHora(recebido) : e.DtHoraRecebimento);
        QString canal;
        switch (e.AplicacaoRecepcao) {
        case 1: canal = QStringLiteral("web service"); break;
        case 2: canal = QStringLiteral("portal da Receita"); break;
        case 3: canal = QStringLiteral("lote assíncrono (API)"); break;
        default: canal = QStringLiteral("desconhecido (%1)").arg(e.AplicacaoRecepcao); break;
        }
        linhas << Recuo + QStringLiteral("Canal de recepção: ") + canal;
        if (!e.NrProtocolo.trimmed().isEmpty())
            linhas << Recuo + QStringLiteral("Protocolo: ") + e.NrProtocolo.trimmed();
    }
    return linhas.join(QLatin1Char('\n'));
}

// Stored answers are either a batch answer or one of the four 2.1.2 event answers. Anything else
// gives an empty string, and the caller can show the stored text as it is.
QString fDoArmazenado(const QString &xml, const QString &idEvento)
{
    if (xml.contains(QLatin1String("retornoLoteEventosAssincrono"))) {
        TRetornoLoteAssincrono lote;
        if (!lote.LerXml(xml))
            return QStringLiteral("Retorno do lote não reconhecido: ") + lote.Erro();
        // With no idEvento, or an id the batch does not hold, the whole batch is told.
        const TRetornoLoteAssincrono::TEvento *evento = idEvento.isEmpty() ? nullptr : lote.fEvento(idEvento.trimmed());
        if (!evento)
            return fLote(lote);
        // Keeping only the matched event lets fLote print the batch status, protocol and
        // occurrences together with that one event.
        lote.Eventos = {*evento};
        return fLote(lote);
    }
    // Only the answers of 2.1.2: a 1.03 batch return also holds R-5001 documents (evtTotal of v1_03_02).
    const bool resposta = (xml.contains(QLatin1String("/schemas/evtTotal/v2_01_02"))
                           || xml.contains(QLatin1String("/schemas/evtTotalContrib/v2_01_02"))
                           || xml.contains(QLatin1String("/schemas/evtRet/v2_01_02"))
                           || xml.contains(QLatin1String("/schemas/evtRetCons/v2_01_02")))
                          && !xml.contains(QLatin1String("/schemas/retornoLoteEventos/"));
    // An event answer goes through fXml, which reads it again from the text.
    return resposta ? fXml(xml) : QString();
}

} // namespace ResumoRetorno
