/*
 * Writes and reads the rows of a sales document: header, lines and payments, in the open period's
 * tables (VentasSinZeta, LineasVentasSinZeta) or those of closed periods (Ventas, LineasVentas).
 * Values travel as positional lists, whose order for the open period and the payments is set once
 * by anadeCabecera, anadeLinea and anadeCobro. Two paths share them: the Graba functions write at
 * once, while SentenciasDocumentoVenta prepares the lists first and fills in the document's code
 * and number when Graba is called. Amounts in cents are turned into decimals on the way out and
 * back on the way in. TotalesLineasVenta works on lines in memory, before they are written.
 */
#include "core/documentos_venta.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/sub_transaction.h"

#include "platform/command_catalog.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <array>

namespace tpv {

namespace {

// Each statement is found by its name and takes its values by position, so a column moved or added
// here must move in the list that feeds it too. A fourth entry other than nullptr is the text for
// another engine: the two Procesado updates write -1 in one and 1 in the other. The open header
// writes EstoyAnulado as a plain 0, which is why it has 32 columns and 31 values.
const db::CommandDef kComandosDocumentosVenta[] = {
    {"CabeceraVentasSin", 1,
     "INSERT INTO VentasSinZeta (Anio, Base, Cliente, Documento, Fecha, FormaPago, Hora, Importe, IVA, "
     "Mesa, nComensales, Numero, Operador, Serie, Tipo, Z, Caja, CodImpresion, NumImpresion, Descuento, "
     "ImporteDescuento, DocumentoAnula, FormaPago1, FormaPago2, Importe1, Importe2, HoraInicio, DiaInicio, Devido, "
     "Marcado, Rectificacion, EstoyAnulado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
     "0)",
     nullptr, false},
    {"AgregaVentas", 1,
     "INSERT INTO Ventas (Anio, Base, Caja, Cliente, CodImpresion, Descuento, Devido, DiaInicio, "
     "Documento, DocumentoAnula, Fecha, FormaPago, FormaPago1, FormaPago2, Hora, HoraInicio, Importe, Importe1, "
     "Importe2, ImporteDescuento, IVA, Marcado, Mesa, nComensales, Numero, NumImpresion, Operador, Procesado, Serie, "
     "Tipo, Z, Rectificacion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
     "?, ?, ?)",
     nullptr, false},
    {"LineasVentasSin", 1,
     "INSERT INTO LineasVentasSinZeta (Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, Documento, Linea, "
     "Numerico, Operador, PUnitario, TipoArticulo, IvaArticulo, Caja, Recargo, RecargoImporte, Observaciones) "
     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
     nullptr, false},
    {"AgregaLineasVenta", 1,
     "INSERT INTO LineasVentas (Caja, Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, Documento, IvaArticulo, "
     "Linea, Numerico, Operador, PUnitario, TipoArticulo, Z, Recargo, RecargoImporte, Observaciones) "
     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
     nullptr, false},
    {"AñadeCobroDebido", 1,
     "INSERT INTO Cobros (Anio, FormaCobro, ImporteCobrado, ImporteDebido, NDocumento, Ncaja, "
     "Observaciones, Serie, Z, IdCobroPrevision) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
     nullptr, false},
    {"MarcarDocumento", 1, "UPDATE VentasSinZeta SET Marcado = ? WHERE Documento = ? AND Caja = ?", nullptr, false},
    {"MarcaDocumentoZeta", 1, "UPDATE Ventas SET Marcado = ? WHERE Documento = ? AND Caja = ?", nullptr, false},
    {"ActualizaAlbaranesSin", 1, "UPDATE VentasSinZeta SET Procesado = -1 WHERE Documento = ?",
     "UPDATE VentasSinZeta SET Procesado = 1 WHERE Documento = ?", false},
    {"ActualizaAlbaran", 1, "UPDATE Ventas SET Procesado = -1 WHERE Documento = ?",
     "UPDATE Ventas SET Procesado = 1 WHERE Documento = ?", false},
};
TPV_REGISTER_COMMANDS(kComandosDocumentosVenta);

DataEnvironment &entorno(App &app) { return app.state<DataEnvironment>(); }

// A list of values for one statement, made in place in a list kept from
// the last one (its room reused); emptied as it is taken again.
QVariantList &valoresSentencia(qsizetype cuantos)
{
    // There is one list for each thread, and the reference handed out points to it. The next call
    // on the same thread empties it, so the values must be used before another statement is
    // prepared.
    thread_local QVariantList valores;
    valores.clear();
    valores.reserve(cuantos);
    return valores;
}

// The fold over the comma runs from left to right, so the values land in the list in the order of
// the arguments.
template<class... Valores>
void anade(QVariantList &valores, const Valores &...v)
{
    (valores.emplaceBack(v), ...);
}

// The values of each row in its statement's order, and where the
// document's code (and the header's number) lie among them.
constexpr qsizetype kValoresCabecera = 31, kDocumentoCabecera = 3, kNumeroCabecera = 11;
// Positions count from 0: the code follows units, article, family and description, so it is number
// 4. Graba writes over that place, and a wrong position would overwrite another column without any
// error.
constexpr qsizetype kValoresLinea = 15, kDocumentoLinea = 4;
// NDocumento comes after the year, the payment method and the two amounts, which makes it number 4
// as well.
constexpr qsizetype kValoresCobro = 10, kDocumentoCobro = 4;
// 15 values a row: 50 rows stay inside the desktop engine's 999 parameters.
constexpr qsizetype kLineasPorSentencia = 50;

// Follows the columns of CabeceraVentasSin, with Documento at 3 and Numero at 11 as the constants
// above say. Procesado is not among them: that statement does not name the column.
void anadeCabecera(QVariantList &valores, const CabeceraVenta &c)
{
    anade(valores, c.Anio, DeCentimos(c.Base), c.Cliente, c.Documento, c.Fecha, c.FormaPago, c.Hora,
          DeCentimos(c.Importe), DeCentimos(c.IVA), c.Mesa, c.nComensales, c.Numero, c.Operador, c.Serie, c.Tipo, c.Z,
          c.Caja, c.CodImpresion, c.NumImpresion, c.Descuento, DeCentimos(c.ImporteDescuento), c.DocumentoAnula,
          c.FormaPago1, c.FormaPago2, DeCentimos(c.Importe1), DeCentimos(c.Importe2), c.HoraInicio, c.DiaInicio,
          DeCentimos(c.Devido), c.Marcado, c.Rectificacion);
}

// PUnitario goes out as it is, because it is held as a decimal and not in cents; Numerico and
// RecargoImporte are cents and are converted.
void anadeLinea(QVariantList &valores, const LineaVenta &l)
{
    anade(valores, l.Cantidad, l.CodigoArticulo, l.CodigoFamilia, l.Descripcion, l.Documento, l.Linea,
          DeCentimos(l.Numerico), l.Operador, l.PUnitario, l.TipoArticulo, l.IvaArticulo, l.Caja, l.Recargo,
          DeCentimos(l.RecargoImporte), l.Observaciones);
}

// Shared by GrabaCobroDocumento and the prepared statements, so both store a payment alike.
void anadeCobro(QVariantList &valores, const CobroDocumento &c)
{
    const QString prevision = c.IdCobroPrevision == u"0" ? QStringLiteral("") : c.IdCobroPrevision;
    anade(valores, c.Anio, c.FormaCobro, DeCentimos(c.ImporteCobrado), DeCentimos(c.ImporteDebido), c.NDocumento,
          c.Ncaja, c.Observaciones, c.Serie, c.Z, prevision);
}

// The statement that writes n lines at once (2 to kLineasPorSentencia),
// its text made once for each n.
const QString &sentenciaLineas(qsizetype n)
{
    // The place in the array is the number of rows, hence one more than the largest batch. Places
    // 0 and 1 stay unused, as a single line goes through its own command.
    thread_local std::array<QString, kLineasPorSentencia + 1> sentencias;
    QString &sql = sentencias[size_t(n)];
    // The fixed text already has one group of placeholders and the rest are added: 3 lines take 2
    // more groups, 45 placeholders in all.
    if (sql.isEmpty())
        sql = TPV_SQL_PLANTILLA("INSERT INTO LineasVentasSinZeta (Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, "
                                "Documento, Linea, Numerico, Operador, PUnitario, TipoArticulo, IvaArticulo, Caja, "
                                "Recargo, RecargoImporte, Observaciones) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)%1",
                                ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").repeated(n - 1));
    return sql;
}

} // namespace

// Reads the record the set stands on and does not move it, so a caller can use it inside its own
// loop.
CabeceraVenta CabeceraVenta::desdeRegistro(const db::Recordset &rs)
{
    CabeceraVenta c;
    c.Anio = rs.text(QStringLiteral("Anio"));
    c.Base = ACentimos(rs.number(QStringLiteral("Base")));
    c.Cliente = rs.text(QStringLiteral("Cliente"));
    c.Documento = rs.text(QStringLiteral("Documento"));
    // The date and the time are separate columns, each reduced to its own part of the value.
    c.Fecha = rs.value(QStringLiteral("Fecha")).toDate();
    c.FormaPago = rs.text(QStringLiteral("FormaPago"));
    c.Hora = rs.value(QStringLiteral("Hora")).toTime();
    c.Importe = ACentimos(rs.number(QStringLiteral("Importe")));
    c.IVA = ACentimos(rs.number(QStringLiteral("IVA")));
    c.Mesa = rs.text(QStringLiteral("Mesa"));
    c.nComensales = int(rs.integer(QStringLiteral("nComensales")));
    c.Numero = rs.text(QStringLiteral("Numero"));
    c.Operador = rs.text(QStringLiteral("Operador"));
    c.Serie = rs.text(QStringLiteral("Serie"));
    c.Tipo = rs.text(QStringLiteral("Tipo"));
    c.Z = int(rs.integer(QStringLiteral("Z")));
    c.Caja = rs.text(QStringLiteral("Caja"));
    c.CodImpresion = rs.text(QStringLiteral("CodImpresion"));
    c.NumImpresion = rs.text(QStringLiteral("NumImpresion"));
    c.Descuento = rs.number(QStringLiteral("Descuento"));
    c.ImporteDescuento = ACentimos(rs.number(QStringLiteral("ImporteDescuento")));
    c.DocumentoAnula = rs.text(QStringLiteral("DocumentoAnula"));
    // Rows of a database not brought up to date yet say nothing.
    if (const int col = rs.columnIndex(QStringLiteral("Rectificacion")); col >= 0)
        c.Rectificacion = rs.text(col).trimmed();
    c.FormaPago1 = rs.text(QStringLiteral("FormaPago1"));
    c.FormaPago2 = rs.text(QStringLiteral("FormaPago2"));
    c.Importe1 = ACentimos(rs.number(QStringLiteral("Importe1")));
    c.Importe2 = ACentimos(rs.number(QStringLiteral("Importe2")));
    c.HoraInicio = rs.value(QStringLiteral("HoraInicio")).toTime();
    c.DiaInicio = rs.value(QStringLiteral("DiaInicio")).toDate();
    c.Devido = ACentimos(rs.number(QStringLiteral("Devido")));
    c.Marcado = rs.yes(QStringLiteral("Marcado"));
    // Read although the open header's insert does not write it: MarcaDocumentoProcesadoSinZeta and
    // the serving of delivery notes set it later.
    c.Procesado = rs.yes(QStringLiteral("Procesado"));
    return c;
}

LineaVenta LineaVenta::desdeRegistro(const db::Recordset &rs)
{
    LineaVenta l;
    l.Cantidad = rs.number(QStringLiteral("Cantidad"));
    l.CodigoArticulo = rs.text(QStringLiteral("CodigoArticulo"));
    l.CodigoFamilia = rs.text(QStringLiteral("CodigoFamilia"));
    l.Descripcion = rs.text(QStringLiteral("Descripcion"));
    l.Documento = rs.text(QStringLiteral("Documento"));
    l.Linea = int(rs.integer(QStringLiteral("Linea")));
    l.Numerico = ACentimos(rs.number(QStringLiteral("Numerico")));
    l.Operador = rs.text(QStringLiteral("Operador"));
    // The unit price stays a decimal, since turning it into cents would lose its thousandths; the
    // line's amount below is in cents.
    l.PUnitario = rs.number(QStringLiteral("PUnitario"));
    l.TipoArticulo = rs.text(QStringLiteral("TipoArticulo"));
    l.IvaArticulo = rs.number(QStringLiteral("IvaArticulo"));
    l.Caja = rs.text(QStringLiteral("Caja"));
    l.Recargo = rs.number(QStringLiteral("Recargo"));
    l.RecargoImporte = ACentimos(rs.number(QStringLiteral("RecargoImporte")));
    l.Observaciones = rs.text(QStringLiteral("Observaciones"));
    l.Z = int(rs.integer(QStringLiteral("Z")));
    return l;
}

void GrabaCabeceraVentaSinZeta(App &app, const CabeceraVenta &c)
{
    QVariantList &valores = valoresSentencia(kValoresCabecera);
    anadeCabecera(valores, c);
    entorno(app).run(QStringLiteral("CabeceraVentasSin"), valores);
}

// The columns of AgregaVentas come in another order than those of the open header, so
// anadeCabecera cannot feed it. This list has 32 values, Procesado among them, so a delivery note
// already invoiced stays so in the closed tables.
void GrabaCabeceraVentaZeta(App &app, const CabeceraVenta &c)
{
    entorno(app).run(QStringLiteral("AgregaVentas"),
                     {c.Anio, DeCentimos(c.Base), c.Caja, c.Cliente, c.CodImpresion, c.Descuento, DeCentimos(c.Devido),
                      c.DiaInicio, c.Documento, c.DocumentoAnula, c.Fecha, c.FormaPago, c.FormaPago1, c.FormaPago2,
                      c.Hora, c.HoraInicio, DeCentimos(c.Importe), DeCentimos(c.Importe1), DeCentimos(c.Importe2),
                      DeCentimos(c.ImporteDescuento), DeCentimos(c.IVA), c.Marcado, c.Mesa, c.nComensales, c.Numero,
                      c.NumImpresion, c.Operador, c.Procesado, c.Serie, c.Tipo, c.Z, c.Rectificacion});
}

void GrabaLineaVentaSinZeta(App &app, const LineaVenta &l)
{
    QVariantList &valores = valoresSentencia(kValoresLinea);
    anadeLinea(valores, l);
    entorno(app).run(QStringLiteral("LineasVentasSin"), valores);
}

// Lines go out in batches of up to 50: 120 lines make statements of 50, 50 and 20, and an empty
// list makes none. A failure in a later batch leaves the earlier ones written unless the caller's
// transaction undoes them.
void GrabaLineasVentaSinZeta(App &app, const QList<LineaVenta> &lineas)
{
    for (qsizetype desde = 0; desde < lineas.size(); desde += kLineasPorSentencia) {
        const qsizetype n = qMin(kLineasPorSentencia, lineas.size() - desde);
        // What remains can be one line, as with 51, and sentenciaLineas starts at two.
        if (n == 1) {
            GrabaLineaVentaSinZeta(app, lineas.at(desde));
            continue;
        }
        // Taken again for each batch, which empties the values of the one before.
        QVariantList &valores = valoresSentencia(n * kValoresLinea);
        for (qsizetype i = desde; i < desde + n; ++i)
            anadeLinea(valores, lineas.at(i));
        SesionPrincipal(app).execute(sentenciaLineas(n), valores);
    }
}

FilasVentaFallidas FilasQueFallan(const QString &sql)
{
    // Line breaks and repeated spaces become single spaces, so the layout of the statement does
    // not matter to the comparison.
    const QString texto = sql.simplified();
    // The space that ends the prefix stands for the end of the table's name, so a longer name that
    // begins alike does not match. The lines' table is not mistaken for the header's, as the text
    // is compared from its start.
    if (texto.startsWith(QStringLiteral("INSERT INTO VentasSinZeta "), Qt::CaseInsensitive))
        return FilasVentaFallidas::Cabecera;
    // Single lines and batches begin with the same words, so both are recognised here.
    if (texto.startsWith(QStringLiteral("INSERT INTO LineasVentasSinZeta "), Qt::CaseInsensitive))
        return FilasVentaFallidas::Lineas;
    return FilasVentaFallidas::Otras;
}

// Has its own order of columns and also stores Z, so it does not share anadeLinea.
void GrabaLineaVentaZeta(App &app, const LineaVenta &l)
{
    entorno(app).run(QStringLiteral("AgregaLineasVenta"),
                     {l.Caja, l.Cantidad, l.CodigoArticulo, l.CodigoFamilia, l.Descripcion, l.Documento,
                      l.IvaArticulo, l.Linea, DeCentimos(l.Numerico), l.Operador, l.PUnitario, l.TipoArticulo, l.Z,
                      l.Recargo, DeCentimos(l.RecargoImporte), l.Observaciones});
}

void GrabaCobroDocumento(App &app, const CobroDocumento &c)
{
    QVariantList &valores = valoresSentencia(kValoresCobro);
    anadeCobro(valores, c);
    entorno(app).run(QStringLiteral("AñadeCobroDebido"), valores);
}

// Does the conversion work before the document has its number, which leaves less to do once the
// number is taken. The code and number in the arguments may still be blank, as Graba replaces
// them.
SentenciasDocumentoVenta::SentenciasDocumentoVenta(const CabeceraVenta &cabecera, const QList<LineaVenta> &lineas,
                                                   const QList<CobroDocumento> &cobros)
{
    m_cobros.reserve(cobros.size());
    for (const CobroDocumento &c : cobros) {
        // A list of its own for each payment, not the one from valoresSentencia, because these
        // must last until Graba.
        QVariantList valores;
        valores.reserve(kValoresCobro);
        anadeCobro(valores, c);
        m_cobros << std::move(valores);
    }
    m_cabecera.reserve(kValoresCabecera);
    anadeCabecera(m_cabecera, cabecera);
    // Cut as in GrabaLineasVentaSinZeta. A batch keeps its rows one after another in a single flat
    // list, together with how many there are.
    for (qsizetype desde = 0; desde < lineas.size(); desde += kLineasPorSentencia) {
        Tanda t;
        t.filas = qMin(kLineasPorSentencia, lineas.size() - desde);
        t.valores.reserve(t.filas * kValoresLinea);
        for (qsizetype i = desde; i < desde + t.filas; ++i)
            anadeLinea(t.valores, lineas.at(i));
        m_lineas << std::move(t);
    }
}

// Puts the final code into every prepared row and sends payments, header and lines in that order.
// The places are overwritten, not added to, so another call with a different code replaces the
// earlier one.
void SentenciasDocumentoVenta::Graba(App &app, const QString &documento, const QString &numero)
{
    db::Connection &sesion = SesionPrincipal(app);
    const db::CommandCatalog &comandos = entorno(app).commands();
    // Takes the text of a catalogue command for the engine in use; the statements for several
    // lines are not in the catalogue and go to the session directly.
    const auto adelanta = [&](const QString &nombre, const QVariantList &valores) {
        sesion.executeAhead(comandos.get(nombre).textFor(sesion.engine()), valores);
    };
    for (QVariantList &cobro : m_cobros) {
        cobro[kDocumentoCobro] = documento;
        adelanta(QStringLiteral("AñadeCobroDebido"), cobro);
    }
    m_cabecera[kDocumentoCabecera] = documento;
    // The header alone carries the number apart from the code.
    m_cabecera[kNumeroCabecera] = numero;
    adelanta(QStringLiteral("CabeceraVentasSin"), m_cabecera);
    for (Tanda &t : m_lineas) {
        // Each row starts 15 values after the one before, so the codes of a batch of three lie at
        // 4, 19 and 34.
        for (qsizetype f = 0; f < t.filas; ++f)
            t.valores[f * kValoresLinea + kDocumentoLinea] = documento;
        // A batch of one uses the single line's command here too.
        if (t.filas == 1)
            adelanta(QStringLiteral("LineasVentasSin"), t.valores);
        else
            sesion.executeAhead(sentenciaLineas(t.filas), t.valores);
    }
}

// Changes a row that GrabaImporteTexto has already made; when there is none the update touches
// nothing and no error is raised. A failure is written to the log and goes no further, so the
// caller cannot tell that it happened.
void ActualizaImporteTexto(App &app, const QString &documento, Centimos opeGratuita, Centimos servicioImporte)
{
    try {
        db::Connection &c = BasePrincipal(app).session();
        SubTransaction sub(c);
        c.execute(TPV_SQL("UPDATE importetexto SET OpeGratuita = ?, ServicioImporte = ? WHERE documento = ?"),
                  {DeCentimos(opeGratuita), DeCentimos(servicioImporte), documento});
        sub.commit();
    } catch (const std::exception &e) {
        EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral("ActualizaImporteTexto"));
    }
}

// Replaces the document's row whole. The insert does not name OpeGratuita or ServicioImporte, so
// ActualizaImporteTexto has to come after this call, or what it wrote is lost. Failures end in the
// log here as well.
void GrabaImporteTexto(App &app, const QString &documento, const QString &montoenletras, double impuesto,
                       const QString &tipoanulacion, const QString &numeroanulacion, const QString &serieanulacion)
{
    try {
        db::Connection &c = BasePrincipal(app).session();
        SubTransaction sub(c);
        c.execute(TPV_SQL("DELETE FROM importetexto WHERE documento = ?"), {documento});
        c.execute(TPV_SQL("INSERT INTO importetexto (documento, montoenletras, impuesto, tipoanulacion, "
                                 "numeroanulacion, serieanulacion) VALUES (?, ?, ?, ?, ?, ?)"),
                  {documento, montoenletras, impuesto, tipoanulacion, numeroanulacion, serieanulacion});
        // Reached only when both statements ran, so the delete is not kept without its insert.
        sub.commit();
    } catch (const std::exception &e) {
        EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral("GrabaImporteTexto"));
    }
}

