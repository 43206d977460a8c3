#include "printing/cabecera_factura.h"

#include "printing/bloques_documento.h"
#include "printing/campos_formato.h"
#include "printing/definicion_ticket.h"
#include "printing/cliente_impreso.h"
#include "printing/consultas_documento_impreso.h"
#include "printing/numero_documento.h"
#include "printing/superficie_pagina.h"

#include "core/app.h"
#include "core/documento.h"
#include "core/datos_operador_mesa.h"
#include "core/documento_servido.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"

#include <QTime>
#include <algorithm>

#include <QSet>

namespace tpv {

namespace {

// What the header prints of its document value, as texts.
struct DatosCabecera {
    QString letra;          // type letter; "P" a budget
    QString serie;
    QString numero;         // as stored (zero-padded)
    QString fecha;          // "dd/mm/yy"; a budget's day "dd/mm/yyyy"
    QString hora;           // "hh:mm"
    QString cliente = QStringLiteral("0");
    QString mesa;
    QString comensales;
    QString operador;       // the operator's name
    QString anulado = QStringLiteral("0");
    double porcentajeDescuento = 0; // the document's discount, percent
    Centimos importeDescuento = 0; // the amount it takes off
    bool vale = false;      // a voucher or gift line among the lines
    bool sinNumero = false; // a pre-ticket that is not yet numbered
    HuespedDocumento huesped;
    // A budget without customer: the name and phone typed on it; a budget's
    // observations, whoever it is for.
    QString nombreCliente, telefono, observaciones;
};

// The code of the document the header is for.
QString codigoDe(const DatosCabecera &d)
{
    return d.letra + d.serie + QString::number(d.numero.toLongLong()).rightJustified(13, u'0');
}

DatosCabecera datosDeDocumento(const Documento &d)
{
    DatosCabecera c;
    const bool presupuesto = d.clase == ClaseDocumento::Presupuesto;
    c.letra = presupuesto ? QStringLiteral("P") : LetraClaseDocumento(d.clase);
    c.serie = d.serie;
    c.numero = d.numero;
    if (presupuesto) {
        // A budget is dated by the day it is for.
        c.fecha = d.presupuesto.dia.toString(QStringLiteral("dd/MM/yyyy"));
        c.hora = d.presupuesto.hora.left(5);
        c.nombreCliente = d.presupuesto.nombreCliente;
        c.telefono = d.presupuesto.telefono;
        c.observaciones = d.presupuesto.observaciones;
    } else if (d.fecha.isValid()) {
        c.fecha = d.fecha.date().toString(QStringLiteral("dd/MM/yy"));
        c.hora = d.fecha.time().toString(QStringLiteral("HH:mm:ss"));
    }
    c.cliente = d.cliente;
    c.mesa = MesaDelDocumento(d);
    c.comensales = QString::number(d.comensales);
    c.operador = d.nombreOperador;
    c.anulado = d.EsAbono() ? d.anula : QStringLiteral("0");
    c.porcentajeDescuento = d.descuento;
    // A value whose discount is not yet shared out over its lines takes
    // the amount the totals give.
    if (d.descuento != 0)
        c.importeDescuento = d.importeDescuento != 0 ? d.importeDescuento : d.Totales().descuento;
    if (!presupuesto)
        for (const LineaDocumento &l : d.lineas)
            c.vale = c.vale || l.tipoArticulo == QLatin1String("D") || l.tipoArticulo == QLatin1String("J");
    c.sinNumero = d.preticketSinNumero;
    c.huesped = d.huesped;
    return c;
}

struct TextosClienteCabecera {
    QString Nombre, CodigoPostal, Direccion, Poblacion, Provincia, Telefono, Observaciones, Dni;
    double PorcentajeDescuento = 0;  // the customer's discount; 0 without a value
};

TextosClienteCabecera textosClienteCabecera(App &app, const DatosCabecera &d, bool huespedHotel = true)
{
    TextosClienteCabecera t;
    if (!HayCliente(d.cliente)) {
        // A budget without a customer is for the name and phone typed on it.
        if (d.letra == QLatin1String("P")) {
            t.Nombre = d.nombreCliente;
            t.Telefono = d.telefono;
            t.Observaciones = d.observaciones;
        } else if (huespedHotel && d.huesped.Hay()) {
            t.Nombre = d.huesped.nombre;
            t.Direccion = QStringLiteral("Traspaso a la Habitación ") + d.huesped.habitacion;
        }
        return t;
    }
    // A customer code that finds no row prints the labels alone.
    const auto c = LeeClienteImpreso(app, d.cliente);
    if (!c)
        return t;
    t.Nombre = c->Nombre;
    t.Dni = c->Dni;
    t.CodigoPostal = c->CodigoPostal;
    t.Direccion = c->Direccion;
    t.Poblacion = c->Poblacion;
    t.Telefono = c->Telefono;
    t.Provincia = c->Provincia;
    t.Observaciones = c->Observaciones;
    t.PorcentajeDescuento = c->Descuento.isNull() ? 0 : c->Descuento.toDouble();
    if (t.Observaciones.compare(QLatin1String("Sin Observaciones"), Qt::CaseInsensitive) == 0)
        t.Observaciones.clear();
    // A budget shows its own observations, never its customer's.
    if (d.letra == QLatin1String("P"))
        t.Observaciones = d.observaciones;
    return t;
}

QString numeroSinCerosCabecera(const QString &numero)
{
    return fmt::formatNumber(fmt::parseNumber(numero).value_or(0), QString());
}

// "VALE", with the expiry of a delivery note's voucher; or the annulment
// text on the first page; or nothing.
QString textoAnulacionValeCabecera(App &app, const DatosCabecera &d, const SuperficiePagina &sup)
{
    QString texto;
    if (d.anulado != QLatin1String("0") && sup.pagina() == 1)
        texto = QStringLiteral("Anulación Doc.") + fmt::formatNumber(NumeroDocumentoAnulado(d.anulado), QString());
    if (d.vale) {
        texto = QStringLiteral("VALE");
        if (d.letra == QLatin1String("A")) {
            if (app.state<ParametrosDocumentos>().DiasDevolucion != 0) {
                const QVariant fecha = fmt::parseDateTime(d.fecha.left(8));
                const QDate caduca = fecha.toDate().addDays(app.state<ParametrosDocumentos>().DiasDevolucion);
                texto += QStringLiteral(" Este Vale caduca el ")
                         + fmt::formatDateTime(caduca.startOfDay(), QStringLiteral("ddd dd/mmm/yyyy"));
            } else {
                texto += QStringLiteral(" Este Vale no tiene caducidad");
            }
        }
    }
    return texto;
}

// Factura, Email and Ticket draw the document being printed; TicketBai
// (an annulment) and Guardada (a document printed from its stored record)
// take the stored document's customer alone, draw every field in one pass
// and always draw the document number.
enum class MiembroCabecera { Factura, Email, Ticket, TicketBai, Guardada };

// "hh:mm" of a time kept as "hh:mm" or "hh:mm:ss"; any other text as it is.
QString horaMinutos(const QString &hora)
{
    for (const char *formato : {"hh:mm:ss", "hh:mm", "h:mm"}) {
        const QTime t = QTime::fromString(hora.trimmed(), QLatin1String(formato));
        if (t.isValid())
            return t.toString(QStringLiteral("hh:mm"));
    }
    return hora;
}

// The field kinds the invoice-format header of a budget draws.
const QSet<QString> kCamposCabeceraPresupuesto = {
    QStringLiteral("LOGO"),          QStringLiteral("TIPODOCUMENTO"), QStringLiteral("TEXTO"),
    QStringLiteral("CODIGOPOSTAL"),  QStringLiteral("CUADRADO"),      QStringLiteral("CUADRADORELLENO"),
    QStringLiteral("LINEA"),         QStringLiteral("DESCUENTO"),     QStringLiteral("OBSERVACIONES"),
    QStringLiteral("DIRECCION"),     QStringLiteral("DNI"),           QStringLiteral("FECHA"),
    QStringLiteral("NDOCUMENTO"),    QStringLiteral("NOMBRE"),        QStringLiteral("POBLACION"),
    QStringLiteral("TELEFONO"),
};

// Draws the fields of `diseno` by their keywords, each at its own row
// moved by `desplazamiento` (the ticket-size header floats under its logo
// and header lines). Gives the lowest row a field of the section reaches.
double imprimeCabeceraDiseno(App &app, SuperficiePagina &sup, const DatosCabecera &d, const DisenoFormato &diseno,
                             bool esPreticket, MiembroCabecera miembro, double desplazamiento = 0)
{
    const bool ticket = miembro == MiembroCabecera::Ticket;
    const bool anulacion = miembro == MiembroCabecera::TicketBai;
    const bool guardada = miembro == MiembroCabecera::Guardada;
    const bool unaPasada = anulacion || guardada;
    const TextosClienteCabecera cliente = textosClienteCabecera(app, d, !unaPasada);
    if (unaPasada)
        esPreticket = false;

    if (!ticket && !unaPasada)
        for (const CampoFormato &c : diseno)
            if (c.TipoDato == QLatin1String("LOGO"))
                ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, c.Texto);

