#pragma once

#include <QDateTime>
#include <QString>

// Reception data of a processed event.
class TInfoRecEv
{
public:
    QString nrProtEntr;
    QDateTime dhProcess;
    QString tpEv;
    QString idEv;
    QString hash;
};
