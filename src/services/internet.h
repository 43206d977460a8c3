#pragma once

#include <QString>

namespace tpv {

class App;

// Whether the internet can be reached: a public host answers within a short
// time. The host is the installation setting "HostInternet" (machine
// settings, section "Instalacion"; "host:port", default "8.8.8.8:53"),
// reached by a TCP connection, since a ping needs rights the till lacks.
// The name is resolved first ("Fallo resolviendo nombre" in the day log
// when it cannot be). A check that fails leaves five day-log lines: the
// address, the status as the echo statuses number it (-1 not sent, 11010
// timed out, 11005 refused, 11003 unreachable, 11050 anything else), its
// text, the round trip of the connection in ms (0 when none was tried;
// it waits one second for an answer), and "no detect0 internet pero me lanzo".
bool CompruebaInternet(App &app);

// The text of an echo status: 0 "Success!", 11001 to 11018, 11032 and
// 11050 their names; any other value, -1 included, "Unknown Response".
QString DameTextoEstadoIcmp(int estado);

// The first IPv4 address of a host name (blanks around it ignored) as four
// decimal numbers joined by "." (the first address of any kind when it has
// no IPv4 one); "" with the day-log line "Fallo resolviendo nombre" when
// it does not resolve within `esperaMs`.
QString DameIpDeNombre(App &app, const QString &nombre, int esperaMs = 3000);

} // namespace tpv
