/*
 * Draws one picture file as a single-page print job, sized and placed by a two-entry setting held
 * in the application state. The job is begun, drawn and ended in that order, and the file is
 * deleted only after the end succeeds. A failure at either end of the job goes to the day log and
 * leaves the file.
 */
#include "printing/qr_ticketbai.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/impresoras_sistema.h"
#include "state/estado_facturacion_certificada.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace tpv {

void ImprimeQrTicketBai(App &app, const QString &impresora, const QString &imagen)
{
    auto &dimension = app.state<EstadoFacturacionCertificada>().DimensionQrTicketBai;
    // The reference writes into the shared setting, so the padding and the corrected size outlast
    // this call.
    while (dimension.size() < 2)
        dimension << QString();
    const QImage qr(imagen);
    auto &sistema = app.state<ImpresorasSistema>();
    platform::PageOutput salida;
    const platform::PrintResult inicio =
        qr.isNull() ? platform::PrintResult::failed(QStringLiteral("sin imagen ") + imagen)
                    : sistema.Comienza(salida, impresora);
    if (!inicio) {
        EscribeLog(app, QStringLiteral(" *** fallo imprimeQR certificado ") + inicio.error);
        return;
    }
    // Text that is no number counts as 0 and so becomes 3; "3.5" stays.
    const double tamano = fmt::parseNumber(dimension[1]).value_or(0);
    if (tamano < 3 || tamano > 4)
        dimension[1] = QStringLiteral("3");
    const double cm = fmt::parseNumber(dimension[1]).value_or(3);
    const double puntosCm = salida.printer().resolution() / 2.54;
    const double lado = cm * puntosCm;
    const double ancho = salida.printer().pageLayout().paintRectPixels(salida.printer().resolution()).width();
    // At 100 dots per centimetre a 3 cm picture is 300 dots wide; on a 700-dot line it starts at
    // 200 centred and at 400 on the right.
    double izquierda = 0;
    if (dimension[0].trimmed() == u"1")
        izquierda = ancho / 2 - lado / 2;
    else if (dimension[0].trimmed() == u"2")
        izquierda = ancho - lado;
    salida.painter().drawImage(QRectF(qMax(0.0, izquierda), 0, lado, lado), qr);
    const platform::PrintResult fin = salida.end();
    if (!fin) {
        EscribeLog(app, QStringLiteral(" *** fallo imprimeQR certificado ") + fin.error);
        return;
    }
    QFile::remove(imagen);
}

} // namespace tpv
