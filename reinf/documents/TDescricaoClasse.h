#pragma once

#include "reinf/documents/TCampoDeclarado.h"
#include "reinf/documents/TabelaReinf.h"

#include <type_traits>
#include <vector>

// A class of the documents: its name and the enumerated and object fields it declares
// itself, in declaration order. Inherited fields belong to the base class's
// description and are not repeated.
struct TDescricaoClasse
{
    const char *Nome = "";
    std::vector<TCampoDeclarado> Campos;
};

namespace DescricaoClasse {

template <typename T>
struct TMembro;
template <typename C, typename M>
struct TMembro<M C::*>
{
    using Classe = C;
    using Tipo = M;
};

// An enumerated field given by its member pointer: CamposDeclarados tables write
//   DescricaoClasse::fEnumerado<&TInfoCadastro::indSitPJ>("indSitPJ")
template <auto Membro>
TCampoDeclarado fEnumerado(const char *nome)
{
    using C = typename TMembro<decltype(Membro)>::Classe;
    using E = typename TMembro<decltype(Membro)>::Tipo;
    static_assert(std::is_enum_v<E>);
    TCampoDeclarado campo;
    campo.Nome = nome;
    campo.Tipo = TCampoDeclarado::TTipoCampo::Enumerado;
    campo.NomeTipo = TTabelaReinf<E>::Nome;
    campo.fValorValido = [](const void *objeto) {
        const int i = static_cast<int>(static_cast<const C *>(objeto)->*Membro);
        return i >= 0 && i < fTamanhoTabela<E>();
    };
    return campo;
}

// An object field read through a function (an object created on first read is given
// as nullptr until it exists, so walking never creates it).
template <typename C, typename S>
TCampoDeclarado fObjetoPor(const char *nome, const char *nomeClasse, const S *(*ler)(const C &))
{
    TCampoDeclarado campo;
    campo.Nome = nome;
    campo.Tipo = TCampoDeclarado::TTipoCampo::Objeto;
    campo.NomeTipo = nomeClasse;
    campo.fObjeto = [ler](const void *objeto) -> const void * { return ler(*static_cast<const C *>(objeto)); };
    campo.fDescricao = &S::CamposDeclarados;
    return campo;
}

// An object field given by its member pointer; its class has CamposDeclarados.
template <auto Membro>
TCampoDeclarado fObjeto(const char *nome)
{
    using C = typename TMembro<decltype(Membro)>::Classe;
    using S = typename TMembro<decltype(Membro)>::Tipo;
    TCampoDeclarado campo;
    campo.Nome = nome;
    campo.Tipo = TCampoDeclarado::TTipoCampo::Objeto;
    campo.NomeTipo = S::CamposDeclarados().Nome;
    campo.fObjeto = [](const void *objeto) -> const void * { return &(static_cast<const C *>(objeto)->*Membro); };
    campo.fDescricao = &S::CamposDeclarados;
    return campo;
}

// A list of items: an object field without a description.
inline TCampoDeclarado fLista(const char *nome, const char *nomeClasse)
{
    TCampoDeclarado campo;
    campo.Nome = nome;
    campo.Tipo = TCampoDeclarado::TTipoCampo::Objeto;
    campo.NomeTipo = nomeClasse;
    return campo;
}

} // namespace DescricaoClasse
