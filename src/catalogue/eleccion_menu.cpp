/*
 * Reads a set menu's dishes from the database and keeps the choice among them in two forms: a
 * count on each dish of the card, and one line per unit in the chosen-dishes array. The array
 * belongs to the caller and has to outlive EleccionMenu, which holds a reference to it. A press
 * goes through FijaCantidad or AnadeUnidades, which move the count and the lines together.
 * AnadeLineasFastFood has to follow directly on the unit it belongs to. When the lines were
 * changed elsewhere, CargaPlatosPrevios or SincronizaCantidades recounts from them.
 */
#include "catalogue/eleccion_menu.h"

#include "core/app.h"
#include "state/linea_ticket.h"
#include "core/base_principal.h"
#include "core/consultas_articulos.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/totales_documento.h"

#include <cmath>

namespace tpv {

namespace {

// A course code that can index the chosen dishes; 0 otherwise.
int codigoCurso(const QString &codigo)
{
    const auto n = fmt::parseNumber(codigo);
    if (!n || *n != std::floor(*n) || *n < 1 || *n > MatrizLineas::kLimite)
        return 0;
    return int(*n);
}

// An empty Codigo is what marks a slot as free. Fields such as Precio, PrecioMenu and Cocina keep
// their old values here, so code that refills a slot replaces the whole line.
void vacia(LineaTicket &l, bool conTipo)
{
    l.Cantidad = 0;
    l.Codigo.clear();
    l.Descripcion.clear();
    l.DescripcionTactil.clear();
    l.CodigoFamilia.clear();
    l.Grupo.clear();
    l.Nlinea.clear();
    if (conTipo)
        l.TipoArticulo.clear();
}

} // namespace

bool MenuConSuplemento(App &app, const QString &codigoMenu)
{
    if (app.state<ParametrosFilasCreadas>().MenuLineaPvp10 != u"S")
        return false;
    return TieneStockMaximo(app, codigoMenu);
}

CartaMenu CargaCartaMenu(App &app, const QString &codigoMenu, bool conSuplemento)
{
    CartaMenu carta;
    carta.EsMenuConSuplemento = conSuplemento;
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT LineasMenus.Orden, TiposPlatos.Color AS ColorCurso, TiposPlatos.Descripcion AS DescripcionCurso, "
                "MaestroArticulos.Codigo, MaestroArticulos.CodigoFamilia, MaestroArticulos.Descripcion, "
                "MaestroArticulos.DescripcionTactil, MaestroArticulos.LugarPreparacion, MaestroArticulos.IVAarticulo, "
                "MaestroArticulos.TipoArticulo, MaestroArticulos.PVP10, MaestroArticulos.Foto, MaestroArticulos.Color, "
                "MaestroArticulos.ColorTexto, MaestroArticulos.MinimoDia, MaestroArticulos.StockActualDia "
                "FROM Menus INNER JOIN LineasMenus ON Menus.Codigo = LineasMenus.CodigoMenu "
                "INNER JOIN TiposPlatos ON TiposPlatos.Codigo = LineasMenus.Orden "
                "INNER JOIN MaestroArticulos ON MaestroArticulos.Codigo = LineasMenus.CodigoArticulo "
                "WHERE Menus.Codigo = ? AND MaestroArticulos.Vendible <> 0 "
                "ORDER BY LineasMenus.Orden, MaestroArticulos.Orden, MaestroArticulos.Descripcion"),
        {codigoMenu});
    const bool tienda = app.state<ParametrosPantallaVentas>().EsTienda;
    const QString textoMenu = app.state<ParametrosDocumentos>().TextoMenu;
    const QString prefijo = tienda ? QStringLiteral(" --- ") : PrefijoPlatoMenu(textoMenu);
    QString cursoAnterior;
    bool cursoValido = false;
    // The query sorts by course code, so the dishes of a course arrive together and one pass can
    // open a course whenever the code changes.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString orden = rs.text(QStringLiteral("Orden"));
        if (carta.Cursos.isEmpty() || orden != cursoAnterior) {
            cursoAnterior = orden;
            cursoValido = codigoCurso(orden) != 0;
            if (!cursoValido) {
                EscribeLog(app, QStringLiteral("CargaPlatosMenu curso no válido ") + orden);
                continue;
            }
            CursoCarta curso;
            curso.Codigo = orden;
            curso.Descripcion = rs.text(QStringLiteral("DescripcionCurso"));
            curso.Color = rs.text(QStringLiteral("ColorCurso"));
            carta.Cursos << curso;
        }
        // cursoValido is tested first: it is true only once a course has been appended, so last()
        // never runs on an empty list. Dishes past the 200th of a course are left out.
        if (!cursoValido || carta.Cursos.last().Platos.size() >= MatrizLineas::kLimite)
            continue;
        PlatoCarta plato;
        LineaTicket &l = plato.Linea;
        l.Codigo = rs.text(QStringLiteral("Codigo"));
        l.CodigoFamilia = rs.text(QStringLiteral("CodigoFamilia"));
        const QString descripcion = rs.text(QStringLiteral("Descripcion"));
        l.Descripcion = !prefijo.isEmpty() && descripcion.startsWith(prefijo) ? descripcion : prefijo + descripcion;
        l.DescripcionTactil = rs.text(QStringLiteral("DescripcionTactil"));
        l.Grupo = orden;
        l.TipoArticulo = rs.text(QStringLiteral("TipoArticulo")) == u"F" ? QStringLiteral("F") : QStringLiteral("P");
        const QString lugar = rs.text(QStringLiteral("LugarPreparacion"));
        l.Lugarpreparacion = lugar.isEmpty() ? QStringLiteral("0") : lugar;
        l.IvaArticulo = rs.number(QStringLiteral("IVAarticulo"));
        plato.Pvp10 = rs.number(QStringLiteral("PVP10"));
        l.PrecioMenu = conSuplemento ? ACentimos(plato.Pvp10) : 0;
        plato.Foto = rs.text(QStringLiteral("Foto"));
        plato.Color = rs.text(QStringLiteral("Color"));
        plato.ColorTexto = rs.text(QStringLiteral("ColorTexto"));
        plato.MinimoDia = rs.number(QStringLiteral("MinimoDia"));
        plato.StockActualDia = rs.number(QStringLiteral("StockActualDia"));
        carta.Cursos.last().Platos << plato;
    }
    return carta;
}

