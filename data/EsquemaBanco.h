#pragma once

#include <QString>
#include <QStringList>

// The SQL scripts that create the ERP tables, the system's tables, the staging
// tables and the ERP procedures the system relies on (resources/sql, compiled into
// the program). Each statement of a script ends at a line holding "^".
class TEsquemaBanco
{
public:
    // Script names in the order they must run.
    static QStringList fScripts();
    // The lines of one script (empty when there is no such script).
    static QStringList fLinhas(const QString &script);
    // Runs every script on the open connection of TDm, statement by statement,
    // each committed on its own. True when every statement ran; the failures (the
    // statement's first line and the database's text) go to erros.
    [[nodiscard]] static bool fCriarEsquema(QStringList *erros = nullptr);
    // Tables the scripts create, in creation order (upper case).
    static QStringList fTabelas();
    // The lines of the scripts whose every statement creates what the database lacks
    // and nothing else: they run at each login too, so a database made before they
    // existed gains their tables.
    static QStringList fLinhasAtualizacao();
};
