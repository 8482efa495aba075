/*
 * Writes the R-1070 process table event: the non-periodic identification, the contributor, then
 * infoProcesso with the process between the operation's start and end calls. An exclusion writes
 * only the key and validity. Inclusion and alteration add the authorship, the suspensions and, for
 * a lawsuit, the court data; an alteration also adds a new validity when one was created. Some
 * fields follow the configured layout version.
 */
#include "reinf/documents/TevtTabProcesso.h"

namespace {

// Above this count GerarInfoSusp still writes every item, then adds an alert.
constexpr int MaximoInfoSusp = 50;

// Trimmed, cut to `tamanho` characters and left-padded with zeros.
QString fPreencherZeros(const QString &valor, int tamanho)
{
    // Example with 14: " 123 " becomes "00000000000123"; "123456789012345" keeps its first 14
    // characters.
    return valor.trimmed().left(tamanho).rightJustified(tamanho, QLatin1Char('0'));
}

} // namespace

TidePeriodo &TinfoProcesso::novaValidade()
{
    // The first call allocates an empty period and later calls return the same one, so merely
    // reading it makes fPossuiNovaValidade true.
    if (!FnovaValidade)
        FnovaValidade = std::make_unique<TidePeriodo>();
    return *FnovaValidade;
}

void TevtTabProcesso::GerarConteudo()
{
    GerarGrupoIdeEvento(ideEvento);
    GerarGrupoIdeContri(ideContri);

    Gerador.wGrupo(QStringLiteral("infoProcesso"));
    GerarInicioOperacao(ModoLancamento);
    GerarIdeProcesso(infoProcesso.ideProcesso);
    // The presence check comes before novaValidade() is called and && short-circuits, so
    // generating never creates a missing period.
    if (ModoLancamento == TTipoOperacao::toAlteracao && infoProcesso.fPossuiNovaValidade())
        GerarGrupoValidade(infoProcesso.novaValidade(), QStringLiteral("novaValidade"));
    GerarFimOperacao(ModoLancamento);
    Gerador.wGrupo(QStringLiteral("/infoProcesso"));
}

void TevtTabProcesso::GerarIdeProcesso(const TideProcesso &ideProcesso)
{
    Gerador.wGrupo(QStringLiteral("ideProcesso"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("tpProc"), 1, 1, 1, fCodigo(ideProcesso.tpProc));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("nrProc"), 1, 21, 1, ideProcesso.nrProc);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("iniValid"), 7, 7, 1, ideProcesso.IniValid);
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("fimValid"), 7, 7, 0, ideProcesso.FimValid);
    // An exclusion stops at the key and validity fields.
    if (ModoLancamento != TTipoOperacao::toExclusao) {
        // From layout 2.1.2 the author is told only of a lawsuit.
        if (!fLeiaute2(VersaoDF()) || ideProcesso.tpProc == TtpProc::tpJudicial)
            Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indAutoria"), 1, 1, 1,
                           fCodigo(ideProcesso.indAutoria));
        GerarInfoSusp(ideProcesso.infoSusp);
        if (ideProcesso.tpProc == TtpProc::tpJudicial)
            GerarDadosProcJud(ideProcesso.DadosProcJud());
    }
    Gerador.wGrupo(QStringLiteral("/ideProcesso"));
}

void TevtTabProcesso::GerarInfoSusp(const TinfoSuspCollection &infoSusp)
{
    for (int i = 0; i < infoSusp.Count(); ++i) {
        const TinfoSuspCollectionItem &item = infoSusp[i];
        Gerador.wGrupo(QStringLiteral("infoSusp"));
        bool numero = false;
        // Blank, non-numeric, zero or negative codes leave codSusp out; "42" passes and is written
        // as "00000000000042".
        const qlonglong codigo = item.codSusp.trimmed().toLongLong(&numero);
        if (numero && codigo > 0)
            Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("codSusp"), 14, 14, 0,
                           fPreencherZeros(item.codSusp, 14));
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indSusp"), 2, 2, 1, fCodigo(item.indSusp));
        Gerador.wCampo(TpcnTipoCampo::tcDat, QString(), QStringLiteral("dtDecisao"), 10, 10, 1, item.dtDecisao);
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("indDeposito"), 1, 1, 1,
                       fCodigo(item.indDeposito));
        Gerador.wGrupo(QStringLiteral("/infoSusp"));
    }
    // Checked after the loop, so with 51 items all 51 are written and one alert is added.
    if (infoSusp.Count() > MaximoInfoSusp)
        Gerador.wAlerta(QString(), QStringLiteral("infoSusp"), QStringLiteral("Lista de Informações de Suspensão"),
                        QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 50"));
}

void TevtTabProcesso::GerarDadosProcJud(const TdadosProcJud &dados)
{
    Gerador.wGrupo(QStringLiteral("dadosProcJud"));
    Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("ufVara"), 2, 2, 1, dados.UfVara);
    Gerador.wCampo(TpcnTipoCampo::tcInt, QString(), QStringLiteral("codMunic"), 7, 7, 1, dados.codMunic);
    // Two digits up to layout 1.03.02; one to four from 2.1.2, written as given.
    if (fLeiaute2(VersaoDF()))
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("idVara"), 1, 4, 1, dados.idVara.trimmed());
    else
        Gerador.wCampo(TpcnTipoCampo::tcStr, QString(), QStringLiteral("idVara"), 2, 2, 1,
                       fPreencherZeros(dados.idVara, 2));
    Gerador.wGrupo(QStringLiteral("/dadosProcJud"));
}
