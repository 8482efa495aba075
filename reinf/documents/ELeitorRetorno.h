#pragma once

#include <QString>

#include <stdexcept>

// Content of an answer that cannot be converted to its field's kind. The readers catch
// it and answer false; it never leaves them.
class ELeitorRetorno : public std::runtime_error
{
public:
    explicit ELeitorRetorno(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()) {}
};
