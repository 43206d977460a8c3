#pragma once

#include <QDate>
#include <QString>

namespace tpv {

class App;

// What the tax authority did not accept, for the sales screen and the Z
// closing (with the contact lines) and the software information screen
// (without): the documents of a series whose answer is not "00", that are
// no cancellation records (Tipo 2), and for which no accepted cancellation
// exists. With some: "Hay N documentos rechazados" ("Envio de datos :" before
// it and a line " Contacte con su proveedor" after it with the contact
// lines). With none: empty with the contact lines, "Todos los documentos
// enviados correctamente" without. A failure is logged ("Error en
// Documentos sin enviar.") and gives empty text.
QString DameAvisoDocumentosRechazados(App &app, bool conContacto);

// The till's certified-invoicing settings as the software information
// screen shows them (first row of FCertificada; the trade name and tax
// number unscrambled). `hay` false when there is no row.
struct DatosCertificacion {
    bool hay = false;
    bool activo = false;
    QString tipoCertificado, territorio;
    QDate fechaAlta, caducaCertificado;
    QString urlFacturas, urlAnulaciones, urlVerificacion, urlVerifica;
    QString nombreComercial, cif;
    QString apellido1, apellido2, nombre;  // a natural person: apellido1 not empty
};
// Each value that cannot be read is left empty; the others are read.
DatosCertificacion CargaDatosCertificacion(App &app);

// The four state boxes of the signing: the QR generator and the signing
// program present, the signing program running, this till sending.
struct EstadoFirmas {
    bool generadorQr = false;
    bool programaFirma = false;
    bool firmaCorriendo = false;
    bool envioDatos = false;
};
EstadoFirmas ActualizaEstadoFirmas(App &app);

} // namespace tpv
