/*
 * Stands between Qt and the event handlers. notify() passes each event to EntregaProtegida(),
 * which runs the delivery and turns an escaped exception into a log entry and a notice through
 * informa(). The m_informando flag, passed by reference, lets an error raised during a notice be
 * logged without opening a second one.
 */
#include "ui/aplicacion_tpv.h"

#include "core/avisos.h"
#include "core/errores.h"
#include "core/app.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/error_programa.h"
#include "ui/touch_style.h"

#include <exception>

namespace tpv {

namespace {

// A QTimer named TimrBotonFlotante gives "QTimer TimrBotonFlotante", an unnamed one just "QTimer".
QString nombreReceptor(QObject *receiver)
{
    if (!receiver)
        return QStringLiteral("?");
    const QString nombre = receiver->objectName();
    const QString clase = QString::fromLatin1(receiver->metaObject()->className());
    return nombre.isEmpty() ? clase : clase + u' ' + nombre;
}

void informa(App &app, bool &informando, QObject *receiver, const QString &descripcion)
{
    EscribeLog(app, QStringLiteral("Error no controlado en ") + nombreReceptor(receiver) + QStringLiteral(": ")
                        + descripcion);
    // The log line is already written here, so a nested error skips only the notice.
    if (informando)
        return;
    informando = true;
    try {
        Aviso(app, TextoErrorNoControlado(descripcion));
    } catch (...) {
        // The log has it; the till must stay up.
    }
    informando = false;
}

} // namespace

QString TextoErrorNoControlado(const QString &descripcion)
{
    return QStringLiteral("Se ha producido un error y la operación no se ha completado:") + QChar(13) + descripcion;
}

bool EntregaProtegida(App *app, bool &informando, QObject *receiver, const std::function<bool()> &entrega)
{
    if (!app)
        return entrega();
    try {
        return entrega();
    } catch (const FinPrograma &) {
        // Must stay ahead of the handlers below: catch (...) would swallow the request to end the
        // program.
        throw;
    } catch (const std::exception &e) {
        informa(*app, informando, receiver, TextoError(e));
    } catch (...) {
        informa(*app, informando, receiver, QStringLiteral("error desconocido"));
    }
    return false;
}

AplicacionTpv::AplicacionTpv(int &argc, char **argv) : QApplication(argc, argv)
{
    ui::InstalaEstiloTactil();
}

bool AplicacionTpv::notify(QObject *receiver, QEvent *event)
{
    // The base class is named explicitly, since a plain notify() would call this override again
    // without end.
    return EntregaProtegida(m_app, m_informando, receiver, [&] { return QApplication::notify(receiver, event); });
}

} // namespace tpv
