#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the open database holds, as the main job reports it: the ERP version, the
// head offices with their establishments, the users with their rights, and the
// rows of every staging table the system knows (absent tables listed apart).
class TResumoBanco
{
public:
    struct TMatriz
    {
        int Codigo = 0;
        QString Razao;
        QString Inscricao; // CNPJ, or CPF for a person
        int Estabelecimentos = 0;
    };
    struct TUsuario
    {
        QString Nome;
        bool Supervisor = false;
        int EmpresasLiberadas = 0; // rows of the access list; 0: every company
    };
    struct TTabela
    {
        QString Nome;
        bool Existe = false;
        qint64 Linhas = 0;
        qint64 Finalizadas = 0;
    };

    // False when a read failed (the user was told why).
    bool fLer();
    // The report, one line per entry; at most maxMatrizes head offices are listed.
    QStringList fRelatorio(int maxMatrizes = 20) const;

    QString VersaoBanco;
    QList<TMatriz> Matrizes;
    int Estabelecimentos = 0;
    QList<TUsuario> Usuarios;
    QList<TTabela> Tabelas;
};
