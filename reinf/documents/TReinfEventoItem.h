#pragma once

#include "reinf/documents/ConversaoReinf.h"
#include "reinf/documents/IReinfComponente.h"
#include "reinf/documents/TReinfEvento.h"

// An item of an event collection: it creates its event with the component as owner
// and frees it with itself.
class TReinfEventoItem
{
public:
    virtual ~TReinfEventoItem() = default;
    virtual TTipoEvento TipoEvento() const = 0;
    virtual TReinfEvento &Evento() = 0;
};

// The item of one event class; `TevtXxx` is built with the owning component.
template <typename TEvento, TTipoEvento Tipo>
class TReinfEventoItemDe : public TReinfEventoItem
{
public:
    explicit TReinfEventoItemDe(IReinfComponente &dono) : FEvento(dono) {}
    TTipoEvento TipoEvento() const override { return Tipo; }
    TReinfEvento &Evento() override { return FEvento; }

protected:
    TEvento FEvento;
};
