#pragma once

#include "reinf/documents/EConversaoReinf.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

// One member of a code table: its name in the model and its code in the XML.
struct TMembroTabela
{
    const char *Nome;
    const char *Codigo;
};

// Each enumeration of the documents specialises this with its name and its members in
// ordinal order:
//   template <> struct TTabelaReinf<TtpAmb> {
//       static constexpr const char *Nome = "TtpAmb";
//       static constexpr std::array<TMembroTabela, 3> Membros{{...}};
//   };
template <typename E>
struct TTabelaReinf;

// The XML code of a value. A value outside its table has no code: the conversion
// error says which table, so the caller knows an enumerated field was left invalid.
template <typename E>
QString fCodigo(E valor)
{
    const auto &membros = TTabelaReinf<E>::Membros;
    const int i = static_cast<int>(valor);
    if (i < 0 || static_cast<std::size_t>(i) >= membros.size())
        throw EConversaoReinf(QString::fromLatin1(TTabelaReinf<E>::Nome), i);
    return QString::fromLatin1(membros[static_cast<std::size_t>(i)].Codigo);
}

// The value of a code, compared without regard to case. A code outside the table
// gives the first value and clears `encontrado`.
template <typename E>
E fValorDoCodigo(const QString &codigo, bool *encontrado = nullptr)
{
    const auto &membros = TTabelaReinf<E>::Membros;
    for (std::size_t i = 0; i < membros.size(); ++i) {
        if (codigo.compare(QLatin1String(membros[i].Codigo), Qt::CaseInsensitive) == 0) {
            if (encontrado)
                *encontrado = true;
            return static_cast<E>(i);
        }
    }
    if (encontrado)
        *encontrado = false;
    return static_cast<E>(0);
}

// The member name of a value ("tiCNPJ"); empty when the value lies outside its table.
template <typename E>
QString fNomeMembro(E valor)
{
    const auto &membros = TTabelaReinf<E>::Membros;
    const int i = static_cast<int>(valor);
    if (i < 0 || static_cast<std::size_t>(i) >= membros.size())
        return QString();
    return QString::fromLatin1(membros[static_cast<std::size_t>(i)].Nome);
}

// The value named by a member name (exact case); nothing when no member has it.
template <typename E>
[[nodiscard]] std::optional<E> fMembroPorNome(const QString &nome)
{
    const auto &membros = TTabelaReinf<E>::Membros;
    for (std::size_t i = 0; i < membros.size(); ++i)
        if (nome == QLatin1String(membros[i].Nome))
            return static_cast<E>(i);
    return std::nullopt;
}

template <typename E>
constexpr int fTamanhoTabela()
{
    return static_cast<int>(TTabelaReinf<E>::Membros.size());
}
