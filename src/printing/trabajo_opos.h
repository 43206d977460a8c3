#pragma once

#include <QByteArray>
#include <QString>

namespace tpv {

class App;

// One print job for the companion print program, gathered whole before any
// file exists: the elements are kept in memory in print order and written
// in one go to a temporary file in the program folder, renamed to the job's
// name ("Ticket_opos_..."), and handed to the job folder under the marker.
// A job whose file cannot be written or handed over fails as a whole and
// leaves no partial job behind.
class TrabajoOpos
{
public:
    explicit TrabajoOpos(App &app);

    // One element (LineaOpos; the text through CampoOpos).
    void linea(int tipo, int tamano, int alineacion, const QString &texto);

    // Writes the job and hands it to the job folder (RutasOpos). False, with
    // the reason in the day log, when it did not get through.
    bool envia();

    const QString &nombre() const { return m_nombre; }
    // The bytes of the job file as written.
    const QByteArray &contenido() const { return m_contenido; }

private:
    App &m_app;
    QString m_nombre;
    QByteArray m_contenido;
};

} // namespace tpv
