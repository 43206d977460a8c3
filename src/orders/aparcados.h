#pragma once

namespace tpv {

class App;

// The number of parked tickets in Aparcados (distinct parking numbers);
// only this till's when parked tickets are kept per till (ParkingPorCaja).
// Query errors reach the caller.
int HayAlgoEnParking(App &app);

} // namespace tpv
