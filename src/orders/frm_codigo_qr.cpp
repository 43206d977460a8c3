/*
 * Turns text into a QR picture and reads QR pictures back into text, in one dialog. The methods
 * meet in m_imagen, the working picture: encoding, loading a file and capturing from the webcam
 * replace it through muestra, and Decodifica reads whichever came last. Reading from a web address
 * stands apart, since it only tells the text and leaves the working picture as it was. The
 * constructor builds the widgets first and then encodes or decodes at once, because both need
 * Picture1, Text1 and Text4 to exist.
 */
#include "orders/frm_codigo_qr.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "platform/dialog_service.h"
#include "orders/camara_web.h"
#include "orders/frm_web_cam.h"
#include "orders/qr_carta.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace tpv {

FrmCodigoQr::FrmCodigoQr(App &app, const QString &texto, const QString &titulo, QWidget *parent, const QImage &imagen)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmCodigoQr"));
    setWindowTitle(QStringLiteral("Código QR"));
    auto *capa = new QVBoxLayout(this);
    Label6 = new QLabel(titulo, this);
    Label6->setObjectName(QStringLiteral("Label6"));
    ui::AgrandaLetra(*Label6, 16, true);
    capa->addWidget(Label6);
    Text1 = new QLineEdit(texto, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    capa->addWidget(Text1);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAlignment(Qt::AlignCenter);
    // This minimum is also the size Codifica asks for and muestra scales to. It is known before
    // the dialog is laid out, which matters because the constructor already draws a picture.
    Picture1->setMinimumSize(300, 300);
    capa->addWidget(Picture1, 1);
    auto *ip = new QHBoxLayout;
    ip->addWidget(new QLabel(QStringLiteral("IpLocal"), this));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    ip->addWidget(Text2);
    ip->addWidget(new QLabel(QStringLiteral("Puerto"), this));
    Text3 = new QLineEdit(QStringLiteral("80"), this);
    Text3->setObjectName(QStringLiteral("Text3"));
    ip->addWidget(Text3);
    capa->addLayout(ip);
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    capa->addWidget(Text4);
    auto *fichero = new QHBoxLayout;
    TxtFile = new QLineEdit(this);
    TxtFile->setObjectName(QStringLiteral("TxtFile"));
    fichero->addWidget(TxtFile, 1);
    TxtUrl = new QLineEdit(QStringLiteral("http://......  Qr.jpg"), this);
    TxtUrl->setObjectName(QStringLiteral("TxtUrl"));
    fichero->addWidget(TxtUrl, 1);
    capa->addLayout(fichero);
    auto *botones = new QHBoxLayout;
    const auto boton = [&](const char *nombre, const QString &caption) {
        return ui::TeclaEnFila(*botones, this, QString::fromLatin1(nombre), caption, {110, 56});
    };
    CmdCodificTxt = boton("CmdCodificTxt", QStringLiteral("Codificar Texto"));
    CmdDecodificar = boton("CmdDecodificar", QStringLiteral("Decodificar Imagen"));
    Command2 = boton("Command2", QStringLiteral("..."));
    CmdFile = boton("CmdFile", QStringLiteral("Desde Archivo"));
    CmdURL = boton("CmdURL", QStringLiteral("Desde URL"));
    CmdWebCam = boton("CmdWebCam", QStringLiteral("WebCam"));
    botones->addStretch(1);
    Command3 = boton("Command3", QStringLiteral("Salir"));
    Command3->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    capa->addLayout(botones);
    ui::ConectaPulsaciones(this, {{CmdCodificTxt, &FrmCodigoQr::Codifica}, {CmdDecodificar, &FrmCodigoQr::Decodifica},
                                  {CmdFile, &FrmCodigoQr::DesdeArchivo}, {CmdURL, &FrmCodigoQr::DesdeUrl},
                                  {CmdWebCam, &FrmCodigoQr::WebCam}});
    // IpLocal is looked up at the click, not here, so an opener can set it after construction. The
    // address goes into Text2 first because the link is built from the fields' texts, which also
    // lets it use a port typed by the user.
    connect(Command2, &QAbstractButton::clicked, this, [this] {
        const QString ip = IpLocal ? IpLocal() : DameIpLocal();
        Text2->setText(ip.isEmpty() ? QStringLiteral("Error leyendo configuración") : ip);
        Text1->setText(EnlaceTablet(Text2->text(), Text3->text(), false));
    });
    connect(Command3, &QAbstractButton::clicked, this, &QDialog::accept);
    // The title doubles as the mode switch: only this exact text, capitals included, starts
    // reading mode. The other titles are just shown in Label6.
    const bool lectura = titulo == u"DECODIFICA";
    // A frame handed to be read needs no code of its own.
    if (!lectura || !texto.isEmpty())
        Codifica();
    // Hidden only after the first encoding and before the reading branch, which shows it again. In
    // the other mode it stays hidden until Decodifica is first pressed.
    Text4->setVisible(false);
    if (lectura) {
        Label6->setText(QStringLiteral("Leer QR"));
        Text4->setVisible(true);
        // A captured frame replaces any code just made from texto, so the frame is what gets read.
        // Without a frame, Decodifica works on whatever m_imagen holds, such as the code of a text
        // passed in.
        if (!imagen.isNull())
            muestra(imagen);
        Decodifica();
    }
}

