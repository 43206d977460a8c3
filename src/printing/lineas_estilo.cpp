/*
 * Collects the rows of a receipt as styled lines through chained builder calls, then turns that
 * one list into whatever the chosen printer route takes. The byte routes first split the document
 * with trozos, so that cuts and waits fall between separately built chunks of ESC/POS. The text,
 * element and drawing renderers walk the lines directly instead. A print mode set by a segment
 * outlives its line: on the byte and text routes the printer itself remembers it, while the other
 * two carry it in a local variable. ImprimeDocumentoEstilo ties the routes together by handing one
 * callback for each to ImprimeEnRuta.
 */
#include "printing/lineas_estilo.h"

#include "printing/cola_impresion.h"

#include "core/app.h"
#include "platform/print_output.h"
#include "printing/comandos_impresora.h"
#include "printing/esc_pos.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "printing/lineas_impresora.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "services/frm_imprime_codigo_barras.h"
#include "core/fechas.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"

#include <QImage>
#include <QSizeF>

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace tpv {

namespace {

// The QR code of the data as a picture: one pixel a module and a quiet
// zone of four modules; a null picture when the data cannot be encoded.
QImage imagenQrPagina(const QString &datos)
{
    const QByteArray bytes = datos.toUtf8();
    if (bytes.isEmpty())
        return QImage();
    // The library allocates the symbol, so the pointer carries QRcode_free as its deleter and each
    // return path releases it. Version 0 lets the library pick the smallest symbol that holds the
    // data at correction level M.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!qr)
        return QImage();
    constexpr int kMargen = 4;
    // The margin counts on both sides: a symbol 21 modules wide gives a picture of 21 + 2 * 4 = 29
    // pixels.
    const int lado = qr->width + 2 * kMargen;
    QImage imagen(lado, lado, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    // The library stores one byte a module, row after row, and only its lowest bit says whether
    // the module is dark; the other bits describe the module's role and must be masked off.
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                imagen.setPixel(x + kMargen, y + kMargen, qRgb(0, 0, 0));
    return imagen;
}

} // namespace

DocumentoEstilo &DocumentoEstilo::linea(const QString &texto, const EstiloImpreso &estilo)
{
    lineas << LineaImpresa{ClaseLineaImpresa::Texto, texto, estilo, {}};
    return *this;
}

DocumentoEstilo &DocumentoEstilo::negrita(const QString &texto)
{
    EstiloImpreso e;
    e.negrita = true;
    return linea(texto, e);
}

DocumentoEstilo &DocumentoEstilo::centrada(const QString &texto, bool negrita)
{
    EstiloImpreso e;
    e.negrita = negrita;
    e.alineacion = AlineacionImpresa::Centro;
    return linea(texto, e);
}

DocumentoEstilo &DocumentoEstilo::doble(const QString &texto, AlineacionImpresa alineacion)
{
    EstiloImpreso e;
    e.negrita = true;
    e.dobleAncho = true;
    e.dobleAlto = true;
    e.alineacion = alineacion;
    return linea(texto, e);
}

// The width is read when the rule is added, so columnas has to be set before this call; a later
// change does not stretch rules already in the list.
DocumentoEstilo &DocumentoEstilo::regla(QChar c) { return linea(QString(columnas, c)); }

DocumentoEstilo &DocumentoEstilo::qr(const QString &datos)
{
    // The module size stays 0 here, which the renderers that send the printer's QR command replace
    // with 4 dots.
    lineas << LineaImpresa{ClaseLineaImpresa::Qr, datos, {false, false, false, AlineacionImpresa::Centro}, {}};
    return *this;
}

DocumentoEstilo &DocumentoEstilo::qr(const QString &datos, AlineacionImpresa alineacion, int modulo)
{
    LineaImpresa l{ClaseLineaImpresa::Qr, datos, {}, {}};
    l.estilo.alineacion = alineacion;
    l.modulo = modulo;
    lineas << l;
    return *this;
}

DocumentoEstilo &DocumentoEstilo::codigoBarras(const QString &codigo)
{
    lineas << LineaImpresa{ClaseLineaImpresa::CodigoBarras, codigo, {false, false, false, AlineacionImpresa::Centro}, {}};
    return *this;
}

DocumentoEstilo &DocumentoEstilo::corte()
{
    lineas << LineaImpresa{ClaseLineaImpresa::Corte, {}, {}, {}};
    return *this;
}

DocumentoEstilo &DocumentoEstilo::pausa()
{
    // Stores the index the next line will get. Called after three lines it records 3, so the wait
    // comes before lineas[3], or after the last line if nothing more is added.
    pausas << lineas.size();
    return *this;
}

LineaImpresa LineaSegmentos(const QList<SegmentoImpreso> &partes, AlineacionImpresa alineacion)
{
    LineaImpresa l;
    // The joined text is kept beside the segments because TextosImpreso and ElementosOposImpreso
    // output `texto` and would otherwise give an empty row.
    for (const SegmentoImpreso &s : partes)
        l.texto += s.texto;
    l.estilo.alineacion = alineacion;
    l.segmentos = partes;
    return l;
}

LineaImpresa LineaEnModo(int modo, const QString &texto, int despues)
{
    // The closing segment has no text and exists only to change the mode, so the following lines
    // start in `despues` rather than in `modo`.
    return LineaSegmentos({{texto, modo}, {QString(), despues}});
}

// The line has nothing to print but is still a row: the byte, text and page renderers all advance
// the paper by one line for it.
LineaImpresa CambioModo(int modo) { return LineaSegmentos({{QString(), modo}}); }

DocumentoEstilo &DocumentoEstilo::segmentos(const QList<SegmentoImpreso> &partes, AlineacionImpresa alineacion)
{
    lineas << LineaSegmentos(partes, alineacion);
    return *this;
}

DocumentoEstilo &DocumentoEstilo::sigue(const QString &texto) { return segmentos({{texto, kModoSigue}}); }

DocumentoEstilo &DocumentoEstilo::enModo(int modo, const QString &texto, int despues)
{
    lineas << LineaEnModo(modo, texto, despues);
    return *this;
}

QString LineaConModos(const LineaImpresa &l)
{
    if (l.clase != ClaseLineaImpresa::Texto)
        return QString();
    if (l.segmentos.isEmpty())
        return l.texto;
    QString texto;
    // A segment that goes on in the mode in force adds no command, so what it looks like depends
    // on the last mode the printer received, perhaps from an earlier line.
    for (const SegmentoImpreso &s : l.segmentos)
        texto += (s.modo == kModoSigue ? QString() : escpos::printModeText(s.modo)) + s.texto;
    return texto;
}

QStringList LineasConModos(const DocumentoEstilo &doc)
{
    // Lines that are not text still add an empty entry, which keeps rows and doc.lineas on the
    // same indexes; TextoConModos relies on that.
    QStringList out;
    for (const LineaImpresa &l : doc.lineas)
        out << LineaConModos(l);
    return out;
}

QStringList TextosImpreso(const DocumentoEstilo &doc)
{
    QStringList out;
    for (const LineaImpresa &l : doc.lineas) {
        switch (l.clase) {
        case ClaseLineaImpresa::Texto: out << l.texto; break;
        case ClaseLineaImpresa::Qr: out << QStringLiteral("[QR] ") + l.texto; break;
        case ClaseLineaImpresa::CodigoBarras: out << QStringLiteral("[EAN] ") + l.texto; break;
        case ClaseLineaImpresa::Corte: out << QStringLiteral("----- corte -----"); break;
        }
    }
    return out;
}

namespace {

escpos::Align alineacionEscPos(AlineacionImpresa a)
{
    return a == AlineacionImpresa::Centro    ? escpos::Align::Center
           : a == AlineacionImpresa::Derecha ? escpos::Align::Right
                                             : escpos::Align::Left;
}

// The document cut into the pieces between cuts and pauses; `cortada`
// marks a piece that ends with a cut, `pausa` one after which the writer
// waits.
struct Trozo {
    DocumentoEstilo doc;
    bool cortada = false;
    bool pausa = false;
};

QList<Trozo> trozos(const DocumentoEstilo &doc)
{
    // There is one open piece from the start, so out.last() is valid throughout and an empty
    // document gives a single empty piece.
    QList<Trozo> out{Trozo{DocumentoEstilo{doc.columnas, {}, {}}}};
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        // The pause is handled before the line itself, so a pause just ahead of a cut waits first
        // and cuts afterwards. With lines A, cut, B and a pause at 1, the pieces are A with a
        // pause, an empty one with a cut, and B. An index recorded twice still gives one wait.
        if (doc.pausas.contains(i)) {
            out.last().pausa = true;
            out << Trozo{DocumentoEstilo{doc.columnas, {}, {}}};
        }
        const LineaImpresa &l = doc.lineas.at(i);
        if (l.clase == ClaseLineaImpresa::Corte) {
            out.last().cortada = true;
            out << Trozo{DocumentoEstilo{doc.columnas, {}, {}}};
        } else {
            out.last().doc.lineas << l;
        }
    }
    // An index equal to the number of lines is not reached by the loop, so a wait after the last
    // line is marked here.
    if (doc.pausas.contains(doc.lineas.size()))
        out.last().pausa = true;
    // A cut opens a new piece, so a document ending in a cut leaves an empty one behind. It is
    // dropped unless it carries a pause, which would be lost with it.
    if (out.size() > 1 && out.last().doc.lineas.isEmpty() && !out.last().pausa)
        out.removeLast();
    return out;
}

// The bytes of a piece without cuts.
QByteArray bytesTrozo(const DocumentoEstilo &doc)
{
    escpos::Builder b(escpos::kBodyPage);
    for (const LineaImpresa &l : doc.lineas) {
        const EstiloImpreso &e = l.estilo;
        // Alignment stays in force on the printer until changed, so it is sent only for lines off
        // the left and reset after them; the left-aligned lines count on finding it at the left.
        if (e.alineacion != AlineacionImpresa::Izquierda)
            b.align(alineacionEscPos(e.alineacion));
        switch (l.clase) {
        case ClaseLineaImpresa::Texto: {
            // Segments replace the line's own bold and size. No mode is reset at the end of the
            // line, which is how a mode reaches the lines after it.
            if (!l.segmentos.isEmpty()) {
                for (const SegmentoImpreso &s : l.segmentos) {
                    if (s.modo != kModoSigue)
                        b.printMode(s.modo);
                    b.text(s.texto);
                }
                b.line();
                break;
            }
            const bool doble = e.dobleAncho || e.dobleAlto;
            if (e.negrita)
                b.bold(true);
            // Size and bold are switched back off after the row, since the next line sends a
            // command only for what it turns on.
            if (doble)
                b.size(e.dobleAncho ? 2 : 1, e.dobleAlto ? 2 : 1);
            b.line(l.texto);
            if (doble)
                b.size(1, 1);
            if (e.negrita)
                b.bold(false);
            break;
        }
        case ClaseLineaImpresa::Qr:
            b.qr(l.texto.toUtf8(), l.modulo > 0 ? l.modulo : 4);
            b.line();
            break;
        case ClaseLineaImpresa::CodigoBarras:
            b.ean13(l.texto);
            b.line();
            break;
        case ClaseLineaImpresa::Corte:
            break;
        }
        if (e.alineacion != AlineacionImpresa::Izquierda)
            b.align(escpos::Align::Left);
    }
    return b.data();
}

QByteArray bytesCorte(const QByteArray &corte)
{
    // The feed goes before the cut because the cutter sits beyond the print head, and the last
    // rows would otherwise still be below the blade.
    return escpos::Builder().feed(4).data() + corte;
}

// Double size in either direction outranks bold: bold with double height gives 3, both doubles
// give 4 whether bold or not, and bold alone gives 2.
int tamanoOpos(const EstiloImpreso &e)
{
    if (e.dobleAncho && e.dobleAlto)
        return 4;
    if (e.dobleAlto || e.dobleAncho)
        return 3;
    return e.negrita ? 2 : 1;
}

// What a print mode byte does to the text after it.
EstiloImpreso estiloDeModo(int modo)
{
    // For example 24 is 8 + 16, so bold and double height. The font B and underline bits have no
    // field in EstiloImpreso and are dropped.
    EstiloImpreso e;
    e.negrita = (modo & 8) != 0;
    e.dobleAlto = (modo & 16) != 0;
    e.dobleAncho = (modo & 32) != 0;
    return e;
}

int alineacionOpos(AlineacionImpresa a)
{
    return a == AlineacionImpresa::Centro ? 1 : a == AlineacionImpresa::Derecha ? 3 : 2;
}

} // namespace

QByteArray EscPosImpreso(const DocumentoEstilo &doc, const QByteArray &corte)
{
    QByteArray out;
    // Pauses play no part here, since the result is one block of bytes; a piece split off by a
    // pause simply joins the next one.
    for (const Trozo &t : trozos(doc)) {
        out += bytesTrozo(t.doc);
        if (t.cortada)
            out += bytesCorte(corte);
    }
    return out;
}

QString TextoConModos(const DocumentoEstilo &doc)
{
    const QStringList filas = LineasConModos(doc);
    QString out;
    for (qsizetype i = 0; i < doc.lineas.size(); ++i) {
        const LineaImpresa &l = doc.lineas.at(i);
        switch (l.clase) {
        case ClaseLineaImpresa::Texto: out += filas.at(i); break;
        case ClaseLineaImpresa::Qr: {
            escpos::Builder b;
            b.align(alineacionEscPos(l.estilo.alineacion));
            b.qr(escpos::ansi(l.texto), l.modulo > 0 ? l.modulo : 4);
            b.align(escpos::Align::Left);
            // Latin-1 maps each byte to the character of the same number, so the binary QR command
            // passes through the QString unchanged.
            out += QString::fromLatin1(b.data());
            break;
        }
        case ClaseLineaImpresa::CodigoBarras: out += escpos::ean13Text(l.texto); break;
        // `continue` acts on the loop, not the switch, so a cut line skips the CR LF added below.
        case ClaseLineaImpresa::Corte: continue;
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

QList<ElementoOpos> ElementosOposImpreso(const DocumentoEstilo &doc)
{
    QList<ElementoOpos> out;
    // Declared outside the loop so that a mode set on one line still counts on the following ones.
    int modo = 0;
    for (const LineaImpresa &l : doc.lineas) {
        switch (l.clase) {
        case ClaseLineaImpresa::Texto: {
            // An element has a single size, so a segmented line starts at plain and grows to its
            // largest printed segment: modes 8 and 16 in one row give sizes 2 and 3, and the row
            // goes out as 3. Segments without text change the mode but not the size of this row.
            int tamano = l.segmentos.isEmpty() ? tamanoOpos(l.estilo) : 1;
            for (const SegmentoImpreso &s : l.segmentos) {
                if (s.modo != kModoSigue)
                    modo = s.modo;
                if (!s.texto.isEmpty())
                    tamano = std::max(tamano, tamanoOpos(estiloDeModo(modo)));
            }
            out << ElementoOpos{1, tamano, alineacionOpos(l.estilo.alineacion), l.texto};
            break;
        }
        case ClaseLineaImpresa::Qr: out << ElementoOpos{6, 1, 1, l.texto}; break;
        case ClaseLineaImpresa::CodigoBarras: out << ElementoOpos{5, 1, 1, l.texto}; break;
        case ClaseLineaImpresa::Corte: out << ElementoOpos{99, 4, 1, QString()}; break;
        }
    }
    return out;
}

double DibujaImpreso(App &app, SuperficiePagina &sup, const DocumentoEstilo &doc, double x, double y)
{
    const QString fuente = QStringLiteral("Courier New");
    sup.ponFuente(fuente, 9, false);
    // The layout's width in twips, measured in the base font; centring and right alignment are
    // worked out inside it, not across the whole page. At least one column is measured, even if
    // columnas is 0.
    const double ancho = sup.anchoTexto(QString(qMax(doc.columnas, 1), u'X'));
    const double alto = sup.altoTexto(QStringLiteral("X"));
    const auto cabe = [&](double altoFila) {
        // The y > 283 test stops a row taller than the page from leaving a blank page: at the top
        // margin it is drawn where it stands. Call this before drawing, as it may move y.
        if (y + altoFila > sup.altoPagina() && y > 283) {
            sup.saltoPagina();
            y = 283;
        }
    };
    const auto fuenteDe = [&](const EstiloImpreso &e) {
        // The font has one size for both directions, so double width alone or double height alone
        // is also drawn at 18 points.
        sup.ponFuente(fuente, e.dobleAncho || e.dobleAlto ? 18 : 9, e.negrita);
    };
    // With columns 4000 wide and a row of 1000, centre starts at x + 1500 and right at x + 3000. A
    // row wider than the columns starts at x instead of running off to the left.
    const auto xAlineada = [&](AlineacionImpresa a, double w) {
        return a == AlineacionImpresa::Centro    ? x + qMax(0.0, (ancho - w) / 2)
               : a == AlineacionImpresa::Derecha ? x + qMax(0.0, ancho - w)
                                                 : x;
    };
    int modo = 0;
    for (const LineaImpresa &l : doc.lineas) {
        const EstiloImpreso &e = l.estilo;
        if (l.clase == ClaseLineaImpresa::Texto && !l.segmentos.isEmpty()) {
            // The segments side by side, each measured in its own font.
            struct Trazo {
                QString texto;
                EstiloImpreso estilo;
                double ancho;
            };
            QList<Trazo> trazos;
            double w = 0, altoFila = alto;
            // Measuring comes first and drawing second, because the start position needs the total
            // width, and the page break needs the tallest segment, before anything is drawn.
            for (const SegmentoImpreso &s : l.segmentos) {
                if (s.modo != kModoSigue)
                    modo = s.modo;
                // The mode has already been taken over above, so an empty segment still affects
                // what follows.
                if (s.texto.isEmpty())
                    continue;
                const EstiloImpreso es = estiloDeModo(modo);
                fuenteDe(es);
                trazos << Trazo{s.texto, es, sup.anchoTexto(s.texto)};
                w += trazos.last().ancho;
                altoFila = qMax(altoFila, sup.altoTexto(s.texto));
            }
            cabe(altoFila);
            double xs = xAlineada(e.alineacion, w);
            for (const Trazo &t : trazos) {
                // The font is set again for each stretch, since measuring left the last segment's
                // font selected.
                fuenteDe(t.estilo);
                sup.escribe(xs, y, t.texto);
                xs += t.ancho;
            }
            y += altoFila;
            sup.ponFuente(fuente, 9, false);
            continue;
        }
        switch (l.clase) {
        case ClaseLineaImpresa::Corte:
            // Nothing is cut on a page; the cut shows as one blank row.
            y += alto;
            break;
        case ClaseLineaImpresa::CodigoBarras: {
            cabe(945);
            // Only left alignment keeps the barcode at x; centre and right both centre it. The
            // picture is 4095 by 945 twips, about 7.2 by 1.7 cm.
            const double xb = e.alineacion == AlineacionImpresa::Izquierda ? x : x + qMax(0.0, (ancho - 4095) / 2);
            ImprimeCodigoBarrasEnPagina(app, l.texto, xb, y, [&sup](const QImage &img, double px, double py) {
                sup.imagen(px, py, QSizeF(4095, 945), img, QString());
                return true;
            });
            y += 945 + alto / 2;
            break;
        }
        case ClaseLineaImpresa::Qr: {
            // The code drawn as a picture 3 cm wide, centred on the columns.
            constexpr double kLadoQr = 1701;
            const QImage qr = imagenQrPagina(l.texto);
            if (!qr.isNull()) {
                cabe(kLadoQr);
                sup.imagen(x + qMax(0.0, (ancho - kLadoQr) / 2), y, QSizeF(kLadoQr, kLadoQr), qr, QString());
                y += kLadoQr + alto / 2;
                break;
            }
            // Reached only when no picture could be made; the data is then drawn as a text row by
            // the case below.
            [[fallthrough]];
        }
        case ClaseLineaImpresa::Texto: {
            const bool doble = e.dobleAncho || e.dobleAlto;
            sup.ponFuente(fuente, doble ? 18 : 9, e.negrita);
            const QString &texto = l.texto;
            // An empty row is measured with an X so that it still takes up the height of a line in
            // its own font.
            const double altoFila = qMax(alto, sup.altoTexto(texto.isEmpty() ? QStringLiteral("X") : texto));
            cabe(altoFila);
            const double w = sup.anchoTexto(texto);
            const double xt = e.alineacion == AlineacionImpresa::Centro    ? x + qMax(0.0, (ancho - w) / 2)
                              : e.alineacion == AlineacionImpresa::Derecha ? x + qMax(0.0, ancho - w)
                                                                           : x;
            if (!texto.isEmpty())
                sup.escribe(xt, y, texto);
            y += altoFila;
            sup.ponFuente(fuente, 9, false);
            break;
        }
        }
    }
    return y;
}

bool ImprimeEstiloEnPuerto(App &app, const QString &puerto, const DocumentoEstilo &doc,
                           const std::function<void(PuertoImpresora &)> &antes)
{
    // What earlier presses left to the queue comes out first.
    VaciaColaImpresion(app);
    PuertoImpresora salida;
    // Nothing is written unless the port opens, so on this failure `antes` is not called either.
    if (!salida.abre(app, puerto)) {
        InformaFalloImpresora(app, TextoFalloImpresion(salida.error()), AvisoImpresora::LogYAviso);
        return false;
    }
    if (antes)
        antes(salida);
    // Each piece is written on its own so that a wait falls between writes. Within a piece the
    // order is text, feed, cut and then wait.
    for (const Trozo &t : trozos(doc)) {
        salida.escribeBytes(bytesTrozo(t.doc));
        if (t.cortada) {
            salida.escribeBytes(escpos::Builder().feed(4).data());
            CortaPapelPuerto(app, salida);
        }
        if (t.pausa)
            Espera(app.state<AjustesImpresion>().PausaImpresion);
    }
    // The result comes from closing the port, so a job counts as printed only once the close
    // succeeds.
    const bool ok = salida.cierra();
    if (!ok)
        InformaFalloImpresora(app, TextoFalloImpresion(salida.error()), AvisoImpresora::LogYAviso);
    return ok;
}

bool ImprimeDocumentoEstilo(App &app, const QString &impresora, const DocumentoEstilo &doc, const QString &nombrePdf)
{
    // Trimming serves only to detect a blank name; a name that has text is passed on exactly as
    // given, spaces included.
    const QString nombre = impresora.trimmed().isEmpty() ? app.state<AjustesImpresoras>().PuertoTicket : impresora;
    SalidasImpresion s;
    // The callbacks hold app and doc by reference, so they may run only while the caller's
    // document is alive; the names are copied.
    s.puerto = [&app, nombre, &doc] { return ImprimeEstiloEnPuerto(app, nombre, doc); };
    s.spool = [&app, &doc] {
        for (const Trozo &t : trozos(doc)) {
            WritePrinter(app, bytesTrozo(t.doc));
            if (t.cortada) {
                WritePrinter(app, escpos::Builder().feed(4).data());
                CortaPapelSpool(app);
            }
            // The wait is skipped when the job does not write as it goes, since holding back
            // between pieces would then not pace the printer.
            if (t.pausa && app.state<EstadoSpool>().HandleImpresora.writesAsItGoes())
                Espera(app.state<AjustesImpresion>().PausaImpresion);
        }
    };
    s.avisaFallo = true;
    s.opos = [&app, &doc] {
        QString error;
        const bool ok = ImprimeElementosOpos(app, ElementosOposImpreso(doc), error);
        if (!ok)
            InformaFalloImpresora(app, TextoFalloImpresion(error), AvisoImpresora::LogYAviso);
        return ok;
    };
    s.pagina = [&app, nombre, &doc, nombrePdf] {
        auto &sistema = app.state<ImpresorasSistema>();
        const QString pagina = sistema.DestinoPagina(nombre, ImpresorasSistema::SiFalta::Actual);
        // Stored in the shared state before the job begins, because Comienza is not given the name
        // as an argument.
        app.state<NombreImpresionPdf>().Nombre = nombrePdf;
        platform::PageOutput salida;
        const platform::PrintResult inicio = sistema.Comienza(salida, pagina);
        if (!inicio) {
            InformaFalloImpresora(app, TextoImpresoraNoDisponible(pagina), AvisoImpresora::LogYAviso);
            return false;
        }
        // The drawing surface uses the painter and the page callback of `salida`, so it must not
        // be used once `salida` is gone. Drawing starts at the default 283 twips from the left and
        // top.
        SuperficiePagina sup(salida.painter(), [&salida] { return bool(salida.newPage()); });
        DibujaImpreso(app, sup, doc);
        // Ending the job can fail even after all rows were drawn, so success is decided here and
        // not by DibujaImpreso.
        const platform::PrintResult fin = salida.end();
        if (!fin)
            InformaFalloImpresora(app, TextoFalloImpresion(fin.error), AvisoImpresora::LogYAviso);
        return bool(fin);
    };
    return ImprimeEnRuta(app, nombre, s);
}

} // namespace tpv
