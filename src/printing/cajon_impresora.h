#pragma once

namespace tpv {

class App;
class PuertoImpresora;

// The drawer-kick pulse sent to a kitchen printer, where it sounds the
// kitchen alerter. Its form follows TipoAvisadorCocina (COCINA_AVISADOR_TIPO,
// trimmed): "1" ESC p 0 60 240; "2" ESC p 1 100 200; any other value ESC m
// then ESC p 1 60 240.

// As one line (so CR LF follows) into the raw spooler job that is open.
void AbreCajonSpool(App &app);
// To the open port, with no line end.
void AbreCajonPuerto(App &app, PuertoImpresora &puerto);

} // namespace tpv
