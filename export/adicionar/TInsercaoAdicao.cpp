#include "export/adicionar/TInsercaoAdicao.h"

#include "common/Mensagens.h"
#include "data/data_module.h"
#include "export/staging/TabelasReinf.h"

#include <QSqlError>

namespace {

// Firebird's refusal of a second row with the same unique index value (SQLCODE -803,
// "attempt to store duplicate value").
[[nodiscard]] bool fChaveDuplicada(const QSqlError &erro)
{
    return erro.nativeErrorCode() == QLatin1String("-803")
           || erro.databaseText().contains(QLatin1String("duplicate value"), Qt::CaseInsensitive);
}

} // namespace

TInsercaoAdicao::TInsercaoAdicao(int tabela, const QStringList &colunas)
    : m_query(std::make_unique<QSqlQuery>(TDm::instance().IdbCorvex()))
    , m_commit(std::make_unique<QSqlQuery>(TDm::instance().IdbCorvex()))
{
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    // Without a transaction the insert is left unprepared, and every insert then fails
    // with its message.
    m_preparada = TDm::instance().pIniciarTransacao() && m_query->prepare(QStringLiteral("INSERT INTO ") + fNomeTabelaStaging(tabela) + QStringLiteral(" (")
                                   + colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                   + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    m_commitPreparado = m_commit->prepare(QStringLiteral("COMMIT RETAIN"));
}

bool TInsercaoAdicao::fCommitRetendo()
{
    TDm &dm = TDm::instance();
    // Inside a group of writes the data module marks a savepoint instead.
    if (dm.fEmGrupo() || !m_commitPreparado)
        return dm.pCommitRetendo();
    return m_commit->exec() || dm.pCommitRetendo();
}

TInsercaoAdicao::TResultado TInsercaoAdicao::fInserir(const QVariantList &valores)
{
    TDm &dm = TDm::instance();
    if (m_preparada) {
        for (qsizetype i = 0; i < valores.size(); ++i)
            m_query->bindValue(int(i), valores.at(i));
        if (TDm::fExecutarQuery(*m_query)) {
            if (fCommitRetendo())
                return TResultado::Inserida;
        } else if (fChaveDuplicada(m_query->lastError())) {
            // The failed statement undid only itself: the transaction goes on.
            return TResultado::JaExistente;
        }
    }
    pMostrarAviso(QStringLiteral("Não foi possível inserir o registro"));
    dm.pRollback();
    return TResultado::Falhou;
}
