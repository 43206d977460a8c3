#pragma once

#include <QString>

namespace tpv {

class App;
class SuperficiePagina;

// The receipt's QR payment picture `imagen` as a job of its own on the page
// printer `impresora` (the installed printer of that name in any case; the
// current page printer when none has it): the logo "LogoZapper.bmp" of the
// program folder first, when there is one, then the picture, each where
// DimensionesQrZapper puts it. A printed picture is removed, so that no
// other document prints it; one that did not print stays, and the failure
// is logged (" *** fallo imprimeQR ").
void imprimeQR(App &app, const QString &impresora, const QString &imagen);

// The drawing of that page: the logo at PosicionLogoZapper and the
// picture at PosicionQr (column, row, width, height in centimetres).
void DibujaQrZapper(App &app, SuperficiePagina &sup, const QString &imagen);

} // namespace tpv
