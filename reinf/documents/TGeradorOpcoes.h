#pragma once

#include <QChar>
#include <QString>

// Options of the field writer, with the defaults a new writer starts with.
class TGeradorOpcoes
{
public:
    QChar DecimalChar = QLatin1Char('.');
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool TagVaziaNoFormatoResumido = true;
    bool SuprimirDecimais = false;
    bool SomenteValidar = false;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
};
