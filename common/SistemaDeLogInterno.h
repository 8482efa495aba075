#pragma once

#include <QString>

#include <stdexcept>

// Settings of one internal logger (copied by value).
struct rSistemaLog
{
    bool Registrar = false;     // when false nothing is created or written
    bool ExibirAlerta = false;  // also show every written line to the user
    bool SalvarArquivo = false; // carried with the settings only
    QString CaminhoParaSalvarLog; // folder, ending in a separator
    QString NomeDoArquivo;
    QString CabecalhoDosLogs;   // written before every non-blank message
};

// Raised when a line of the internal log cannot be written.
class ELogInterno : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Appends lines (CR LF, WIN1252) to the internal log file of the settings.
class TSistemaDeLogInterno
{
public:
    // Creates the folder when recording is on (a folder that cannot be made is
    // reported by the first write).
    explicit TSistemaDeLogInterno(const rSistemaLog &sistemaLog);

    // Raises ELogInterno when the file cannot be opened or written.
    void pSistemaDeLogInterno(const QString &msgLog);

    const rSistemaLog &FSistemaLog() const { return m_sistemaLog; }

private:
    rSistemaLog m_sistemaLog;
};

// The trace log of the signing and transmission steps: "Log_Interno/Log_Exportacao.Txt"
// beside the program, header "[Padrão] - ". Recording is off as shipped, so nothing
// is written.
void pLogInterno(const QString &mensagem);
// The settings pLogInterno uses (exposed so its folder and file can be checked).
rSistemaLog fConfiguracaoLogInterno();
