#pragma once

#include <QString>

#include <stdexcept>

// Failure of the Reinf documents (schema check of an event or a batch). The message
// is the Portuguese text the user sees.
class ECvxReinfException : public std::runtime_error
{
public:
    explicit ECvxReinfException(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()) {}
    QString Mensagem() const { return QString::fromUtf8(what()); }
};
