#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The rights of the logged user over the companies of the rows the engine is asked to
// send, query or add: every front end (windows, command line) goes through it, so a
// row of a company outside the user's list never leaves, whoever picked it. Each
// company is looked up once per object.
class TDireitosEmpresas
{
public:
    // Whether the user may work on the company (fTemPermissao; a failed read refuses).
    [[nodiscard]] bool fPermitida(int empresa);

    // Keeps the rows whose company (field Empre) the user may work on; for each company
    // refused shows "O usuário não tem permissão para acessar esta empresa." naming it
    // and what was not done (`acao`: "enviados", "consultados"). True when none was refused.
    template <typename TLinha>
    [[nodiscard]] bool fFiltrar(QList<TLinha> &linhas, const QString &acao)
    {
        QList<TLinha> permitidas;
        QList<int> recusadas;
        for (const TLinha &linha : linhas) {
            if (fPermitida(linha.Empre))
                permitidas << linha;
            else if (!recusadas.contains(linha.Empre))
                recusadas << linha.Empre;
        }
        for (const int empresa : recusadas)
            pAvisarRecusa(empresa, acao);
        linhas = permitidas;
        return recusadas.isEmpty();
    }

private:
    static void pAvisarRecusa(int empresa, const QString &acao);
    QHash<int, bool> FPermitidas;
};
