/*
 * Holds the message and progress sinks that the engine reaches through Mensagens() and
 * Progresso(). Each is a global pointer that starts at a built-in default and returns to it when
 * given nullptr. Installed objects are not owned, so they must outlive their installation.
 */
#include "common/Mensagens.h"

#include <cstdio>

namespace {

class TMensagensConsole final : public IMensagens
{
public:
    void pMostrar(TTipoMensagem, const QString &texto) override
    {
        std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    }
    // Prints the question with the assumed answer and declines, so headless runs never take the
    // path that "Sim" would open.
    bool fPerguntar(TTipoMensagem, const QString &pergunta) override
    {
        std::fprintf(stderr, "%s [Não]\n", pergunta.toLocal8Bit().constData());
        return false;
    }
};

TMensagensConsole g_console;
IMensagens *g_mensagens = &g_console;
TProgressoNulo g_progressoNulo;
IProgresso *g_progresso = &g_progressoNulo;

} // namespace

IMensagens &Mensagens() { return *g_mensagens; }
void pDefinirMensagens(IMensagens *mensagens) { g_mensagens = mensagens ? mensagens : &g_console; }

void pMostrarAviso(const QString &texto) { Mensagens().pMostrar(TTipoMensagem::Aviso, texto); }
void pMostrarErro(const QString &texto) { Mensagens().pMostrar(TTipoMensagem::Erro, texto); }
void pMostrarInformacao(const QString &texto) { Mensagens().pMostrar(TTipoMensagem::Informacao, texto); }
bool fConfirmar(const QString &pergunta, TTipoMensagem tipo) { return Mensagens().fPerguntar(tipo, pergunta); }

IProgresso &Progresso() { return *g_progresso; }
void pDefinirProgresso(IProgresso *progresso) { g_progresso = progresso ? progresso : &g_progressoNulo; }
