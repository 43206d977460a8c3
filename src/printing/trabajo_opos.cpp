/*
 * Collects a print job in memory through linea and, when envia is called, writes it under a
 * temporary name, renames it and hands it over, so the final name never shows a half-written file.
 */
#include "printing/trabajo_opos.h"

#include "printing/esc_pos.h"
#include "printing/fichero_opos.h"

#include "core/app.h"
#include "core/registro_diario.h"

#include <QFile>

namespace tpv {

TrabajoOpos::TrabajoOpos(App &app)
    : m_app(app)
    , m_nombre(DameNombreFicheroOpos(app))
{
}

void TrabajoOpos::linea(int tipo, int tamano, int alineacion, const QString &texto)
{
    m_contenido += escpos::ansi(LineaOpos(tipo, tamano, alineacion, CampoOpos(texto))) + "\r\n";
}

bool TrabajoOpos::envia()
{
    const QString destino = m_app.folder().file(m_nombre);
    const QString temporal = destino + QStringLiteral(".tmp");
    QFile f(temporal);
    const bool escrito = f.open(QIODevice::WriteOnly | QIODevice::Truncate)
                         && f.write(m_contenido) == m_contenido.size() && f.flush();
    // The error text is read before close, which clears it in Qt.
    const QString error = f.errorString();
    f.close();
    // QFile::rename does not overwrite, so an older file of the same name has to be removed first;
    // if any step fails, the temporary file is deleted.
    if (!escrito || (QFile::exists(destino) && !QFile::remove(destino)) || !QFile::rename(temporal, destino)) {
        QFile::remove(temporal);
        EscribeLog(m_app, QStringLiteral("Fallo al escribir el fichero de impresion ") + m_nombre + QStringLiteral(": ")
                              + (escrito ? QStringLiteral("no se puede renombrar") : error));
        return false;
    }
    // A hand-over that fails leaves the whole job in the program folder.
    return EnviaFicheroOpos(m_app, m_nombre, m_app.state<RutasOpos>().RutaOposTicket);
}

} // namespace tpv
