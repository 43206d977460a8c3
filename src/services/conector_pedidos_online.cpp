/*
 * Exchanges online-order changes with a separate connector program through files: a request goes
 * into ConectorDadiva/input, and the answer is looked for in ConectorDadiva/output under the same
 * name plus "-ok" or "-ko". EnviaEstadoPedidoOnline writes the request and EsperaRespuestaConector
 * polls for the answer, handling screen events meanwhile, so other code of the till can run during
 * the wait. Further functions apply cancellations to the order tables, turn order times into
 * screen text and play sounds. The connection check counts the connector's orders_ko files in
 * shared state until an orders_ok file clears the counters.
 */
#include "services/conector_pedidos_online.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "core/mensajes.h"
#include "state/espera_conector_pedidos.h"
#include "state/interruptores_inicio.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>
#include <QRegularExpression>
#include <QThread>

#include <tuple>

namespace tpv {

namespace {

QString logConectorPedidos(App &app)
{
    return app.folder().file(QStringLiteral("Log_pedidos.dat"));
}

bool sinEnvioConector(App &app)
{
    // Sending is off while queleden.dat exists without qld.dat beside it; the second file cancels
    // the effect of the first.
    const auto &carpeta = app.folder();
    return QFileInfo::exists(carpeta.file(QStringLiteral("queleden.dat")))
           && !QFileInfo::exists(carpeta.file(QStringLiteral("qld.dat")));
}

// Waits `ms` while the screen keeps handling its events.
void esperaConector(int ms)
{
    // Events are handled at least once even when ms is 0, and short sleeps between rounds keep the
    // wait from using the processor all the time. Handlers may run in here, so callers should not
    // count on shared state being the same afterwards.
    QElapsedTimer reloj;
    reloj.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (reloj.elapsed() < ms)
            QThread::msleep(std::min<qint64>(10, ms - reloj.elapsed()));
    } while (reloj.elapsed() < ms);
}

} // namespace

void CancelaPedidosPendientesCancelar(App &app)
{
    // Moves all the orders waiting for cancellation in a single statement; with none waiting, it
    // changes nothing.
    BasePrincipal(app).execute(
        TPV_SQL("update  pedidoonline set estado='cancelled_by_team' where estado='PENDIENTE_CANCELAR'"));
}

QStringList ElementosListaPedidos(const QString &lista)
{
    // Whatever stands before the first "#" is dropped, and so are empty pieces:
    // "#12|tarde##13|error" gives "12|tarde" and "13|error", while a text without any "#" gives an
    // empty list.
    QStringList partes = lista.split(u'#');
    if (!partes.isEmpty())
        partes.removeFirst();
    partes.removeAll(QString());
    return partes;
}

