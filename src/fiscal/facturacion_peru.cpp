/*
 * Exports a till's open sales to an Excel workbook for Peruvian electronic invoicing.
 * ExportaFacturacionPeru drives the run: it checks the currency and that there are documents,
 * gathers the rows as text, prepares the folder and writes the file. Rows travel as plain string
 * lists whose positions match the header list, and the writer decides by column position which of
 * them become numeric cells. The resulting path stays in the application state.
 */
#include "fiscal/facturacion_peru.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "state/parametros_moneda.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QVariant>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tpv {

namespace {

// Columns written as text whatever they hold (codes with their leading
// zero, dates as written), counted from 0.
bool columnaTexto(int c)
{
    // These are tipo_cp, both dates, tipocpafect and tiponc. The positions follow
    // CabecerasFacturacionPeru and must move with it.
    return c == 0 || c == 3 || c == 4 || c == 11 || c == 13;
}
// Columns of figures, counted from 0.
bool columnaNumero(int c)
{
    // These are the amounts, rates, quantity and unit price. Other columns holding digits, such as
    // codcli, are written as strings, so a leading zero survives.
    return (c >= 15 && c <= 19) || c == 25 || c == 26 || c == 28 || c == 31 || c == 32;
}

QString numero(double v)
{
    // The system's plain number form: up to 15 significant digits, no
    // thousands separator.
    return QString::number(v, 'g', 15);
}

// An amount in the plain number form, from its cents.
QString importe(Centimos c)
{
    // The sign is dropped here, so a credit note is told apart by its type "07" and not by a
    // negative figure.
    return numero(DeCentimos(qAbs(c)));
}

// A date and time at exactly midnight is written as a date alone. A value that is neither a date
// nor a date with time, such as stored text, passes through as it is.
QString textoFecha(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime f = v.toDateTime();
        return f.time() == QTime(0, 0) ? f.date().toString(QStringLiteral("dd/MM/yyyy"))
                                       : f.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

QString nombreFichero(App &app)
{
    // The name is exact to the second and comes from the application's clock.
    return app.clock().now().toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".xlsx");
}

QString carpetaRecibidos(App &app)
{
    return app.folder().file(QStringLiteral("FE/RECIBIDOS"));
}

} // namespace

const QStringList &CabecerasFacturacionPeru()
{
    // The order is a contract with two other places: the value list built in
    // RegistrosFacturacionPeru and the column numbers in columnaTexto and columnaNumero. Inserting
    // or moving a header means changing all of them together, as nothing checks that they agree.
    static const QStringList c = {
        QStringLiteral("tipo_cp"), QStringLiteral("ndvta"), QStringLiteral("numinterno"), QStringLiteral("fecha_factura"),
        QStringLiteral("f_vencimiento"), QStringLiteral("idmoneda"), QStringLiteral("docid"), QStringLiteral("codcli"),
        QStringLiteral("razon_social"), QStringLiteral("direccion"), QStringLiteral("email"), QStringLiteral("tipocpafect"),
        QStringLiteral("docafect"), QStringLiteral("tiponc"), QStringLiteral("motivo"), QStringLiteral("vventa"),
        QStringLiteral("imp1"), QStringLiteral("vimp1"), QStringLiteral("total"), QStringLiteral("tc"),
        QStringLiteral("tipo_op"), QStringLiteral("codanexo"), QStringLiteral("guiarem"), QStringLiteral("detraccion_ctaBN"),
        QStringLiteral("detraccion_cod"), QStringLiteral("detraccion_porcent"), QStringLiteral("detraccion_monto"),
        QStringLiteral("tipo_mov"), QStringLiteral("cantidad"), QStringLiteral("unidad"), QStringLiteral("descripcion"),
        QStringLiteral("vuni"), QStringLiteral("importe"), QStringLiteral("Ope_Item")};
    return c;
}

