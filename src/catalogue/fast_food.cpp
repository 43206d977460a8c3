/*
 * Loads the options and extras of a fast-food article, counts what is chosen, prices it and turns
 * it into ticket rows. CargaOpcionesYExtras runs first: it fills the whole article's lists and, as
 * its last step, copies them to the halves. From then on the six lists are separate, and a press
 * changes Cantidad through elemento and CambiaCantidadElemento. Importe and GeneraLineasFastFood
 * both start from those quantities, and the portion number decides whether the whole or the two
 * halves count.
 */
#include "catalogue/fast_food.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <algorithm>
#include <cmath>

namespace tpv {

namespace {

// A group number that is neither empty nor 0, as text; empty otherwise.
QString grupoExtras(const db::Recordset &rs)
{
    if (rs.isNull(QStringLiteral("CodExtras")))
        return {};
    const qlonglong n = rs.integer(QStringLiteral("CodExtras"));
    return n == 0 ? QString() : QString::number(n);
}

// Fills only what both queries name alike. Code and price come from columns that differ between
// options and extras, so the caller sets them.
void articulo(ElementoFastFood &e, const db::Recordset &rs)
{
    e.DescripcionTactil = rs.text(QStringLiteral("DescripcionTactil"));
    e.Descripcion = rs.text(QStringLiteral("Descripcion"));
    e.Foto = rs.text(QStringLiteral("Foto"));
    e.Color = rs.text(QStringLiteral("Color"));
    e.ColorTexto = rs.text(QStringLiteral("ColorTexto"));
    e.TipoArticulo = rs.text(QStringLiteral("TipoArticulo"));
}

Centimos importeUnidades(double cantidad, Centimos precio)
{
    return ACentimos(cantidad * DeCentimos(precio));
}

} // namespace

// Both extras panels share one list; elemento adds the offset for the second. Any portion other
// than 1 or 2 means the whole article.
ListaFastFood &ConstructorFastFood::lista(int porcion, int panel)
{
    const bool opciones = panel == 0;
    switch (porcion) {
    case 1:
        return opciones ? OpcionesMitad1 : ExtrasMitad1;
    case 2:
        return opciones ? OpcionesMitad2 : ExtrasMitad2;
    default:
        return opciones ? OpcionesCompleta : ExtrasCompleta;
    }
}

ElementoFastFood *ConstructorFastFood::elemento(int porcion, int panel, int boton)
{
    ListaFastFood &l = lista(porcion, panel);
    // Element 0 is unused, hence the 1. Button 0 shows element 1 on panels 0 and 1, and element 43
    // on panel 2.
    const qsizetype i = boton + 1 + (panel == 2 ? kBotones : 0);
    if (boton < 0 || i >= l.size())
        return nullptr;
    return &l[i];
}

void ConstructorFastFood::CambiaCantidadElemento(ElementoFastFood &e, int paso)
{
    // Any quantity other than 0 goes to 0, so 3 does not become 2 here.
    if (paso == -1)
        e.Cantidad = e.Cantidad == 0 ? 1 : 0;
    else if (e.CantidadMaxima == 0)
        e.Cantidad = e.Cantidad + paso < 0 ? e.Cantidad : e.Cantidad + paso;
    else
        e.Cantidad = e.Cantidad == e.CantidadMaxima ? 0 : e.Cantidad + paso;
}

Centimos ConstructorFastFood::CalculaImporteElementos(ListaFastFood &elementos, int libres)
{
    double quedan = libres;
    Centimos total = 0;
    for (qsizetype i = 1; i < elementos.size(); ++i) {
        ElementoFastFood &e = elementos[i];
        e.ImporteCobrar = 0;
        if (e.Cantidad <= 0)
            continue;
        // A fast-food extra neither uses free units nor pays Precio; it goes by PrecioMitad, which
        // AplicaMitadMayor may have set to 0.
        if (e.TipoArticulo == u"F")
            e.ImporteCobrar = importeUnidades(e.Cantidad, e.PrecioMitad);
        else if (quedan <= 0)
            e.ImporteCobrar = importeUnidades(e.Cantidad, e.Precio);
        else if (e.Cantidad >= quedan) {
            // With 2 free units left and 3 chosen at 100 céntimos, 1 unit is charged and the total
            // grows by 100.
            e.ImporteCobrar = importeUnidades(e.Cantidad - quedan, e.Precio);
            quedan = 0;
        } else {
            quedan -= e.Cantidad;
        }
        total += e.ImporteCobrar;
    }
    return total;
}

void ConstructorFastFood::AplicaMitadMayor()
{
    const auto primero = [](const ListaFastFood &l) -> qsizetype {
        for (qsizetype i = 1; i < l.size(); ++i) {
            if (l.at(i).Codigo.isEmpty())
                return -1;
            if (l.at(i).Cantidad != 0 && l.at(i).TipoArticulo == u"F")
                return i;
        }
        return -1;
    };
    const qsizetype i = primero(ExtrasMitad1);
    const qsizetype n = primero(ExtrasMitad2);
    // The rule compares two halves, so with a fast-food extra in only one of them no price
    // changes.
    if (i < 0 || n < 0)
        return;
    ElementoFastFood &a = ExtrasMitad1[i];
    ElementoFastFood &b = ExtrasMitad2[n];
    // Both prices are restored first, since an earlier call may have zeroed the one that is now
    // dearer. With 900 and 1100 the first half's goes to 0 and the second keeps 1100.
    a.PrecioMitad = a.Precio;
    b.PrecioMitad = b.Precio;
    if (a.Precio >= b.Precio)
        b.PrecioMitad = 0;
    else
        a.PrecioMitad = 0;
}

Centimos ConstructorFastFood::Importe(int porcion, bool mitadMayorValor)
{
    if (porcion == 0)
        return CalculaImporteElementos(ExtrasCompleta, ExtrasSinCargo) + CalculaImporteElementos(OpcionesCompleta, 0);
    // Has to come first, because the sums read PrecioMitad.
    if (mitadMayorValor)
        AplicaMitadMayor();
    // Portions 1 and 2 give the same sum, and each half has its own ExtrasSinCargo free units.
    return CalculaImporteElementos(ExtrasMitad1, ExtrasSinCargo) + CalculaImporteElementos(OpcionesMitad1, 0)
           + CalculaImporteElementos(ExtrasMitad2, ExtrasSinCargo) + CalculaImporteElementos(OpcionesMitad2, 0);
}

bool ConstructorFastFood::GeneraLineasFastFood(int porcion, MatrizLineas &lineas,
                                               const std::function<double(const QString &)> &iva) const
{
    // Rows are gathered here first, so a choice that does not fit leaves lineas untouched.
    QList<LineaTicket> filas;
    const auto opciones = [&](const ListaFastFood &l, const QString &prefijo) {
        for (qsizetype i = 1; i < l.size(); ++i) {
            const ElementoFastFood &e = l.at(i);
            if (e.Cantidad == 0)
                continue;
            LineaTicket f;
            f.Codigo = e.Codigo;
            f.Descripcion = prefijo + e.DescripcionTactil;
            f.Cantidad = -e.Cantidad;
            f.Precio = 0;
            filas << f;
        }
    };
    const auto extras = [&](const ListaFastFood &l, const QString &prefijo, int libres) {
        int numero = 0;
        for (qsizetype i = 1; i < l.size(); ++i) {
            const ElementoFastFood &e = l.at(i);
            if (e.Cantidad <= 0)
                continue;
            // Counts rows, not units: with libres 1, a first row of 3 units is free as a whole and
            // the second row carries its price.
            ++numero;
            LineaTicket f;
            f.Codigo = e.Codigo;
            f.Descripcion = prefijo + e.DescripcionTactil;
            f.Cantidad = e.Cantidad;
            f.Precio = numero > libres ? DeCentimos(e.Precio) : 0;
            filas << f;
        }
    };
    if (porcion == 0) {
        opciones(OpcionesCompleta, QString());
        // The whole article's free units go as its running amount counts
        // them, so what is charged is what was shown: a row partly free is
        // split into its free units and its charged ones.
        double quedan = ExtrasSinCargo;
        for (qsizetype i = 1; i < ExtrasCompleta.size(); ++i) {
            const ElementoFastFood &e = ExtrasCompleta.at(i);
            if (e.Cantidad <= 0)
                continue;
            // With 2 free units left and a row of 3, this leads to a row of 2 at price 0 and one
            // of 1 at full price. A fast-food extra takes no free units.
            const double gratis = e.TipoArticulo == u"F" ? 0 : std::min(quedan, e.Cantidad);
            quedan -= gratis;
            LineaTicket f;
            f.Codigo = e.Codigo;
            f.Descripcion = e.DescripcionTactil;
            if (gratis > 0) {
                f.Cantidad = gratis;
                f.Precio = 0;
                filas << f;
            }
            if (e.Cantidad > gratis) {
                f.Cantidad = e.Cantidad - gratis;
                f.Precio = DeCentimos(e.Precio);
                filas << f;
            }
        }
    } else {
        opciones(OpcionesMitad1, QStringLiteral("1ª "));
        extras(ExtrasMitad1, QStringLiteral("1ª "), ExtrasSinCargo);
        opciones(OpcionesMitad2, QStringLiteral("2ª "));
        extras(ExtrasMitad2, QStringLiteral("2ª "), ExtrasSinCargo);
    }
    if (filas.size() > MatrizLineas::kLimite)
        return false;
    // Slots after the last row are not cleared, and readers such as AnadeLineasFastFood go on to
    // the first empty code, so row 1 has to come in empty.
    for (qsizetype n = 0; n < filas.size(); ++n) {
        LineaTicket &f = lineas(1, int(n) + 1);
        f = filas.at(n);
        // iva may be an empty function, and calling one would throw.
        f.IvaArticulo = iva ? iva(f.Codigo) : 0;
    }
    return true;
}

void CargaOpcionesYExtras(App &app, const QString &codigo, ConstructorFastFood &c)
{
    db::Connection &con = SesionPrincipal(app);
    // Drops the choice of the previous article and brings back the unused element 0 in each list.
    c = ConstructorFastFood();
    db::Recordset r = con.query(
        TPV_SQL("SELECT MaestroArticulos.TipoArticulo, MaestroArticulos.PVP1, Escandallos.Codigo AS CodigoEscandallo, "
                "Escandallos.CodExtras, LineasEscandallos.Codigo AS CodigoArticulo, MaestroArticulos.Descripcion, "
                "MaestroArticulos.Foto, MaestroArticulos.DescripcionTactil, MaestroArticulos.Color, "
                "MaestroArticulos.ColorTexto FROM Escandallos "
                "INNER JOIN LineasEscandallos ON Escandallos.Codigo = LineasEscandallos.CodigoEscandallo "
                "INNER JOIN MaestroArticulos ON LineasEscandallos.Codigo = MaestroArticulos.Codigo "
                "WHERE Escandallos.Codigo = ? AND LineasEscandallos.Opcional <> 0 ORDER BY MaestroArticulos.Descripcion"),
        {codigo});
    // The extras group comes with the optional components, so without any it has to be read from
    // the recipe itself.
    if (r.isEmpty()) {
        c.TextoEtiqueta = QStringLiteral("SIN OPCIONES");
        c.EtiquetaVisible = true;
        c.HayEleccion = false;
        const db::Recordset cabeza =
            con.query(TPV_SQL("SELECT CodExtras FROM Escandallos WHERE Codigo = ?"), {codigo});
        c.CodigoExtras = cabeza.isEmpty() ? QString() : grupoExtras(cabeza);
    } else {
        c.HayEleccion = true;
        r.moveFirst();
        c.CodigoExtras = grupoExtras(r);
        for (; !r.eof(); r.moveNext()) {
            ElementoFastFood e;
            articulo(e, r);
            e.Codigo = r.text(QStringLiteral("CodigoArticulo"));
            e.Precio = -std::abs(ACentimos(r.number(QStringLiteral("PVP1"))));
            c.OpcionesCompleta << e;
        }
    }
    if (c.CodigoExtras.isEmpty()) {
        c.TextoEtiqueta = QStringLiteral("SIN EXTRAS");
        c.EtiquetaVisible = true;
    } else {
        c.TextoEtiqueta.clear();
        db::Recordset e = con.query(
            TPV_SQL("SELECT Extras.CantidadMaxima, Extras.PedirCantidad, Extras.nextraspvpcero, Extras.pvp, "
                    "MaestroArticulos.TipoArticulo, MaestroArticulos.Codigo, MaestroArticulos.DescripcionTactil, "
                    "MaestroArticulos.Descripcion, MaestroArticulos.Color, MaestroArticulos.ColorTexto, "
                    "MaestroArticulos.Foto FROM Extras INNER JOIN MaestroArticulos ON Extras.CodArticulo = MaestroArticulos.Codigo "
                    "WHERE Extras.CodExtras = ? ORDER BY Extras.Orden, MaestroArticulos.Descripcion"),
            {c.CodigoExtras.toLongLong()});
        // Extras alone are enough for a choice; with neither options nor extras HayEleccion stays
        // false.
        if (!e.isEmpty()) {
            c.HayEleccion = true;
            e.moveFirst();
            c.ExtrasSinCargo = short(e.integer(QStringLiteral("nextraspvpcero")));
            if (c.ExtrasSinCargo == 1)
                c.TextoEtiqueta = QStringLiteral("EXTRAS .1 es sin cargo");
            else if (c.ExtrasSinCargo >= 2)
                c.TextoEtiqueta = QStringLiteral("EXTRAS .") + QString::number(c.ExtrasSinCargo) + QStringLiteral(" son sin cargo");
            c.HayExtras2 = e.recordCount() > ConstructorFastFood::kBotones;
            for (; !e.eof(); e.moveNext()) {
                ElementoFastFood x;
                articulo(x, e);
                x.Codigo = e.text(QStringLiteral("Codigo"));
                x.PedirCantidad = e.yes(QStringLiteral("PedirCantidad"));
                x.Precio = ACentimos(e.number(QStringLiteral("pvp")));
                // An extra that asks for no quantity has limit 1, so presses of step 1 go 0, 1, 0.
                // One that asks takes the stored limit, or 5 when it is null; a stored 0 means no
                // limit in CambiaCantidadElemento.
                x.CantidadMaxima = x.PedirCantidad ? (e.isNull(QStringLiteral("CantidadMaxima"))
                                                          ? short(5)
                                                          : short(e.integer(QStringLiteral("CantidadMaxima"))))
                                                   : short(1);
                c.ExtrasCompleta << x;
            }
        }
    }
    // Copied only once both lists are complete and nothing is chosen yet, so each half starts with
    // quantities at 0.
    c.ExtrasMitad1 = c.ExtrasMitad2 = c.ExtrasCompleta;
    c.OpcionesMitad1 = c.OpcionesMitad2 = c.OpcionesCompleta;
}

} // namespace tpv
