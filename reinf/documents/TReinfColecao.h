/*
 * Keeps events of one kind, each item heap-allocated and owned by the collection through
 * unique_ptr. Items are reached typed through Items and operator[], or untyped through
 * TReinfColecaoBase, which code that loops over every kind uses.
 */
#pragma once

#include "reinf/documents/IReinfComponente.h"
#include "reinf/documents/TReinfEventoItem.h"

#include <memory>
#include <vector>

// What the container needs of every event collection, whatever its item class.
class TReinfColecaoBase
{
public:
    virtual ~TReinfColecaoBase() = default;
    virtual int Count() const = 0;
    virtual TReinfEventoItem &Item(int i) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int i) = 0;
};

// One collection of events of the same kind (TR1000Collection...).
template <typename TItem>
class TReinfColecao : public TReinfColecaoBase
{
public:
    explicit TReinfColecao(IReinfComponente &dono) : FDono(dono) {}

    TItem &Add()
    {
        // Every item is built with the collection's owner, so its event shares that component.
        FItens.push_back(std::make_unique<TItem>(FDono));
        return *FItens.back();
    }
    // at() throws std::out_of_range on a bad index; a negative i converts to a huge size_t and is
    // rejected the same way.
    TItem &Items(int i) { return *FItens.at(static_cast<std::size_t>(i)); }
    TItem &operator[](int i) { return Items(i); }
    void Delete(int i) override { FItens.erase(FItens.begin() + i); }

    int Count() const override { return static_cast<int>(FItens.size()); }
    TReinfEventoItem &Item(int i) override { return Items(i); }
    void Clear() override { FItens.clear(); }

private:
    IReinfComponente &FDono;
    std::vector<std::unique_ptr<TItem>> FItens;
};