QList<QStringList> RegistrosFacturacionPeru(App &app, const QString &caja)
{
    db::Connection &c = SesionPrincipal(app);
    // These values are common to the whole export, so they are read once. Without a row the texts
    // are empty and the percentage is 0.
    const db::Recordset datos = c.query(TPV_SQL("SELECT Tipo_op, codanexo, guiarem, detraccion_ctaBN, detraccion_cod, "
                                                "detraccion_porcent FROM DatosVarios"));
    const auto dato = [&](const char *campo) { return datos.isEmpty() ? QString() : datos.text(QLatin1String(campo)); };
    const double porcentaje = datos.isEmpty() ? 0 : datos.number(QStringLiteral("detraccion_porcent"));

    QList<QStringList> registros;
    db::Recordset docs = c.query(TPV_SQL("SELECT Documento, Tipo, Serie, Numero, Fecha, FormaPago, DocumentoAnula, Cliente, "
                                         "Importe FROM VentasSinZeta WHERE Caja = ? AND Tipo <> 'A' ORDER BY Documento"),
                                 {caja});
    for (docs.moveFirst(); !docs.eof(); docs.moveNext()) {
        const QString documento = docs.text(QStringLiteral("Documento"));
        const QString tipo = docs.text(QStringLiteral("Tipo"));
        // Type "F" becomes letter "F" with code "01"; every other type becomes "B" with "03". The
        // same pair of rules serves the document and the one it annuls, which keeps both
        // references in the same form.
        const auto letraDe = [](const QString &t) { return t == u"F" ? QStringLiteral("F") : QStringLiteral("B"); };
        const auto codigoDe = [](const QString &t) { return t == u"F" ? QStringLiteral("01") : QStringLiteral("03"); };
        QString tipoCp = codigoDe(tipo);
        // Type "F", series "A" and number "000123" give "FA01-000123".
        const QString ndvta = letraDe(tipo) + docs.text(QStringLiteral("Serie")) + QStringLiteral("01-")
                              + docs.text(QStringLiteral("Numero"));
        const QString numInterno =
            QStringLiteral("NA|") + (docs.text(QStringLiteral("FormaPago")) == u"CON" ? QStringLiteral("CON") : QStringLiteral("TARJETAS"));
        const QString fecha = textoFecha(docs.value(QStringLiteral("Fecha")));
        QString tipoAfect, docAfect, tipoNc, motivo;
        const QString anula = docs.text(QStringLiteral("DocumentoAnula")).trimmed();
        // Both an empty value and "0" mean that the document takes nothing back.
        if (!anula.isEmpty() && anula != u"0") {
            const db::Recordset it = c.query(
                TPV_SQL("SELECT TipoAnulacion, SerieAnulacion, NumeroAnulacion FROM ImporteTexto WHERE Documento = ?"), {documento});
            // Without an ImporteTexto row the code is cut by position: "TA000045" gives type "T",
            // series "A" and number "000045", which end up as "BA01-000045" with affected type
            // "03".
            const QString tAnula = it.isEmpty() ? anula.left(1) : it.text(QStringLiteral("TipoAnulacion"));
            const QString sAnula = it.isEmpty() ? anula.mid(1, 1) : it.text(QStringLiteral("SerieAnulacion"));
            // The annulled number in the padded form its own row's Numero
            // takes above, however ImporteTexto holds it.
            QString nAnula = it.isEmpty() ? anula.mid(2) : it.text(QStringLiteral("NumeroAnulacion")).trimmed();
            // GrabaImporteEnLetras stores this number without leading zeros, so it has to be
            // padded again to match the reference the annulled document had. A number with
            // anything but digits is left alone.
            if (!nAnula.isEmpty() && std::all_of(nAnula.cbegin(), nAnula.cend(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
                nAnula = RellenaCeros(nAnula);
            tipoAfect = codigoDe(tAnula);
            docAfect = letraDe(tAnula) + sAnula + QStringLiteral("01-") + nAnula;
            tipoNc = QStringLiteral("01");
            motivo = QStringLiteral("Anulacion de la operacion");
            // Replaces the code set from the document's own type. The type of the annulled
            // document stays visible in tipoAfect, and ndvta keeps the letter of the correcting
            // document.
            tipoCp = QStringLiteral("07");
        }
        const QString cliente = docs.text(QStringLiteral("Cliente")).trimmed();
        // The defaults describe a sale without a known customer and stand whenever the query below
        // finds no row.
        QString docId = QStringLiteral("DNI"), codCli, razon = QStringLiteral("NA"), direccion = QStringLiteral("NA"),
                email = QStringLiteral("NA");
        const db::Recordset cl =
            c.query(TPV_SQL("SELECT Dni, fax, email, Nombre, Direccion FROM Clientes WHERE CodInterno = ?"), {cliente});
        if (!cl.isEmpty()) {
            codCli = cl.text(QStringLiteral("Dni"));
            // Customer "0" takes only its Dni from the table and keeps the defaults for the rest.
            // For other customers the docid column is filled from the field fax.
            if (cliente != u"0") {
                docId = cl.text(QStringLiteral("fax"));
                email = cl.text(QStringLiteral("email"));
                razon = cl.text(QStringLiteral("Nombre"));
                direccion = cl.text(QStringLiteral("Direccion"));
            }
        }
        // The document's total, not the line's: it is repeated on each of the document's rows, as
        // are the header values.
        const Centimos total = ACentimos(docs.number(QStringLiteral("Importe")));
        db::Recordset lin = c.query(TPV_SQL("SELECT TipoArticulo, CodigoArticulo, IvaArticulo, Cantidad, PUnitario, Numerico, "
                                            "Descripcion FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
                                    {documento});
        for (lin.moveFirst(); !lin.eof(); lin.moveNext()) {
            const bool servicio = lin.text(QStringLiteral("TipoArticulo")) == u"8";
            const double tasa = lin.number(QStringLiteral("IvaArticulo")) / 100;
            // Takes the tax out of the total at this line's rate: 118.00 at 18 percent gives a
            // base of 100.00. The tax is later written as total minus base, so the two add up to
            // the total to the cent.
            const Centimos base = ACentimos(DeCentimos(total) / (1 + tasa));
            const Centimos numerico = ACentimos(lin.number(QStringLiteral("Numerico")));
            // One value per header, in header order. The detraccion columns are filled for article
            // type "8" only, where a total of 118.00 at 10 percent gives 11.8; other lines get
            // "NA" or "0". A line whose amount rounds to zero cents takes the last code "9996".
            registros << QStringList{tipoCp,
                                     ndvta,
                                     numInterno,
                                     fecha,
                                     fecha,
                                     QStringLiteral("SOL"),
                                     docId,
                                     codCli,
                                     razon,
                                     direccion,
                                     email,
                                     tipoAfect,
                                     docAfect,
                                     tipoNc,
                                     motivo,
                                     importe(base),
                                     numero(std::fabs(tasa)),
                                     importe(total - base),
                                     importe(total),
                                     QStringLiteral("0"),
                                     dato("Tipo_op"),
                                     dato("codanexo"),
                                     dato("guiarem"),
                                     servicio ? dato("detraccion_ctaBN") : QStringLiteral("NA"),
                                     servicio ? dato("detraccion_cod") : QStringLiteral("NA"),
                                     servicio ? numero(std::trunc(porcentaje)) : QStringLiteral("0"),
                                     servicio ? numero(DeCentimos(qAbs(total)) * porcentaje / 100) : QStringLiteral("0"),
                                     (servicio ? QStringLiteral("SERV|") : QStringLiteral("BIEN|"))
                                         + lin.text(QStringLiteral("CodigoArticulo")),
                                     numero(std::fabs(lin.number(QStringLiteral("Cantidad")))),
                                     QStringLiteral("UND"),
                                     lin.text(QStringLiteral("Descripcion")),
                                     numero(std::fabs(lin.number(QStringLiteral("PUnitario")))),
                                     importe(numerico),
                                     numerico == 0 ? QStringLiteral("9996") : QStringLiteral("1000")};
        }
    }
    return registros;
}

void PreparaCarpetaFacturacionPeru(App &app)
{
    const QString carpeta = carpetaRecibidos(app);
    // A failure here is not reported; it shows up later, when GeneraExcelFacturacionPeru can't
    // write its file.
    if (!QDir().mkpath(carpeta))
        return;
    QFile::remove(QDir(carpeta).filePath(nombreFichero(app)));
}

// Expects the folder to exist already, since it creates none. After workbook_new succeeds, every
// path must reach workbook_close, which writes the file to disk and frees the workbook with its
// sheet and formats.
QString GeneraExcelFacturacionPeru(App &app, const QList<QStringList> &registros)
{
    const QString ruta = QDir(carpetaRecibidos(app)).filePath(nombreFichero(app));
    lxw_workbook *libro = workbook_new(QFile::encodeName(ruta).constData());
    if (!libro) {
        EscribeLog(app, QStringLiteral("No se pudo crear ") + ruta);
        return {};
    }
    // The busy pointer while the rows are written.
    std::optional<PunteroEsperaMientras> espera(std::in_place);
    lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format *texto = workbook_add_format(libro);
    // "@" is Excel's text format; it keeps a code such as "01" as text even if the cell is edited
    // later.
    format_set_num_format(texto, "@");
    const QStringList &cabeceras = CabecerasFacturacionPeru();
    for (int c = 0; c < cabeceras.size(); ++c)
        worksheet_write_string(hoja, 0, lxw_col_t(c), cabeceras.at(c).toUtf8().constData(), nullptr);
    for (int f = 0; f < registros.size(); ++f) {
        const QStringList &r = registros.at(f);
        // The double bound ignores values beyond the last header and accepts a shorter row, whose
        // remaining cells stay blank.
        for (int c = 0; c < r.size() && c < cabeceras.size(); ++c) {
            const lxw_row_t fila = lxw_row_t(f + 1);
            bool esNumero = false;
            const double v = r.at(c).toDouble(&esNumero);
            // A figure column whose value does not parse as a number falls back to a string cell,
            // so its content is not lost.
            if (columnaNumero(c) && esNumero)
                worksheet_write_number(hoja, fila, lxw_col_t(c), v, nullptr);
            else
                worksheet_write_string(hoja, fila, lxw_col_t(c), r.at(c).toUtf8().constData(),
                                       columnaTexto(c) ? texto : nullptr);
        }
    }
    // The pointer is restored before the file is saved, and so before any error is logged.
    espera.reset();
    const lxw_error e = workbook_close(libro);
    if (e != LXW_NO_ERROR) {
        EscribeLog(app, QStringLiteral("No se pudo guardar ") + ruta + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(e)));
        return {};
    }
    return ruta;
}

QString ExportaFacturacionPeru(App &app, const QString &caja)
{
    auto &st = app.state<EstadoFacturacionPeru>();
    // Cleared first, so that an export that stops early or throws does not leave the previous
    // workbook's path behind.
    st.RutaFicheroFacturacionPeru.clear();
    if (app.state<ParametrosMoneda>().TipoMoneda.toUpper() != u"SOL")
        return {};
    // Uses the same filter as RegistrosFacturacionPeru; a till without such documents produces no
    // file.
    const bool hayDocumentos =
        !SesionPrincipal(app)
             .query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE Caja = ? AND Tipo <> 'A'"), {caja})
             .isEmpty();
    if (!hayDocumentos)
        return {};
    // The rows are gathered before the folder is touched, so a database error leaves the disk
    // unchanged.
    const QList<QStringList> registros = RegistrosFacturacionPeru(app, caja);
    PreparaCarpetaFacturacionPeru(app);
    st.RutaFicheroFacturacionPeru = GeneraExcelFacturacionPeru(app, registros);
    return st.RutaFicheroFacturacionPeru;
}

} // namespace tpv