// Makes the code of Text1 at the size of the picture area and hands it to muestra, so a later
// Decodifica reads this new code.
void FrmCodigoQr::Codifica()
{
    const QSize area = Picture1->minimumSize();
    const QImage imagen = ServicioQr.GetPictureQrCode(Text1->text(), area.width(), area.height());
    // A null image means the text could not be encoded. The working picture and the label are
    // cleared together; otherwise the previous code would stay on screen and Decodifica would
    // still read it under a text it does not belong to.
    if (imagen.isNull()) {
        EscribeLog(m_app, QStringLiteral("Codificando ") + QStringLiteral("texto demasiado largo"));
        m_imagen = QImage();
        Picture1->clear();
        Aviso(m_app, QStringLiteral("Error!"));
        return;
    }
    muestra(imagen);
}

// Keeps the image at full size for decoding and shows only a scaled copy, so shrinking for the
// screen costs no detail when reading. The proportions are kept: a 640x480 frame is drawn as
// 300x225 in the 300x300 area.
void FrmCodigoQr::muestra(const QImage &imagen)
{
    m_imagen = imagen;
    Picture1->setPixmap(QPixmap::fromImage(imagen).scaled(Picture1->minimumSize(), Qt::KeepAspectRatio));
}

// Reads m_imagen, not the scaled pixmap on the label. A failure is written into Text4 in place of
// the text, so an old result never remains beside a new picture.
void FrmCodigoQr::Decodifica()
{
    QString texto;
    Text4->setText(ServicioQr.DecodeFromPicture(m_imagen, texto) ? texto : QStringLiteral("Error! al leer codigo QR"));
    Text4->setVisible(true);
}

void FrmCodigoQr::DesdeArchivo()
{
    const QString ruta = TxtFile->text().trimmed();
    QImage imagen;
    // Loading comes first so that a path that is no readable image leaves the working picture
    // untouched.
    if (!imagen.load(ruta)) {
        Aviso(m_app, QStringLiteral("Error!"));
        return;
    }
    // The picture is shown before its code is looked for, so an image without a code still becomes
    // the working picture. The decoder is given the path, not m_imagen.
    muestra(imagen);
    QString texto;
    Aviso(m_app, ServicioQr.DecodeFromFile(ruta, texto) ? texto : QStringLiteral("Error!"));
}

void FrmCodigoQr::DesdeUrl()
{
    QString texto, motivo;
    if (ServicioQr.DecodeFromUrl(TxtUrl->text(), texto, &motivo)) {
        Aviso(m_app, texto);
        return;
    }
    // The log keeps at most 200 characters of the typed address, so a very long entry cannot flood
    // it; the notice carries the reason alone.
    EscribeLog(m_app, QStringLiteral("Leyendo QR de ") + TxtUrl->text().left(200) + QStringLiteral(": ") + motivo);
    Aviso(m_app, QStringLiteral("Error! ") + motivo);
}

void FrmCodigoQr::WebCam()
{
    // The camera from the factory is passed on as a unique_ptr, so its ownership leaves this
    // method. The screen itself lives on the stack and is gone on return, which is why the frame
    // is copied out through muestra before that.
    FrmWebCam camara(m_app, this, FabricaCamara ? FabricaCamara() : nullptr);
    // Both conditions count: a cancelled screen or an accepted one without a frame keeps the
    // present working picture. The new frame is only shown; reading it takes a press of
    // "Decodificar Imagen".
    if (m_app.dialogs().show(camara) == QDialog::Accepted && !camara.Capturada.isNull())
        muestra(camara.Capturada);
}

} // namespace tpv