// Returns 0 when the connector said yes or there was nothing to ask, 1 when it said no or the
// order number is not valid, 2 when no answer came in time, 10 for state 10, and kPedidoSinEnvio
// when sending is switched off. It throws when the request cannot be written.
int EnviaEstadoPedidoOnline(App &app, const QString &pedido, int estado, const QString &texto, const QString &extra)
{
    Q_UNUSED(extra);
    // This till is kept from talking to the connector: a change of state is
    // not sent, and the caller hears so instead of a confirmation.
    if (sinEnvioConector(app)) {
        if (estado == 10)
            return 10;
        if (estado >= 1 && estado <= 4) {
            EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Envio al conector desactivado, pedido ") + pedido);
            return kPedidoSinEnvio;
        }
        return 0;
    }
    const auto &carpeta = app.folder();
    const QString entrada = carpeta.file(QStringLiteral("ConectorDadiva/input"));
    // State 0 belongs to no single order: it leaves the text in the file "update" and does not
    // wait for an answer. It comes before the number check, so pedido may be empty here.
    if (estado == 0) {
        EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Actualizamos carta"));
        QDir().mkpath(entrada);
        EscribeLineaFichero(texto, entrada + QStringLiteral("/update"));
        return 0;
    }
    if (estado == 10)
        return 10;
    // The id names the request file: only a plain number is taken.
    static const QRegularExpression soloDigitos(QStringLiteral("^[0-9]{1,18}$"));
    // Digits alone keep slashes and dots out of the file name, and 18 of them still fit in a
    // 64-bit integer. An empty number is refused too.
    if (!soloDigitos.match(pedido).hasMatch()) {
        EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Pedido online con número no válido"));
        return 1;
    }
    QString sufijo;
    switch (estado) {
    case 1:
        sufijo = QStringLiteral("accepted");
        EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Se acepta el pedido ") + pedido);
        break;
    case 2:
        // The connector is given a moment before the order goes to the
        // kitchen's preparation.
        esperaConector(app.state<EsperaConectorPedidos>().PausaPreparacionMs);
        sufijo = QStringLiteral("preparation");
        EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Se esta preparando el pedido ") + pedido);
        break;
    case 3:
        sufijo = QStringLiteral("ready");
        EscribeLog(app, QStringLiteral("pedido ") + pedido + QStringLiteral(" Preparado "));
        break;
    case 4:
        sufijo = QStringLiteral("cancelled_by_sp");
        EscribeLogFichero(app, logConectorPedidos(app),
                          QStringLiteral("pedido cancelado ") + pedido + QStringLiteral(" Comentarios  ") + texto);
        // The reason is stored before the connector is asked, so it stays in the table even when
        // the answer is no or does not come.
        SesionPrincipal(app).execute(TPV_SQL("UPDATE pedidoonline SET comentariocancelacion = ? WHERE idexterno = ?"),
                                     {texto, pedido});
        break;
    default:
        return 0;
    }
    // For order 123 in state 3 the request is "order-123-ready", and its answer is
    // "order-123-ready-ok" or "order-123-ready-ko".
    const QString nombre = QStringLiteral("order-") + pedido + u'-' + sufijo;
    const QString salida = carpeta.file(QStringLiteral("ConectorDadiva/output"));
    // Both folders are made when missing, so the first request on a new machine has somewhere to
    // go.
    QDir().mkpath(entrada);
    QDir().mkpath(salida);
    // An answer left from an earlier request of the same name is no answer
    // to this one.
    for (const char *fin : {"-ok", "-ko"})
        QFile::remove(salida + u'/' + nombre + QString::fromLatin1(fin));
    // Without the request file no answer could come, so this throws at once instead of waiting out
    // the whole limit. Callers have to catch it, as PreparaPedidoOnline does.
    if (!EscribeLineaFichero(texto, entrada + u'/' + nombre))
        throw std::runtime_error("No se puede escribir la petición al conector de pedidos");
    return EsperaRespuestaConector(app, nombre);
}

int EsperaRespuestaConector(App &app, const QString &nombre)
{
    const auto &carpeta = app.folder();
    const QString salida = carpeta.file(QStringLiteral("ConectorDadiva/output"));
    const QString desechados = carpeta.file(QStringLiteral("ConectorDadiva/Desechados"));
    // Answers already read are moved here; without the folder the rename below would fail and the
    // answer would stay in the output folder.
    QDir().mkpath(desechados);
    const auto &tiempos = app.state<EsperaConectorPedidos>();
    // Started before the first pause, so that pause counts towards LimiteMs.
    QElapsedTimer reloj;
    reloj.start();
    EscribeLog(app, nombre);
    // The operator sees the till is waiting for the connector, not stuck.
    AvisoTemporal(app, QStringLiteral("Llamando ..."));
    esperaConector(tiempos.PrimeraPausaMs);
    for (;;) {
        // The "-ok" file is looked for first, so it wins if both are there.
        for (const auto &[fin, respuesta, linea] : {std::tuple{"-ok", 0, "Encontrado OK"}, std::tuple{"-ko", 1, "Encontrado KO"}}) {
            const QString fichero = nombre + QString::fromLatin1(fin);
            if (QFileInfo::exists(salida + u'/' + fichero)) {
                EscribeLogFichero(app, logConectorPedidos(app), QString::fromLatin1(linea));
                // QFile::rename does not overwrite, so an older answer of the same name has to go
                // before this one can take its place.
                QFile::remove(desechados + u'/' + fichero);
                QFile::rename(salida + u'/' + fichero, desechados + u'/' + fichero);
                return respuesta;
            }
        }
        // Checked only after looking for the files, so an answer that arrives during the last
        // pause is still found. One that comes later stays in the output folder until the next
        // request of the same name deletes it.
        if (reloj.elapsed() > tiempos.LimiteMs) {
            EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Ha tardado mas de 10 seg en contestar"));
            return 2;
        }
        esperaConector(tiempos.PausaMs);
        AvisoTemporal(app, QStringLiteral("Esperando respuesta ..."));
    }
}

