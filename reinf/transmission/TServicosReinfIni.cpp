/*
 * Holds the Reinf endpoint table as an ordered list of sections, each an ordered list of key/value
 * pairs, and answers address lookups from it. pCarregar picks the source text (the Params lines,
 * then a readable file, then the built-in text of fTextoEmbutido) and passes it to pCarregarTexto,
 * which replaces every section and marks the table loaded. fValor and fChaves read through
 * fAcharSecao. fLocalizarUrl builds a versioned key from fSecao and fSufixoVersao, and when that
 * key has no value it falls back over fChaves. Before pCarregar or pCarregarTexto runs, every
 * lookup gives an empty string.
 */
#include "reinf/transmission/TServicosReinfIni.h"

#include "reinf/transmission/ConstantesReinf.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Paths added to the base hosts: fTextoEmbutido gives the first pair to version 1.30 and the
// /WsREINF pair to version 1.32.
const QString PathEnvio = QStringLiteral("/RecepcaoLoteReinf.svc");
const QString PathConsulta = QStringLiteral("/ConsultasReinf.svc");
const QString PathEnvioWs = QStringLiteral("/WsREINF/RecepcaoLoteReinf.svc");
const QString PathConsultaWs = QStringLiteral("/WsREINF/ConsultasReinf.svc");

} // namespace

// Fills %1 to %6 with one QString::arg call (the two base hosts, then the four paths), then
// appends the REST sections of both environments.
QString TServicosReinfIni::fTextoEmbutido()
{
    const QString h = QString::fromLatin1(ReinfBaseProducaoRestrita);
    const QString p = QString::fromLatin1(ReinfBaseProducao);
    // The production section is stored in lower case and its 1.32 send value ends with a
    // blank, as the published table has it: sections match without case, values are trimmed.
    return QStringLiteral(";;;;;;;;;;;;;; ENDERECOS DO Reinf ;;;;;;;;;;;;;;;;\r\n"
                          "\r\n"
                          "[Reinf_H]\r\n"
                          "EnviarLoteEventos_1.30=%1%3\r\n"
                          "ConsultarLoteEventos_1.30=%1%4\r\n"
                          "EnviarLoteEventos_1.32=%1%5\r\n"
                          "ConsultarLoteEventos_1.32=%1%6\r\n"
                          "\r\n"
                          "[reinf_P]\r\n"
                          "EnviarLoteEventos_1.30=%2%3\r\n"
                          "ConsultarLoteEventos_1.30=%2%4\r\n"
                          "EnviarLoteEventos_1.32=%2%5 \r\n"
                          "ConsultarLoteEventos_1.32=%2%6\r\n")
        .arg(h, p, PathEnvio, PathConsulta, PathEnvioWs, PathConsultaWs)
        + fTextoRest(true, QString::fromLatin1(ReinfRestBaseProducaoRestrita))
        + fTextoRest(false, QString::fromLatin1(ReinfRestBaseProducao));
}

QString TServicosReinfIni::fTextoRest(bool homologacao, const QString &base)
{
    return QStringLiteral("\r\n[%1]\r\n"
                          "%2=%5/recepcao/lotes\r\n"
                          "%3=%5/consulta/lotes\r\n"
                          "%4=%5/consulta/reciboevento\r\n")
        .arg(fSecaoRest(homologacao), QLatin1String(ChaveRecepcaoLotes), QLatin1String(ChaveConsultaLotes),
             QLatin1String(ChaveConsultaRecibo), base);
}

QString TServicosReinfIni::fSecaoRest(bool homologacao)
{
    return homologacao ? QStringLiteral("ReinfRest_H") : QStringLiteral("ReinfRest_P");
}

// An empty params list, a blank file name, a missing file or a file that fails to open each fall
// through to the next source; file bytes are decoded as UTF-8.
void TServicosReinfIni::pCarregar(const QStringList &params, const QString &arquivoIni)
{
    if (!params.isEmpty()) {
        // The lines are joined with \n so that pCarregarTexto splits them back one per line.
        pCarregarTexto(params.join(QLatin1Char('\n')));
        return;
    }
    if (!arquivoIni.trimmed().isEmpty() && QFileInfo(arquivoIni).isFile()) {
        QFile arquivo(arquivoIni);
        if (arquivo.open(QIODevice::ReadOnly)) {
            pCarregarTexto(QString::fromUtf8(arquivo.readAll()));
            return;
        }
    }
    pCarregarTexto(fTextoEmbutido());
}