    QString nombreTipo;
    if (d.letra == QLatin1String("T"))
        nombreTipo = app.state<ParametrosDocumentos>().TextoDocT;
    else if (d.letra == QLatin1String("A"))
        nombreTipo = app.state<ParametrosDocumentos>().TextoDocA;
    else if (d.letra == QLatin1String("F"))
        nombreTipo = app.state<ParametrosDocumentos>().TextoDocF;

    double filaMasBaja = 0;
    for (const CampoFormato &campo : diseno) {
        CampoFormato c = campo;
        c.Fila = campo.Fila + desplazamiento;
        filaMasBaja = std::max(filaMasBaja, c.Fila);
        const QString &k = c.TipoDato;
        CampoFormato c4 = c;
        c4.Color = QStringLiteral("4");
        auto etiqueta = [&](const QString &valor) { return c.Texto + u' ' + valor; };
        const bool presupuesto = d.letra == QLatin1String("P");
        // The ticket-size header of a budget has no table, covers, operator
        // or annulled document.
        if (ticket && presupuesto
            && (k == QLatin1String("COMENSALES") || k == QLatin1String("NMESA") || k == QLatin1String("OPERADOR")
                || k == QLatin1String("DOCANULA")))
            continue;
        // The invoice-format header of a budget draws only the kinds it
        // knows: no issuer's lines, table, covers, operator or annulment.
        if (!ticket && presupuesto && !kCamposCabeceraPresupuesto.contains(k))
            continue;
        if (k == QLatin1String("TEXTO")) {
            ImprimeCampo(app, sup, c, c.Texto, c.Fila);
        } else if (!ticket && k.startsWith(QLatin1String("CABECERA"))) {
            // The issuer's lines as the till's receipt header gives them
            // (PonTextosTicketEnFormato); the ticket-size header centres its own.
            if (!c.Texto.trimmed().isEmpty())
                ImprimeCampo(app, sup, c, c.Texto, c.Fila);
        } else if (k == QLatin1String("TIPODOCUMENTO")) {
            if (presupuesto)
                ImprimeCampo(app, sup, c, QStringLiteral("Presupuesto"), c.Fila);
        } else if (unaPasada && k == QLatin1String("LOGO")) {
            ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, c.Texto);
        } else if (guardada && k == QLatin1String("DESCUENTO")) {
            ImprimeCampo(app, sup, c, etiqueta(fmt::formatNumber(cliente.PorcentajeDescuento, QString())), c.Fila);
        } else if (anulacion && k == QLatin1String("OBSERVACIONES")) {
        } else if (anulacion && k == QLatin1String("POBLACION")) {
            ImprimeCampo(app, sup, c4, etiqueta(cliente.Poblacion), c.Fila);
        } else if (anulacion && k == QLatin1String("NDOCUMENTO")) {
            ImprimeCampo(app, sup, c4,
                         DameTextoNumeroDocumento(app, d.letra, SerieImpresaDocumento(app, codigoDe(d), d.serie), d.numero, true),
                         c.Fila);
        } else if (k == QLatin1String("CODIGOPOSTAL")) {
            ImprimeCampo(app, sup, c, etiqueta(cliente.CodigoPostal), c.Fila);
        } else if (k == QLatin1String("COMENSALES")) {
            ImprimeCampo(app, sup, c, etiqueta(d.comensales), c.Fila);
        } else if (k == QLatin1String("CUADRADO")) {
            DibujaLinea(sup, false, c.Columna, c.Fila, c.Tamano, c.Alto, c.Color, QStringLiteral("SinRelleno"));
        } else if (k == QLatin1String("CUADRADORELLENO")) {
            DibujaLinea(sup, false, c.Columna, c.Fila, c.Tamano, c.Alto, c.Color, QString());
        } else if (k == QLatin1String("LINEA")) {
            DibujaLinea(sup, true, c.Columna, c.Fila, c.Tamano, c.Alto, c.Color, c.Texto);
        } else if (k == QLatin1String("DESCUENTO")) {
            if (d.porcentajeDescuento != 0)
                ImprimeCampo(app, sup, c,
                             etiqueta(fmt::formatNumber(d.porcentajeDescuento, QString()) + QStringLiteral("%  -")
                                      + FormateaDosDecimales(DeCentimos(d.importeDescuento)) + u' ' + app.state<ParametrosMoneda>().SimboloMoneda),
                             c.Fila);
        } else if (k == QLatin1String("OBSERVACIONES")) {
            if (presupuesto && cliente.Observaciones.contains(u'\r')) {
                // A budget's observations of several lines: one under the
                // other, half a centimetre apart, each after the first
                // without the line feed that followed its return.
                const QStringList trozos = cliente.Observaciones.split(u'\r');
                for (qsizetype i = 0; i < trozos.size(); ++i)
                    ImprimeCampo(app, sup, c4, i == 0 ? etiqueta(trozos[0]) : u' ' + trozos[i].mid(1),
                                 c.Fila + 0.5 * double(i));
            } else if (!cliente.Observaciones.isEmpty()) {
                ImprimeCampo(app, sup, c4, etiqueta(cliente.Observaciones), c.Fila);
            }
        } else if (k == QLatin1String("DIRECCION")) {
            ImprimeCampo(app, sup, c4, etiqueta(cliente.Direccion), c.Fila);
        } else if (k == QLatin1String("DNI")) {
            ImprimeCampo(app, sup, c4, etiqueta(cliente.Dni), c.Fila);
        } else if (k == QLatin1String("FECHA")) {
            QString valor = d.fecha;
            // A budget's date is its day alone.
            if (app.state<ParametrosDocumentos>().ImprimeHora && !presupuesto)
                valor += u' ' + (ticket ? horaMinutos(d.hora) : d.hora);
            ImprimeCampo(app, sup, c4, etiqueta(valor), c.Fila);
        } else if (k == QLatin1String("NDOCUMENTO")) {
            QString valor;
            const QString serie = presupuesto ? d.serie : SerieImpresaDocumento(app, codigoDe(d), d.serie);
            if (presupuesto)
                valor = QStringLiteral("Presupuesto ") + serie + numeroSinCerosCabecera(d.numero);
            else if (esPreticket && d.sinNumero)
                valor = app.state<ParametrosDocumentos>().TextoPreticket;
            else if (miembro == MiembroCabecera::Email)
                valor = DameTextoNumeroDocumento(app, d.letra, serie,
                                                 numeroSinCerosCabecera(d.numero), false);
            else
                valor = DameTextoNumeroDocumento(app, nombreTipo, serie, numeroSinCerosCabecera(d.numero),
                                                 false);
            ImprimeCampo(app, sup, c4, valor, c.Fila);
        } else if (k == QLatin1String("NMESA")) {
            ImprimeCampo(app, sup, c4, DameDescripcionMesa(app, d.mesa), c.Fila);
        } else if (k == QLatin1String("NOMBRE")) {
            ImprimeCampo(app, sup, c4, etiqueta(cliente.Nombre), c.Fila);
        } else if (k == QLatin1String("POBLACION")) {
            QString valor = cliente.Poblacion;
            const QString provincia = cliente.Provincia.trimmed();
            if (!provincia.isEmpty() && provincia != QLatin1String("-"))
                valor += QStringLiteral(" (") + cliente.Provincia + u')';
            ImprimeCampo(app, sup, c4, etiqueta(valor), c.Fila);
        } else if (k == QLatin1String("TELEFONO")) {
            ImprimeCampo(app, sup, c4, etiqueta(cliente.Telefono), c.Fila);
        } else if (k == QLatin1String("OPERADOR")) {
            ImprimeCampo(app, sup, c, etiqueta(d.operador), c.Fila);
        } else if (k == QLatin1String("DOCANULA")) {
            if (!ticket) {
                ImprimeCampo(app, sup, c, textoAnulacionValeCabecera(app, d, sup), c.Fila);
            } else {
                // The ticket-size header is drawn once, and has no voucher text.
                if (d.anulado != QLatin1String("0")) {
                    CampoFormato entero = c;
                    entero.Alto = 0;
                    ImprimeCampo(app, sup, entero,
                                 QStringLiteral("Anulación Doc.")
                                     + fmt::formatNumber(NumeroDocumentoAnulado(d.anulado), QString()),
                                 c.Fila);
                }
            }
        }
    }
    return filaMasBaja;
}

} // namespace

