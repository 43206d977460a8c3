#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// Shows the QR code of a text handed by the opener (PasaDatosCodificar,
// titled MiTitulo) and encodes again the text typed in Text1. The picture
// is made here from the code's matrix. "..." puts this computer's tablet
// link (address of Text2, port of Text3) in Text1. Reading codes (webcam,
// files, web addresses) answers "Opción no disponible".
class FrmCodigoQr : public QDialog
{
    Q_OBJECT

public:
    FrmCodigoQr(App &app, const QString &texto, const QString &titulo, QWidget *parent = nullptr);

    QLabel *Label6 = nullptr;    // the title
    QLineEdit *Text1 = nullptr;  // the text to encode
    QLabel *Picture1 = nullptr;  // the QR picture
    QLineEdit *Text2 = nullptr;  // this computer's address
    QLineEdit *Text3 = nullptr;  // its port, "80"
    ui::TouchButton *CmdCodificTxt = nullptr;   // "Codificar Texto"
    ui::TouchButton *CmdDecodificar = nullptr;  // "Decodificar Imagen"
    ui::TouchButton *Command2 = nullptr;        // "..."
    ui::TouchButton *Command3 = nullptr;        // "Salir"

    void Codifica();

private:
    App &m_app;
};

} // namespace tpv
