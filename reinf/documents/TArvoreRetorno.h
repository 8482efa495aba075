#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// One element of an answer of the tax authority, by local name: the readers of the
// layout 2.1.2 answers find groups by name whatever namespace prefix the server chose.
struct TNoRetorno
{
    QString Nome;       // local name
    QString Namespace;
    std::vector<std::pair<QString, QString>> Atributos;
    QString Texto;      // own text, trimmed
    std::vector<TNoRetorno> Filhos;
    qsizetype Inicio = 0;  // the element's place in the text read: from '<' ...
    qsizetype Fim = 0;     // ... to just after its end tag

    // First child with this local name, or null.
    const TNoRetorno *fFilho(QStringView nome) const;
    // Every child with this local name, in order.
    std::vector<const TNoRetorno *> fFilhos(QStringView nome) const;
    // The first child element, whatever its name, or null.
    const TNoRetorno *fPrimeiroFilho() const { return Filhos.empty() ? nullptr : &Filhos.front(); }
    // The node down a path of local names, or null.
    const TNoRetorno *fCaminho(std::initializer_list<const char *> nomes) const;
    // Text of a child (empty when absent).
    QString fTexto(QStringView nome) const;
    // An attribute's value by local name (empty when absent).
    QString fAtributo(QStringView nome) const;
};

// Reads an answer into elements. The text is checked against the bounds of an answer
// first (LimitesRetorno); a DTD is refused, so no entity is ever declared or expanded, and
// nothing outside the text is ever fetched; nesting beyond what the layout has is refused.
// False with the reason in `erro`.
[[nodiscard]] bool fLerArvoreRetorno(const QString &texto, TNoRetorno &raiz, QString &erro);
