#pragma once

#include "data/data_module.h"
#include "export/staging/rTransmissao.h"

#include <QString>
#include <QStringList>

// Which stored XML of a staged row: the request that was sent or the return.
enum class TTipoXMLDetalhes { xmlEnvio, xmlRetorno };

// Reads one staged row again for its details window: the row by its key (taken from
// the Consulta part), the list of descriptions of what the tax authority answered for
// it, and its stored request or return, decompressed. Reads only: nothing is written.
class TDetalhesDadosDAO : public TCustomDAO
{
public:
    // Longest text of an entry of the description list.
    static constexpr int TamanhoDescricao = 1000;

    // The description list of the row: the return's description and then one entry per
    // occurrence ("codResp - dscResp"), all from the row's own event of the stored
    // return. On failure "Não foi possível consultar detalhes do dado !" is shown and
    // the list holds what was read before.
    [[nodiscard]] QStringList fConsultar(const rTransmissao &dados) const;
    // The row read again: both parts get its key, Consulta also its protocol, status,
    // event id and receipt, and XMLEN/XMLRT its stored texts decompressed. On failure
    // "Não foi possível consultar o dado !" is shown and an empty record comes back.
    [[nodiscard]] rTransmissao getDados(const rTransmissao &dados) const;
    [[nodiscard]] QString getProto(const rTransmissao &dados) const;
    [[nodiscard]] QString getXML(const rTransmissao &dados, TTipoXMLDetalhes tipo) const;

    // The key of the finalized row of the event (with a protocol when `comProtocolo`)
    // answered last in the environment, in Consulta; nTabela 0 when there is none.
    // Used to show a real row without a workbench (the screenshots).
    [[nodiscard]] rTransmissao fUltimaFinalizada(int tabela, int ambiente, bool comProtocolo) const;

    // The part of a return that belongs to the event Id: the Reinf content of the
    // `evento` whose idEv is the Id; the whole return when none is.
    [[nodiscard]] static QString fParteDoEvento(const QString &retorno, const QString &evento);
    // The description of a return and its occurrences, in document order.
    [[nodiscard]] static QStringList fDescricoes(const QString &retorno);

private:
    // The row of the key (with its protocol when `comProtocolo` and the row has one);
    // false when the read failed.
    [[nodiscard]] bool fLerLinha(const rTransmissao &dados, bool comProtocolo, QSqlQuery &query) const;
};
