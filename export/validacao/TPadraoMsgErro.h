#pragma once

#include <QString>

// The texts that tell what kind of failure a message reports.
struct TPadraoMsgErro
{
    QString XSD = QStringLiteral("Falha na validação dos dados do evento");
    QString XSD2 = QStringLiteral("Houve erro na validação do Lote");
    QString Conexao = QStringLiteral("O nome do servidor não pode ser resolvido");
    QString WebServiceInativo = QStringLiteral("Inativo ou Inoperante tente novamente");
    QString DLL = QStringLiteral("Classe não registrada");
};