// The till is part of the condition: a document with the same code at another till keeps its mark.
void MarcaDocumentoVenta(App &app, bool marcado, const QString &documento, const QString &caja)
{
    entorno(app).run(QStringLiteral("MarcarDocumento"), {marcado, documento, caja});
}

void MarcaDocumentoZeta(App &app, bool marcado, const QString &documento, const QString &caja)
{
    entorno(app).run(QStringLiteral("MarcaDocumentoZeta"), {marcado, documento, caja});
}

// The caller need not know which period the document is in: both tables are updated and the rows
// changed are added up. An answer of 0 means that neither has the document.
int MarcaDocumentoAnulado(App &app, const QString &documento)
{
    db::Connection &c = BasePrincipal(app).session();
    return c.execute(TPV_SQL("UPDATE Ventas SET EstoyAnulado = ? WHERE Documento = ?"), {true, documento})
           + c.execute(TPV_SQL("UPDATE VentasSinZeta SET EstoyAnulado = ? WHERE Documento = ?"), {true, documento});
}

// For a document still in the open period; MarcaDocumentoProcesadoZeta does the same in Ventas.
// Neither looks at the mark's earlier value or tells whether a row was found.
void MarcaDocumentoProcesadoSinZeta(App &app, const QString &documento)
{
    entorno(app).run(QStringLiteral("ActualizaAlbaranesSin"), {documento});
}

