#pragma once

#include <memory>

// A sub-object slot of an ERP record (the company's supplementary data, the
// municipality of a process). The record owns what the slot holds: taking a
// different object frees the previous one; null or the object already held change
// nothing, so the slot is never left empty and callers may read through it freely.
template <typename T>
class TObjetoPossuido
{
public:
    TObjetoPossuido() : m_objeto(std::make_unique<T>()) {}
    TObjetoPossuido(const TObjetoPossuido &) = delete;
    TObjetoPossuido &operator=(const TObjetoPossuido &) = delete;

    // Takes ownership of the object (unless it is null or already held).
    TObjetoPossuido &operator=(T *objeto)
    {
        if (objeto != nullptr && objeto != m_objeto.get())
            m_objeto.reset(objeto);
        return *this;
    }
    TObjetoPossuido &operator=(std::unique_ptr<T> objeto)
    {
        if (objeto != nullptr && objeto.get() != m_objeto.get())
            m_objeto = std::move(objeto);
        else
            (void)objeto.release(); // the same object: ownership already here
        return *this;
    }

    T *get() const { return m_objeto.get(); }
    T *operator->() const { return m_objeto.get(); }
    T &operator*() const { return *m_objeto; }

private:
    std::unique_ptr<T> m_objeto;
};
