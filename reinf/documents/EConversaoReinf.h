#pragma once

#include <QString>

#include <stdexcept>

// A property holds a value outside its code table, so no code can be written. Its own
// kind lets the export engine tell an enumerated field without a valid value from any
// other failure and list the fields to fill.
class EConversaoReinf : public std::runtime_error
{
public:
    EConversaoReinf(const QString &tabela, int valor)
        : std::runtime_error(QStringLiteral("Valor %1 fora da tabela de códigos %2")
                                 .arg(valor).arg(tabela).toStdString()),
          FTabela(tabela), FValor(valor) {}
    QString Mensagem() const { return QString::fromUtf8(what()); }
    QString Tabela() const { return FTabela; }
    int Valor() const { return FValor; }

private:
    QString FTabela;
    int FValor;
};
