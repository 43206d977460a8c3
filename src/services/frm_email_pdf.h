#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QString>
#include <QWidget>

namespace tpv {

// The hand-over of e-mailed PDFs: the till's PDF printer leaves a document
// in "pdfemail" (CarpetaPdfEmail) and the screen that asked for the mail
// puts the addresses in EmailCliente (several joined by "#"). Every
// 5 seconds, while EmailCliente holds something, the first PDF found is
// handed over for those addresses, and the request is spent: through the
// mail queue when the till sends its mail itself (CorreoSmtpConfigurado),
// a mail the server did not take told as AvisaEnvioCorreo tells it, else
// into the outbox under NombreAdjuntoBuzon. Another PDF found in the
// same pass has no request of its own: it goes to "pdfemail/sin_enviar",
// as does one whose hand-over failed, so that it never leaves without an
// address or later under another request's. A window with no content;
// the timer stops while a pass is made.
class Frm_EmailPdf : public QWidget
{
    Q_OBJECT

public:
    explicit Frm_EmailPdf(App &app, QWidget *parent = nullptr);

    QTimer *Timer1;  // 5000 ms, running from the window's loading

    // Deletes the PDFs waiting in "pdfemail" (see core/pdf_email.h).
    void borraTodosPdf();

public slots:
    void Timer1_Timer();

private:
    void ProcesaCarpetaPdf(const QString &carpeta);
    void CopiaPdfABandeja(const QString &fichero);
    void apartaPdf(const QString &fichero, const QString &motivo);

    App &m_app;
};

// The sales screen's start: opens the window (once, kept while the program
// runs) when ImpresoraFacturaPdf names a PDF printer, and empties
// "pdfemail" of PDFs. The window open, or null.
Frm_EmailPdf *MuestraEmailPdf(App &app);
Frm_EmailPdf *VentanaEmailPdf(App &app);
void CierraEmailPdf(App &app);

} // namespace tpv