// ------------------------------------------------------------ EleccionMenu

EleccionMenu::EleccionMenu(CartaMenu carta, MatrizLineas &elegidos, int numeroMenus, bool esTienda)
    : Carta(std::move(carta))
    , NumeroMenus(numeroMenus)
    , NumeroMenusRecibidos(numeroMenus)
    , EsTienda(esTienda)
    , m_elegidos(elegidos)
{
}

// Columns count the courses loaded, while codes index the array: with courses 1 and 3 on the card,
// column 1 answers 3.
int EleccionMenu::curso(int c) const
{
    return codigoCurso(Carta.Cursos.at(c).Codigo);
}

double EleccionMenu::TotalTipoPlato(int c) const
{
    double total = 0;
    for (const PlatoCarta &p : Carta.Cursos.at(c).Platos)
        total += p.Linea.Cantidad;
    return total;
}

double EleccionMenu::CantidadElegida(int c, int p) const
{
    const int k = curso(c);
    const QString &codigo = Carta.Cursos.at(c).Platos.at(p).Linea.Codigo;
    double suma = 0;
    for (int s = 1; s <= MatrizLineas::kLimite; ++s) {
        const LineaTicket l = m_elegidos.entrada(k, s);
        if (l.Codigo.isEmpty())
            break;
        if (l.Codigo == codigo)
            suma += l.Cantidad;
    }
    return suma;
}

// Only a "P" line answers true, so a fast-food dish counts as not sent even if its line carries
// Cocina.
bool EleccionMenu::PlatoEnviado(int c, int p) const
{
    const int k = curso(c);
    const QString &codigo = Carta.Cursos.at(c).Platos.at(p).Linea.Codigo;
    for (int s = 1; s <= MatrizLineas::kLimite; ++s) {
        const LineaTicket l = m_elegidos.entrada(k, s);
        if (l.Codigo == codigo && l.TipoArticulo == u"P" && l.Cocina)
            return true;
    }
    return false;
}

// Measured against the menus received at construction, since NumeroMenus is public and can be
// raised. With 4 received and 3 dishes counted it gives 1; it turns negative when the course holds
// more.
double EleccionMenu::HuecoEnviado(int c) const
{
    return NumeroMenusRecibidos - TotalTipoPlato(c);
}

