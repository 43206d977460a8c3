#pragma once

namespace tpv {

class App;

// Gives the reservation screens the table plan, the customer picker, the
// on-screen keyboard, the receipt printer and the e-mail outbox
// (AccionesReservas).
void InstalaAccionesReservas(App &app);

} // namespace tpv
