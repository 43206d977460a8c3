#include "sales/etiqueta_peso.h"

#include "core/base_principal.h"
#include "core/consultas_articulos.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "sales/catalogo_panel.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_documentos.h"

#include <optional>

namespace tpv {

namespace {

bool soloDigitosEtiquetaPeso(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A text of digits without its leading zeros ("0" for zeros only).
QString sinCerosIzquierda(const QString &t)
{
    qsizetype i = 0;
    while (i < t.size() - 1 && t.at(i) == u'0')
        ++i;
    return t.mid(i);
}

// The article code as a label carries it: a code of digits with five digits
// at least, any other code as it is.
QString codigoCincoDigitos(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return soloDigitosEtiquetaPeso(c) ? sinCerosIzquierda(c).rightJustified(5, u'0') : c;
}

// The articles a label's five-digit code may name, in catalogue order. Each
// branch of the union keeps to an index of its own: the desktop engine's
// OR of an expression index and another index loses rows.
db::Recordset candidatosEtiqueta(App &app, const QString &codigo5)
{
    return SesionPrincipal(app).query(TPV_SQL("SELECT * FROM MaestroArticulos WHERE Codigo = ? "
                                              "UNION ALL SELECT * FROM MaestroArticulos WHERE ltrim(Codigo, '0') = ? "
                                              "ORDER BY CodigoFamilia, Descripcion, Codigo"),
                                      {codigo5, soloDigitosEtiquetaPeso(codigo5) ? sinCerosIzquierda(codigo5) : codigo5});
}

// The first article whose code written with five digits is codigo5; the
// recordset is left on it. False when none is.
bool buscaEtiqueta(App &app, const QString &codigo5, db::Recordset &rs)
{
    rs = candidatosEtiqueta(app, codigo5);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (codigoCincoDigitos(rs.text(QStringLiteral("Codigo"))) == codigo5)
            return true;
    return false;
}

bool esEtiqueta(App &app, const QString &texto)
{
    if (texto.size() < 13)
        return false;
    const auto &pg = app.state<ParametrosDocumentos>();
    const QString prefijo = texto.left(2);
    return prefijo == pg.CodigoBarrArti || prefijo == pg.CodigoBarrDept || prefijo == pg.CodigoBarrAlba;
}

// The label's record, or nothing when its value is no number (the message
// has been shown then).
std::optional<DatosArticulo> leeEtiqueta(App &app, const QString &texto)
{
    const QString codigo5 = texto.mid(2, 5);
    const QString valor = texto.mid(7, 5);
    const bool conPrecio = ArticuloConPrecio(app, codigo5);
    if (!soloDigitosEtiquetaPeso(valor)) {
        AvisoTemporal(app, conPrecio ? QStringLiteral("La etiqueta no tiene un peso correcto")
                                     : QStringLiteral("La etiqueta no tiene  un precio correcto"));
        return std::nullopt;
    }
    const double numero = valor.toDouble();
    Centimos importeEtiqueta = 0;  // a price label's amount
    QString cantidad;
    if (conPrecio) {
        const double peso = EsArticuloPeso(app, codigo5) ? numero / 1000 : numero;
        cantidad = FormateaTextoTresDecimales(app, fmt::formatNumber(peso, QStringLiteral("0.000")));
    } else {
        importeEtiqueta = valor.toLongLong();
        cantidad = QStringLiteral("1");
    }
    db::Recordset rs;
    if (!buscaEtiqueta(app, codigo5, rs))
        return DatosArticulo{};
    DatosArticulo a = LeeArticuloBoton(app, rs);
    // A weight label sells at the article's first price (per kilo, to any
    // decimals); a price label at its amount.
    const double pvp = conPrecio ? a.Pvp[0] : DeCentimos(importeEtiqueta);
    a.Pvp.fill(pvp);
    a.SoloPeso = false;
    a.PararCantidad = false;
    app.state<EstadoPantallaVentas>().txtCantidad = cantidad;
    return a;
}

// The columns LeeArticuloBoton reads: a scan reads only those. No column of
// articulos_codigos bears one of these names.
#define TPV_COLUMNAS_ARTICULO_BOTON                                                                            \
    "Codigo, CodigoFamilia, Descripcion, DescripcionTactil, TipoArticulo, StockMax, Color, ColorTexto, Foto, " \
    "Calificador, PararCantidad, Perecedero, TieneLotes, LugarPreparacion, PVP1, PVP2, PVP3, PVP4, PVP5, "     \
    "PVP6, PVP7, PVP8, PVP9, PVP10, IVAarticulo, StockDia, CantidadRestarDia, MinimoDia, StockActualDia, "     \
    "Puntos"

// The articles a scanned text names, unsorted, each row with its rank
// (column OrdenLectura): 0 for the article whose code is the text (the code
// is the table's key, its letter case aside on both engines), 1 for those
// whose barcode is. The barcodes are read from articulos_codigos, where
// each is kept in the form it is matched in (a number without its leading
// zeros, any other text as it is): one index for the six columns.
// clave: the text's digits without leading zeros, or the text itself.
db::Recordset candidatosCodigo(App &app, const QString &texto, const QString &clave)
{
    return SesionPrincipal(app).query(
        TPV_SQL("SELECT " TPV_COLUMNAS_ARTICULO_BOTON ", 0 AS OrdenLectura FROM MaestroArticulos WHERE Codigo = ? "
                "UNION ALL SELECT " TPV_COLUMNAS_ARTICULO_BOTON ", 1 FROM articulos_codigos c "
                "JOIN MaestroArticulos m ON m.Codigo = c.articulo WHERE c.codigo_normalizado = ?"),
        {texto, clave});
}

// The articles of that barcode in catalogue order, for a barcode that names
// more than one article.
db::Recordset barrasEnOrden(App &app, const QString &clave)
{
    return SesionPrincipal(app).query(
        TPV_SQL("SELECT " TPV_COLUMNAS_ARTICULO_BOTON " FROM articulos_codigos c "
                "JOIN MaestroArticulos m ON m.Codigo = c.articulo "
                "WHERE c.codigo_normalizado = ? ORDER BY m.CodigoFamilia, m.Descripcion, m.Codigo"),
        {clave});
}

#undef TPV_COLUMNAS_ARTICULO_BOTON

DatosArticulo leeCodigo(App &app, const QString &texto)
{
    const bool digitos = soloDigitosEtiquetaPeso(texto);
    const QString numero = digitos ? sinCerosIzquierda(texto) : texto;
    // An empty or zero barcode is no barcode: only the code is looked up.
    if (digitos && numero == u"0") {
        const db::Recordset rs =
            SesionPrincipal(app).query(TPV_SQL("SELECT * FROM MaestroArticulos WHERE Codigo = ?"), {texto});
        return rs.isEmpty() ? DatosArticulo{} : LeeArticuloBoton(app, rs);
    }
    // One statement finds the code and the barcodes; the code wins, and a
    // barcode of one article (found in one column or several) is taken with
    // no sort. Only a barcode that several articles share reads them again
    // in catalogue order.
    db::Recordset rs = candidatosCodigo(app, texto, numero);
    if (rs.isEmpty())
        return DatosArticulo{};
    const int orden = rs.column(QStringLiteral("OrdenLectura"));
    const int codigo = rs.column(QStringLiteral("Codigo"));
    rs.moveFirst();
    const QString primero = rs.text(codigo);
    bool unico = true;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.number(orden) == 0)
            return LeeArticuloBoton(app, rs);
        unico = unico && rs.text(codigo) == primero;
    }
    if (unico) {
        rs.moveFirst();
        return LeeArticuloBoton(app, rs);
    }
    rs = barrasEnOrden(app, numero);
    if (rs.isEmpty())
        return DatosArticulo{};
    rs.moveFirst();
    return LeeArticuloBoton(app, rs);
}

} // namespace

bool ArticuloConPrecio(App &app, const QString &codigo5)
{
    db::Recordset rs;
    return buscaEtiqueta(app, codigo5, rs) && rs.number(QStringLiteral("PVP1")) != 0;
}

bool EsArticuloPeso(App &app, const QString &codigo5)
{
    db::Recordset rs;
    return buscaEtiqueta(app, codigo5, rs) && VendidoAlPeso(rs.number(QStringLiteral("StockMax")));
}

DatosArticulo VerificaEtiquetaPeso(App &app, QString &codigo)
{
    codigo = codigo.trimmed();
    if (esEtiqueta(app, codigo)) {
        if (const std::optional<DatosArticulo> etiqueta = leeEtiqueta(app, codigo))
            return *etiqueta;
    }
    return leeCodigo(app, codigo);
}

} // namespace tpv
