#pragma once

#include "platform/connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace tpv::test {

// The rows `sql` reads on `conn`, each the list of its cells as text: rows
// compared alike on both engines.
inline std::vector<QStringList> FilasTexto(db::Connection &conn, const QString &sql)
{
    std::vector<QStringList> out;
    const db::Recordset rs = conn.query(sql);
    for (int i = 0; i < rs.recordCount(); ++i) {
        QStringList fila;
        for (const QVariant &v : rs.row(i))
            fila << v.toString();
        out.push_back(fila);
    }
    return out;
}

// The same rows, each its cells joined by a space (each cell trimmed when
// `recorta`: a fixed-width text column on the server).
inline QStringList FilasUnidas(db::Connection &conn, const QString &sql, bool recorta = false)
{
    QStringList out;
    for (QStringList fila : FilasTexto(conn, sql)) {
        if (recorta)
            for (QString &celda : fila)
                celda = celda.trimmed();
        out << fila.join(u' ');
    }
    return out;
}

} // namespace tpv::test