void PreparaPedidoOnline(App &app, const QString &pedido)
{
    try {
        // State 3 is the "ready" request. The caller gets no result: each outcome ends up in a
        // log, and the last text below covers an answer that did not come in time.
        const int r = EnviaEstadoPedidoOnline(app, pedido, 3, QString(), QString());
        EscribeLogFichero(app, logConectorPedidos(app),
                          r == 0   ? QStringLiteral("Preparando pedido online n") + pedido
                          : r == 1 ? QStringLiteral("No acepta la preparacion del pedido online n") + pedido
                          : r == kPedidoSinEnvio
                              ? QStringLiteral("Pedido online n") + pedido + QStringLiteral(" no enviado al conector")
                              : QStringLiteral("El pedido esta tardando mucho en validarse, intentelo mas tarde o "
                                               "cancele el pedido"));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error  pedidos online preparado"));
        EscribeLog(app, QStringLiteral("n pedido ") + pedido + QStringLiteral(" Comentario "));
        EscribeLog(app, TextoErrorRegistro(e));
    }
}

void CancelaPedidoOnline(App &app, const QString &lista)
{
    for (const QString &elemento : ElementosListaPedidos(lista)) {
        // The split is at the first "|" only, so the reason may contain more of them: "12|a|b" is
        // order 12 with the reason "a|b".
        const QString pedido = elemento.section(u'|', 0, 0);
        const QString motivo = elemento.section(u'|', 1);
        try {
            // An entry is the order and its reason: one without the reason
            // is no cancellation, and the list stops there.
            if (!elemento.contains(u'|'))
                throw std::runtime_error("cancelación sin motivo");
            EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Cancelacion pedido online n") + pedido);
            EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Comentario  ") + motivo);
            bool esNumero = false;
            // The number is bound to the query as an integer, so text that is no number is turned
            // away before the delete.
            const qlonglong id = pedido.toLongLong(&esNumero);
            if (!esNumero)
                throw std::runtime_error("número de pedido no válido");
            SesionPrincipal(app).execute(TPV_SQL("DELETE FROM AparcadosPedidos WHERE PedidoOnline = ?"), {id});
        } catch (const std::exception &e) {
            EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Error cancelando pedidos online"));
            EscribeLogFichero(app, logConectorPedidos(app),
                              QStringLiteral("n pedido ") + pedido + QStringLiteral(" Comentario ") + motivo);
            EscribeLogFichero(app, logConectorPedidos(app), TextoErrorRegistro(e));
            // Any error, a database one included, ends the list here. The entries before it have
            // already been deleted and are not put back.
            return;
        }
    }
}

void ProcesarCanceladosDefinitivos(App &app, const QString &pedido)
{
    // A blank order is ignored without a log line.
    if (pedido.trimmed().isEmpty())
        return;
    try {
        bool esNumero = false;
        const qlonglong id = pedido.trimmed().toLongLong(&esNumero);
        if (!esNumero)
            throw std::runtime_error("número de pedido no válido");
        db::Connection &c = SesionPrincipal(app);
        // The commit is reached only after both statements have run, so an order is not left
        // marked ELIMINADO with its parked row still there because the second one failed.
        db::Transaction tx(c);
        c.execute(TPV_SQL("UPDATE pedidoonline SET estado = 'ELIMINADO' WHERE idexterno = ?"), {pedido.trimmed()});
        c.execute(TPV_SQL("DELETE FROM AparcadosPedidos WHERE PedidoOnline = ?"), {id});
        tx.commit();
    } catch (const std::exception &e) {
        const QString log = logConectorPedidos(app);
        EscribeLogFichero(app, log, QStringLiteral("Error ProcesarCanceladosDefinitivos pedidos online"));
        EscribeLogFichero(app, log, QStringLiteral("n pedido ") + pedido + QStringLiteral(" Comentario "));
        EscribeLogFichero(app, log, TextoErrorRegistro(e));
    }
}

