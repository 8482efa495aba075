#pragma once

#include "reinf/documents/ConversaoReinf.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Options shared by the commands; every bad option raises with a message naming it.

// Parses the arguments after the command's name; unknown options, stray arguments and
// missing required options raise.
void pAnalisarOpcoes(QCommandLineParser &parser, const QStringList &argumentos,
                     const QList<QCommandLineOption> &obrigatorias);
// The layout versions a command writes: 1.03.00 and 1.03.02 everywhere, 2.1.2 where the
// command can carry it (`gerar`; sending it needs the asynchronous batch service).
enum class TVersoesCli { Leiaute1, AteLeiaute2 };
[[nodiscard]] TVersaoReinf fVersaoDaOpcao(const QString &valor, TVersoesCli aceitas = TVersoesCli::Leiaute1);
TContribuinte fContribuinteDaOpcao(const QString &valor);
QDateTime fMomentoDaOpcao(const QString &valor);
// The password of --senha; "-" reads it from the first line of standard input, and
// without the option it comes from $CORVEX_REINF_SENHA (so it need not show in the
// process list).
QByteArray fSenhaDaOpcao(const QCommandLineParser &parser, const QCommandLineOption &senha);
// "Schemas_Reinf" beside the program, or the project's schema files when the program
// runs from a build tree without them.
QString fPastaSchemasInstalada();
