#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// A tiny HTTP CONNECT proxy on 127.0.0.1 for the transport tests: it demands Basic
// credentials when given, records the CONNECT line and relays the tunnel.
class ProxyConnectTeste
{
public:
    ProxyConnectTeste(std::string usuario, std::string senha);
    ~ProxyConnectTeste();

    int Porta() const { return FPorta; }
    std::string fUltimoConnect() const;
    std::string fUltimaAutorizacao() const;
    int fTuneis() const { return FTuneis; }

private:
    void pAtender(int cliente);

    std::string FUsuario;
    std::string FSenha;
    int FSocket = -1;
    int FPorta = 0;
    std::thread FThread;
    std::atomic<bool> FParando{false};
    std::atomic<int> FTuneis{0};
    mutable std::mutex FTrava;
    std::string FConnect;
    std::string FAutorizacao;
};
