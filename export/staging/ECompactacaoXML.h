#pragma once

#include <QString>

#include <stdexcept>

// Raised when a stored XML cannot be compressed or decompressed (a corrupt or
// truncated value); carries the message shown to the user.
class ECompactacaoXML : public std::runtime_error
{
public:
    explicit ECompactacaoXML(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &fMensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};
