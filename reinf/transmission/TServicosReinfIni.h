#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The endpoint INI of the Reinf services: sections per environment ("Reinf_H", "Reinf_P"),
// keys "<service>_<version>" whose values are the service addresses. The REST services of
// the asynchronous batch have sections of their own ("ReinfRest_H", "ReinfRest_P") with
// one key per service (RecepcaoLotes, ConsultaLotes, ConsultaReciboEvento). Read by hand so the
// order of the keys is kept (on a tie of versions the first key listed wins); section and
// key names match without regard to case, values are trimmed.
class TServicosReinfIni
{
public:
    // The text compiled into the program ("CvxReinfServicos").
    static QString fTextoEmbutido();

    // Where the text comes from, the first time it is needed: the `Params` lines when
    // there are any; otherwise the file `arquivoIni` when it exists; otherwise the
    // built-in text.
    void pCarregar(const QStringList &params, const QString &arquivoIni);
    void pCarregarTexto(const QString &texto);
    [[nodiscard]] bool fCarregado() const { return FCarregado; }

    // The value of a key (empty when missing).
    QString fValor(const QString &secao, const QString &chave) const;
    // The keys of a section in the order they are listed.
    QStringList fChaves(const QString &secao) const;

    // The address of `servico` for the requested version: the key "<servico>_<versao with
    // two decimals>"; when it is missing or empty, the listed key "<servico>_<n>" with the
    // largest n greater than zero and not above the requested version; when none
    // qualifies, the bare key "<servico>".
    QString fLocalizarUrl(bool homologacao, const QString &servico, double versao) const;

    // "Reinf_H" for the restricted-production environment, "Reinf_P" otherwise.
    static QString fSecao(bool homologacao);
    // "ReinfRest_H" / "ReinfRest_P": the REST services of each environment.
    static QString fSecaoRest(bool homologacao);
    // A REST section with the three services under `base` ("https://host").
    static QString fTextoRest(bool homologacao, const QString &base);
    static constexpr auto ChaveRecepcaoLotes = "RecepcaoLotes";
    static constexpr auto ChaveConsultaLotes = "ConsultaLotes";
    static constexpr auto ChaveConsultaRecibo = "ConsultaReciboEvento";
    // The version as a key suffix: two decimals, a point, whatever the locale ("1.32").
    static QString fSufixoVersao(double versao);

private:
    struct TSecao
    {
        QString Nome;
        std::vector<std::pair<QString, QString>> Chaves;
    };
    const TSecao *fAcharSecao(const QString &nome) const;

    std::vector<TSecao> FSecoes;
    bool FCarregado = false;
};