namespace {

// The date and "HH:MM" of an order's time stamp; throws when malformed.
std::pair<QDate, QString> partesFechaPedidoOnline(const QString &fechaHora)
{
    // Takes one or two digits for month, day and hour, with a blank or "T" before the time, and
    // ignores whatever follows the minutes: "2024-5-3 9:05:30" gives 3 May 2024 and "09:05".
    static const QRegularExpression forma(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})[ T](\d{1,2}):(\d{2}))"));
    const QRegularExpressionMatch m = forma.match(fechaHora);
    const QDate fecha = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())
                                     : QDate();
    // Invalid both when the text does not match and when the day does not exist, such as 30
    // February. The message quotes at most 40 characters of the input.
    if (!fecha.isValid())
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden,
                            QStringLiteral("Fecha de pedido no válida: ") + fechaHora.left(40));
    return {fecha, m.captured(4).rightJustified(2, u'0') + u':' + m.captured(5)};
}

} // namespace

QString DameHoraPedidoOnline(App &app, const QString &fechaHora)
{
    // The seconds of the stamp are not used and show as "00": "2024-05-03 9:05:30" becomes
    // "09:05:00" on that same day and "03/05/2024 09:05:00" on any other. A malformed stamp
    // throws, here and in the two functions below.
    const auto [fecha, hora] = partesFechaPedidoOnline(fechaHora);
    const QString resultado = hora + QStringLiteral(":00");
    // Another day's order shows its date first.
    if (fecha != app.clock().now().date())
        return fecha.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + resultado;
    return resultado;
}

QString DameFechaHoraPedidoOnline(const QString &fechaHora)
{
    // Unlike DameHoraPedidoOnline this always gives the date, with "#" between the two parts so
    // that they can be split again.
    const auto [fecha, hora] = partesFechaPedidoOnline(fechaHora);
    return fecha.toString(QStringLiteral("dd/MM/yyyy")) + u'#' + hora + QStringLiteral(":00");
}

QString DameTextoEntregaPedidoOnline(App &app, const QString &fechaHora)
{
    const auto [fecha, hora] = partesFechaPedidoOnline(fechaHora);
    const QString texto = hora + QStringLiteral(":00");
    const QDateTime ahora = app.clock().now();
    // Counts calendar days, not 24-hour spans: at 23:50 an order for 00:10 is already one day away
    // and reads "Mañana a las 00:10:00".
    const qint64 dias = ahora.date().daysTo(fecha);
    if (dias == 1)
        return QStringLiteral("Mañana a las ") + texto;
    if (dias > 1)
        return QStringLiteral("En %1 dias a las ").arg(dias) + texto;
    // An order from an earlier day gets no delivery text.
    if (dias < 0)
        return {};
    const QTime t = QTime::fromString(hora, QStringLiteral("HH:mm"));
    // The seconds of the clock are dropped so that whole minutes are compared.
    const QTime actual(ahora.time().hour(), ahora.time().minute());
    // An order for today shows its time only when it is more than 30 minutes away, before or after
    // now. At 12:00 an order for 12:30 gives empty text and one for 12:31 gives "12:31:00".
    return std::abs(actual.secsTo(t)) / 60 > 30 ? texto : QString();
}

void ReproduceSonido(App &app, const QString &orden, const QString &fichero)
{
    Q_UNUSED(orden);
    QString ruta = fichero;
    // Without a file name the notice sound of the program folder is played; if the file is
    // missing, nothing happens and nothing is logged.
    if (ruta.isEmpty())
        ruta = app.folder().file(QStringLiteral("fallo.WAV"));
    if (!QFileInfo(ruta).isFile())
        return;
    // A plain argument list: the file name never passes through a shell.
    auto *reproductor = new QProcess;
    reproductor->setProgram(QStringLiteral("aplay"));
    reproductor->setArguments({QStringLiteral("-q"), ruta});
    // start() returns at once and the sound plays on, so the process object has to outlive this
    // function and delete itself at the end.
    QObject::connect(reproductor, &QProcess::finished, reproductor, &QObject::deleteLater);
    // A process that could not start never emits finished, so this is the only place where its
    // object is released. Other errors are left to finished.
    QObject::connect(reproductor, &QProcess::errorOccurred, reproductor, [reproductor](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            reproductor->deleteLater();
    });
    reproductor->start();
    auto &sonidos = app.state<SonidosEnCurso>().Reproductores;
    // The list holds guarded pointers that turn null once a player has deleted itself. Clearing
    // them at each new sound keeps the list from growing.
    sonidos.removeAll(nullptr);
    sonidos.append(reproductor);
}