// Takes the first free slot of the course. With all 200 taken, nothing is written.
void EleccionMenu::AnadePlatoElegido(int c, int p)
{
    const int k = curso(c);
    const LineaTicket &plato = Carta.Cursos.at(c).Platos.at(p).Linea;
    for (int s = 1; s <= MatrizLineas::kLimite; ++s) {
        LineaTicket &l = m_elegidos(k, s);
        if (!l.Codigo.isEmpty())
            continue;
        l = LineaTicket();
        l.Cantidad = 1;
        l.Codigo = plato.Codigo;
        l.Descripcion = plato.Descripcion;
        l.DescripcionTactil = plato.DescripcionTactil;
        l.CodigoFamilia = plato.CodigoFamilia;
        l.Grupo = QString::number(k);
        l.TipoArticulo = plato.TipoArticulo;
        l.Lugarpreparacion = plato.Lugarpreparacion;
        l.IvaArticulo = plato.IvaArticulo;
        // The dearer of the two prices wins: a PrecioMenu of 150 céntimos against a Precio of 2.00
        // gives 200.
        l.PrecioMenu = Carta.EsMenuConSuplemento ? std::max(plato.PrecioMenu, ACentimos(plato.Precio)) : 0;
        l.Cocina = false;
        return;
    }
}

// Each component goes to the first free slot, so the lines follow their dish only when
// AnadePlatoElegido ran just before. The sign of the quantity picks the text: GeneraLineasFastFood
// gives extras a positive one and options taken off a negative one.
void EleccionMenu::AnadeLineasFastFood(int c, int p, const MatrizLineas &lineas, const QString &textoCon,
                                       const QString &textoSin, bool soloSuFamilia)
{
    const int k = curso(c);
    const LineaTicket &plato = Carta.Cursos.at(c).Platos.at(p).Linea;
    for (int j = 1; j <= MatrizLineas::kLimite; ++j) {
        const LineaTicket componente = lineas.entrada(1, j);
        if (componente.Codigo.isEmpty())
            break;
        if (componente.Cantidad == 0)
            continue;
        QString familia;
        for (int s = 1; s <= MatrizLineas::kLimite; ++s) {
            LineaTicket &l = m_elegidos(k, s);
            if (!l.Codigo.isEmpty()) {
                // Ends up with the family of the last occupied slot before the free one. That may
                // be the component just written, so a family passes down a run of components that
                // have none.
                familia = l.CodigoFamilia;
                continue;
            }
            l = LineaTicket();
            l.Cantidad = componente.Cantidad;
            l.Codigo = componente.Codigo;
            l.Descripcion = (componente.Cantidad > 0 ? textoCon : textoSin) + u' ' + componente.Descripcion;
            l.DescripcionTactil = l.Descripcion;
            l.CodigoFamilia = componente.CodigoFamilia.isEmpty() && !soloSuFamilia ? familia : componente.CodigoFamilia;
            l.Grupo = QString::number(k);
            // The "W" ties the line to the dish above it: QuitaPlatoElegido clears the run of "W"
            // lines after a fast-food dish and stops at the first other type.
            l.TipoArticulo = QStringLiteral("W");
            l.Precio = RedondeaDosDecimales(componente.Precio);
            l.Lugarpreparacion = plato.Lugarpreparacion;
            break;
        }
    }
}

void EleccionMenu::QuitaPlatoElegido(int c, int p)
{
    const int k = curso(c);
    const QString codigo = Carta.Cursos.at(c).Platos.at(p).Linea.Codigo;
    for (int s = 1; s <= MatrizLineas::kLimite; ++s) {
        LineaTicket &l = m_elegidos(k, s);
        // A component line can share the dish's code, so "W" lines are left for the inner loop,
        // which removes them only along with their own dish.
        if (l.Codigo != codigo || l.TipoArticulo == u"W")
            continue;
        // Read before vacia clears TipoArticulo.
        const bool fastFood = l.TipoArticulo == u"F";
        vacia(l, true);
        // A fast-food dish takes its component lines with it, and only them.
        for (int w = s + 1; fastFood && w <= MatrizLineas::kLimite; ++w) {
            LineaTicket &componente = m_elegidos(k, w);
            if (componente.TipoArticulo != u"W" || componente.Codigo.isEmpty())
                break;
            vacia(componente, true);
        }
    }
    // Runs after the whole scan, as the component loop relies on the lines still standing where
    // they were. Slots F, W, W, P with the first dish removed end with the P line in slot 1.
    cierraHuecos(k);
}

