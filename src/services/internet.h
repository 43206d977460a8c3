#pragma once

namespace tpv {

class App;

// Whether the internet can be reached: a public host answers within a short
// time. The host is the installation setting "HostInternet" (machine
// settings, section "Instalacion"; "host:port", default "8.8.8.8:53"),
// reached by a TCP connection, since a ping needs rights the till lacks.
bool CompruebaInternet(App &app);

} // namespace tpv
