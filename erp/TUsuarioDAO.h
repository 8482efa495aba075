#pragma once

#include "erp/TErpDAO.h"
#include "erp/TTabReUser.h"

#include <memory>

class TUsuarioDAO : public TErpDAO
{
public:
    // Name, supervisor flag and logged-in flag of the user in a new object (empty
    // texts when there is no such user).
    std::unique_ptr<TTabReUser> Obter(const QString &cDescricao) const;
    // Changes the user when the name exists, else inserts it.
    [[nodiscard]] bool Gravar(const TTabReUser &Obj) const;
    // Name and supervisor flag, and the password only when the object has one.
    [[nodiscard]] bool fAlterar(const TTabReUser &Obj) const;
    // A new user, not logged in.
    [[nodiscard]] bool fIncluir(const TTabReUser &Obj) const;
    // Deletes the user; the ERP's access list is left alone.
    [[nodiscard]] bool Excluir(const QString &cDescricao) const;
    // Name, supervisor flag, logged-in flag and scrambled password of the user, and
    // whether the user exists; false with the user told when the read fails.
    [[nodiscard]] bool fLer(const QString &cDescricao, TTabReUser &usuario, bool &existe) const;
};
