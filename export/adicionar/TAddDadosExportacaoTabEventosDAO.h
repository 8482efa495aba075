#pragma once

#include "data/data_module.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class IProgresso;
class QSqlQuery;
class TInsercaoAdicao;

// The passes that add the ERP's occurrences of an event as new staged rows (operation
// 0, sequence 0, no transmission data), one per identity that the staging table
// lacks in the logged user's environment, whatever the operation, sequence or status
// of the rows it has. Each pass returns the number of rows it added; running it again
// adds only what is new. Candidates are read one at a time and each insert is
// committed at once (the reading goes on in the retained transaction).
class TAddDadosExportacaoTabEventosDAO : public TCustomDAO
{
public:
    // `hoje`: the day the rows are stamped with (today when null); R-1000 and R-1070
    // rows take its month as their period.
    explicit TAddDadosExportacaoTabEventosDAO(IProgresso &progresso, QDate hoje = QDate());

    [[nodiscard]] int pR1000(); // one per head office
    [[nodiscard]] int pR1070(); // one per process of a head office or its establishments
    [[nodiscard]] int pR2010(); // one per establishment, provider and period with withholding
    [[nodiscard]] int pR2020(); // one per establishment, client and period with withholding
    [[nodiscard]] int pR2060(); // one per head office with a CPRB guide in the period
    [[nodiscard]] int pR2099(); // one closing per head office and period

    using TPasso = int (TAddDadosExportacaoTabEventosDAO::*)();
    // The pass named "pR" followed by the event number; nullptr when there is none.
    [[nodiscard]] static TPasso fOperacao(const QString &nome);

protected:
    using TValores = std::function<QVariantList(const QSqlQuery &)>;

    // The staged columns `radicais` of the event's table followed by the columns every
    // added row ends with (day, operation, environment, sequence).
    [[nodiscard]] static QStringList fColunas(int tabela, const QStringList &radicais);

    // The head offices: every company with Estab_Empr 0 (obliged to the eSocial only,
    // when the parameter asks for it), followed by `condicao`.
    [[nodiscard]] QString fSqlMatrizes(const QString &condicao = QString()) const;
    // Every head office H with each company E of its group, after `juncoes`.
    [[nodiscard]] QString fSqlGrupos(const QString &juncoes) const;
    // Reads the candidates of an executed statement and inserts each; the rows added.
    // A failed reading ("Não foi possível consultar o dado !") or insert ends it.
    [[nodiscard]] int fAdicionar(QSqlQuery &candidatos, TInsercaoAdicao &insercao, const TValores &valores);
    // A pass over one statement of candidates, read once for every head office (the
    // candidates of all head offices at once cost one read instead of one per head office).
    // A statement that cannot be read raises EAdicaoDados.
    [[nodiscard]] int fPassoUnico(const QString &sql, const QVariantList &parametros, int tabela, const QStringList &colunas,
                    const TValores &valores);

    IProgresso &m_progresso;
    QDate m_hoje;
    int m_ambiente;
    QString m_competencia;
    bool m_somenteObrigadas;

private:
    [[nodiscard]] int fServicos(int tabela, const QString &tabelaErp, const QString &sufixo, const QString &parceiro,
                  const QString &condicaoExtra);
};