void ImprimeCabeceraFactura(App &app, SuperficiePagina &sup, const Documento &d, bool esPreticket)
{
    imprimeCabeceraDiseno(app, sup, datosDeDocumento(d), app.state<FormatoFactura>().Factura.Cabecera, esPreticket,
                          MiembroCabecera::Factura);
}

namespace {

void imprimeCabeceraFormatoTicket(App &app, SuperficiePagina &sup, const DatosCabecera &d, bool esPreticket)
{
    // A budget has no voucher, so its bar code flag is left alone; its logo
    // stands at its own column.
    const bool presupuesto = d.letra == QLatin1String("P");
    if (!presupuesto)
        app.state<EstadoBloquesImpresion>().ImprimirCodigoBarras = false;
    const DisenoFormato &diseno = app.state<FormatoFactura>().Ticket.Cabecera;
    const auto esLineaCabecera = [](const QString &k) { return k.contains(QLatin1String("CABECERA")); };

    double filaBase = 9999999;
    for (const CampoFormato &c : diseno)
        if (!esLineaCabecera(c.TipoDato) && c.TipoDato != QLatin1String("LOGO"))
            filaBase = std::min(filaBase, c.Fila);
    filaBase -= 1;

    double fila = 0;
    for (const CampoFormato &c : diseno)
        if (c.TipoDato == QLatin1String("LOGO")) {
            ImprimeGrafico(app, sup, presupuesto ? c.Columna : 0, c.Fila, c.Tamano, c.Alto, c.Texto);
            fila = c.Tamano;
        }

    // A header line is switched on by its line of the ticket definition and
    // prints the text of its layout field, centred on the paper.
    const auto &defs = app.state<TextosTicket>().DefinicionesTicket;
    for (int n = 1; n <= 6; ++n) {
        if (defs[std::size_t(n - 1)].Texto.isEmpty())
            continue;
        const QString clave = QStringLiteral("CABECERA") + QString::number(n);
        for (const CampoFormato &c : diseno)
            if (c.TipoDato == clave) {
                ImprimeCampo(app, sup, c, c.Texto, fila, false, true);
                fila += AvanceFilaTexto(sup);
                break;
            }
    }
    fila -= 0.5;

    const double filaMasBaja =
        imprimeCabeceraDiseno(app, sup, d, diseno, esPreticket, MiembroCabecera::Ticket, fila - filaBase);
    app.state<EstadoBloquesImpresion>().AltoCabeceraFactura = filaMasBaja + 0.5;
}

} // namespace

