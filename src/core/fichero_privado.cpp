/*
 * Replaces a file in one step with owner-only permissions; appending reads the old content and
 * writes everything again the same way.
 */
#include "core/fichero_privado.h"

#include <QFile>
#include <QSaveFile>

namespace tpv {

bool EscribeFicheroPrivado(const QString &ruta, const QByteArray &datos, QString *error)
{
    // The steps below stop at the first failure, so commit, which puts the new file in place, runs
    // only once every byte was accepted.
    QSaveFile f(ruta);
    // The temporary file is made owner-only before a byte is written.
    const bool ok = f.open(QIODevice::WriteOnly) && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                    && f.write(datos) == datos.size() && f.commit();
    if (!ok) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
    }
    return ok;
}

bool AnadeFicheroPrivado(const QString &ruta, const QByteArray &datos, QString *error)
{
    QByteArray todo;
    QFile actual(ruta);
    if (actual.exists()) {
        // Going on with nothing read would replace the existing content with `datos` alone.
        if (!actual.open(QIODevice::ReadOnly)) {
            if (error)
                *error = actual.errorString();
            return false;
        }
        todo = actual.readAll();
        actual.close();
    }
    return EscribeFicheroPrivado(ruta, todo + datos, error);
}

} // namespace tpv
