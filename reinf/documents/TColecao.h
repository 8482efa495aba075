#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

// An owned, ordered list of groups of a document (software houses, suspensions,
// invoices...): Add creates the item, Items reads it by index.
template <typename T>
class TColecao
{
public:
    T &Add()
    {
        FItens.push_back(std::make_unique<T>());
        return *FItens.back();
    }
    T &Items(int i) { return *FItens.at(static_cast<std::size_t>(i)); }
    const T &Items(int i) const { return *FItens.at(static_cast<std::size_t>(i)); }
    T &operator[](int i) { return Items(i); }
    const T &operator[](int i) const { return Items(i); }
    int Count() const { return static_cast<int>(FItens.size()); }
    void Delete(int i) { FItens.erase(FItens.begin() + i); }
    void Clear() { FItens.clear(); }

private:
    std::vector<std::unique_ptr<T>> FItens;
};
