#pragma once

#include "platform/connection.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>

namespace tpv::test {

// Waits, on a session of its own on the database of `cadena`, until some
// session of that database waits on a lock, for `maximoMs` at the most.
// Answers the milliseconds waited (`maximoMs` or more when none waited).
inline qint64 EsperaSesionBloqueada(const QString &cadena, qint64 maximoMs = 20000)
{
    auto mirador = db::openConnection(cadena);
    QElapsedTimer reloj;
    reloj.start();
    while (mirador->query(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                         "AND wait_event_type = 'Lock'"))
                   .value(0)
                   .toInt()
               == 0
           && reloj.elapsed() < maximoMs)
        QThread::msleep(5);
    return reloj.elapsed();
}

} // namespace tpv::test
