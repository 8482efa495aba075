#pragma once

#include <QString>

// A text field of an ERP record. ERP columns are fixed-width CHAR and arrive padded,
// so the field keeps what it is given without leading and trailing blanks.
class TTextoAparado
{
public:
    TTextoAparado() = default;
    TTextoAparado(const QString &valor) : m_valor(valor.trimmed()) {}

    TTextoAparado &operator=(const QString &valor)
    {
        m_valor = valor.trimmed();
        return *this;
    }

    operator const QString &() const { return m_valor; }
    const QString &valor() const { return m_valor; }
    [[nodiscard]] bool isEmpty() const { return m_valor.isEmpty(); }

    friend bool operator==(const TTextoAparado &a, const QString &b) { return a.m_valor == b; }

private:
    QString m_valor;
};
