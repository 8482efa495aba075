#pragma once

#include <QString>

#include <stdexcept>

// A failure of the adding step that reaches its caller: an event without a pass
// ("Função não localizada!") or a list of head offices that could not be read.
class EAdicaoDados : public std::runtime_error
{
public:
    explicit EAdicaoDados(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString())
        , m_mensagem(mensagem)
    {
    }
    [[nodiscard]] const QString &fMensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};
