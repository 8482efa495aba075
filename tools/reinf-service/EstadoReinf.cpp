/*
 * Saves the service's state to a JSON file and loads it back: contributors, received event
 * identifiers, receipts with their totals, and period closings. fSalvar and fCarregar write and
 * read the same keys, so a field added to one must be added to the other. The fTotaisJson/fTotais
 * pair writes each optional totals section only when its flag is set, and sets the flag again when
 * the key is found. Lookups scan the vectors in order and return a pointer to the first match.
 * That pointer stays usable only until the vector it points into grows.
 */
#include "EstadoReinf.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QString>

#include <stdexcept>

namespace ServicoReinf {

namespace {

// Stored in the file and required to match exactly when loading. Files with any other value, or no
// value at all, are refused.
constexpr int VersaoArquivo = 1;

QString q(const std::string &s) { return QString::fromStdString(s); }
std::string s(const QJsonValue &v) { return v.toString().toStdString(); }
// Every integer goes through a JSON double, so values stay exact only up to 2^53. A missing key
// reads as 0, and through `s` as an empty string.
int64_t n(const QJsonValue &v) { return static_cast<int64_t>(v.toDouble()); }

QJsonObject fValoresJson(const TValoresRetencao &v)
{
    return QJsonObject{{QStringLiteral("base"), double(v.base)},           {QStringLiteral("retPrinc"), double(v.retPrinc)},
                       {QStringLiteral("retAdic"), double(v.retAdic)},     {QStringLiteral("nRetPrinc"), double(v.nRetPrinc)},
                       {QStringLiteral("nRetAdic"), double(v.nRetAdic)}};
}

TValoresRetencao fValores(const QJsonObject &o)
{
    // Positional braces, so the order here must follow the declaration order of TValoresRetencao's
    // members. The same applies to the TTotalRetencaoFonte built for each item in fTotais.
    return {n(o[QStringLiteral("base")]), n(o[QStringLiteral("retPrinc")]), n(o[QStringLiteral("retAdic")]),
            n(o[QStringLiteral("nRetPrinc")]), n(o[QStringLiteral("nRetAdic")])};
}

QJsonObject fTotaisJson(const TTotaisEvento &t)
{
    QJsonObject o{{QStringLiteral("tpInscEstab"), q(t.tpInscEstab)}, {QStringLiteral("nrInscEstab"), q(t.nrInscEstab)}};
    // Absent sections are omitted, not written as empty objects. This lets fTotais use the key's
    // presence as the flag.
    if (t.temTomados)
        o[QStringLiteral("tomados")] = QJsonObject{{QStringLiteral("cnpjPrestador"), q(t.cnpjPrestador)},
                                                   {QStringLiteral("valores"), fValoresJson(t.tomados)}};
    if (t.temPrestados)
        o[QStringLiteral("prestados")] = QJsonObject{{QStringLiteral("tpInscTomador"), q(t.tpInscTomador)},
                                                     {QStringLiteral("nrInscTomador"), q(t.nrInscTomador)},
                                                     {QStringLiteral("valores"), fValoresJson(t.prestados)}};
    if (t.temCprb)
        o[QStringLiteral("cprb")] = QJsonObject{{QStringLiteral("apurado"), double(t.cprbApurado)},
                                                {QStringLiteral("suspenso"), double(t.cprbSuspenso)}};
    if (t.temRetencoes) {
        QJsonArray itens;
        for (const TTotalRetencaoFonte &r : t.retencoes)
            itens.append(QJsonObject{{QStringLiteral("cr"), q(r.cr)}, {QStringLiteral("natRend"), q(r.natRend)},
                                     {QStringLiteral("base"), double(r.base)}, {QStringLiteral("valor"), double(r.valor)}});
        o[QStringLiteral("retencoes")] = QJsonObject{{QStringLiteral("nrInscBenef"), q(t.nrInscBenef)},
                                                     {QStringLiteral("itens"), itens}};
    }
    return o;
}

TTotaisEvento fTotais(const QJsonObject &o)
{
    TTotaisEvento t;
    t.tpInscEstab = s(o[QStringLiteral("tpInscEstab")]);
    t.nrInscEstab = s(o[QStringLiteral("nrInscEstab")]);
    // Presence of the key alone sets the flag, so a section with missing inner fields still
    // counts, with its values read as zero or empty.
    if (o.contains(QStringLiteral("tomados"))) {
        const QJsonObject x = o[QStringLiteral("tomados")].toObject();
        t.temTomados = true;
        t.cnpjPrestador = s(x[QStringLiteral("cnpjPrestador")]);
        t.tomados = fValores(x[QStringLiteral("valores")].toObject());
    }
    if (o.contains(QStringLiteral("prestados"))) {
        const QJsonObject x = o[QStringLiteral("prestados")].toObject();
        t.temPrestados = true;
        t.tpInscTomador = s(x[QStringLiteral("tpInscTomador")]);
        t.nrInscTomador = s(x[QStringLiteral("nrInscTomador")]);
        t.prestados = fValores(x[QStringLiteral("valores")].toObject());
    }
    if (o.contains(QStringLiteral("cprb"))) {
        const QJsonObject x = o[QStringLiteral("cprb")].toObject();
        t.temCprb = true;
        t.cprbApurado = n(x[QStringLiteral("apurado")]);
        t.cprbSuspenso = n(x[QStringLiteral("suspenso")]);
    }
    if (o.contains(QStringLiteral("retencoes"))) {
        const QJsonObject x = o[QStringLiteral("retencoes")].toObject();
        t.temRetencoes = true;
        t.nrInscBenef = s(x[QStringLiteral("nrInscBenef")]);
        for (const QJsonValue &v : x[QStringLiteral("itens")].toArray()) {
            const QJsonObject i = v.toObject();
            t.retencoes.push_back({s(i[QStringLiteral("cr")]), s(i[QStringLiteral("natRend")]),
                                   n(i[QStringLiteral("base")]), n(i[QStringLiteral("valor")])});
        }
    }
    return t;
}

} // namespace

// Linear search by receipt number that returns the first match. The pointer lets the caller change
// the stored receipt in place.
TRecibo *EstadoReinf::fRecibo(const std::string &nrRecibo)
{
    for (auto &r : recibos)
        if (r.nrRecibo == nrRecibo)
            return &r;
    return nullptr;
}

TFechamento *EstadoReinf::fFechamentoVigente(const std::string &tpInsc, const std::string &nrInsc, const std::string &perApur,
                                             const std::string &serie)
{
    // Reopened closings are skipped, so at most the first closing still in force for this
    // contributor, period and series is returned.
    for (auto &f : fechamentos)
        if (!f.reaberto && f.tpInsc == tpInsc && f.nrInsc == nrInsc && f.perApur == perApur && f.serie == serie)
            return &f;
    return nullptr;
}

const TRecibo *EstadoReinf::fReciboDoEvento(const std::string &idEvento) const
{
    for (const auto &r : recibos)
        if (r.idEvento == idEvento)
            return &r;
    return nullptr;
}

// Unlike fFechamentoVigente, this also finds closings that were later reopened.
const TFechamento *EstadoReinf::fFechamentoPorProtocolo(const std::string &protocolo) const
{
    for (const auto &f : fechamentos)
        if (f.protocolo == protocolo)
            return &f;
    return nullptr;
}

void EstadoReinf::fCarregar(const std::string &arquivo)
{
    QFile f(q(arquivo));
    // A missing file is not an error. The current state is kept as it is.
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("arquivo de estado não pôde ser aberto: " + arquivo);
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error("arquivo de estado corrompido: " + arquivo);
    const QJsonObject raiz = doc.object();
    // A missing "versao" reads as 0 and is therefore refused too.
    if (raiz[QStringLiteral("versao")].toInt() != VersaoArquivo)
        throw std::runtime_error("arquivo de estado de outra versão: " + arquivo);

    // Everything is read into a separate object and assigned to *this only at the end. An
    // exception thrown above leaves the current state untouched, and whatever the file lacks comes
    // back with default values.
    EstadoReinf lido;
    lido.sequencia = n(raiz[QStringLiteral("sequencia")]);
    for (const QJsonValue &v : raiz[QStringLiteral("contribuintes")].toArray()) {
        const QJsonObject o = v.toObject();
        TContribuinte c{s(o[QStringLiteral("tpInsc")]), s(o[QStringLiteral("nrInsc")]), s(o[QStringLiteral("iniValid")]),
                        s(o[QStringLiteral("fimValid")])};
        // Keyed by fChave of type and number. When the file lists the same contributor twice, the
        // later entry overwrites the earlier one.
        lido.contribuintes[fChave(c.tpInsc, c.nrInsc)] = c;
    }
    for (const QJsonValue &v : raiz[QStringLiteral("idsRecebidos")].toArray())
        lido.idsRecebidos.insert(s(v));
    for (const QJsonValue &v : raiz[QStringLiteral("recibos")].toArray()) {
        const QJsonObject o = v.toObject();
        TRecibo r;
        r.nrRecibo = s(o[QStringLiteral("nrRecibo")]);
        r.tpEv = s(o[QStringLiteral("tpEv")]);
        r.idEvento = s(o[QStringLiteral("idEvento")]);
        r.tpInsc = s(o[QStringLiteral("tpInsc")]);
        r.nrInsc = s(o[QStringLiteral("nrInsc")]);
        r.perApur = s(o[QStringLiteral("perApur")]);
        r.excluido = o[QStringLiteral("excluido")].toBool();
        r.substituido = o[QStringLiteral("substituido")].toBool();
        r.totais = fTotais(o[QStringLiteral("totais")].toObject());
        r.chave = s(o[QStringLiteral("chave")]);
        r.dhRecepcao = s(o[QStringLiteral("dhRecepcao")]);
        r.hash = s(o[QStringLiteral("hash")]);
        lido.recibos.push_back(std::move(r));
    }
    for (const QJsonValue &v : raiz[QStringLiteral("fechamentos")].toArray()) {
        const QJsonObject o = v.toObject();
        TFechamento x;
        x.tpInsc = s(o[QStringLiteral("tpInsc")]);
        x.nrInsc = s(o[QStringLiteral("nrInsc")]);
        x.perApur = s(o[QStringLiteral("perApur")]);
        x.protocolo = s(o[QStringLiteral("protocolo")]);
        x.nrRecibo = s(o[QStringLiteral("nrRecibo")]);
        x.reaberto = o[QStringLiteral("reaberto")].toBool();
        x.r5011 = s(o[QStringLiteral("r5011")]);
        // States written before the withholdings knew only the closing of R-2099.
        x.serie = o.contains(QStringLiteral("serie")) ? s(o[QStringLiteral("serie")]) : std::string("2000");
        lido.fechamentos.push_back(std::move(x));
    }
    *this = std::move(lido);
}

void EstadoReinf::fSalvar(const std::string &arquivo) const
{
    QJsonObject raiz;
    raiz[QStringLiteral("versao")] = VersaoArquivo;
    // Written as a double, matching `n` on the way back.
    raiz[QStringLiteral("sequencia")] = double(sequencia);
    QJsonArray cs;
    for (const auto &[chave, c] : contribuintes)
        cs.append(QJsonObject{{QStringLiteral("tpInsc"), q(c.tpInsc)}, {QStringLiteral("nrInsc"), q(c.nrInsc)},
                              {QStringLiteral("iniValid"), q(c.iniValid)}, {QStringLiteral("fimValid"), q(c.fimValid)}});
    raiz[QStringLiteral("contribuintes")] = cs;
    QJsonArray ids;
    for (const auto &id : idsRecebidos)
        ids.append(q(id));
    raiz[QStringLiteral("idsRecebidos")] = ids;
    QJsonArray rs;
    for (const auto &r : recibos)
        rs.append(QJsonObject{{QStringLiteral("nrRecibo"), q(r.nrRecibo)}, {QStringLiteral("tpEv"), q(r.tpEv)},
                              {QStringLiteral("idEvento"), q(r.idEvento)}, {QStringLiteral("tpInsc"), q(r.tpInsc)},
                              {QStringLiteral("nrInsc"), q(r.nrInsc)}, {QStringLiteral("perApur"), q(r.perApur)},
                              {QStringLiteral("excluido"), r.excluido}, {QStringLiteral("substituido"), r.substituido},
                              {QStringLiteral("totais"), fTotaisJson(r.totais)}, {QStringLiteral("chave"), q(r.chave)},
                              {QStringLiteral("dhRecepcao"), q(r.dhRecepcao)}, {QStringLiteral("hash"), q(r.hash)}});
    raiz[QStringLiteral("recibos")] = rs;
    QJsonArray fs;
    for (const auto &x : fechamentos)
        fs.append(QJsonObject{{QStringLiteral("tpInsc"), q(x.tpInsc)}, {QStringLiteral("nrInsc"), q(x.nrInsc)},
                              {QStringLiteral("perApur"), q(x.perApur)}, {QStringLiteral("protocolo"), q(x.protocolo)},
                              {QStringLiteral("nrRecibo"), q(x.nrRecibo)}, {QStringLiteral("reaberto"), x.reaberto},
                              {QStringLiteral("r5011"), q(x.r5011)}, {QStringLiteral("serie"), q(x.serie)}});
    raiz[QStringLiteral("fechamentos")] = fs;

    // QSaveFile writes to a temporary file and replaces the target only on commit. A failure while
    // opening, writing or committing throws and leaves the previous file in place.
    QSaveFile f(q(arquivo));
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(raiz).toJson()) < 0 || !f.commit())
        throw std::runtime_error("arquivo de estado não pôde ser gravado: " + arquivo);
}

} // namespace ServicoReinf
