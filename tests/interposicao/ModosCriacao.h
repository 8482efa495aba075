/*
 * Test-side companion of the creation-mode recorder in ModosCriacao.cpp. The constructor points
 * the recorder at a log inside a private temporary folder and limits it to a path prefix by
 * setting two environment variables. The destructor clears those variables, so recording stops
 * when the object goes out of scope. fCriacoes parses whatever the log holds at the time of the
 * call. fBiblioteca gives the library path for preloading into a child program.
 */
#pragma once

// The modes files and folders under a folder were created with (see ModosCriacao.cpp).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <vector>

extern "C" int corvex_modos_criacao_presente();

class ModosCriacao
{
public:
    struct TCriacao
    {
        QString caminho;
        unsigned modo = 0;
        bool pasta = false;
    };

    // Starts recording creations under `prefixo` (for this process and its children).
    explicit ModosCriacao(const QString &prefixo)
        : FLog(FPastaLog.filePath(QStringLiteral("modos.log")))
    {
        // Calling the marker function makes the program depend on the recorder library. Recording
        // is switched on only when the marker answers 1.
        if (corvex_modos_criacao_presente() != 1)
            return;
        qputenv("CORVEX_MODOS_LOG", QFile::encodeName(FLog));
        qputenv("CORVEX_MODOS_PREFIXO", QFile::encodeName(prefixo));
    }
    ~ModosCriacao()
    {
        qunsetenv("CORVEX_MODOS_LOG");
        qunsetenv("CORVEX_MODOS_PREFIXO");
    }
    ModosCriacao(const ModosCriacao &) = delete;
    ModosCriacao &operator=(const ModosCriacao &) = delete;

    [[nodiscard]] std::vector<TCriacao> fCriacoes() const
    {
        std::vector<TCriacao> lista;
        QFile f(FLog);
        if (!f.open(QIODevice::ReadOnly))
            return lista;
        for (const QByteArray &linha : f.readAll().split('\n')) {
            const QList<QByteArray> partes = linha.split(' ');
            if (partes.size() < 3)
                continue;
            // The path is everything after the mode, the type and two spaces, so a path with
            // spaces stays whole. For example, "0600 f /tmp/a b" gives mid(4+1+2=7), which is
            // "/tmp/a b". The mode is parsed in base 8.
            lista.push_back({QFile::decodeName(linha.mid(partes[0].size() + partes[1].size() + 2)),
                             partes[0].toUInt(nullptr, 8), partes[1] == "d"});
        }
        return lista;
    }

    // The library, for LD_PRELOAD of a child program.
    [[nodiscard]] static QString fBiblioteca() { return QStringLiteral(CORVEX_MODOS_CRIACAO_LIB); }

private:
    QTemporaryDir FPastaLog;
    QString FLog;
};