void MarcaDocumentoProcesadoZeta(App &app, const QString &documento)
{
    entorno(app).run(QStringLiteral("ActualizaAlbaran"), {documento});
}

void BorraLineasPerdidas(App &, const QString &) {}

// Works out the totals and writes each line's share back into the list it was given. Numerico must
// come in without surcharge: with VAT included it goes out raised by it, so a second run over the
// same lines would count it twice unless ImporteSinRecargo is applied first.
TotalesDocumento TotalesLineasVenta(QList<LineaVenta> &lineas, bool ivaIncluido)
{
    EntradaTotales e;
    e.ivaIncluido = ivaIncluido;
    // Builds the table of surcharges by VAT rate from the lines. Lines at 21 with 5.2, 10 with 1.4
    // and 21 with 5.2 give the rates 21, 10 and the surcharges 5.2, 1.4. For a repeated rate the
    // first surcharge other than zero counts.
    for (const LineaVenta &l : lineas)
        if (l.Recargo != 0 && !e.tipos.contains(l.IvaArticulo)) {
            e.conRecargo = true;
            e.tipos << l.IvaArticulo;
            e.recargos << l.Recargo;
        }
    e.lineas.reserve(lineas.size());
    // One entry for each line in the same order, because the results are matched to the lines by
    // position.
    for (const LineaVenta &l : lineas)
        e.lineas << LineaTotales{l.Numerico, l.IvaArticulo, l.Recargo};
    const TotalesDocumento t = CalculaTotales(e);
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        LineaVenta &l = lineas[i];
        const Centimos recargo = t.recargoLineas.at(i);
        // With VAT included the amount carries the surcharge: 1000 cents with 52 of surcharge
        // become 1052. Without it the amount stays 1000 and the 52 are found only in
        // RecargoImporte.
        l.Numerico = t.lineas.at(i) + (ivaIncluido ? recargo : 0);
        l.RecargoImporte = recargo;
        // A line that came without surcharge also gets the rate the totals used for it. When no
        // line had one, Recargo is left as it was.
        if (e.conRecargo)
            l.Recargo = t.tipoRecargoLineas.at(i);
    }
    return t;
}

// Undoes the raise made by TotalesLineasVenta: 1052 with 52 of surcharge gives 1000 again. It must
// be given the same ivaIncluido, since without VAT included nothing was added.
Centimos ImporteSinRecargo(const LineaVenta &l, bool ivaIncluido)
{
    return l.Numerico - (ivaIncluido ? l.RecargoImporte : 0);
}

} // namespace tpv
