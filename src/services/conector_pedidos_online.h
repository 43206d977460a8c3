#pragma once

#include <QList>
#include <QPointer>
#include <QProcess>

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// Tells the online-order connector about an order, through request files in
// "ConectorDadiva/input" of the program folder answered by files of the
// same name followed by "-ok" or "-ko" in "ConectorDadiva/output" (moved to
// "ConectorDadiva/Desechados" once read). With the marker "queleden.dat"
// present and "qld.dat" absent nothing is sent: a change of an order's
// state (1 to 4) answers kPedidoSinEnvio, never a confirmation; the menu
// update answers 0 and a web-shop order 10 as always.
// States: 0 the menu update ("update", no answer awaited), 1 accepted
// ("order-<id>-accepted"), 2 in preparation ("-preparation"), 3 ready
// ("-ready"), 4 cancelled by the shop ("-cancelled_by_sp"; the reason is
// also stored with the order), 10 a web-shop order (nothing sent, answer
// 10). Answers 0 confirmed, 1 refused, 2 no answer in time
// (EsperaConectorPedidos). An order id that is not a plain number is
// refused (answer 1) before any file is written, so outside text never
// names a file. File errors reach the caller.
int EnviaEstadoPedidoOnline(App &app, const QString &pedido, int estado, const QString &texto, const QString &extra);

// Waits for the connector's answer to the request `nombre` (the request
// file's name): "<nombre>-ok" gives 0, "<nombre>-ko" 1 (the "-ok" one wins),
// each moved to "ConectorDadiva/Desechados" once read; none within the time
// limit (EsperaConectorPedidos) gives 2. "Llamando ..." and "Esperando
// respuesta ..." tell the operator meanwhile, while the screen keeps
// handling its events.
int EsperaRespuestaConector(App &app, const QString &nombre);

// The answer of EnviaEstadoPedidoOnline when this till does not send to the
// connector, and what the operator is told then.
inline constexpr int kPedidoSinEnvio = 3;
inline const char *const kTextoPedidoSinEnvio =
    "Este equipo no envía los pedidos al conector: el pedido no se ha comunicado";

// Tells the connector that the order is ready (state 3) and writes the
// outcome to "Log_pedidos.dat"; never throws.
void PreparaPedidoOnline(App &app, const QString &pedido);

// The elements of an id list ("#5021#5034"): the text before the first "#"
// and empty elements are left out.
QStringList ElementosListaPedidos(const QString &lista);

// For each "#" + id + "|" + reason of the list: the log lines and the
// order's parked lines deleted. Stops at the first failure (an entry
// without "|" is one), which is written to "Log_pedidos.dat".
void CancelaPedidoOnline(App &app, const QString &lista);

// An order the platform cancelled, removed for good: state "ELIMINADO" and
// its parked lines deleted, in one transaction. Nothing for an empty id.
void ProcesarCanceladosDefinitivos(App &app, const QString &pedido);

// "2024-03-05 13:20:45" -> "13:20:00", after the date "05/03/2024" and a
// blank when it is not today. A text of another form throws ErrorPrograma.
QString DameHoraPedidoOnline(App &app, const QString &fechaHora);

// An order's time stamp ("2024-03-05 13:20:45", with or without a fraction
// of seconds) as the date "05/03/2024", "#" and the time "13:20:00". A
// text of another form throws ErrorPrograma.
QString DameFechaHoraPedidoOnline(const QString &fechaHora);

// The delivery line of a kitchen ticket: "Mañana a las 13:20:00" one day
// ahead, "En 3 dias a las 13:20:00" further ahead; today the time alone
// when it lies more than 30 minutes from now, else empty; an earlier day
// gives empty. A text of another form throws ErrorPrograma.
QString DameTextoEntregaPedidoOnline(App &app, const QString &fechaHora);

// Plays a sound file (`orden` "Play "); with no file, "fallo.WAV" of the
// program folder. Nothing when the file is missing; never throws.
void ReproduceSonido(App &app, const QString &orden, const QString &fichero);

// The sound players started by ReproduceSonido and still playing.
// Reached through app.state<SonidosEnCurso>().
struct SonidosEnCurso {
    QList<QPointer<QProcess>> Reproductores;
};

// A multimedia command: "Close All" (any case) stops every sound still
// playing; any other command is only logged. Never throws.
void EjecutaComandoMci(App &app, const QString &comando);

// Stops every notice sound playing ("Close All").
void DetenSonidos(App &app);

// Three system bells, unless the program folder holds "fallo.WAV".
void EmiteAvisoFallo(App &app);

// Reads the connector's connection reports ("orders_ok", "orders_ko" in
// "ConectorDadiva/output", each deleted once read). Every eleventh failure
// shows "No hay conexión con pedidos online. Revise las conexiones"; every
// third such notice asks "¿Desea desactivar los pedidos online?", and a yes
// switches online orders off: the answer is then true. Never throws.
bool CompruebaConexionPedidosOnline(App &app);
// The connector's "orders_ok" report: both counts start again and the file
// is deleted. Never throws.
void CompruebaPedidosOk(App &app);

// Online orders left waiting for cancellation are marked cancelled by the
// team. Throws db::DbError.
void CancelaPedidosPendientesCancelar(App &app);

} // namespace tpv
