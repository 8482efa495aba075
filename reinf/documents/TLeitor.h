#pragma once

#include "reinf/documents/TpcnTipoCampo.h"

#include <QString>
#include <QVariant>

#include <array>

class QIODevice;

// Flat reader of the tax authority's answers. Groups are cut out by text position,
// level by level; fields and attributes are read from the group cut last. Nothing is
// parsed as XML, so no entity declaration or external reference is ever resolved.
class TLeitor
{
public:
    static constexpr int NiveisLeitor = 11;

    // Takes the whole text of a stream (UTF-8) as Arquivo. A text beyond the bounds of
    // an answer (LimitesRetorno) is not taken: Arquivo stays empty and Recusa() says why.
    void CarregarArquivo(QIODevice &fluxo);
    void CarregarArquivo(const QString &texto);

    // Cuts out the item-th group of TagInicio..TagFim from the group of level nivel-1
    // and stores it at level nivel; empty when there is no such group.
    QString rExtrai(int nivel, const QString &TagInicio, const QString &TagFim = QString(),
                    int item = 1);
    // Reads one field of Grupo; raises ELeitorRetorno for content that cannot be converted
    // (a malformed date, an integer out of range).
    [[nodiscard]] QVariant rCampo(TpcnTipoCampo Tipo, const QString &TAG, const QString &TAGparada = QString());
    // Reads an attribute value of Grupo (a string; empty when absent).
    [[nodiscard]] QVariant rAtributo(const QString &Atributo, const QString &Tag = QString());

    // Why the last text given was refused; empty when it was taken.
    const QString &Recusa() const { return FRecusa; }

    // True when some group was opened but its closing tag never came (a cut-off answer).
    [[nodiscard]] bool GrupoIncompleto() const { return FGrupoIncompleto; }
    void LimparGrupoIncompleto() { FGrupoIncompleto = false; }

    // Entity decoding shared by rCampo (tcStr) and rAtributo.
    [[nodiscard]] static QString fDecodificarEntidades(const QString &texto);

    QString Arquivo;
    QString Grupo;

private:
    // Where the search for the next item of a list starts, so a list read item after
    // item costs one pass over its parent instead of one pass per item.
    struct TCursor
    {
        quint64 GeracaoPai = 0;
        QString TagFim;
        int Item = 0;
        qsizetype Inicio = 0;
        bool Valido = false;
    };

    // Where a level's group lies in FTexto.
    struct TTrecho
    {
        qsizetype Inicio = 0;
        qsizetype Tamanho = 0;
    };

    void pSincronizarNivelZero();
    void pGuardarNivel(int nivel, QStringView trecho);

    // The text every level lies in: Arquivo as it was when the levels were cut (a shared
    // reference, not a copy). Levels are positions in it, so cutting a group that holds
    // nearly the whole answer (the batch, its list of events) copies nothing.
    QString FTexto;
    std::array<TTrecho, NiveisLeitor> FNiveis{};
    std::array<quint64, NiveisLeitor> FGeracao{};
    std::array<TCursor, NiveisLeitor> FCursores;
    quint64 FProximaGeracao = 1;
    bool FGrupoIncompleto = false;
    QString FRecusa;
};
