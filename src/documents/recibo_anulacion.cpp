#include "documents/recibo_anulacion.h"

#include "printing/agrupa_lineas.h"

#include "core/fichero_privado.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/dialecto_sql.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "fiscal/impresion_ticketbai.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "printing/definicion_ticket.h"
#include "printing/documento_guardado.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/estado_facturacion_certificada.h"
#include "state/lineas_impresion.h"

#include <QDir>
#include <QFile>

namespace tpv {

namespace {

// A JSON string with its quotes; a quote, a backslash and control
// characters are escaped.
QString cadena(const QString &texto)
{
    QString r = QStringLiteral("\"");
    for (const QChar ch : texto) {
        if (ch == u'"' || ch == u'\\')
            r += u'\\' + QString(ch);
        else if (ch.unicode() < 0x20)
            r += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        else
            r += ch;
    }
    return r + u'"';
}

// A number as the receipt writes it (FormateaNumeroSql): a decimal point on
// the server database, the decimal comma on the desktop one.
QString numero(App &app, double valor) { return FormateaNumeroSql(app, valor); }

QString par(const QString &clave, const QString &valor) { return cadena(clave) + u':' + cadena(valor); }

// An amount of the collection: its text as the stored collection reads it
// (two decimals, thousands grouped on the desktop database only), written
// as every number of the receipt is, so "0" when none was noted.
QString importeAnotado(App &app, const std::optional<Centimos> &importe)
{
    return FormateaNumeroSql(app, importe ? FormateaDosDecimalesSegunBase(app, *importe) : QString());
}

QTime horaGuardada(const QVariant &v)
{
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
        return v.toDateTime().time();
    return QTime::fromString(v.toString().trimmed(), QStringLiteral("HH:mm:ss"));
}

// Prepares the stored document and answers the time of day it prints to
// the second: the stored time (opening or closing) whose minute is the
// printed one.
QTime preparaRecever(App &app, const QString &codigo)
{
    const auto cab = SesionPrincipal(app).query(TPV_SQL("SELECT IVA, Hora, HoraInicio FROM VentasSinZeta WHERE Documento = ?"),
                                                {codigo});
    if (cab.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe el documento ") + codigo);
    if (!PreparaDocumentoGuardado(app, codigo, cab.number(QStringLiteral("IVA")) == 0, false, false))
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe el documento ") + codigo);
    const QString impresa = app.state<DocumentoImpreso>().HoraDocumento;
    for (const char *columna : {"Hora", "HoraInicio"}) {
        const QTime t = horaGuardada(cab.value(QString::fromLatin1(columna)));
        if (t.isValid() && t.toString(QStringLiteral("HH:mm")) == impresa)
            return t;
    }
    return QTime::fromString(impresa, QStringLiteral("HH:mm"));
}

QString textoRecever(App &app, const QString &codigo, const QString &cliente, const std::optional<QString> &devolucion,
                     const QTime &hora);

} // namespace

QString TextoReceverAnulacion(App &app, const QString &codigo, const QString &devolucion, const QString &cliente)
{
    const QTime hora = preparaRecever(app, codigo);
    return textoRecever(app, codigo, cliente, devolucion, hora);
}

QString TextoReceverPreparado(App &app, const QString &codigo, const QString &cliente, const std::optional<QString> &devolucion)
{
    // The printed time has minutes only: the stored time (closing or
    // opening) whose minute it shows gives the seconds.
    const QString impresa = app.state<DocumentoImpreso>().HoraDocumento;
    QTime hora = QTime::fromString(impresa, QStringLiteral("HH:mm"));
    const auto &filas = app.state<DocumentosGuardadosImpresion>().EnImpresion;
    if (filas && filas->cabecera.Documento == codigo)
        for (const QTime &t : {filas->cabecera.Hora, filas->cabecera.HoraInicio})
            if (t.isValid() && t.toString(QStringLiteral("HH:mm")) == impresa) {
                hora = t;
                break;
            }
    return textoRecever(app, codigo, cliente, devolucion, hora);
}

namespace {

QString textoRecever(App &app, const QString &codigo, const QString &cliente, const std::optional<QString> &devolucion,
                     const QTime &hora)
{
    // The connector's layout, blanks included; only the values are escaped.
    const auto &doc = app.state<DocumentoImpreso>();
    const QDateTime cuando(QDate::fromString(doc.FechaDocumento, QStringLiteral("dd/MM/yy")).addYears(100), hora);
    QString cabeza = QStringLiteral("\"tipo\":") + cadena(codigo.startsWith(u'T') ? QStringLiteral("ticket") : QStringLiteral("factura"))
                     + QStringLiteral(",\"qr\":") + cadena(cliente)
                     // An annulment names its document whole; a sale by series and number ("B42").
                     + QStringLiteral(",\"doc\":")
                     + cadena(devolucion ? codigo : codigo.mid(1, 1) + QString::number(codigo.mid(2).toLongLong()))
                     + QStringLiteral(",\"fecha\":") + cadena(cuando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    cabeza += devolucion ? QStringLiteral(",\"devolucion\":") + cadena(*devolucion) + QStringLiteral(" ,") : QStringLiteral(", ");
    Centimos total = 0;
    Centimos subtotal = 0;
    QStringList iva;
    const auto &tipos = app.state<CatalogoCobros>().ListaTiposIva;
    for (qsizetype i = 1; i < tipos.size(); ++i) {
        const GrupoIva &g = tipos.at(i);
        if (g.Base == 0)
            continue;
        subtotal += g.Base;
        total += g.Total;
        iva << par(numero(app, g.CodigoIva), numero(app, DeCentimos(g.Cuota)));
    }
    cabeza += QStringLiteral("\"total\": ") + cadena(numero(app, DeCentimos(total))) + QStringLiteral(",\"recibido\":")
              + cadena(importeAnotado(app, doc.EntregadoDocumento)) + QStringLiteral(",\"cambio\":")
              + cadena(importeAnotado(app, doc.CambioDocumento)) + QStringLiteral(",\"subtotal\": ")
              + cadena(numero(app, DeCentimos(subtotal)));
    QStringList lineas;
    const auto &imprimir = app.state<EstadoLineasImpresion>().LineasImprimir;
    for (qsizetype i = 1; i < imprimir.size(); ++i) {
        const LineaTicket &l = imprimir.at(i);
        lineas << QStringLiteral("{\"cantidad\":") + cadena(numero(app, l.Cantidad)) + QStringLiteral(",\"precioUnitario\": ")
                      + cadena(numero(app, l.Punitario)) + QStringLiteral(",\"descripcion\":") + cadena(l.Descripcion)
                      + QStringLiteral(",\"precio\": ") + cadena(numero(app, l.Precio)) + QStringLiteral(" }");
    }
    QStringList fiscales;
    const auto &definiciones = app.state<TextosTicket>().DefinicionesTicket;
    for (size_t i = 0; i <= 5 && i < definiciones.size(); ++i)
        if (definiciones[i].Mostrar)
            fiscales << cadena(definiciones[i].Texto.trimmed());
    QString cierre = QStringLiteral(",\"mensaje\": \"Gracias por su visita\"");
    if (LeeHuellaTicketBai(app, codigo)) {
        const auto &fc = app.state<EstadoFacturacionCertificada>();
        if (!fc.TicketBaiId.isEmpty())
            cierre += QStringLiteral(",\"tbai_id\":") + cadena(fc.TicketBaiId) + QStringLiteral(",\"tbai_qr\":")
                      + cadena(fc.TicketBaiQr);
    }
    return u'{' + cabeza + QStringLiteral(",\"iva\":{") + iva.join(u',') + QStringLiteral("},\"lineas\":[ ")
           + lineas.join(QStringLiteral(" , ")) + QStringLiteral("],\"datos_fiscales\" :[") + fiscales.join(u',') + u']' + cierre
           + QStringLiteral(" }");
}

} // namespace

bool GeneraFicheroReceverAnulacion(App &app, const QString &codigo, const QString &devolucion, const QString &cliente)
{
    if (!QDir(app.folder().file(QStringLiteral("ConectorRecever"))).exists())
        return false;
    return EscribeFicheroRecever(app, TextoReceverAnulacion(app, codigo, devolucion, cliente));
}

bool GeneraFicheroRecever(App &app, const QString &codigo, const QString &qr)
{
    // Delivery notes, budgets and pro-formas have no electronic receipt.
    if (codigo.startsWith(u'A') || codigo.startsWith(u'P') || codigo.startsWith(u'X'))
        return false;
    // The receipt lists the lines as the printed document does: equal lines
    // folded into one where the till groups them.
    ordenarparaimprimir1(app);
    return EscribeFicheroRecever(app, TextoReceverPreparado(app, codigo, qr, std::nullopt), true);
}

QString DameReceverCliente(App &app, const QString &codigo)
{
    try {
        const db::Recordset rs =
            SesionPrincipal(app).query(TPV_SQL("SELECT ReceverQr FROM Clientes WHERE CodInterno = ?"), {codigo});
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("ReceverQr")).trimmed();
    } catch (const std::exception &) {
        return {};
    }
}

bool EscribeFicheroRecever(App &app, const QString &texto, bool otroNombreSiExiste)
{
    const QString conector = app.folder().file(QStringLiteral("ConectorRecever"));
    if (!QDir(conector).exists())
        return false;
    const QString entrada = conector + QStringLiteral("/INPUT");
    QDir().mkpath(entrada);
    const auto nombreAhora = [&] {
        return entrada + QStringLiteral("/ticket-") + app.clock().now().toString(QStringLiteral("ddMMyyyyHHmmss"))
               + QStringLiteral(".json");
    };
    QString nombre = nombreAhora();
    // Names have a one-second resolution: a sale's receipt waits a second
    // for a name of its own rather than share a file still there.
    if (otroNombreSiExiste && QFile::exists(nombre)) {
        Espera(1000);
        nombre = nombreAhora();
    }
    // The customer's receipt: owner-only, and whole before the connector reads it.
    if (!AnadeFicheroPrivado(nombre, (texto + QStringLiteral("\r\n")).toLatin1()))
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No se puede escribir ") + nombre);
    AvisoTemporal(app, QStringLiteral("Datos enviados, en breve estaran actualizados en la web"));
    return true;
}

} // namespace tpv