void EjecutaComandoMci(App &app, const QString &comando)
{
    try {
        // "Close All", in any case and with blanks around it, is the only command carried out;
        // others are just written to the log.
        if (comando.trimmed().compare(u"Close All", Qt::CaseInsensitive) != 0) {
            EscribeLog(app, QStringLiteral("EjecutaComandoMci ") + comando);
            return;
        }
        auto &sonidos = app.state<SonidosEnCurso>().Reproductores;
        for (const QPointer<QProcess> &p : std::as_const(sonidos)) {
            // The pointer is null when the player has already ended and been deleted, so it is
            // tested before use.
            if (p && p->state() != QProcess::NotRunning) {
                p->kill();
                // Waits up to one second for each player, so this call can hold the screen for a
                // moment.
                p->waitForFinished(1000);
            }
        }
        // Players killed just now are deleted later by the event loop, so they may still be
        // listed; a later call clears them.
        sonidos.removeAll(nullptr);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("EjecutaComandoMci ") + TextoErrorRegistro(e));
    }
}

void DetenSonidos(App &app)
{
    EjecutaComandoMci(app, QStringLiteral("Close All"));
}

void EmiteAvisoFallo(App &app)
{
    // The notice sound file, when installed, is the connector's own alarm.
    if (QFileInfo::exists(app.folder().file(QStringLiteral("fallo.WAV"))))
        return;
    for (int k = 0; k < 3; ++k)
        QApplication::beep();
}

void CompruebaPedidosOk(App &app)
{
    try {
        const QString ok = app.folder().file(QStringLiteral("ConectorDadiva/output/orders_ok"));
        if (!QFile::exists(ok))
            return;
        auto &estado = app.state<ConexionPedidosOnline>();
        // A good connection wipes both counters, so failures lead to a notice only when no
        // orders_ok file is seen in between.
        estado.FallosConexionPedidos = 0;
        estado.AvisosConexionPedidos = 0;
        // Removed once handled, so an old good sign does not clear the counters again after later
        // failures.
        QFile::remove(ok);
    } catch (const std::exception &) {
    }
}

bool CompruebaConexionPedidosOnline(App &app)
{
    try {
        auto &estado = app.state<ConexionPedidosOnline>();
        const QString salida = app.folder().file(QStringLiteral("ConectorDadiva/output/"));
        // Runs before orders_ko is looked at: when both files exist, the counters go back to zero
        // first and the failure then counts as the first of a new series.
        CompruebaPedidosOk(app);
        const QString ko = salida + QStringLiteral("orders_ko");
        if (!QFile::exists(ko))
            return false;
        bool apagado = false;
        EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Fallo conexion pedido online"));
        // The eleventh failure shows the notice and starts the count again, so without a good sign
        // the notices come at failures 11, 22 and 33.
        if (++estado.FallosConexionPedidos > 10) {
            ++estado.AvisosConexionPedidos;
            estado.FallosConexionPedidos = 0;
            EmiteAvisoFallo(app);
            auto &d = app.state<EstadoDialogos>();
            // MuestraMensaje is given only the app: text, type and importance travel in shared
            // state, so they have to be filled in before each call.
            app.state<EstadoFrmMensaje>().EsImportante = true;
            d.TextoMensaje = QStringLiteral("No hay conexión con pedidos online. Revise las conexiones");
            d.TipoMensaje = 1;
            MuestraMensaje(app);
            // The third notice, at failure 33, is followed by the question whether to switch
            // online orders off. The notice count starts again whatever the answer is.
            if (estado.AvisosConexionPedidos > 2) {
                estado.AvisosConexionPedidos = 0;
                app.state<EstadoFrmMensaje>().EsImportante = true;
                d.TextoMensaje = QStringLiteral("¿Desea desactivar los pedidos online?");
                d.TipoMensaje = 2;
                if (MuestraMensaje(app)) {
                    EscribeLogFichero(app, logConectorPedidos(app), QStringLiteral("Desactivamos pedidos online"));
                    // Only a yes gets here, and it is the one case in which the function returns
                    // true.
                    app.state<InterruptoresInicio>().ConRepartoOnline = false;
                    apagado = true;
                }
            }
        }
        // Removed after it has been counted, so that the next check does not take the same file
        // for a new failure.
        QFile::remove(ko);
        return apagado;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tpv