// The chosen lines of a course stay contiguous from slot 1: whoever reads
// them stops at the first empty slot, so a gap would drop the dishes after it.
void EleccionMenu::cierraHuecos(int k)
{
    int destino = 1;
    for (int s = 1; s <= MatrizLineas::kLimite; ++s) {
        const LineaTicket l = m_elegidos.entrada(k, s);
        if (l.Codigo.isEmpty())
            continue;
        if (s != destino)
            m_elegidos(k, destino) = l;
        ++destino;
    }
    // Moving lines down leaves copies at the end. With slots A, empty, B, C the pass gives A, B,
    // C, C, and this clears slot 4.
    for (int s = destino; s <= MatrizLineas::kLimite; ++s)
        if (!m_elegidos.entrada(k, s).Codigo.isEmpty())
            vacia(m_elegidos(k, s), true);
}

// plato is a reference into Carta that is used again after porUnidad, so the callback must not add
// or remove courses or dishes.
EleccionMenu::Tras EleccionMenu::FijaCantidad(int c, int p, std::optional<int> nueva,
                                              const std::function<void(int, int)> &porUnidad)
{
    LineaTicket &plato = Carta.Cursos[c].Platos[p].Linea;
    if (nueva) {
        if (*nueva > 0) {
            if (TotalTipoPlato(c) <= NumeroMenus) {
                plato.Cantidad = *nueva;
                // Clearing first makes the array hold exactly the new number of units, placed
                // after the course's other lines.
                QuitaPlatoElegido(c, p);
                for (int i = 0; i < *nueva; ++i) {
                    AnadePlatoElegido(c, p);
                    if (plato.TipoArticulo == u"F" && porUnidad)
                        porUnidad(c, p);
                }
            }
        } else {
            plato.Cantidad = 0;
            QuitaPlatoElegido(c, p);
        }
    }
    if (EsTienda)
        return Tras::Nada;
    const double total = TotalTipoPlato(c);
    // With 4 menus, 3 of another dish and 2 of this one make 5, so this dish drops to 0 with all
    // its lines, not back to its earlier count.
    if (total > NumeroMenus) {
        plato.Cantidad = 0;
        QuitaPlatoElegido(c, p);
        return Tras::Limite;
    }
    if (total == NumeroMenus && c < Carta.Cursos.size() - 1)
        return Tras::SiguienteCurso;
    return Tras::Nada;
}

// Existing lines stay as they are, so units already sent keep their Cocina flag; FijaCantidad
// would rebuild them. With 4 menus received and 3 dishes counted, asking for 3 adds 1.
void EleccionMenu::AnadeUnidades(int c, int p, int n, const std::function<void(int, int)> &porUnidad)
{
    const int hueco = int(HuecoEnviado(c));
    if (n > hueco)
        n = hueco;
    if (n <= 0)
        return;
    LineaTicket &plato = Carta.Cursos[c].Platos[p].Linea;
    plato.Cantidad += n;
    for (int i = 0; i < n; ++i) {
        AnadePlatoElegido(c, p);
        if (plato.TipoArticulo == u"F" && porUnidad)
            porUnidad(c, p);
    }
}

void EleccionMenu::CargaPlatosPrevios()
{
    for (int c = 0; c < Carta.Cursos.size(); ++c) {
        const int k = curso(c);
        for (PlatoCarta &plato : Carta.Cursos[c].Platos) {
            LineaTicket &l = plato.Linea;
            double suma = 0;
            bool hallado = false;
            for (int s = 1; s <= MatrizLineas::kLimite; ++s) {
                const LineaTicket previo = m_elegidos.entrada(k, s);
                if (previo.Codigo.isEmpty())
                    break;
                // Lines with minus quantities, such as options taken off, do not count towards a
                // dish with the same code.
                if (previo.Cantidad <= 0 || previo.Codigo != l.Codigo)
                    continue;
                suma += previo.Cantidad;
                hallado = true;
                CopiaCalificadores(l, previo);
                l.Cocina = previo.Cocina;
            }
            l.Cantidad = hallado ? suma : 0;
        }
    }
}

// Replaces only the counts; unlike CargaPlatosPrevios it leaves the qualifiers and Cocina of the
// card's dishes alone.
void EleccionMenu::SincronizaCantidades()
{
    for (int c = 0; c < Carta.Cursos.size(); ++c)
        for (int p = 0; p < Carta.Cursos[c].Platos.size(); ++p)
            Carta.Cursos[c].Platos[p].Linea.Cantidad = CantidadElegida(c, p);
}

} // namespace tpv
