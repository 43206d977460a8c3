#pragma once

#include "orders/cls_qr_code.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

namespace tpv {

class CamaraWeb;

// Shows the QR code of a text handed by the opener (PasaDatosCodificar,
// titled MiTitulo) and encodes again the text typed in Text1. The picture
// is made here from the code's matrix. "..." puts this computer's tablet
// link (address of Text2, port of Text3) in Text1; with no address found
// both say "Error leyendo configuración". Codes are read on this
// computer (ClsQrCode): "Decodificar Imagen" reads the working picture into
// Text4 ("Error! al leer codigo QR" when none is found); "Desde Archivo"
// loads the picture file named in TxtFile, shows it and tells its text
// ("Error!" when it holds none); "Desde URL" fetches the picture at the
// address typed in TxtUrl, with time limits, and tells its text ("Error!"
// and the reason when it fails); "WebCam" opens the webcam screen, whose
// captured frame becomes the working picture. Opened with the title
// "DECODIFICA" (and `imagen`, a captured frame) the dialog is in reading
// mode: titled "Leer QR", Text4 shown, the picture read at once.
class FrmCodigoQr : public QDialog
{
    Q_OBJECT

public:
    FrmCodigoQr(App &app, const QString &texto, const QString &titulo, QWidget *parent = nullptr,
                const QImage &imagen = {});

    ClsQrCode ServicioQr;

    QLabel *Label6 = nullptr;    // the title
    QLineEdit *Text1 = nullptr;  // the text to encode
    QLabel *Picture1 = nullptr;  // the QR picture
    QLineEdit *Text2 = nullptr;  // this computer's address
    QLineEdit *Text3 = nullptr;  // its port, "80"
    ui::TouchButton *CmdCodificTxt = nullptr;   // "Codificar Texto"
    ui::TouchButton *CmdDecodificar = nullptr;  // "Decodificar Imagen"
    ui::TouchButton *Command2 = nullptr;        // "..."
    ui::TouchButton *Command3 = nullptr;        // "Salir"
    QLineEdit *Text4 = nullptr;                 // the text read from the picture
    QLineEdit *TxtFile = nullptr;               // a picture file to read
    ui::TouchButton *CmdFile = nullptr;         // "Desde Archivo"
    QLineEdit *TxtUrl = nullptr;                // a picture's web address
    ui::TouchButton *CmdURL = nullptr;          // "Desde URL"
    ui::TouchButton *CmdWebCam = nullptr;       // "WebCam"

    void Codifica();
    void Decodifica();
    void DesdeArchivo();
    void DesdeUrl();
    void WebCam();
    // The webcam screen opens on this camera (tests); the till's otherwise.
    std::function<std::unique_ptr<CamaraWeb>()> FabricaCamara;
    // This computer's address for "..." (tests give theirs); empty when
    // none is found.
    std::function<QString()> IpLocal;

private:
    void muestra(const QImage &imagen);

    App &m_app;
    QImage m_imagen;  // the working picture, at its own size
};

} // namespace tpv
