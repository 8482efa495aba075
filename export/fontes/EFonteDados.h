#pragma once

#include <QString>

#include <stdexcept>

// A read of the ERP tables that failed while an event data source filled its events.
// The source does not go on with a half-read company: the send of the batch ends and
// the controller shows the database's message.
class EFonteDados : public std::runtime_error
{
public:
    explicit EFonteDados(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem) {}
    const QString &Mensagem() const { return FMensagem; }

private:
    QString FMensagem;
};

// A staged row whose data cannot make a sound event (no invoice left, an invoice the
// event would leave out): that row is not sent, the rest of its batch goes on. Where no
// one collects refused rows it ends the send like any EFonteDados.
class ELinhaRecusada : public EFonteDados
{
public:
    using EFonteDados::EFonteDados;
};