void ImprimeCabeceraFormatoTicket(App &app, SuperficiePagina &sup, const Documento &d, bool esPreticket)
{
    imprimeCabeceraFormatoTicket(app, sup, datosDeDocumento(d), esPreticket);
}

void ImprimeCabeceraFacturaTicketBai(App &app, SuperficiePagina &sup, const Documento &d)
{
    app.state<EstadoBloquesImpresion>().ImprimirCodigoBarras = false;
    imprimeCabeceraDiseno(app, sup, datosDeDocumento(d), app.state<FormatoFactura>().Factura.Cabecera, false,
                          MiembroCabecera::TicketBai);
}

void ImprimeCabeceraFacturaGuardada(App &app, SuperficiePagina &sup, const Documento &d)
{
    app.state<EstadoBloquesImpresion>().ImprimirCodigoBarras = false;
    imprimeCabeceraDiseno(app, sup, datosDeDocumento(d), app.state<FormatoFactura>().Factura.Cabecera, false,
                          MiembroCabecera::Guardada);
}

void ImprimeCabeceraFacturaEmail(App &app, SuperficiePagina &sup, const Documento &d, bool esPreticket)
{
    app.state<EstadoBloquesImpresion>().ImprimirCodigoBarras = false;
    imprimeCabeceraDiseno(app, sup, datosDeDocumento(d), app.state<FormatoFactura>().Email.Cabecera, esPreticket,
                          MiembroCabecera::Email);
}

} // namespace tpv