void TServicosReinfIni::pCarregarTexto(const QString &texto)
{
    // A reload replaces all sections, and FCarregado is set even when the text has nothing usable.
    FSecoes.clear();
    FCarregado = true;
    TSecao *atual = nullptr;
    // Splitting on \n and then trimming each line also removes the \r of the \r\n endings in the
    // built-in text.
    const auto linhas = QStringView(texto).split(QLatin1Char('\n'));
    for (QStringView linha : linhas) {
        linha = linha.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')) || linha.startsWith(QLatin1Char('#')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            const QString nome = linha.mid(1, linha.size() - 2).trimmed().toString();
            // A section listed twice is one section, as an INI reader merges them.
            atual = const_cast<TSecao *>(fAcharSecao(nome));
            if (!atual) {
                FSecoes.push_back({nome, {}});
                // atual points into FSecoes, and a later push_back may move the vector; that only
                // happens at a new header, where atual is set again.
                atual = &FSecoes.back();
            }
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Key lines before the first section header are skipped, as are lines without '=' and
        // lines that start with '=' (an empty key).
        if (!atual || igual <= 0)
            continue;
        const QString chave = linha.left(igual).trimmed().toString();
        const QString valor = linha.mid(igual + 1).trimmed().toString();
        // A repeated key takes the new value in the first key's position, so key order follows
        // first appearance and each key has one value.
        bool substituida = false;
        for (auto &par : atual->Chaves) {
            if (par.first.compare(chave, Qt::CaseInsensitive) == 0) {
                par.second = valor;
                substituida = true;
                break;
            }
        }
        if (!substituida)
            atual->Chaves.emplace_back(chave, valor);
    }
}

// Linear, case-insensitive search. pCarregarTexto merges duplicate sections, so there is at most
// one match. The pointer stays valid until the next load.
const TServicosReinfIni::TSecao *TServicosReinfIni::fAcharSecao(const QString &nome) const
{
    for (const auto &secao : FSecoes)
        if (secao.Nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &secao;
    return nullptr;
}

QString TServicosReinfIni::fValor(const QString &secao, const QString &chave) const
{
    if (const TSecao *s = fAcharSecao(secao))
        for (const auto &par : s->Chaves)
            if (par.first.compare(chave, Qt::CaseInsensitive) == 0)
                return par.second;
    return QString();
}

QStringList TServicosReinfIni::fChaves(const QString &secao) const
{
    QStringList chaves;
    if (const TSecao *s = fAcharSecao(secao))
        for (const auto &par : s->Chaves)
            chaves << par.first;
    return chaves;
}

QString TServicosReinfIni::fSecao(bool homologacao)
{
    return homologacao ? QStringLiteral("Reinf_H") : QStringLiteral("Reinf_P");
}

// QString::number with 'f' always writes a point whatever the locale; for example, 1.3 gives
// "1.30" and so the key "EnviarLoteEventos_1.30".
QString TServicosReinfIni::fSufixoVersao(double versao)
{
    return QString::number(versao, 'f', 2);
}

QString TServicosReinfIni::fLocalizarUrl(bool homologacao, const QString &servico, double versao) const
{
    const QString secao = fSecao(homologacao);
    QString chave = servico + QLatin1Char('_') + fSufixoVersao(versao);
    // A key that is present but has an empty value falls back the same way as a missing key.
    if (fValor(secao, chave).isEmpty()) {
        const QString prefixo = servico + QLatin1Char('_');
        double melhor = 0;
        QString escolhida;
        for (const QString &candidata : fChaves(secao)) {
            if (!candidata.startsWith(prefixo, Qt::CaseInsensitive))
                continue;
            // A comma suffix such as "1,30" parses as 1.30. Non-numeric, zero or negative
            // suffixes, and suffixes above the request, are skipped; for example, a request for
            // 1.31 with _1.30 and _1.32 listed picks _1.30.
            QString numero = candidata.mid(prefixo.size()).trimmed();
            numero.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double v = numero.toDouble(&ok);
            if (!ok || v <= 0 || v > versao)
                continue;
            // The strict > keeps the first listed key when two suffixes give the same number, such
            // as _1.3 and _1.30.
            if (escolhida.isEmpty() || v > melhor) {
                melhor = v;
                escolhida = candidata;
            }
        }
        // With no candidate, the bare service name is tried; if that key is missing too, the
        // result is empty.
        chave = escolhida.isEmpty() ? servico : escolhida;
    }
    return fValor(secao, chave);
}
