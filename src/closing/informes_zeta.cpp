#include "closing/informes_zeta.h"
#include "closing/detalle_zeta.h"
#include "closing/pagina_cierre.h"
#include "closing/columnas_recibo.h"
#include "closing/listados_cierre.h"

#include "backoffice/listados.h"
#include "core/app.h"
#include "core/correo_disponible.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/vb_format.h"
#include "printing/carga_formatos.h"
#include "printing/superficie_pagina.h"
#include "printing/esc_pos.h"
#include "printing/texto_impresora.h"
#include "services/buzon_email.h"
#include "services/eventos_camaras.h"
#include "state/estado_camaras.h"
#include "state/estado_dispositivos_inicio.h"
#include "core/venta_abierta.h"
#include "state/parametros_cobro.h"
#include "state/parametros_filas_creadas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cierre.h"
#include "state/parametros_documentos.h"
#include "state/textos_pantallas_email.h"
#include "state/estado_cajon.h"
#include "printing/lineas_impresora.h"

#include <QHash>
#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <functional>

namespace tpv {

namespace {

// The text of an amount in cents, where a form prints it.
QString M(Centimos c) { return FormateaCentimos(c); }
QString tasa(double r) { return QString::number(r).replace(u'.', u','); }

// The labels and switches of each form, as its own layout gives them.
struct DisenoZeta {
    RutaZeta Ruta;
    bool Breve = false;  // the short labels of the narrow page
    // Which switches of the Z_IMP settings the form reads; a form that
    // does not read one prints its section always.
    bool LeeLug = true, LeeOper = true, LeeForm = true, LeeCajon = true, LeeDocum = true, LeeDescuadre = false;
    bool FormasConDocumentos = false;  // the sales by method carry their document counts
    bool MetodosConOperador = false;   // the sales by method belong to the operators' switch
    const char *Lugares, *Operadores, *FormasPago, *Movimientos, *Cobros, *Aperturas, *Cancelados, *Documentos;
    // The methods of print type "N" follow the sales by method, with
    // their own amount: the forms whose layout lists them.
    bool ConConsumos = false;
};

const DisenoZeta &diseno(RutaZeta ruta)
{
    static const DisenoZeta disenos[] = {
        {RutaZeta::Puerto, false, true, true, true, true, false, false, false, false, "Ventas por Lugares",
         "Ventas por Operador", "Ventas segun Forma Pago", "Movimientos de Caja", "Cobros de Documentos pendientes",
         "Aperturas de cajón sin cobrar ", "N articulos cancelados", "N documentos segun forma pago"},
        {RutaZeta::Impresora, false, true, true, true, true, true, false, false, true, "  Ventas por Lugares",
         "Ventas por Operador", "Ventas segun Forma Pago", "Movimientos de Caja", "Cobros de Documentos pendientes",
         "Aperturas de cajón sin cobrar ", "Nº de articulos cancelados", "Ventas Formas de cobro", true},
        {RutaZeta::ImpresoraBreve, true, false, false, false, false, false, false, false, false,
         "  Ventas por Lugares", "  Ventas por operador", "Ventas segun forma pago", "Movimientos de caja",
         "Cobros doc pendientes", "Aperturas de cajon sin cobrar", "N articulos cancelados",
         "N' doc segun forma pago"},
        {RutaZeta::Columnas, false, true, true, true, true, true, true, true, false, "Ventas por Lugares",
         "Ventas por Operador", "Ventas segun Forma Pago", "Movimientos de caja", "Cobros de Documentos pendientes",
         "Aperturas de cajón sin cobrar ", "N articulos cancelados", "N documentos segun forma pago"},
        // The print job gives its cash totals whatever Z_IMP_DESCUADRE says.
        {RutaZeta::Opos, false, true, true, true, true, true, false, true, false, "Ventas por Lugares",
         "Ventas por Operador", "Ventas segun Forma Pago", "Movimientos de caja", "Cobros de Documentos pendientes",
         "Aperturas de cajón sin cobrar ", "N articulos cancelados", "N documentos segun forma pago"},
        // The e-mailed report always holds the places, operators and
        // methods.
        {RutaZeta::Correo, false, false, false, false, true, true, false, false, false, "Ventas por Lugares",
         "Ventas por Operador", "Ventas segun Forma Pago", "Movimientos de caja", "Cobros de Documentos pendientes",
         "Aperturas de cajón sin cobrar ", "N articulos cancelados", "N documentos segun forma pago"},
        // The listing on screen reads every switch, the cash total block's
        // too, and counts the documents beside each method's sales.
        {RutaZeta::Listado, false, true, true, true, true, true, true, true, false, "Ventas por Lugares",
         "Ventas por Operador", "Ventas segun las Formas de cobro", "Movimientos de caja",
         "Cobros de Documentos pendientes", "Aperturas de cajón sin cobrar ", "N articulos cancelados",
         "N documentos segun forma pago", true},
        // The blind closing's report holds every section but the count
        // and the commissions, whatever the switches.
        {RutaZeta::Ciega, false, false, false, false, false, true, false, false, false, "Ventas por Lugares",
         "Ventas por Operador", "Ventas segun Forma Pago", "Movimientos de Caja", "Cobros de Documentos pendientes",
         "Aperturas de cajón sin cobrar ", "N articulos cancelados", "N documentos segun forma pago", true},
    };
    for (const DisenoZeta &d : disenos)
        if (d.Ruta == ruta)
            return d;
    return disenos[0];
}

// Appends the report lines of the sections, in the order every form
// prints them, each as the form's layout labels and switches it.
class Secciones
{
public:
    Secciones(App &app, const FigurasZeta &f, const DisenoZeta &d, const std::function<void(int)> &progreso)
        : m_app(app), m_f(f), m_d(d), m_progreso(progreso)
    {
    }

    QList<LineaInformeZeta> construye()
    {
        const auto &pc = m_app.state<ParametrosCierre>();
        ventas();
        if (!m_d.LeeLug || pc.ZImpLug)
            lugares();
        if (!m_d.LeeOper || pc.ZImpOper)
            operadores();
        else if (m_d.Ruta == RutaZeta::Puerto || columnas())
            pausa();
        avanza(20);
        if (m_d.MetodosConOperador ? pc.ZImpOper : (!m_d.LeeForm || pc.ZImpForm))
            enImportes20([&] { formasPago(); });
        else if (columnas())  // the wait after the document counts, listed or not
            pausa();
        avanza(30);
        enImportes20([&] { movimientos(); });
        avanza(40);
        if (!m_d.LeeDescuadre || m_app.state<ParametrosFilasCreadas>().ZImpDescuadre)
            enImportes20([&] { totalesCaja(); });
        if (clasesConCaja())
            clasesDocumento();
        // The column printout gives its document counts with the sales by
        // method.
        // The receipt port counts its documents by method whatever
        // Z_IMP_FORM says: the switch takes away its sales by method only.
        if ((!m_d.LeeForm || pc.ZImpForm || m_d.Ruta == RutaZeta::Puerto) && !columnas())
            documentosPorForma();
        comensales();
        avanza(50);
        // The short page advances a line after its counts, where its
        // collections' heading prints or which stays empty.
        if (m_d.Ruta == RutaZeta::ImpresoraBreve)
            vacia();
        if (m_d.Ruta != RutaZeta::Impresora || m_app.state<ParametrosFilasCreadas>().ZImpDocum)
            cobros();
        if (!m_d.LeeCajon || pc.ZImpCajon)
            aperturas();
        // The short page counts its cancellations whatever the switch.
        if (pc.MostrarAnulaZeta || m_d.Ruta == RutaZeta::ImpresoraBreve)
            anulaciones();
        // The short page never lists invitations.
        if (m_d.Ruta != RutaZeta::ImpresoraBreve)
            invitaciones();
        if (m_d.Ruta == RutaZeta::Columnas || m_d.Ruta == RutaZeta::Listado
            || (m_d.Ruta == RutaZeta::Opos && pc.MostrarAnulaZeta))
            importeCero();
        // The stored report, the column printout and the print job list
        // the tips before the documents, and end the documents' place with
        // empty lines, listed or not.
        const RutaZeta r = m_d.Ruta;
        const bool propinasAntes = r == RutaZeta::Listado || r == RutaZeta::Columnas || r == RutaZeta::Opos;
        if (propinasAntes)
            propinas();
        if (m_d.LeeDocum && m_app.state<ParametrosFilasCreadas>().ZImpDocum)
            documentosEmitidos();
        if (propinasAntes)
            vacia();
        if (r == RutaZeta::Opos)
            vacia();
        // The blind closing's report leaves the tips, the count and the
        // commissions to its summary.
        if (r == RutaZeta::Ciega)
            return m_l;
        if (!propinasAntes)
            propinas();
        // Counting by denomination, the jobs wait before the count too.
        if (pausasTrabajo() && m_f.ModoContarDinero)
            pausa();
        cuadre();
        if (pausasTrabajo())
            pausa();
        comisiones();
        return m_l;
    }

private:
    void avanza(int valor) const
    {
        if (m_progreso)
            m_progreso(valor);
    }
    void titulo(const QString &t)
    {
        // The short page heads its counts, collections, drawer openings,
        // cancellations and annulments on the line it has reached.
        if (m_d.Ruta == RutaZeta::ImpresoraBreve
            && (t == QString::fromUtf8(m_d.Documentos) || t == QString::fromUtf8(m_d.Cobros)
                || t == QString::fromUtf8(m_d.Aperturas) || t == QString::fromUtf8(m_d.Cancelados)
                || t == QLatin1String("N de doc anulados"))) {
            LineaInformeZeta l{LineaInformeZeta::Titulo, {t}, false, {}, {}};
            l.EnLinea = true;
            m_l.append(l);
            return;
        }
        // The full page heads a section one standard step under the line
        // before it, the operators' section 0,2 cm further.
        // The short page sets its places a further step under the tax
        // table, its methods, movements and cash totals a step under the
        // line before.
        const double antes = m_d.Ruta == RutaZeta::ImpresoraBreve
                                 ? (t == QString::fromUtf8(m_d.Lugares)                  ? 0.3
                                    : t == QString::fromUtf8(m_d.FormasPago) || t == QString::fromUtf8(m_d.Movimientos)
                                            || t == QLatin1String("Total ingresos contado") ? -1.0
                                                                                             : 0.0)
                             : m_d.Ruta != RutaZeta::Impresora        ? 0.0
                             : t == QString::fromUtf8(m_d.Operadores) ? 0.2
                                                                       : -1.0;
        m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}, antes});
        // Both pages' next line follows a heading by the standard step.
        const bool pagina = m_d.Ruta == RutaZeta::Impresora || m_d.Ruta == RutaZeta::ImpresoraBreve;
        m_l.append({LineaInformeZeta::Titulo, {t}, false, {}, {}, pagina ? 0.3 : 0.0});
    }
    void celdas(const QStringList &t, bool destacada = false)
    {
        // The full page's and the receipt port's methods, movements and cash
        // totals: the label in 20, the amount in 10.
        if (m_importes20 && t.size() == 2) {
            m_l.append({LineaInformeZeta::Celdas, {L(t[0], 20) + R(t[1], 10)}, destacada, {}, {}});
            return;
        }
        // The short page's cash totals: the label in 18, the amount in 10,
        // all in bold.
        if (m_totalesBreve && t.size() == 2) {
            m_l.append({LineaInformeZeta::Celdas, {L(t[0], 18) + R(t[1], 10)}, true, {}, {}});
            return;
        }
        m_l.append({LineaInformeZeta::Celdas, t, destacada, {}, {}});
    }
    // Runs `seccion` with the full page's and the receipt port's amount
    // lines in 20 and 10.
    void enImportes20(const std::function<void()> &seccion)
    {
        m_importes20 = m_d.Ruta == RutaZeta::Impresora || m_d.Ruta == RutaZeta::Puerto;
        seccion();
        m_importes20 = false;
    }
    void vacia() { m_l.append({LineaInformeZeta::Vacia, {}, false, {}, {}}); }
    void alineadas(const QStringList &t, const char *alineaciones)
    {
        m_l.append({LineaInformeZeta::Celdas, t, false, QString::fromLatin1(alineaciones), {}});
    }
    bool columnas() const { return m_d.Ruta == RutaZeta::Columnas; }
    // A section's rule and heading, the heading on the left of the column
    // printout.
    void tituloIzquierda(const QString &t)
    {
        if (!columnas()) {
            titulo(t);
            return;
        }
        m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}});
        alineadas({t}, "0");
    }
    // A line whose label alone the column printout prints in bold.
    void primeraDestacada(const QStringList &t, bool destacada = false)
    {
        m_l.append({LineaInformeZeta::Celdas, t, destacada, {}, columnas() ? QStringLiteral("1") : QString()});
    }
    // A count and its amount in one cell: "5: 50,50".
    static QString cuenta(int n, Centimos importe) { return QString::number(n) + QStringLiteral(": ") + M(importe); }
    QString guion(const QString &t) const { return (m_d.Breve ? QString() : QStringLiteral(" -")) + t; }
    // An amount as the stored report writes a typed or stored figure: no
    // grouping on the server database.
    QString T(Centimos c) const { return FormateaTextoDosDecimales(m_app, M(c)); }
    // The blind report, the mailed report and the print job compose their
    // lines in fixed columns, one text a line.
    bool fijas() const
    {
        return m_d.Ruta == RutaZeta::Ciega || m_d.Ruta == RutaZeta::Opos || m_d.Ruta == RutaZeta::Correo;
    }
    void texto(const QString &t) { celdas({t}); }
    static QString L(const QString &t, int n) { return AlineaIzquierda(t, n); }
    static QString R(const QString &t, int n) { return AlineaDerecha(t, n); }

    // The pages' sales total and tax table in their own fixed texts: the
    // full page in columns of 10 under a bold total; the short page, bold
    // throughout, with its total run together and its narrow or wide rows.
    void ventasPagina()
    {
        const FigurasZeta &f = m_f;
        const bool breve = m_d.Ruta == RutaZeta::ImpresoraBreve;
        const bool estrecha = breve && m_app.state<AjustesImpresoras>().TicketDefWindows;
        const QString impuesto = m_app.state<ParametrosDocumentos>().TextoNombImpuesto;
        // Right-aligned in its width, a blank kept before a text that fills
        // it, so that no two figures or headings run together.
        const auto R = [](const QString &t, int n) { return AlineaDerecha(t, std::max(n, int(t.size()) + 1)); };
        if (breve) {
            celdas({QStringLiteral("Total ") + f.NombreCaja + QStringLiteral("  ") + M(f.Cuadre.TotalVentasCaja)}, true);
            // 0,7 cm under the total: the line's own 0,3 and 0,4 more.
            m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}, 0.4});
            celdas({QStringLiteral("Tasa  .") + impuesto + QStringLiteral("  .Total Sin ") + impuesto}, true);
        } else {
            celdas({L(QStringLiteral("Total ventas caja ") + f.NombreCaja + QStringLiteral("  "), 20)
                    + R(M(f.Cuadre.TotalVentasCaja), 10)},
                   true);
            // The full page leaves 0,7 cm under its total: the line's own
            // 0,3 and two 0,2 advances.
            m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}});
            m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}});
            texto(R(QStringLiteral("Tasa"), 10) + R(QStringLiteral("Total ") + impuesto, 10)
                  + R(QStringLiteral("Total Sin ") + impuesto, 10));
        }
        const bool recargo = HayRecargoZeta(f.Iva);
        for (const DesgloseIva &t : f.Iva) {
            if (t.EnInformeZeta()) {
                const QString cuota = M(t.CuotaIva), base = M(t.BaseImponible);
                const QString fila = !breve   ? R(tasa(t.PorcentajeIva) + QStringLiteral(" %"), 10) + R(cuota, 10) + R(base, 10)
                                     : estrecha ? tasa(t.PorcentajeIva) + u'%' + R(cuota, 7) + R(base, 7)
                                                : R(tasa(t.PorcentajeIva) + QStringLiteral(" %"), 7) + R(cuota, 19) + R(base, 18);
                celdas({fila}, breve);
            }
        }
        if (f.PrepagoExterno != 0)
            celdas({QStringLiteral("Prepago externo incluido"), M(f.PrepagoExterno)}, breve);
        if (f.InvitacionesIncluidas != 0)
            celdas({QStringLiteral("Invitaciones incluidas"), M(f.InvitacionesIncluidas)}, breve);
        if (recargo) {
            celdas({QStringLiteral("Recargo Equivalencia ")}, breve);
            for (const DesgloseIva &t : f.Iva)
                if (t.RecargoEnInformeZeta())
                    celdas({R(tasa(t.PorcentajeRecargo) + QStringLiteral(" %"), 4) + R(M(t.CuotaRecargo), 10)}, breve);
        }
    }

    void ventasFijas()
    {
        const FigurasZeta &f = m_f;
        const bool puerto = m_d.Ruta == RutaZeta::Puerto;
        // The print job heads its report with the total; the receipt port
        // sets it in bold, ending at column 30.
        if (m_d.Ruta != RutaZeta::Opos) {
            texto(QStringLiteral("Total ventas caja ") + f.NombreCaja);
            if (puerto)
                texto(QString(20, u' ') + escpos::printModeText(8) + R(M(f.Cuadre.TotalVentasCaja), 10)
                      + escpos::printModeText(0));
            else
                texto(R(M(f.Cuadre.TotalVentasCaja), 10));
        }
        const QString impuesto = m_app.state<ParametrosDocumentos>().TextoNombImpuesto;
        texto(QStringLiteral("Tasa  Total ") + impuesto + QStringLiteral("  Total Sin ") + impuesto);
        const bool recargo = HayRecargoZeta(f.Iva);
        for (const DesgloseIva &t : f.Iva) {
            if (t.EnInformeZeta())
                texto(R(tasa(t.PorcentajeIva) + QStringLiteral(" %"), 4) + R(M(t.CuotaIva), 10) + R(M(t.BaseImponible), 16));
        }
        if (f.PrepagoExterno != 0)
            celdas({QStringLiteral("Prepago externo incluido"), M(f.PrepagoExterno)});
        if (f.InvitacionesIncluidas != 0)
            celdas({QStringLiteral("Invitaciones incluidas"), M(f.InvitacionesIncluidas)});
        // The receipt port lists no surcharges.
        if (recargo && !puerto) {
            texto(QStringLiteral("Recargo Equivalencia "));
            for (const DesgloseIva &t : f.Iva)
                if (t.RecargoEnInformeZeta())
                    texto(R(tasa(t.PorcentajeRecargo) + QStringLiteral(" %"), 4) + R(M(t.CuotaRecargo), 10));
        }
    }

    void ventas()
    {
        if (fijas() || m_d.Ruta == RutaZeta::Puerto) {
            ventasFijas();
            return;
        }
        if (m_d.Ruta == RutaZeta::Impresora || m_d.Ruta == RutaZeta::ImpresoraBreve) {
            ventasPagina();
            return;
        }
        const FigurasZeta &f = m_f;
        // The stored report and the column printout head their session
        // times with the total.
        if (m_d.Ruta != RutaZeta::Listado && m_d.Ruta != RutaZeta::Columnas)
            celdas({(m_d.Breve ? QStringLiteral("Total ") : QStringLiteral("Total ventas caja ")) + f.NombreCaja,
                    M(f.Cuadre.TotalVentasCaja)},
                   true);
        const QString impuesto = m_app.state<ParametrosDocumentos>().TextoNombImpuesto;
        // The column printout centres the VAT table's cells.
        if (columnas())
            alineadas({QStringLiteral("Tasa"), QStringLiteral("Total ") + impuesto + u' ', QStringLiteral("Total Sin ") + impuesto},
                      "1#1#1");
        else
            celdas({QStringLiteral("Tasa"), m_d.Breve ? impuesto : QStringLiteral("Total ") + impuesto,
                    QStringLiteral("Total Sin ") + impuesto});
        const bool recargo = HayRecargoZeta(f.Iva);
        const QString por =
            m_d.Breve || columnas() || m_d.Ruta == RutaZeta::Listado ? QStringLiteral("%") : QStringLiteral(" %");
        for (const DesgloseIva &t : f.Iva) {
            if (t.EnInformeZeta()) {
                if (columnas())
                    alineadas({tasa(t.PorcentajeIva) + por, M(t.CuotaIva), M(t.BaseImponible)}, "1#1#1");
                else
                    celdas({tasa(t.PorcentajeIva) + por, M(t.CuotaIva), M(t.BaseImponible)});
            }
        }
        if (f.PrepagoExterno != 0)
            celdas({QStringLiteral("Prepago externo incluido"), M(f.PrepagoExterno)});
        if (f.InvitacionesIncluidas != 0)
            celdas({QStringLiteral("Invitaciones incluidas"), M(f.InvitacionesIncluidas)});
        if (recargo) {
            celdas({QStringLiteral("Recargo Equivalencia ")});
            for (const DesgloseIva &t : f.Iva)
                if (t.RecargoEnInformeZeta()) {
                    if (columnas())
                        alineadas({tasa(t.PorcentajeRecargo) + por, M(t.CuotaRecargo)}, "1#1");
                    else
                        celdas({tasa(t.PorcentajeRecargo) + QStringLiteral(" %"), M(t.CuotaRecargo)});
                }
        }
    }

    void lugares()
    {
        const FigurasZeta &f = m_f;
        titulo(QString::fromUtf8(m_d.Lugares));
        // The receipt port and the full page write their places in fixed
        // columns, " -" and the name in 20 and the amount in 10; the short
        // page the name alone in 15 and the amount in 10.
        const bool puerto = m_d.Ruta == RutaZeta::Puerto;
        const bool pagina = m_d.Ruta == RutaZeta::Impresora;
        const bool breve = m_d.Ruta == RutaZeta::ImpresoraBreve;
        for (const ImporteMesa &l : f.X.ListaLugares) {
            if (puerto || pagina)
                texto(L(QStringLiteral(" -") + l.NombreLugar, 20) + R(SumaImportesLugar(f.X.VentasPorMesa, l.CodigoLugar), 10));
            else if (breve)
                texto(L(l.NombreLugar, 15) + R(SumaImportesLugar(f.X.VentasPorMesa, l.CodigoLugar), 10));
            else
                celdas({guion(l.NombreLugar), SumaImportesLugar(f.X.VentasPorMesa, l.CodigoLugar)});
        }
        const QString borrado = SumaImportesLugar(f.X.VentasPorMesa, QStringLiteral("NoEncontrado"));
        // The fixed columns set the deleted place's figure four places out;
        // the column printout gives its line one alignment and one size,
        // so the figure is centred and plain.
        if (ACentimos(borrado) <= 0)
            return;
        if (fijas() || puerto || pagina)
            texto(L(QStringLiteral(" -Lugar Borrado"), 20) + QStringLiteral("    ") + R(borrado, 10));
        else if (breve)
            texto(L(QStringLiteral("Lugar Borrado"), 15) + QStringLiteral("    ") + R(borrado, 10));
        else if (columnas())
            m_l.append({LineaInformeZeta::Celdas, {QStringLiteral(" -Lugar Borrado"), borrado}, false, QStringLiteral("0"),
                        QStringLiteral("1")});
        else
            celdas({guion(QStringLiteral("Lugar Borrado")), borrado});
    }

    // Each operator's name on a line of its own, his cash and total under
    // it; the totals between rules.
    void operadoresFijos()
    {
        // The print job and the receipt port draw a rule over the totals (the
        // port waits before it), the reports a dash line on each side.
        const bool puerto = m_d.Ruta == RutaZeta::Puerto;
        const bool guiones = m_d.Ruta != RutaZeta::Opos && !puerto;
        titulo(QString::fromUtf8(m_d.Operadores));
        texto(R(QStringLiteral("Contado"), 18) + QStringLiteral("    ") + R(QStringLiteral("Total"), 10));
        const auto cifras = [](Centimos contado, Centimos total) {
            return R(M(contado), 17) + QStringLiteral("  ") + R(M(total), 13);
        };
        Centimos contado = 0, total = 0;
        for (const VentasOperador &o : m_f.X.Operadores) {
            contado += o.Contado;
            total += o.Total;
            if (o.Total > 0) {
                texto(QStringLiteral("- ") + o.Nombre);
                texto(cifras(o.Contado, o.Total));
            }
        }
        if (puerto)
            pausa();
        if (guiones)
            texto(QString(15, u'-'));
        else
            m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}});
        texto(cifras(contado, total));
        if (guiones)
            texto(QString(16, u'-'));
    }

    // The column printout: each operator's name on its own line, his cash
    // and sales under it; the totals under a rule.
    void operadoresColumnas()
    {
        titulo(QString::fromUtf8(m_d.Operadores));
        alineadas({QStringLiteral("Contado"), QStringLiteral("Total")}, "1#2");
        Centimos contado = 0, total = 0;
        for (const VentasOperador &o : m_f.X.Operadores) {
            contado += o.Contado;
            total += o.Total;
            if (o.Total > 0) {
                celdas({QStringLiteral("- ") + o.Nombre});
                alineadas({M(o.Contado), M(o.Total)}, "1#2");
            }
        }
        pausa();
        m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}});
        alineadas({M(contado), M(total)}, "1#2");
    }

    void operadores()
    {
        if (fijas() || m_d.Ruta == RutaZeta::Puerto) {
            operadoresFijos();
            return;
        }
        // The listing the closing shows lays its operators out as the column
        // printout does.
        if (columnas() || m_d.Ruta == RutaZeta::Listado) {
            operadoresColumnas();
            return;
        }
        if (m_d.Ruta == RutaZeta::Impresora) {
            operadoresPagina();
            return;
        }
        if (m_d.Breve) {
            operadoresBreve();
            return;
        }
        titulo(QString::fromUtf8(m_d.Operadores));
        celdas({QString(), QStringLiteral("Contado"), QStringLiteral("Total")});
        Centimos contado = 0, total = 0;
        for (const VentasOperador &o : m_f.X.Operadores) {
            // Every operator counts in the totals; only a positive total
            // gets its line.
            contado += o.Contado;
            total += o.Total;
            if (o.Total > 0)
                celdas({QStringLiteral("- ") + (m_d.Breve ? o.Nombre.left(11) : o.Nombre), M(o.Contado), M(o.Total)});
        }
        // The short receipt waits before its totals.
        if (m_d.Ruta == RutaZeta::Puerto)
            pausa();
        celdas({QStringLiteral("Totales"), M(contado), M(total)}, true);
    }

    // The short page's operators: each one's first 11 letters on a line of
    // their own, his cash and total under them, the totals with no label.
    void operadoresBreve()
    {
        titulo(QString::fromUtf8(m_d.Operadores));
        texto(R(QStringLiteral("Contado"), 7) + QStringLiteral("    ") + R(QStringLiteral("Total"), 7));
        Centimos contado = 0, total = 0;
        for (const VentasOperador &o : m_f.X.Operadores) {
            contado += o.Contado;
            total += o.Total;
            if (o.Total > 0) {
                texto(u'-' + L(o.Nombre.left(11), 11));
                texto(R(M(o.Contado), 7) + QStringLiteral("    ") + R(M(o.Total), 7));
            }
        }
        texto(R(M(contado), 7) + QStringLiteral("  ") + R(M(total), 7));
    }

    // The full page's operators in fixed columns: the heading in bold, each
    // operator's first 11 letters with his cash and total, the totals under
    // them with no label (44 characters each).
    void operadoresPagina()
    {
        titulo(QString::fromUtf8(m_d.Operadores));
        celdas({R(QStringLiteral("Contado"), 30) + QStringLiteral("    ") + R(QStringLiteral("Total"), 10)}, true);
        Centimos contado = 0, total = 0;
        for (const VentasOperador &o : m_f.X.Operadores) {
            contado += o.Contado;
            total += o.Total;
            if (o.Total > 0)
                texto(u'-' + L(o.Nombre.left(11), 11) + R(M(o.Contado), 17) + QStringLiteral("  ") + R(M(o.Total), 13));
        }
        texto(u' ' + R(M(contado), 28) + QStringLiteral("  ") + R(M(total), 13));
    }

    // The documents beside a method's sales: those its sales add up.
    int documentosDe(const QString &codigo) const
    {
        for (const CuentaFormaPago &k : m_f.DocumentosFormaPago)
            if (k.Codigo == codigo)
                return k.DocumentosVenta;
        return 0;
    }

    // Every method in its order, those of print type "N" among them with
    // their own amount.
    void formasPagoFijas()
    {
        titulo(QString::fromUtf8(m_d.FormasPago));
        // Receipts not through the page printer: the short page keeps the
        // heading's size for the methods, bold off.
        if (m_d.Breve && !m_app.state<AjustesImpresoras>().TicketDefWindows) {
            m_l.append({LineaInformeZeta::Negrita, {}, false, {}, {}});
            m_l.append({LineaInformeZeta::Grande, {}, false, {}, {}});
        }
        // The label in 20 on the port, in 18 on the short page.
        const int etiqueta = m_d.Breve ? 18 : 20;
        // A method of print type "N" shows its stored sum's text: no
        // grouping on the server database.
        enOrdenFormasPago([this, etiqueta](const QString &descripcion, Centimos importe, bool consumo) {
            texto(L(QStringLiteral(" -") + descripcion, etiqueta) + R(consumo ? T(importe) : M(importe), 10));
        });
        prepagos();
    }

    // Every method in the methods' order: a sold one with its sales, one of
    // print type "N" with the amount its documents stored (0 with none),
    // then the sold methods the order lacks.
    template <typename F>
    void enOrdenFormasPago(F &&linea) const
    {
        QList<VentasFormaPago> sinOrden = m_f.X.FormasPago;
        for (const CuentaFormaPago &k : m_f.DocumentosFormaPago) {
            const auto v = std::find_if(sinOrden.begin(), sinOrden.end(),
                                        [&](const VentasFormaPago &p) { return p.Codigo == k.Codigo; });
            if (v != sinOrden.end()) {
                linea(v->Descripcion, v->Ventas, false);
                sinOrden.erase(v);
                continue;
            }
            Centimos consumo = 0;
            for (const CuentaFormaPago &c : m_f.ConsumosFormaPago)
                if (c.Codigo == k.Codigo)
                    consumo = c.Importe;
            linea(k.Descripcion, consumo, true);
        }
        for (const VentasFormaPago &p : sinOrden)
            linea(p.Descripcion, p.Ventas, false);
    }

    // The closing key's listing: every method in the methods' order with
    // its documents, a sold one when it has an amount, one of print type
    // "N" with the amount its documents stored when some document was paid
    // wholly with it; then the sold methods the order lacks.
    void formasPagoListado()
    {
        QList<VentasFormaPago> sinOrden = m_f.X.FormasPago;
        for (const CuentaFormaPago &k : m_f.DocumentosFormaPago) {
            const auto v = std::find_if(sinOrden.begin(), sinOrden.end(),
                                        [&](const VentasFormaPago &p) { return p.Codigo == k.Codigo; });
            if (v != sinOrden.end()) {
                if (v->Ventas != 0)
                    celdas({v->Descripcion, cuenta(k.DocumentosVenta, v->Ventas)});
                sinOrden.erase(v);
                continue;
            }
            for (const CuentaFormaPago &c : m_f.ConsumosFormaPago)
                if (c.Codigo == k.Codigo)
                    celdas({c.Descripcion, cuenta(c.Documentos, c.Importe)});
        }
        for (const VentasFormaPago &p : sinOrden)
            if (p.Ventas != 0)
                celdas({p.Descripcion, cuenta(documentosDe(p.Codigo), p.Ventas)});
        prepagos();
    }

    // The reservations' prepayments under the sales by method, collected
    // and given back, each method on its own.
    void prepagos()
    {
        if (m_f.X.Prepagos.isEmpty())
            return;
        titulo(QStringLiteral("Prepagos de reservas"));
        for (const PrepagosFormaPago &p : m_f.X.Prepagos) {
            celdas({guion(p.Descripcion + QStringLiteral(" cobrado")), M(p.Cobrado)});
            if (p.Devuelto != 0)
                celdas({guion(p.Descripcion + QStringLiteral(" devuelto")), M(p.Devuelto)});
        }
    }

    // The column printout's sales by method: first the documents of each
    // kind with their count, amount and range, then each method with sales
    // beside the documents that name it (delivery notes too).
    void formasPagoColumnas()
    {
        const FigurasZeta &f = m_f;
        const auto &pg = m_app.state<ParametrosDocumentos>();
        titulo(QStringLiteral("Ventas segun las Formas de cobro"));
        const QString nombres[] = {pg.TextoDocT + QStringLiteral(" emitidos"), pg.TextoDocF + QStringLiteral(" emitidas"),
                                   pg.TextoDocA + QStringLiteral(" emitidos"), QStringLiteral("Anul. error")};
        for (qsizetype i = 0; i < f.Rangos.size() && i < qsizetype(std::size(nombres)); ++i) {
            const RangoTipo &r = f.Rangos[i];
            if (r.Cuantos == 0)
                continue;
            // The amount as the stored figure's text: no grouping on the
            // server database.
            alineadas({nombres[i], QString::number(r.Cuantos) + QStringLiteral(": "), T(r.Importe)},
                      i == 0 ? "2#2#2" : "0#2#2");
            if (r.Sustituyen > 0)
                celdas({TextoSustituyenTickets(r.Sustituyen)});
            if (r.Deshacen > 0)
                celdas({TextoDeshacenSustitucion(r.Deshacen)});
            celdas({SerieNumeroDocumento(r.Primero) + QStringLiteral(" - ") + SerieNumeroDocumento(r.Ultimo)});
        }
        pausa();
        for (const CuentaFormaPago &k : f.DocumentosFormaPago) {
            const QString n = QString::number(k.Documentos) + QStringLiteral(": ");
            const auto v = std::find_if(f.X.FormasPago.cbegin(), f.X.FormasPago.cend(),
                                        [&](const VentasFormaPago &p) { return p.Codigo == k.Codigo; });
            if (v != f.X.FormasPago.cend()) {
                if (v->Ventas != 0)
                    celdas({k.Descripcion, n, M(v->Ventas)});
                continue;
            }
            for (const CuentaFormaPago &c : f.ConsumosFormaPago)
                if (c.Codigo == k.Codigo)
                    celdas({k.Descripcion, n, T(c.Importe)});
        }
        prepagos();
    }

    void formasPago()
    {
        if (fijas() || m_d.Ruta == RutaZeta::Puerto || m_d.Breve) {
            formasPagoFijas();
            return;
        }
        if (columnas()) {
            formasPagoColumnas();
            return;
        }
        titulo(QString::fromUtf8(m_d.FormasPago));
        if (m_d.Ruta == RutaZeta::Impresora) {
            formasPagoPagina();
            return;
        }
        const bool listado = m_d.Ruta == RutaZeta::Listado;
        if (listado) {
            clasesListado();
            formasPagoListado();
            return;
        }
        // Every method, a method without sales too.
        for (const VentasFormaPago &p : m_f.X.FormasPago) {
            if (m_d.FormasConDocumentos)
                celdas({p.Descripcion, cuenta(documentosDe(p.Codigo), p.Ventas)});
            else
                celdas({guion(p.Descripcion), M(p.Ventas)});
        }
        // Invitations and own consumption: no sale, their amount apart.
        if (m_d.ConConsumos)
            for (const CuentaFormaPago &k : m_f.ConsumosFormaPago) {
                if (m_d.FormasConDocumentos)
                    celdas({k.Descripcion, cuenta(k.Documentos, k.Importe)});
                else  // the full page writes their amount as stored
                    celdas({guion(k.Descripcion), m_d.Ruta == RutaZeta::Impresora ? T(k.Importe) : M(k.Importe)});
            }
        // Prepayments count on the day they are taken, by their method.
        prepagos();
    }

    // The full page: every method in the methods' order, one of print
    // type "N" with the amount its documents stored (0 with none).
    void formasPagoPagina()
    {
        enOrdenFormasPago([this](const QString &descripcion, Centimos importe, bool consumo) {
            celdas({guion(descripcion), consumo ? T(importe) : M(importe)});
        });
        prepagos();
    }

    // The stored report opens the sales by method with the documents of
    // each kind: their count and amount, then their first and last code.
    void clasesListado()
    {
        const auto &pg = m_app.state<ParametrosDocumentos>();
        const QString nombres[] = {pg.TextoDocT + QStringLiteral(" emitidos"), pg.TextoDocF + QStringLiteral(" emitidas"),
                                   pg.TextoDocA + QStringLiteral(" emitidos")};
        for (qsizetype i = 0; i < 3 && i < m_f.Rangos.size(); ++i) {
            const RangoTipo &r = m_f.Rangos[i];
            if (r.Cuantos == 0)
                continue;
            celdas({nombres[i], QString::number(r.Cuantos) + QStringLiteral(": ") + T(r.Importe)});
            if (r.Sustituyen > 0)
                celdas({TextoSustituyenTickets(r.Sustituyen)});
            if (r.Deshacen > 0)
                celdas({TextoDeshacenSustitucion(r.Deshacen)});
            celdas({SerieNumeroDocumento(r.Primero) + QStringLiteral(" - ") + SerieNumeroDocumento(r.Ultimo)});
        }
    }

    void movimientos()
    {
        const FigurasZeta &f = m_f;
        // The short page writes an entry's whole name and its amount on two
        // lines, and its other lines as a label in 18 and the amount in 10,
        // an exit's whole name cut to that column; the other forms name a
        // type by the text before its "#".
        const bool breve = m_d.Breve;
        const auto linea = [&](const QString &etiqueta, const QString &etiquetaBreve, Centimos importe) {
            if (breve)
                texto(L(etiquetaBreve, 18) + R(M(importe), 10));
            else
                celdas({etiqueta, M(importe)});
        };
        titulo(QString::fromUtf8(m_d.Movimientos));
        celdas({QStringLiteral(" Entradas dinero")});
        for (const SumaMovimiento &s : f.Entradas) {
            if (breve) {
                texto(L(QStringLiteral("  -") + s.DescripcionEntera, 20));
                texto(R(M(s.Importe), 10));
            } else {
                celdas({QStringLiteral("  -") + s.Descripcion, M(s.Importe)});
            }
        }
        if (f.CobrosDocumentos > 0)
            linea(QStringLiteral(" -Cobros pendientes"), QStringLiteral("Cobros pendientes"), f.CobrosContado);
        if (pausasTrabajo())
            pausa();
        celdas({QStringLiteral(" Salidas de dinero")});
        for (const SumaMovimiento &s : f.Salidas)
            linea(QStringLiteral("  -") + s.Descripcion, s.DescripcionEntera.left(18), s.Importe);
        if (f.Cuadre.TotalComisionesCaja > 0)
            linea(QStringLiteral("  -Comisiones"), QStringLiteral("Comisiones"), f.Cuadre.TotalComisionesCaja);
    }

    bool cajonAutomatico() const { return m_app.state<EstadoCajon>().ConCajonAuto; }
    // The raw ticket job and the print job mark the waits their layouts name;
    // the print-job file, written whole before it is handed over, drops them.
    bool pausasTrabajo() const
    {
        return m_d.Ruta == RutaZeta::Columnas || m_d.Ruta == RutaZeta::Opos || m_d.Ruta == RutaZeta::Puerto;
    }
    void pausa()
    {
        if (m_app.state<AjustesImpresion>().TicketCorto)
            m_l.append({LineaInformeZeta::Pausa, {}, false, {}, {}});
    }

    // The cash balance, each form with its own labels: the opening float,
    // the cash sales, the other entries and the exits (negative: taken
    // from the cash) add up to the cash expected; with the discrepancy,
    // to what was counted; less what the closing withdrew, to what stays in
    // the till. The closing's own withdrawal and carried cash are no
    // movements of the period here: they follow the totals they come from.
    void totalesCaja()
    {
        const FigurasZeta &f = m_f;
        Centimos entradas = 0, salidas = f.Cuadre.TotalComisionesCaja;
        for (const SumaMovimiento &s : f.Entradas)
            entradas += s.Importe;
        for (const SumaMovimiento &s : f.Salidas)
            salidas += s.Importe;
        const RutaZeta r = m_d.Ruta;
        const bool breve = r == RutaZeta::ImpresoraBreve;
        const bool maquina = cajonAutomatico();
        const bool destacada = r != RutaZeta::Correo && r != RutaZeta::Ciega;
        m_totalesBreve = breve;
        const auto fin = qScopeGuard([this] { m_totalesBreve = false; });
        // The short page's labels go without their leading " -".
        const auto etiqueta = [breve](const char *t) {
            const QString s = QString::fromUtf8(t);
            return breve ? s.mid(2) : s;
        };
        // The short page prints the cash totals in bold, whatever the
        // methods left.
        if (breve)
            m_l.append({LineaInformeZeta::Negrita, {}, true, {}, {}});
        titulo(breve || r == RutaZeta::Columnas ? QStringLiteral("Total ingresos contado")
                                                : QStringLiteral("Total Ingresos Contado"));
        // The blind report writes its own labels. Exits and withdrawals print
        // as amounts taken out, without a sign.
        const bool ciega = r == RutaZeta::Ciega;
        celdas({ciega ? QStringLiteral(" -Dinero Inicio Dia") : etiqueta(" -Dinero inicio día"), M(f.DineroInicio)});
        celdas({ciega ? QStringLiteral(" -Ingreso Contado") : etiqueta(" -Ingreso contado"), M(f.X.TotalContado)});
        celdas({ciega ? QStringLiteral(" -Entradas de Fondos") : etiqueta(" -Entradas de fondos"),
                M(entradas - f.DineroInicio + f.CobrosContado)});
        celdas({etiqueta(" -Salida de fondos"), M(salidas)});
        // The receipt, the short page, the mailed report and the print job
        // give the difference among the movements, before the theoretical
        // total.
        const bool pagina = r == RutaZeta::Impresora;
        const bool descuadreAntes = r == RutaZeta::Puerto || breve || r == RutaZeta::Correo || r == RutaZeta::Opos
                                    || r == RutaZeta::Columnas || pagina;
        // The print job, both pages, the port and the column printout
        // write the difference as the screen's cell holds it.
        if (descuadreAntes)
            celdas({etiqueta(" -Descuadre"), r == RutaZeta::Opos || pagina || breve || r == RutaZeta::Puerto
                                                     || r == RutaZeta::Columnas
                                                 ? T(f.Descuadre())
                                                 : M(f.Descuadre())});
        if (r == RutaZeta::Puerto || r == RutaZeta::Opos || r == RutaZeta::Columnas || r == RutaZeta::Listado)
            vacia();
        // The column printout goes from the difference to what was
        // withdrawn.
        const bool columnas = r == RutaZeta::Columnas;
        const QString teorico = breve || columnas ? QStringLiteral("TOTAL Teorico ")
                                : pagina                        ? (maquina ? QStringLiteral("    TOTAL       ")
                                                                           : QStringLiteral("    TOTAL Teorico "))
                                                                : QStringLiteral("     TOTAL Teorico ");
        if (!columnas)
            celdas({teorico, M(f.Teorico)}, destacada);
        // The blind report never knows the count; the full page of a till
        // with a cash machine ends with the machine's total.
        if (r == RutaZeta::Ciega || (pagina && maquina))
            return;
        if (!descuadreAntes)
            celdas({etiqueta(" -Descuadre"), M(f.Descuadre())});
        if (!columnas)
            celdas({breve ? QStringLiteral("TOTAL Contado ")
                : pagina                         ? QStringLiteral("     TOTAL Contado ")
                                                 : QStringLiteral("     TOTAL contado "),
                M(f.DineroContado)},
               destacada);
        // A cash machine keeps the cash: the forms that name its total say
        // what it holds.
        if (maquina && (r == RutaZeta::Columnas || r == RutaZeta::Correo || r == RutaZeta::Listado)) {
            celdas({r == RutaZeta::Correo ? QStringLiteral("    TOTAL CAJA ") : QStringLiteral("TOTAL CAJA "),
                    M(f.DineroRetirar)},
                   destacada);
        } else if (!(maquina && pagina)) {
            const QString sangria = breve || r == RutaZeta::Columnas ? QString() : QStringLiteral("    ");
            celdas({sangria + QStringLiteral("TOTAL RETIRADO "), M(f.DineroRetirar)}, destacada);
            celdas({sangria + QStringLiteral("TOTAL EN CAJA  "), M(f.TotalEnCaja())}, destacada);
            // The full page leaves a 0,5 cm gap under these totals.
            if (pagina)
                m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}, 0.5});
        }
        // The short page sets its document kinds 0,5 cm further down.
        if (breve)
            m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}, 0.5});
    }

    // The forms that list the document kinds with the cash balance.
    bool clasesConCaja() const
    {
        const RutaZeta r = m_d.Ruta;
        return r == RutaZeta::Puerto || r == RutaZeta::Opos || r == RutaZeta::ImpresoraBreve || r == RutaZeta::Correo
               || r == RutaZeta::Ciega;
    }

    // The documents of each kind the till issued, with their count and
    // amount, as the cash balance of the form lists them.
    void clasesDocumento()
    {
        const FigurasZeta &f = m_f;
        const auto &pg = m_app.state<ParametrosDocumentos>();
        const RutaZeta r = m_d.Ruta;
        if (r == RutaZeta::Puerto || r == RutaZeta::Opos)
            m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}});
        // The port hands the cash totals to the printer before the rest.
        if (r == RutaZeta::Puerto)
            m_l.append({LineaInformeZeta::ReabrePuerto, {}, false, {}, {}});
        const QString nombres[] = {pg.TextoDocT, pg.TextoDocF, pg.TextoDocA};
        for (qsizetype i = 0; i < 3 && i < f.Rangos.size(); ++i) {
            const RangoTipo &k = f.Rangos[i];
            if (k.Cuantos == 0)
                continue;
            const QString n = QString::number(k.Cuantos);
            QString texto_;
            switch (r) {
            case RutaZeta::Puerto:
                texto_ = nombres[i] + QStringLiteral("   ") + n + (i == 0 ? QStringLiteral("  : ") : QStringLiteral(" : "));
                break;
            case RutaZeta::Opos:
                texto_ = nombres[i] + (i == 0 ? QStringLiteral("    ") : QStringLiteral("   ")) + n + QStringLiteral(" : ");
                break;
            case RutaZeta::Correo:
                texto_ = i == 0 ? nombres[i] + QStringLiteral("   ") + n + QStringLiteral("  : ")
                               : nombres[i] + (i == 1 ? QStringLiteral("    : ") : QStringLiteral("   : "));
                break;
            case RutaZeta::Ciega:
                // The kind's name alone: the count goes to the Z row.
                texto_ = nombres[i] + QString(5 - int(i), u' ') + QStringLiteral(": ");
                break;
            default:  // the short page
                texto_ = i == 0 ? nombres[i] + QStringLiteral(": ") : nombres[i] + u' ' + n + QStringLiteral(" : ");
                break;
            }
            // Every form writes the kind as one text, its amount in the
            // stored figure's two-decimal form.
            if (r == RutaZeta::ImpresoraBreve)
                celdas({texto_ + R(T(k.Importe), 10)}, true);
            else if (r == RutaZeta::Puerto || fijas())
                texto(texto_ + R(T(k.Importe), 10));
            else
                celdas({texto_, M(k.Importe)});
            if (k.Sustituyen > 0)
                celdas({TextoSustituyenTickets(k.Sustituyen)});
            if (k.Deshacen > 0)
                celdas({TextoDeshacenSustitucion(k.Deshacen)});
            if (r != RutaZeta::ImpresoraBreve && r != RutaZeta::Ciega && m_app.state<ParametrosCierre>().ZImpNTick)
                celdas({SerieNumeroDocumento(k.Primero) + QStringLiteral(" - ") + SerieNumeroDocumento(k.Ultimo)});
            if (r == RutaZeta::ImpresoraBreve)
                vacia();
        }
        if (r == RutaZeta::Puerto || r == RutaZeta::Opos)
            pausa();
    }

    void documentosPorForma()
    {
        const FigurasZeta &f = m_f;
        const auto &pg = m_app.state<ParametrosDocumentos>();
        // The stored report has its kinds and its methods' counts with the
        // sales by method: only a mistake's counter-entries stay here.
        if (m_d.Ruta == RutaZeta::Listado) {
            if (f.Rangos.size() > 3 && f.Rangos[3].Cuantos > 0) {
                titulo(QString::fromUtf8(m_d.Documentos));
                celdas({QStringLiteral("Anul. error"), cuenta(f.Rangos[3].Cuantos, f.Rangos[3].Importe)});
            }
            return;
        }
        // The receipt port heads its counts with no rule and lists every
        // method, one with no document too.
        const bool puerto = m_d.Ruta == RutaZeta::Puerto;
        if (puerto)
            m_l.append({LineaInformeZeta::Titulo, {QString::fromUtf8(m_d.Documentos)}, false, {}, {}});
        else
            titulo(QString::fromUtf8(m_d.Documentos));
        const QString nombres[] = {pg.TextoDocT + QStringLiteral(" emitidos"), pg.TextoDocF + QStringLiteral(" emitidas"),
                                   pg.TextoDocA + QStringLiteral(" emitidos"), QStringLiteral("Anul. error")};
        // Where the kinds went with the cash balance only the mistakes'
        // counter-entries stay here.
        for (qsizetype i = clasesConCaja() ? 3 : 0; i < f.Rangos.size() && i < qsizetype(std::size(nombres)); ++i) {
            const RangoTipo &r = f.Rangos[i];
            // A mistake's counter-entry is listed only when there is one;
            // on the full page so is every kind.
            if ((i == 3 || m_d.Ruta == RutaZeta::Impresora) && r.Cuantos == 0)
                continue;
            // The full page writes each kind as one text, its range under it.
            const bool pagina = m_d.Ruta == RutaZeta::Impresora && i < 3;
            if (pagina) {
                const QString n = QString::number(r.Cuantos);
                texto(i == 0   ? pg.TextoDocT + QStringLiteral("  ") + n + QStringLiteral(": ") + T(r.Importe)
                      : i == 1 ? pg.TextoDocF + QStringLiteral(" emitidas ") + n + QStringLiteral(":  ") + T(r.Importe)
                               : pg.TextoDocA + QStringLiteral(" emitidos ") + n + QStringLiteral(":  ") + T(r.Importe));
            } else {
                celdas({nombres[i], cuenta(r.Cuantos, r.Importe)});
            }
            if (r.Sustituyen > 0)
                celdas({TextoSustituyenTickets(r.Sustituyen)});
            if (r.Deshacen > 0)
                celdas({TextoDeshacenSustitucion(r.Deshacen)});
            if (pagina)
                texto(SerieNumeroDocumento(r.Primero) + QStringLiteral(" - ") + SerieNumeroDocumento(r.Ultimo));
            else if (r.Cuantos > 0 && m_app.state<ParametrosCierre>().ZImpNTick)
                celdas({QStringLiteral("  ") + SerieNumeroDocumento(r.Primero) + QStringLiteral(" - ")
                        + SerieNumeroDocumento(r.Ultimo)});
        }
        // The full page: each method with sales, its documents (delivery
        // notes too) beside its sales; invitations and own consumption
        // beside their amount.
        if (m_d.Ruta == RutaZeta::Impresora) {
            const auto documentos = [&](const QString &codigo) {
                for (const CuentaFormaPago &k : f.DocumentosFormaPago)
                    if (k.Codigo == codigo)
                        return k.Documentos;
                return 0;
            };
            const auto linea = [&](const QString &descripcion, const QString &codigo, const QString &importe) {
                texto(descripcion + u' ' + QString::number(documentos(codigo)) + QStringLiteral(":  ") + importe);
            };
            // In the methods' order: a method with sales, one of print type
            // "N" with any document; a method the order does not name last.
            QList<VentasFormaPago> ventas = f.X.FormasPago;
            QList<CuentaFormaPago> consumos = f.ConsumosFormaPago;
            for (const CuentaFormaPago &k : f.DocumentosFormaPago) {
                const auto v = std::find_if(ventas.begin(), ventas.end(),
                                            [&](const VentasFormaPago &p) { return p.Codigo == k.Codigo; });
                if (v != ventas.end()) {
                    if (v->Ventas != 0)
                        linea(v->Descripcion, v->Codigo, M(v->Ventas));
                    ventas.erase(v);
                    continue;
                }
                const auto c = std::find_if(consumos.begin(), consumos.end(),
                                            [&](const CuentaFormaPago &p) { return p.Codigo == k.Codigo; });
                if (c != consumos.end()) {
                    linea(c->Descripcion, c->Codigo, T(c->Importe));
                    consumos.erase(c);
                }
            }
            for (const VentasFormaPago &p : ventas)
                if (p.Ventas != 0)
                    linea(p.Descripcion, p.Codigo, M(p.Ventas));
            for (const CuentaFormaPago &k : consumos)
                linea(k.Descripcion, k.Codigo, T(k.Importe));
            return;
        }
        // A count only: the amounts by method are the sales above. The
        // blind report, the receipt port, the print job, the mailed report
        // and the short page list every method, the others those some
        // document names.
        const bool todas = m_d.Ruta == RutaZeta::Ciega || m_d.Ruta == RutaZeta::Opos || puerto || m_d.Breve
                           || m_d.Ruta == RutaZeta::Correo;
        for (const CuentaFormaPago &k : f.DocumentosFormaPago)
            if (k.Documentos > 0 || todas) {
                if (fijas() || puerto || m_d.Breve)
                    texto(L(k.Descripcion, m_d.Breve ? 18 : 20) + QStringLiteral(" : ") + QString::number(k.Documentos));
                else
                    celdas({k.Descripcion, QString::number(k.Documentos)});
            }
    }

    void comensales()
    {
        // The short page has no covers section.
        if (m_d.Breve)
            return;
        // The blind report, the receipt port and the mailed report list the
        // covers whenever the till has documents in the period, none served
        // too, whatever IMPRIMIR_COMENSALES says of the receipts.
        if (m_d.Ruta == RutaZeta::Ciega || m_d.Ruta == RutaZeta::Puerto || m_d.Ruta == RutaZeta::Correo
                ? !m_f.X.HayComensales
                : !m_app.state<AjustesImpresion>().ImprimirComensales)
            return;
        // The full page leaves out a till that served no covers.
        const bool pagina = m_d.Ruta == RutaZeta::Impresora;
        if (pagina && !m_f.TodasCajas && m_f.X.Comensales == 0)
            return;
        // The print job sums the covers of the till it closes, in a closing
        // of every till too: nothing when that sum is empty.
        if (m_d.Ruta == RutaZeta::Opos && !m_f.X.HayComensales)
            return;
        // The stored report, the receipt and the column printout sum the
        // covers of the till's documents: nothing for a till without any;
        // the column printout leaves out every till's covers when none was
        // served.
        const bool porDocumentos = m_d.Ruta == RutaZeta::Listado
                                   || ((m_d.Ruta == RutaZeta::Puerto || columnas()) && !m_f.TodasCajas);
        if (porDocumentos && !m_f.Cuadre.HayDocumentos)
            return;
        if (columnas() && m_f.TodasCajas && m_f.X.Comensales == 0)
            return;
        const QString cabecera = (pagina ? QStringLiteral(" Comensales ") : QStringLiteral("Comensales ")) + m_f.NombreCaja;
        // The mailed report heads the covers with no rule.
        if (m_d.Ruta == RutaZeta::Correo)
            texto(cabecera);
        else
            titulo(cabecera);
        if (fijas() || columnas() || pagina || m_d.Ruta == RutaZeta::Puerto)
            texto(QStringLiteral(" -Total Comensales ") + QString::number(m_f.X.Comensales));
        else
            celdas({QStringLiteral(" -Total Comensales "), QString::number(m_f.X.Comensales)});
    }

    void cobros()
    {
        // The full page heads the section even with nothing collected.
        if (m_f.CobrosFormaPago.isEmpty() && m_d.Ruta != RutaZeta::Impresora)
            return;
        titulo(QString::fromUtf8(m_d.Cobros));
        // The receipt port and both pages in fixed columns of 20 and 10.
        for (const CuentaFormaPago &k : m_f.CobrosFormaPago) {
            if (m_d.Ruta == RutaZeta::Puerto || m_d.Ruta == RutaZeta::Impresora || m_d.Breve)
                texto(L(QStringLiteral(" -") + k.Descripcion, 20) + R(M(k.Importe), 10));
            else
                celdas({guion(k.Descripcion), M(k.Importe)});
        }
    }

    void aperturas()
    {
        // The short page advances a line before the drawer openings and
        // one after them, listed or not.
        if (m_d.Breve) {
            vacia();
            if (!m_f.AperturasOperador.isEmpty()) {
                titulo(QString::fromUtf8(m_d.Aperturas));
                for (const VecesOperador &v : m_f.AperturasOperador)
                    texto(QStringLiteral(" -") + L(v.Nombre, 20) + R(QString::number(v.Veces), 5));
            }
            vacia();
            return;
        }
        const bool pagina = m_d.Ruta == RutaZeta::Impresora;
        if (m_f.AperturasOperador.isEmpty() && !pagina) {
            // The receipt and the jobs wait here with no opening to list too.
            if (pausasTrabajo())
                pausa();
            return;
        }
        tituloIzquierda(QString::fromUtf8(m_d.Aperturas));
        if (m_f.AperturasOperador.isEmpty())
            celdas({QStringLiteral(" No hay aperturas de cajón")});
        for (const VecesOperador &v : m_f.AperturasOperador) {
            if (fijas() || pagina || m_d.Ruta == RutaZeta::Puerto)
                texto(QStringLiteral(" -") + L(v.Nombre, 20) + R(QString::number(v.Veces), 5));
            else
                celdas({guion(v.Nombre), QString::number(v.Veces)});
        }
        if (pausasTrabajo())
            pausa();
    }

    // The cancelled articles and the annulled documents, each form in its
    // own words; the full page says so when there are none.
    void anulaciones()
    {
        const FigurasZeta &f = m_f;
        const RutaZeta r = m_d.Ruta;
        const bool pagina = r == RutaZeta::Impresora;
        // Every form writes these sums as their stored text: no grouping on
        // the server database.
        const auto importe = [&](Centimos c) { return QStringLiteral("Por un importe de ") + T(c); };
        if (f.ArticulosCancelados != 0 || pagina) {
            tituloIzquierda(QString::fromUtf8(m_d.Cancelados));
            if (f.ArticulosCancelados == 0) {
                celdas({QStringLiteral(" No se han cancelado articulos.")});
            } else if (r == RutaZeta::Columnas || r == RutaZeta::Listado) {
                celdas({QString::number(f.CanceladosImpresos) + QStringLiteral(" productos Impresos")});
                if (f.CanceladosCocina != 0)
                    celdas({QString::number(f.CanceladosCocina) + QStringLiteral(" productos Impresos Cocina")});
                celdas({QString::number(f.CanceladosSinImprimir) + QStringLiteral(" productos No Impresos")});
                celdas({importe(f.ImporteCancelado)});
            } else {
                celdas({QStringLiteral("Se han cancelado ") + QString::number(f.ArticulosCancelados)
                        + QStringLiteral(" Productos")});
                celdas({importe(f.ImporteCancelado)});
            }
        }
        // The short page advances a line after the cancellations, listed
        // or not: the annulments' heading prints on it.
        if (r == RutaZeta::ImpresoraBreve)
            vacia();
        if (f.DocumentosAnulados != 0 || pagina) {
            tituloIzquierda(pagina                        ? QStringLiteral("Nº de Documentos Anulados")
                   : r == RutaZeta::ImpresoraBreve ? QStringLiteral("N de doc anulados")
                                                   : QStringLiteral("N Documentos Anulados"));
            if (f.DocumentosAnulados == 0)
                celdas({QStringLiteral(" No se han anulado documentos.")});
            else if (r == RutaZeta::Columnas || r == RutaZeta::Listado)
                celdas({QString::number(f.DocumentosAnulados) + QStringLiteral(" documentos ")});
            else
                celdas({QStringLiteral("Se han anulado ") + QString::number(f.DocumentosAnulados)
                        + QStringLiteral(" documentos ")});
            if (f.DocumentosAnulados != 0)
                celdas({importe(f.ImporteAnulado)});
        }
        if (pausasTrabajo())
            pausa();
    }

    // The period's documents of no amount or less that annul nothing.
    void importeCero()
    {
        const QList<DocumentoImporteCero> &ceros = m_f.DocumentosImporteCero;
        if (ceros.isEmpty())
            return;
        tituloIzquierda(QStringLiteral("N documentos importe 0 o menor"));
        celdas({QStringLiteral(" Se han encontrado ") + QString::number(ceros.size()) + QStringLiteral(" documentos")});
        for (const DocumentoImporteCero &c : ceros)
            celdas({u' ' + c.Tipo + c.Serie + c.Numero + u' ' + c.Fecha.toString(QStringLiteral("dd/MM/yy")) + u' ' + c.Hora
                    + u' ' + (m_d.Ruta == RutaZeta::Listado || columnas() || m_d.Ruta == RutaZeta::Opos ? T(c.Importe)
                                                                                                        : M(c.Importe))});
    }

    void invitaciones()
    {
        // The mailed report and the full page have no invitations section.
        if (m_f.InvitacionesOperador.isEmpty() || m_d.Ruta == RutaZeta::Correo || m_d.Ruta == RutaZeta::Impresora)
            return;
        tituloIzquierda(QStringLiteral("N Invitaciones por Operador"));
        // The receipt writes them in the fixed columns too.
        for (const VecesOperador &v : m_f.InvitacionesOperador) {
            if (fijas() || m_d.Ruta == RutaZeta::Puerto)
                texto(QStringLiteral(" -") + L(v.Nombre, 20) + u' ' + QString::number(v.Veces));
            else
                primeraDestacada({guion(v.Nombre), QString::number(v.Veces)});
        }
    }

    void documentosEmitidos()
    {
        titulo(QStringLiteral("Documentos emitidos"));
        switch (m_d.Ruta) {
        case RutaZeta::Impresora:
            celdas({QStringLiteral("#                   Total    Cl")});
            break;
        case RutaZeta::Correo:
            celdas({QStringLiteral("#      Forma Pago    Total     Cliente")});
            break;
        case RutaZeta::Opos:
            celdas({QStringLiteral("#     Total      Forma Pago    Cliente")});
            break;
        case RutaZeta::Columnas:
            alineadas({QStringLiteral("Doc"), QStringLiteral("Total"), QStringLiteral("Cliente")}, "1#1#1");
            break;
        case RutaZeta::Listado:
            celdas({QStringLiteral("Doc"), QStringLiteral("Total"), QStringLiteral("Cliente")});
            break;
        case RutaZeta::Ciega:
            celdas({QStringLiteral("#                 Total     Cliente")});
            break;
        default:
            break;
        }
        if (m_d.Ruta == RutaZeta::Impresora) {
            documentosPorFecha();
            return;
        }
        if (m_d.Ruta == RutaZeta::Correo || m_d.Ruta == RutaZeta::Opos || m_d.Ruta == RutaZeta::Ciega) {
            documentosConResumen();
            return;
        }
        if (m_d.Ruta == RutaZeta::Listado || columnas()) {
            documentosUnaLinea(columnas());
            return;
        }
        for (const DocumentoEmitidoZeta &d : m_f.DocumentosEmitidos) {
            celdas({d.Documento + (d.ConCliente ? QStringLiteral(" (*)") : QString()), M(d.Importe)});
            celdas({QStringLiteral("  ") + d.FormaPago});
            if (d.ConCliente)
                celdas({QStringLiteral("  (*)") + d.Cliente});
        }
    }

    // One document's line: the code in eight characters, its base, VAT and
    // total, the customer's tax id and the surcharge.
    static QString resumen(const DocumentoEmitidoZeta &d)
    {
        return (d.Documento + QString(19, u' ')).left(8) + TextoResumenDocumento(d);
    }

    // One line a document: the short code, the amount and the method (two
    // methods in one cell, so that neither is cut), the customer marked and
    // named under it. The stored report writes its amounts as typed; the
    // column printout aligns each part on the left of its column.
    void documentosUnaLinea(bool enColumnas)
    {
        const auto linea = [&](const QStringList &t, const char *alineaciones) {
            if (enColumnas)
                alineadas(t, alineaciones);
            else
                celdas(t);
        };
        for (const DocumentoEmitidoZeta &d : m_f.DocumentosEmitidos) {
            const QString marca = d.ConCliente ? QStringLiteral(" (*)") : QString();
            const QString importe = T(d.Importe);
            if (d.DosFormas)
                linea({(d.Documento + QString(20, u' ')).left(8) + u' ' + AlineaDerecha(importe, 6) + u' ' + d.FormaPago
                       + marca},
                      "0");
            else
                linea({d.Documento.left(8), importe + u' ', d.FormaPago + u' ' + marca}, "0#0#0");
            if (d.ConCliente)
                linea({QStringLiteral("(*)") + d.Cliente}, "0");
        }
    }

    // The mailed report and the print job keep the documents' own order and
    // write a date line, five blanks in, wherever the date changes. No
    // escape byte ends a document's line: one left dangling would make the
    // printer read the line's end as the start of a command.
    // The lines end with their summary: no escape byte after it, which the
    // printer would read as the start of a command with the line's end.
    void documentosConResumen()
    {
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        bool primera = true;
        QDate anterior;
        for (const DocumentoEmitidoZeta &d : m_f.DocumentosEmitidos) {
            if (primera || d.Fecha != anterior)
                celdas({QStringLiteral("     ") + es.toString(d.Fecha, QStringLiteral("dddd, dd MMMM yyyy"))});
            primera = false;
            anterior = d.Fecha;
            celdas({resumen(d)});
        }
    }

    // The full page heads each day's documents with its date: the code in
    // eight characters, then the document's summary.
    void documentosPorFecha()
    {
        QList<DocumentoEmitidoZeta> docs = m_f.DocumentosEmitidos;
        std::stable_sort(docs.begin(), docs.end(),
                         [](const DocumentoEmitidoZeta &a, const DocumentoEmitidoZeta &b) { return a.Fecha < b.Fecha; });
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        bool primera = true;
        QDate anterior;
        for (const DocumentoEmitidoZeta &d : docs) {
            if (primera || d.Fecha != anterior)
                celdas({es.toString(d.Fecha, QStringLiteral("dddd, dd MMMM yyyy")) + QStringLiteral("     ")});
            primera = false;
            anterior = d.Fecha;
            celdas({resumen(d)});
        }
    }

    void modo(int n) { m_l.append({LineaInformeZeta::Modo, {QString::number(n)}, false, {}, {}}); }

    // The tips in four columns of 10. The receipt port writes them in the
    // small font with the short layout and ends its section with two empty
    // lines; the pages head them with a plain line; the mailed report gives
    // the header and the totals alone.
    void propinasFijas()
    {
        const RutaZeta r = m_d.Ruta;
        const bool puerto = r == RutaZeta::Puerto;
        const bool corto = m_app.state<AjustesImpresion>().TicketCorto;
        const auto linea = [](const QString &a, const QString &b, const QString &c, const QString &d) {
            return AlineaIzquierda(a, 10) + AlineaDerecha(b, 10) + AlineaDerecha(c, 10) + AlineaDerecha(d, 10);
        };
        bool hay = false;
        for (const BoteOperador &b : m_f.X.BotesOperador)
            hay = hay || !b.Nombre.isEmpty();
        if (hay) {
            if (puerto) {
                m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}});
                if (corto)
                    modo(1);
                texto(escpos::printModeText(8) + QStringLiteral("Propinas") + escpos::printModeText(corto ? 1 : 0));
            } else if (r == RutaZeta::Impresora || r == RutaZeta::ImpresoraBreve) {
                // The pages name the section in a plain line, no rule.
                texto(QStringLiteral("Propinas"));
            } else if (r != RutaZeta::Correo) {
                titulo(QStringLiteral("Propinas"));
            }
            texto(linea(QStringLiteral("Operador"), QStringLiteral("Contado"), QStringLiteral("Tarjetas"),
                        QStringLiteral("TOTAL")));
            if (pausasTrabajo())
                pausa();
            Centimos contado = 0, tarjeta = 0, total = 0;
            for (const BoteOperador &b : m_f.X.BotesOperador) {
                if (b.Nombre.isEmpty())
                    continue;
                if (r != RutaZeta::Correo)
                    texto(linea(b.Nombre, M(b.Contado), M(b.Tarjeta), M(b.Total)));
                contado += b.Contado;
                tarjeta += b.Tarjeta;
                total += b.Total;
            }
            if (pausasTrabajo())
                pausa();
            if (puerto)
                texto(RepiteCadena(QStringLiteral("_"), 40));
            else if (r == RutaZeta::Opos)
                m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}});
            texto(linea(QStringLiteral("Totales"), M(contado), M(tarjeta), M(total)));
            if (puerto && corto)
                modo(0);
        }
        if (puerto) {
            vacia();
            vacia();
        }
    }

    void propinas()
    {
        const RutaZeta r = m_d.Ruta;
        if (r == RutaZeta::Puerto || r == RutaZeta::Impresora || r == RutaZeta::ImpresoraBreve || fijas()) {
            propinasFijas();
            return;
        }
        bool hay = false;
        for (const BoteOperador &b : m_f.X.BotesOperador)
            hay = hay || !b.Nombre.isEmpty();
        if (!hay)
            return;
        titulo(QStringLiteral("Propinas"));
        primeraDestacada({QStringLiteral("Operador"), QStringLiteral("Contado"), QStringLiteral("Tarjetas"), QStringLiteral("TOTAL")});
        if (pausasTrabajo())
            pausa();
        Centimos contado = 0, tarjeta = 0, total = 0;
        for (const BoteOperador &b : m_f.X.BotesOperador) {
            if (b.Nombre.isEmpty())
                continue;
            primeraDestacada({b.Nombre, M(b.Contado), M(b.Tarjeta), M(b.Total)});
            contado += b.Contado;
            tarjeta += b.Tarjeta;
            total += b.Total;
        }
        if (pausasTrabajo())
            pausa();
        // The stored report and the column printout draw a rule over the
        // totals.
        if (m_d.Ruta == RutaZeta::Listado || columnas())
            m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}});
        primeraDestacada({QStringLiteral("Totales"), M(contado), M(tarjeta), M(total)}, true);
    }

    void cuadre()
    {
        const FigurasZeta &f = m_f;
        const Centimos descuadre = f.DescuadreCuadre();
        bool porMonedas = false;
        for (const MonedaConteo &m : f.DesgloseContado)
            porMonedas = porMonedas || m.Cantidad != 0;
        if (m_d.Ruta == RutaZeta::Listado) {
            cuadreListado(porMonedas);
            return;
        }
        if (m_d.Ruta == RutaZeta::Opos || m_d.Ruta == RutaZeta::Puerto || m_d.Ruta == RutaZeta::Correo) {
            cuadreFijo(porMonedas);
            return;
        }
        if (m_d.Ruta == RutaZeta::Impresora || m_d.Ruta == RutaZeta::ImpresoraBreve) {
            cuadrePagina(porMonedas);
            return;
        }
        // Counting by denomination, the column printout lists the count
        // it stores, or nothing when none was entered.
        if (columnas() && f.ModoContarDinero) {
            if (porMonedas)
                cuadreContado(QStringLiteral("Cuadre de Caja") + f.NombreCaja);
            return;
        }
        if (f.ModoContarDinero && porMonedas) {
            titulo(f.TodasCajas ? QStringLiteral("Cuadre de Todas las Cajas") : QStringLiteral("Cuadre de Caja ") + f.NombreCaja);
            for (const MonedaConteo &m : f.DesgloseContado)
                if (m.Cantidad > 0)
                    celdas({m.Texto, QString::number(m.Cantidad)});
            celdas({QStringLiteral("TOTAL"), M(f.ContadoCuadre())}, true);
        } else if (f.TodasCajas) {
            // In a closing of every till each till withdraws what it
            // should hold; the balance shows the cash of every till, as
            // the screen counted it.
            titulo(QStringLiteral("Cuadre del Dinero de Todas las Cajas"));
            if (columnas()) {
                vacia();
                alineadas({T(f.ContadoCuadre())}, "0");
            } else {
                celdas({QString(), M(f.ContadoCuadre())}, true);
            }
            return;
        } else {
            // The discrepancy between the expected cash and the count.
            titulo(QStringLiteral("Cuadre de Caja ") + f.NombreCaja);
            if (columnas())
                vacia();
            celdas({QStringLiteral("Total Teorico"), M(f.Teorico)});
            // The column printout tells the cash counted before the
            // discrepancy.
            const bool contadoAntes = columnas();
            if (contadoAntes)
                celdas({QStringLiteral("Total Dinero en caja"), M(f.ContadoCuadre())});
            if (descuadre != 0)
                celdas({QStringLiteral("Descuadre"), M(descuadre)}, true);
            if (!contadoAntes)
                celdas({QStringLiteral("Total Dinero en caja"), M(f.ContadoCuadre())});
            return;
        }
        if (descuadre != 0)
            celdas({QStringLiteral("Descuadre"), M(descuadre)}, true);
    }

    // The counted cash as a plain number, as the count stored it.
    static QString contadoLlano(Centimos c) { return QString::number(DeCentimos(c), 'g', 15).replace(u'.', u','); }

    // A count by denomination under its heading (of every till, or of
    // `caja`, the heading's text for one till): each denomination counted,
    // the plain total, the discrepancy, two empty lines. The column
    // printout heads it on the left.
    void cuadreContado(const QString &caja)
    {
        const FigurasZeta &f = m_f;
        const Centimos descuadre = f.DescuadreCuadre();
        vacia();
        const QString cabecera = f.TodasCajas ? QStringLiteral("Cuadre de Todas las Cajas") : caja;
        if (columnas())
            alineadas({cabecera}, "0");
        else
            m_l.append({LineaInformeZeta::Titulo, {cabecera}, false, {}, {}});
        for (const MonedaConteo &m : f.DesgloseContado)
            if (m.Cantidad > 0)
                primeraDestacada({m.Texto, QString::number(m.Cantidad)});
        primeraDestacada({QStringLiteral("TOTAL"), contadoLlano(f.ContadoCuadre())}, true);
        if (descuadre != 0)
            primeraDestacada({QStringLiteral("Descuadre"), M(descuadre)}, true);
        vacia();
        vacia();
    }

    // The print job's and the receipt port's cash balance in fixed columns,
    // with no rule: the count by denomination (nothing when none was
    // entered), else the counted cash of every till, or the expected and
    // counted cash and the discrepancy of one.
    void cuadreFijo(bool porMonedas)
    {
        const FigurasZeta &f = m_f;
        const Centimos descuadre = f.DescuadreCuadre();
        const QString lineaDescuadre = QStringLiteral("Descuadre            ") + R(M(descuadre), 8);
        // The mailed report writes the count with no empty lines round it
        // and a blank under the every-till title.
        const bool correo = m_d.Ruta == RutaZeta::Correo;
        if (f.ModoContarDinero) {
            if (!porMonedas)
                return;
            if (!correo)
                vacia();
            texto(L(f.TodasCajas ? QStringLiteral("Cuadre de Todas las Cajas") : QStringLiteral("Cuadre de Caja ") + f.NombreCaja,
                    29));
            for (const MonedaConteo &m : f.DesgloseContado)
                if (m.Cantidad > 0)
                    texto(L(m.Texto, 7) + R(QString::number(m.Cantidad), 4));
            texto(L(QStringLiteral("TOTAL"), 7) + R(contadoLlano(f.ContadoCuadre()), 4));
            if (descuadre != 0)
                texto(lineaDescuadre);
            if (!correo) {
                vacia();
                vacia();
            }
            return;
        }
        if (f.TodasCajas) {
            texto(L(QStringLiteral("Cuadre del Dinero de Todas las Cajas"), 29));
            if (correo)
                texto(QStringLiteral(" "));
            else
                vacia();
            texto(QString(21, u' ') + R(T(f.ContadoCuadre()), 8));
            return;
        }
        texto(L(QStringLiteral("Cuadre de Caja ") + f.NombreCaja, 29));
        vacia();
        texto(QStringLiteral("Total Teorico        ") + R(M(f.Teorico), 8));
        texto(QStringLiteral("Total Dinero en caja ") + R(M(f.ContadoCuadre()), 8));
        if (descuadre != 0)
            texto(lineaDescuadre);
    }

    // The printed page's cash balance in the receipt's fixed columns: a
    // count by denomination under "Cuadre de Caja" alone (the short page
    // lists every denomination, "0" for one not counted) with its plain
    // total and no discrepancy, nothing when none was entered; else the
    // counted cash of every till, or the expected and counted cash and the
    // discrepancy of one.
    void cuadrePagina(bool porMonedas)
    {
        const FigurasZeta &f = m_f;
        const Centimos descuadre = f.DescuadreCuadre();
        if (f.ModoContarDinero) {
            if (!porMonedas)
                return;
            // Both pages: the count's title the one bold line, in the
            // section's own size.
            celdas({L(QStringLiteral("Cuadre de Caja"), 29)}, true);
            // The short page's bold ends with the count's title.
            if (m_d.Ruta == RutaZeta::ImpresoraBreve)
                m_l.append({LineaInformeZeta::Negrita, {}, false, {}, {}});
            const bool todas = m_d.Ruta == RutaZeta::ImpresoraBreve;
            for (std::size_t k = 0; k < f.DesgloseContado.size(); ++k) {
                const MonedaConteo &m = f.DesgloseContado[k];
                if (m.Cantidad > 0 || todas)
                    texto(L(m.Texto.isEmpty() ? contadoLlano(ValoresMonedas()[k]) : m.Texto, 7)
                          + R(QString::number(std::max(m.Cantidad, 0)), 4));
            }
            texto(L(QStringLiteral("TOTAL"), 7) + R(contadoLlano(f.ContadoCuadre()), 4));
            return;
        }
        // A typed amount: its title in the page's plain type, 0,6 cm over
        // the figures.
        if (f.TodasCajas) {
            texto(L(QStringLiteral("Cuadre del Dinero de Todas las Cajas"), 29));
            vacia();
            texto(QString(21, u' ') + R(T(f.ContadoCuadre()), 8));
            return;
        }
        texto(L(QStringLiteral("Cuadre de Caja ") + f.NombreCaja, 29));
        vacia();
        texto(QStringLiteral("Total Teorico        ") + R(M(f.Teorico), 8));
        texto(QStringLiteral("Total Dinero en caja ") + R(M(f.ContadoCuadre()), 8));
        if (descuadre != 0)
            texto(QStringLiteral("Descuadre            ") + R(M(descuadre), 8));
    }

    // The stored report's cash balance: the counted denominations with
    // their plain total, else the expected and counted cash as the screen
    // shows them.
    void cuadreListado(bool porMonedas)
    {
        const FigurasZeta &f = m_f;
        const Centimos descuadre = f.DescuadreCuadre();
        // Counting by denomination, the count entered, or nothing when none
        // was.
        if (f.ModoContarDinero) {
            if (porMonedas)
                cuadreContado(QStringLiteral("Cuadre de Caja") + f.NombreCaja);
            return;
        }
        if (f.TodasCajas) {
            titulo(QStringLiteral("Cuadre del Dinero de Todas las Cajas"));
            vacia();
            celdas({T(f.ContadoCuadre())}, true);
            return;
        }
        titulo(QStringLiteral("Cuadre de Caja ") + f.NombreCaja);
        vacia();
        celdas({QStringLiteral("Total Teorico"), M(f.Teorico)});
        celdas({QStringLiteral("Total Dinero en caja "), T(f.ContadoCuadre())});
        if (descuadre != 0)
            celdas({QStringLiteral("Descuadre"), M(descuadre)}, true);
    }

    void comisiones()
    {
        if (!m_app.state<ParametrosDocumentos>().ImprimeComisiones)
            return;
        if (m_d.Ruta == RutaZeta::Opos || m_d.Ruta == RutaZeta::Puerto || m_d.Ruta == RutaZeta::Correo
            || m_d.Ruta == RutaZeta::Impresora || m_d.Breve) {
            comisionesFijas();
            return;
        }
        Centimos suma = 0;
        // The listing and the column printout head the section always and
        // list every operator with a commission base, at the rate's amount
        // (0,00 at none).
        const bool listado = m_d.Ruta == RutaZeta::Listado || columnas();
        bool alguna = false;
        if (listado) {
            // The listing and the column printout leave a line before them.
            if (m_d.Ruta == RutaZeta::Listado || columnas())
                vacia();
            titulo(QStringLiteral("Comisiones"));
            alguna = true;
        }
        for (const ComisionOperador &k : m_f.Cuadre.Comisiones)
            if (listado ? k.BaseComision > 0 : k.ImporteComision > 0) {
                if (!alguna)
                    titulo(QStringLiteral("Comisiones"));
                alguna = true;
                primeraDestacada({k.Nombre, M(k.ImporteComision)});
                suma += k.ImporteComision;
            }
        if (alguna)
            primeraDestacada({QStringLiteral("Totales"), M(suma)}, true);
    }

    // The print job's, the receipt port's, the mailed report's and both
    // pages' commissions in columns of 15 and 10, headed with no rule, every
    // operator with sales. The port heads them in bold, in the small font
    // with the short layout, and rules 40 over their total; the pages have
    // no rule.
    void comisionesFijas()
    {
        const bool puerto = m_d.Ruta == RutaZeta::Puerto;
        const bool correo = m_d.Ruta == RutaZeta::Correo;
        // Both pages: the heading in plain type 0,6 cm under the count, the
        // total right under the last row.
        const bool pagina = m_d.Breve || m_d.Ruta == RutaZeta::Impresora;
        const bool corto = m_app.state<AjustesImpresion>().TicketCorto;
        // The mailed report heads them with nothing before, and leaves an
        // empty line over their total.
        if (!correo)
            vacia();
        if (corto && !pagina && !correo)
            vacia();
        if (puerto)
            texto(escpos::printModeText(corto ? 9 : 8) + QStringLiteral("Comisiones") + escpos::printModeText(corto ? 1 : 0));
        else
            texto(QStringLiteral("Comisiones"));
        Centimos suma = 0;
        for (const ComisionOperador &k : m_f.Cuadre.Comisiones)
            if (k.BaseComision > 0) {
                // The receipt port prints the names in its own letters.
                texto(L(puerto ? ConvierteAcentos(k.Nombre) : k.Nombre, 15) + R(M(k.ImporteComision), 10));
                suma += k.ImporteComision;
            }
        if (puerto)
            texto(RepiteCadena(QStringLiteral("_"), 40));
        else if (correo)
            vacia();
        else if (!pagina)
            m_l.append({LineaInformeZeta::Separador, {}, false, {}, {}});
        texto(L(QStringLiteral("Totales"), 15) + R(M(suma), 10));
    }

    App &m_app;
    const FigurasZeta &m_f;
    const DisenoZeta &m_d;
    const std::function<void(int)> &m_progreso;
    QList<LineaInformeZeta> m_l;
    bool m_importes20 = false;
    bool m_totalesBreve = false;
};

// The cells of a line over `ancho` characters: the label on the left, the
// other cells aligned right in columns of `columna` characters, each at
// least one blank wider than its text, so that two figures never run
// together. A label that does not fit before its figures takes a line of
// its own above them.
QStringList celdasEnAncho(const QStringList &t, int ancho, int columna)
{
    if (t.isEmpty())
        return {QString()};
    if (t.size() == 1)
        return {t.first()};
    QString derecha;
    for (qsizetype i = 1; i < t.size(); ++i)
        derecha += AlineaDerecha(t[i], qMax(columna, int(t[i].size()) + 1));
    const int sitio = ancho - int(derecha.size());
    if (t.first().size() <= sitio)
        return {AlineaIzquierda(t.first(), sitio) + derecha};
    if (t.first().isEmpty())
        return {derecha};
    return {t.first(), AlineaDerecha(derecha, ancho)};
}

// The column of the receipt's figures: narrower as a line holds more of
// them, so that a label and three or four figures share 32 characters.
int columnaPuerto(qsizetype celdas) { return celdas > 3 ? 7 : celdas == 3 ? 9 : 10; }

QString fechaLarga(const QDate &d)
{
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(d, QStringLiteral("dddd, d MMMM yyyy"));
}

QString titulo(const FigurasZeta &f) { return QStringLiteral("Cierre Caja Numero ") + QString::number(f.Numero); }

} // namespace

QList<LineaInformeZeta> SeccionesZeta(App &app, const FigurasZeta &f, RutaZeta ruta, const std::function<void(int)> &progreso)
{
    return Secciones(app, f, diseno(ruta), progreso).construye();
}

QStringList LineasZetaPuerto(App &app, const FigurasZeta &f, const std::function<void(int)> &progreso)
{
    constexpr int kAncho = 32;
    const QString normal = escpos::printModeText(0);
    // A mode change goes out with no line end: ahead of the next line, and
    // the mode the bold texts return to.
    QString base = normal, codigo;
    QStringList l;
    const QString logo = app.state<AjustesImpresion>().ImprimeLogo ? escpos::storedLogoText(1) : QString();
    // The company's own fields, one a line right-aligned in 20, the post
    // code's label also without a code.
    const auto &pg = app.state<ParametrosDocumentos>();
    l << AlineaDerecha(ConvierteAcentos(pg.EmpresaNombre), 20) << AlineaDerecha(pg.EmpresaNif, 20)
      << AlineaDerecha(QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal, 20)
      << AlineaDerecha(ConvierteAcentos(pg.EmpresaPoblacion), 20) << AlineaDerecha(ConvierteAcentos(pg.EmpresaProvincia), 20);
    l.first().prepend(logo);
    l << RepiteCadena(QStringLiteral("_"), kAncho) << titulo(f)
      << escpos::printModeText(32) + ConvierteAcentos(f.NombreCaja) + normal
      << QStringLiteral("Sesi") + QChar(162) + QStringLiteral("n Abierta el ")
      // The general date form: the time only when the session has one.
      << fmt::formatDateTime(f.InicioSesion, QStringLiteral("General Date"))
      << QStringLiteral("Fecha y Hora del Cierre de Caja ")
      << f.Cierre.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("       ")
             + f.Cierre.toString(QStringLiteral("HH:mm:ss"));
    if (f.Test)
        l << QStringLiteral("CIERRE DE CAJA TEST");
    const auto texto = [&](const QString &t) {
        l << codigo + t;
        codigo.clear();
    };
    for (const LineaInformeZeta &x : SeccionesZeta(app, f, RutaZeta::Puerto, progreso)) {
        switch (x.Clase) {
        case LineaInformeZeta::Separador:
            texto(RepiteCadena(QStringLiteral("_"), kAncho));
            break;
        case LineaInformeZeta::Vacia:
            texto(QString());
            break;
        case LineaInformeZeta::Pausa:
            l << PausaImpresionX();
            break;
        case LineaInformeZeta::ReabrePuerto:
            l << ReabrePuertoX();
            break;
        case LineaInformeZeta::Grande:
        case LineaInformeZeta::Negrita:
            break;
        case LineaInformeZeta::Modo:
            base = escpos::printModeText(x.Textos.value(0).toInt());
            codigo += base;
            break;
        // The sections write no print modes but those their lines carry.
        case LineaInformeZeta::Titulo:
            texto(ConvierteAcentos(x.Textos.value(0)));
            break;
        // The sections' lines go out as stored: a method, operator or
        // place name with its accents in the system's own bytes (the
        // commissions convert their names themselves).
        case LineaInformeZeta::Celdas:
            for (const QString &c : celdasEnAncho(x.Textos, kAncho, columnaPuerto(x.Textos.size())))
                texto(c);
            break;
        }
    }
    if (!codigo.isEmpty())
        l << codigo;
    const int fin = int(app.state<AjustesImpresion>().LineasFinTicket);
    for (int i = 0; i < fin; ++i)
        l << QString();
    return l;
}

void DibujaZetaPagina(App &app, SuperficiePagina &p, const FigurasZeta &f, bool breve,
                      const std::function<void(int)> &progreso)
{
    constexpr double kCm = 567;
    // The full page prints in 11 points under a 14-point title; the short
    // one in 8 under a title two points larger.
    const double puntos = breve ? 8 : 11;  // font sizes in points
    const double puntosTitulo = breve ? puntos + 2 : 14;
    // The page frame of the invoice layout: a page's first line is its
    // first header row (1 cm when it has no header field), the full page
    // prints from the first column of its lines, the short one from the
    // edge; a line past the page height less 1 cm starts the next page.
    const auto primeraFila = [&] {
        const double fila = DamePrimeraFilaCabecera(app);
        return fila == 999 ? 1.0 : fila;
    };
    const double columna = breve ? 0 : DamePrimeraColumnaLineas(app);
    const double alto = DameAltoPagina(app);
    double y = breve ? 0 : primeraFila();
    bool nuevaPagina = false;  // nothing printed yet since the page began
    const auto avanza = [&](double paso) {
        y += paso;
        if (y > alto - 1) {
            p.saltoPagina();
            y = primeraFila();
            p.ponFuente(QStringLiteral("Courier New"), puntos, p.fuente().bold());
            nuevaPagina = true;
        }
    };
    const auto escribe = [&](const QString &texto, double paso) {
        p.escribe(columna * kCm, y * kCm, texto);
        nuevaPagina = false;
        avanza(paso);
    };
    const auto &pg = app.state<ParametrosDocumentos>();
    p.ponFuente(QStringLiteral("Courier New"), puntosTitulo, true);
    escribe(titulo(f), 0.5);
    p.ponFuente(QStringLiteral("Courier New"), puntos, true);
    // Both pages head with the company's own fields, the post code's label
    // also without a code.
    if (!breve) {
        escribe(pg.EmpresaNombre, 0.3);
        escribe(pg.EmpresaNif, 0.3);
        escribe(pg.EmpresaPoblacion + QStringLiteral("    Cp: ") + pg.EmpresaCodigoPostal, 0.3);
        escribe(pg.EmpresaProvincia, 0.5);
    } else {
        // The short page: name and tax id together, then the town with the
        // post code, then the province; an empty one prints as one blank.
        escribe(AlineaDerecha(pg.EmpresaNombre, 1) + QStringLiteral("   ") + pg.EmpresaNif, 0.3);
        escribe(AlineaDerecha(pg.EmpresaPoblacion, 1) + QStringLiteral("    Cp: ") + pg.EmpresaCodigoPostal, 0.3);
        escribe(AlineaDerecha(pg.EmpresaProvincia, 1), 0.5);
    }
    if (!breve && f.Test)
        escribe(QStringLiteral("CIERRE DE CAJA TEST"), 0.3);
    escribe(QStringLiteral("Sesión Abierta el "), 0.3);
    if (breve) {
        // The session's opening day and the closing's day, each as its
        // long date alone; the closing's time under them.
        escribe(fechaLarga(f.InicioSesion.date()), 0.3);
        escribe(fechaLarga(f.Cierre.date()), 0.3);
        escribe(f.Cierre.toString(QStringLiteral("HH:mm")), 0.5);
    } else {
        // The general date form: the time only when the session has one.
        escribe(fmt::formatDateTime(f.InicioSesion, QStringLiteral("General Date")), 0.3);
        escribe(QStringLiteral("Fecha y Hora del Cierre de Caja"), 0.3);
        escribe(f.Cierre.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" a las ")
                    + f.Cierre.toString(QStringLiteral("HH:mm")),
                0.5);
    }
    const int ancho = breve ? 32 : 48;
    bool grandes = false;
    // The short page's bold is on from its title until a section turns it
    // off; its headings keep it as it is.
    bool negrita = breve;
    for (const LineaInformeZeta &x :
         SeccionesZeta(app, f, breve ? RutaZeta::ImpresoraBreve : RutaZeta::Impresora, progreso)) {
        switch (x.Clase) {
        case LineaInformeZeta::Separador:
            // No rule on the page: the gap its line gives, 0,2 cm where it
            // gives none, nothing where it is negative.
            if (x.Paso >= 0)
                avanza(x.Paso > 0 ? x.Paso : 0.2);
            break;
        case LineaInformeZeta::Vacia:
            avanza(0.3);
            break;
        case LineaInformeZeta::Pausa:
        case LineaInformeZeta::ReabrePuerto:
        case LineaInformeZeta::Modo:
            break;
        case LineaInformeZeta::Grande:
            grandes = breve;
            break;
        case LineaInformeZeta::Negrita:
            if (breve)
                negrita = x.Destacada;
            break;
        case LineaInformeZeta::Titulo:
            // The short page's headings two points up, in its bold of the
            // moment; the full page's in its own size, bold.
            grandes = false;
            p.ponFuente(QStringLiteral("Courier New"), breve ? puntos + 2 : puntos, !breve || negrita);
            if (breve && x.EnLinea) {
                // Each line has already taken the step to the next one: the
                // heading goes on the line reached before it, and the line
                // under it follows one step on. At the top of a new page the
                // heading takes the first line.
                if (nuevaPagina) {
                    escribe(x.Textos.value(0), 0.3);
                } else {
                    p.escribe(columna * kCm, (y - 0.3) * kCm, x.Textos.value(0));
                }
            } else {
                escribe(x.Textos.value(0), x.Paso > 0 ? x.Paso : 0.5);
            }
            p.ponFuente(QStringLiteral("Courier New"), puntos, negrita);
            break;
        case LineaInformeZeta::Celdas:
            p.ponFuente(QStringLiteral("Courier New"), grandes ? puntos + 2 : puntos,
                        negrita || (!grandes && x.Destacada));
            for (const QString &c :
                 celdasEnAncho(x.Textos, ancho, x.Textos.size() > 3 ? (breve ? 8 : 10) : (breve ? 10 : 12)))
                escribe(c, 0.3);
            break;
        }
    }
    // A receipt printer driven as a page printer feeds the short report
    // past its tear bar: a mark 4 cm under the last line, 1 cm in.
    if (breve && app.state<AjustesImpresoras>().TicketDefWindows)
        p.escribe(kCm, (y + 4) * kCm, QStringLiteral("-"));
}

QStringList LineasZetaColumnas(App &app, const FigurasZeta &f, const std::function<void(int)> &progreso)
{
    const ColumnasRecibo columnasRecibo = LeeColumnasRecibo(app);
    const int margen = columnasRecibo.margen;
    const int ancho = columnasRecibo.ancho;
    QStringList l;
    const auto columnas = [&](const QString &textos, const QString &alineaciones, const QString &tamanos) {
        l << ComponeLineaColumnas(textos, alineaciones, ancho, tamanos, margen);
    };
    const auto regla = [&] { l << RepiteCadena(QStringLiteral("_"), margen + ancho); };
    const auto una = [&](const QString &t) { columnas(t, QStringLiteral("1"), QStringLiteral("1")); };
    // The company's fields centred in bold, one a line; the sales total in
    // double height between empty lines; the session and the closing.
    const auto &pg = app.state<ParametrosDocumentos>();
    for (const QString &t : {ConvierteAcentos(pg.EmpresaNombre), pg.EmpresaNif, QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal,
                             ConvierteAcentos(pg.EmpresaPoblacion), ConvierteAcentos(pg.EmpresaProvincia)})
        una(t);
    regla();
    una(titulo(f));
    l << QString();
    columnas(QStringLiteral("Total ventas caja ") + f.NombreCaja + u' ' + M(f.Cuadre.TotalVentasCaja), QStringLiteral("1"),
             QStringLiteral("2"));
    l << QString();
    // The session's start as a date, with its time unless it is midnight.
    una(QStringLiteral("Sesi") + QChar(162) + QStringLiteral("n Abierta el ")
        + f.InicioSesion.toString(f.InicioSesion.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                                       : QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // The day of the screen's date label, with the time the closing runs.
    const QDate dia = f.FechaPantalla.isValid() ? f.FechaPantalla : f.Cierre.date();
    una(QStringLiteral("Cerrada el ") + dia.toString(QStringLiteral("dd/MM/yyyy")) + u' '
        + f.Cierre.toString(QStringLiteral("HH:mm:ss")));
    if (f.Test)
        una(QStringLiteral("CIERRE DE CAJA TEST"));
    for (const LineaInformeZeta &x : SeccionesZeta(app, f, RutaZeta::Columnas, progreso)) {
        switch (x.Clase) {
        case LineaInformeZeta::Separador:
            regla();
            break;
        case LineaInformeZeta::Vacia:
            l << QString();
            break;
        case LineaInformeZeta::Pausa:
            l << PausaImpresionX();
            break;
        case LineaInformeZeta::ReabrePuerto:
        case LineaInformeZeta::Modo:
        case LineaInformeZeta::Grande:
        case LineaInformeZeta::Negrita:
            break;
        case LineaInformeZeta::Titulo:
            columnas(ConvierteAcentos(x.Textos.value(0)), QStringLiteral("1"), QStringLiteral("1"));
            break;
        case LineaInformeZeta::Celdas: {
            // Each cell in bold in its own column of the receipt's width: the
            // label on the left, the figures on the right, unless the line
            // gives its own alignments.
            const QString modo = QStringLiteral("1");
            QStringList al{QStringLiteral("0")}, tam{modo};
            for (qsizetype i = 1; i < x.Textos.size(); ++i) {
                al << QStringLiteral("2");
                tam << modo;
            }
            if (!x.Alineaciones.isEmpty())
                al = x.Alineaciones.split(u'#');
            if (!x.Tamanos.isEmpty())
                tam = x.Tamanos.split(u'#');
            // A cell wider than its column is cut to it, as every line of
            // the printout is.
            QStringList textos = x.Textos;
            for (QString &t : textos)
                t = ConvierteAcentos(t);
            columnas(textos.join(u'#'), al.join(u'#'), tam.join(u'#'));
            break;
        }
        }
    }
    // The cash movements listed when the Z asks for them, then the feed
    // to the cutter.
    if (app.state<ParametrosFilasCreadas>().ZImpDetalleMov) {
        regla();
        l << f.ListadoMovimientosColumnas;
    }
    const int fin = int(app.state<AjustesImpresion>().LineasFinTicket);
    for (int i = 0; i < fin; ++i)
        columnas(QString(), QStringLiteral("0"), QStringLiteral("1"));
    // The family sales after a cut of their own, each line as a cell, and
    // their own feed.
    if (!f.ListadoFamilias.isEmpty()) {
        l << CortePapelX();
        for (const QString &t : f.ListadoFamilias)
            columnas(t, QStringLiteral("0"), QStringLiteral("1"));
        for (int i = 0; i < fin; ++i)
            columnas(QString(), QStringLiteral("0"), QStringLiteral("1"));
    }
    return l;
}

QStringList LineasZetaListado(App &app, const FigurasZeta &f)
{
    const ColumnasRecibo columnasRecibo = LeeColumnasRecibo(app);
    const int margen = columnasRecibo.margen;
    const int ancho = columnasRecibo.ancho;
    QStringList l;
    const auto columnas = [&](const QString &textos, const QString &alineaciones, const QString &tamanos) {
        l << ComponeLineaColumnas(textos, alineaciones, ancho, tamanos, margen);
    };
    const auto una = [&](const QString &t) { columnas(t, QStringLiteral("1"), QStringLiteral("1")); };
    const auto regla = [&] { l << RepiteCadena(QStringLiteral("_"), margen + ancho); };
    // The issuer as the till's receipts head, else the company's lines
    // that are given.
    QStringList emisor = LineasCabeceraTicket(app);
    if (emisor.isEmpty()) {
        const auto &pg = app.state<ParametrosDocumentos>();
        emisor = {pg.EmpresaNombre, pg.EmpresaNif,
                  pg.EmpresaCodigoPostal.trimmed().isEmpty() ? QString() : QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal,
                  pg.EmpresaPoblacion, pg.EmpresaProvincia};
        emisor.removeIf([](const QString &t) { return t.trimmed().isEmpty(); });
    }
    for (const QString &t : emisor)
        una(t);
    regla();
    una(titulo(f));
    l << QString();
    columnas(QStringLiteral("Total ventas caja ") + f.NombreCaja + u' ' + M(f.Cuadre.TotalVentasCaja), QStringLiteral("1"),
             QStringLiteral("2"));
    l << QString();
    // The session's start as a date, with its time unless it is midnight;
    // the close on the day of the screen's date label, at the time the
    // closing runs.
    una(QStringLiteral("Sesión Abierta el ")
        + f.InicioSesion.toString(f.InicioSesion.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                                       : QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    const QDate dia = f.FechaPantalla.isValid() ? f.FechaPantalla : f.Cierre.date();
    una(QStringLiteral("Cerrada el ") + dia.toString(QStringLiteral("dd/MM/yyyy")) + u' '
        + f.Cierre.toString(QStringLiteral("HH:mm:ss")));
    if (f.Test)
        una(QStringLiteral("CIERRE DE CAJA TEST"));
    for (const LineaInformeZeta &x : SeccionesZeta(app, f, RutaZeta::Listado)) {
        switch (x.Clase) {
        case LineaInformeZeta::Separador:
            regla();
            break;
        case LineaInformeZeta::Vacia:
            l << QString();
            break;
        case LineaInformeZeta::Pausa:
        case LineaInformeZeta::ReabrePuerto:
        case LineaInformeZeta::Modo:
        case LineaInformeZeta::Grande:
        case LineaInformeZeta::Negrita:
            break;
        case LineaInformeZeta::Titulo:
            una(x.Textos.value(0));
            break;
        case LineaInformeZeta::Celdas:
            // The label on the left, the figures aligned right.
            for (const QString &c : celdasEnAncho(x.Textos, ancho, x.Textos.size() > 3 ? 9 : 12))
                l << QString(margen, u' ') + c;
            break;
        }
    }
    if (app.state<ParametrosFilasCreadas>().ZImpDetalleMov) {
        regla();
        l << ListadoMovimientosCaja(app, f.Caja, ancho);
    }
    if (app.state<ParametrosCierre>().ZImpVentas)
        for (const QString &t : ListadoVentasFamiliasSeleccionadas(app, f.Caja))
            columnas(t, QStringLiteral("0"), QStringLiteral("1"));
    regla();
    return l;
}

namespace {

// The text of the title that follows a rule, if one does.
QString tituloSiguiente(const QList<LineaInformeZeta> &secciones, qsizetype i)
{
    return i + 1 < secciones.size() && secciones[i + 1].Clase == LineaInformeZeta::Titulo ? secciones[i + 1].Textos.value(0)
                                                                                          : QString();
}

// A label and its figure in the fixed 20 and 10 columns; a longer label
// is kept whole and pushes its figure on.
QString importeFijo(const QStringList &t) { return AlineaIzquierda(t[0], 20) + AlineaDerecha(t[1], 10); }

} // namespace

QStringList LineasZetaCiega(App &app, const FigurasZeta &f, const std::function<void(int)> &progreso)
{
    constexpr int kAncho = 40;
    // Each section's rule is as long as the report draws it; the sales
    // sections and the documents by method follow without one.
    static const QHash<QString, int> reglas{{QStringLiteral("Ventas por Lugares"), 0},
                                            {QStringLiteral("Ventas por Operador"), 0},
                                            {QStringLiteral("Ventas segun Forma Pago"), 0},
                                            {QStringLiteral("Movimientos de Caja"), 19},
                                            {QStringLiteral("Total Ingresos Contado"), 22},
                                            {QStringLiteral("N documentos segun forma pago"), 0},
                                            {QStringLiteral("Cobros de Documentos pendientes"), 36},
                                            {QStringLiteral("Aperturas de cajón sin cobrar "), 45},
                                            {QStringLiteral("N articulos cancelados"), 26},
                                            {QStringLiteral("N Documentos Anulados"), 27},
                                            {QStringLiteral("N Invitaciones por Operador"), 27},
                                            {QStringLiteral("Documentos emitidos"), 27}};
    QStringList l;
    const QList<LineaInformeZeta> secciones = SeccionesZeta(app, f, RutaZeta::Ciega, progreso);
    for (qsizetype i = 0; i < secciones.size(); ++i) {
        const LineaInformeZeta &x = secciones[i];
        switch (x.Clase) {
        case LineaInformeZeta::Separador: {
            const QString siguiente = tituloSiguiente(secciones, i);
            const int largo = siguiente.startsWith(QStringLiteral("Comensales ")) ? 0 : reglas.value(siguiente, kAncho);
            if (largo > 0)
                l << RepiteCadena(QStringLiteral("-"), largo);
            break;
        }
        case LineaInformeZeta::Vacia:
            l << QString();
            break;
        case LineaInformeZeta::Pausa:
        case LineaInformeZeta::ReabrePuerto:
        case LineaInformeZeta::Modo:
        case LineaInformeZeta::Grande:
        case LineaInformeZeta::Negrita:
            break;
        case LineaInformeZeta::Titulo:
            l << x.Textos.value(0);
            break;
        case LineaInformeZeta::Celdas:
            if (x.Textos.size() == 2)
                l << importeFijo(x.Textos);
            else
                l << celdasEnAncho(x.Textos, kAncho, x.Textos.size() > 3 ? 9 : 12);
            break;
        }
    }
    return l;
}

QList<ElementoOpos> ElementosZetaOpos(App &app, const FigurasZeta &f, const std::function<void(int)> &progreso)
{
    QList<ElementoOpos> e;
    const auto linea = [&](const QString &t) { e.append({1, 1, 2, t}); };
    const auto &pg = app.state<ParametrosDocumentos>();
    if (app.state<AjustesImpresion>().ImprimeLogo)
        e.append({8, 4, 1, QStringLiteral("-")});
    // The company's fields centred, one a line, then the test banner.
    for (const QString &t : {ConvierteAcentos(pg.EmpresaNombre), pg.EmpresaNif, QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal,
                             ConvierteAcentos(pg.EmpresaPoblacion), ConvierteAcentos(pg.EmpresaProvincia)})
        e.append({1, 1, 1, t});
    if (f.Test)
        e.append({1, 1, 1, QStringLiteral("CIERRE DE CAJA TEST")});
    e.append({9, 3, 1, QStringLiteral("-")});
    e.append({1, 3, 1, titulo(f) + u' ' + f.NombreCaja});
    linea(QStringLiteral("Sesi") + QChar(162) + QStringLiteral("n Abierta el "));
    // The session's start as a date, with its time unless it is midnight.
    linea(f.InicioSesion.toString(f.InicioSesion.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                                       : QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    linea(QStringLiteral("Fecha y Hora del Cierre de Caja "));
    linea(f.Cierre.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("       ") + f.Cierre.toString(QStringLiteral("HH:mm:ss")));
    linea(QStringLiteral("Total ventas caja ") + f.NombreCaja);
    e.append({1, 2, 3, M(f.Cuadre.TotalVentasCaja)});
    const QList<LineaInformeZeta> secciones = SeccionesZeta(app, f, RutaZeta::Opos, progreso);
    for (qsizetype i = 0; i < secciones.size(); ++i) {
        const LineaInformeZeta &x = secciones[i];
        switch (x.Clase) {
        case LineaInformeZeta::Separador: {
            // The places and the operators open with a wide centred rule;
            // the documents by method follow without one.
            const QString siguiente = tituloSiguiente(secciones, i);
            if (siguiente == QLatin1String("Ventas por Lugares") || siguiente == QLatin1String("Ventas por Operador"))
                e.append({9, 3, 1, QStringLiteral("-")});
            else if (siguiente != QLatin1String("N documentos segun forma pago"))
                e.append({9, 1, 2, QStringLiteral("-")});
            break;
        }
        case LineaInformeZeta::Vacia:
            linea(QString());
            break;
        case LineaInformeZeta::Pausa:
        case LineaInformeZeta::ReabrePuerto:
        case LineaInformeZeta::Modo:
        case LineaInformeZeta::Grande:
        case LineaInformeZeta::Negrita:
            break;
        case LineaInformeZeta::Titulo:
            linea(ConvierteAcentos(x.Textos.value(0)));
            break;
        case LineaInformeZeta::Celdas:
            if (x.Textos.size() == 2) {
                linea(importeFijo(x.Textos));
                break;
            }
            for (const QString &c : celdasEnAncho(x.Textos, 40, x.Textos.size() > 3 ? 9 : 12))
                e.append({1, x.Destacada ? 2 : 1, 2, ConvierteAcentos(c)});
            break;
        }
    }
    for (const QString &t : f.ListadoMovimientos)
        linea(t);
    e.append({99, 4, 1, QString()});
    return e;
}

QString AsuntoCierreCajaCompleto(App &app)
{
    // The moment the report is written, not the closing's stored date.
    return QStringLiteral("Cierre de caja completo ")
           + app.clock().now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QStringList LineasCierreCajaCompleto(App &app, const FigurasZeta &f)
{
    constexpr int kAncho = 40;
    const auto &pg = app.state<ParametrosDocumentos>();
    // Element 0 of the buffer is never written. The lines the listing shows
    // before this report (the summary of all tills) go in front of it.
    QStringList l{QString()};
    l << f.Antes << AsuntoCierreCajaCompleto(app);
    for (const QString &t : {pg.EmpresaNombre, pg.EmpresaNif, QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal,
                             pg.EmpresaPoblacion, pg.EmpresaProvincia})
        l << AlineaDerecha(t, 20);
    l << titulo(f)
      << QStringLiteral("Sesion Abierta el ") + f.InicioSesion.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
             + QStringLiteral(" Fecha y hora del cierre de caja ") + f.Cierre.toString(QStringLiteral("dd/MM/yy"))
             + u' ' + f.Cierre.toString(QStringLiteral("HH:mm:ss"));
    if (f.Test)
        l << QStringLiteral("CIERRE DE CAJA TEST");
    // The rule before a section is as long as the report draws it there;
    // some sections follow without one.
    static const QHash<QString, int> reglas{{QStringLiteral("Ventas por Lugares"), 0},
                                            {QStringLiteral("Ventas por Operador"), 0},
                                            {QStringLiteral("Ventas segun Forma Pago"), 0},
                                            {QStringLiteral("Movimientos de caja"), 19},
                                            {QStringLiteral("Total Ingresos Contado"), 22},
                                            {QStringLiteral("Cobros de Documentos pendientes"), 36},
                                            {QStringLiteral("Aperturas de cajón sin cobrar "), 45},
                                            {QStringLiteral("N articulos cancelados"), 26},
                                            {QStringLiteral("N Documentos Anulados"), 27},
                                            {QStringLiteral("Documentos emitidos"), 27},
                                            {QStringLiteral("N documentos segun forma pago"), 0},
                                            {QStringLiteral("Comisiones"), 0}};
    const QList<LineaInformeZeta> secciones = SeccionesZeta(app, f, RutaZeta::Correo);
    for (qsizetype i = 0; i < secciones.size(); ++i) {
        const LineaInformeZeta &x = secciones[i];
        switch (x.Clase) {
        case LineaInformeZeta::Separador: {
            const QString siguiente = i + 1 < secciones.size() && secciones[i + 1].Clase == LineaInformeZeta::Titulo
                                          ? secciones[i + 1].Textos.value(0)
                                          : QString();
            const int largo = reglas.value(siguiente, kAncho);
            if (largo > 0)
                l << RepiteCadena(QStringLiteral("-"), largo);
            break;
        }
        case LineaInformeZeta::Vacia:
            l << QString();
            break;
        case LineaInformeZeta::Pausa:
        case LineaInformeZeta::ReabrePuerto:
        case LineaInformeZeta::Modo:
        case LineaInformeZeta::Grande:
        case LineaInformeZeta::Negrita:
            break;
        case LineaInformeZeta::Titulo:
            l << x.Textos.value(0);
            break;
        case LineaInformeZeta::Celdas:
            if (x.Textos.size() == 2)
                l << importeFijo(x.Textos);
            else
                l << celdasEnAncho(x.Textos, kAncho, x.Textos.size() > 3 ? 9 : 12);
            break;
        }
    }
    // The cash movements and the family sales the closing read while the
    // period was open.
    l << f.ListadoMovimientosCorreo << f.VentasFamilias;
    return l;
}

namespace {

bool enviaCierreCompleto(App &app, const FigurasZeta &f)
{
    // The mail screen's subject is left naming this report, for a mail
    // screen made later; the screen itself is not made here.
    app.state<TextosFrmEmail>().AsuntoEmail = AsuntoCierreCajaCompleto(app);
    // A test closing hands its report over too, under its TEST banner.
    QString asunto = QStringLiteral("Cierre_Caja_Completo");
    return EnviaListadoEmail(app, true, asunto, app.state<AjustesCaja>().CarpetaEmail, QString(),
                             LineasCierreCajaCompleto(app, f));
}

} // namespace

bool GeneraCierreCajaCompleto(App &app, const FigurasZeta &f)
{
    if (!app.state<ParametrosCierre>().EmailZ || !BuzonEmailActivo(app))
        return true;
    return enviaCierreCompleto(app, f);
}

bool CierreCompletoPorCorreo(App &app, RutaZeta ruta)
{
    const bool emailZ = app.state<ParametrosCierre>().EmailZ;
    switch (ruta) {
    case RutaZeta::ImpresoraBreve:
        // The outbox folder, or the till's own mail server standing for it;
        // neither EMAIL_Z nor Telegram.
        return app.state<DispositivosInicio>().EnvioEmailCarpeta || ServidorCorreoConfigurado(app);
    case RutaZeta::Columnas:
        return BuzonEmailActivo(app);
    default:
        return emailZ && BuzonEmailActivo(app);
    }
}

bool ImprimeZetaPagina(App &app, const FigurasZeta &f, bool breve, QString &error,
                       const std::function<void(int)> &progreso)
{
    return ImprimePaginaCierre(
        app, app.state<AjustesImpresoras>().PuertoTicket, QStringLiteral("Z"),
        [&](SuperficiePagina &pagina) { DibujaZetaPagina(app, pagina, f, breve, progreso); }, error);
}

namespace {

// One run: the one closing, then the printing of its figures with the
// screen's progress and, on the forms that send them, the camera events of
// the closing; after the closing, a test closing's too, the complete
// report to the outbox.
ZetaImpresa ejecutaZeta(App &app, const DatosCierreZ &datos, const QString &paso, RutaZeta ruta,
                        const std::function<bool(const FigurasZeta &, QString &)> &imprime)
{
    // The short page sends no camera events.
    const bool camaras = ruta != RutaZeta::ImpresoraBreve;
    ZetaImpresa z;
    z.Cierre = CierraCajaZ(app, datos);
    if (!z.Cierre.Hecho) {
        z.Error = z.Cierre.Error;
        return z;
    }
    const FigurasZeta &f = z.Cierre.Resultado.Figuras;
    if (camaras)
        EventosCamarasZeta(app, f, ruta);
    try {
        z.Impreso = imprime(f, z.Error);
    } catch (const std::exception &e) {
        z.Impreso = false;
        z.Error = TextoError(e);
    }
    if (datos.Progreso)
        datos.Progreso(60);
    if (!z.Impreso) {
        if (z.Error.isEmpty())
            z.Error = QStringLiteral("No se ha podido imprimir el cierre de caja");
        EscribeLog(app, paso + z.Error);
    }
    if (CierreCompletoPorCorreo(app, ruta) && !enviaCierreCompleto(app, f)) {
        const QString buzon = QStringLiteral("No se puede enviar a la carpeta email");
        z.Error = z.Error.isEmpty() ? buzon : z.Error + u'\r' + buzon;
    }
    if (datos.Progreso)
        datos.Progreso(65);
    return z;
}

} // namespace

QList<QStringList> TextosCamarasZeta(App &app, const FigurasZeta &f, RutaZeta ruta)
{
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    const QString descuadre = M(f.Descuadre());
    const QString uno = QStringLiteral("1"), cero = QStringLiteral("0");
    const auto evento = [&](const QString &tipo, const QStringList &cinco) {
        return QStringList{tipo} + cinco + QStringList{operador, cero, cero, f.Caja, descuadre};
    };
    const auto texto = [&](const QString &etiqueta, Centimos importe) {
        return evento(QStringLiteral("22"), {uno, uno, uno, uno, etiqueta + QStringLiteral(" : ") + M(importe)});
    };
    const CuadreCajaZ &c = f.Cuadre;
    // The balance's labels as the closing screen's grid holds them, their
    // sign cut off and their blanks kept: the receipt port takes them as
    // the grid of every till pads them, the other forms as the screen shows
    // this closing.
    const bool todas = ruta == RutaZeta::Puerto || f.TodasCajas;
    return {evento(QStringLiteral("17"), {QStringLiteral("Z ") + QString::number(f.Numero) + u' ' + f.NombreCaja,
                                          M(f.DineroContado), M(f.DineroRetirar), M(f.DineroDejarCaja),
                                          QStringLiteral("Z")}),
            texto(QStringLiteral("Total Ventas Contado"), c.TotalVentasContadoCaja),
            texto(todas ? QStringLiteral(" Total ventas  ") : QStringLiteral(" Total ventas"), c.TotalVentasCaja),
            texto(QStringLiteral(" Total entradas          "), c.TotalEntradasCaja),
            texto(todas ? QStringLiteral(" Total salidas           ") : QStringLiteral(" Total salidas"),
                  c.TotalSalidasCaja),
            // The full page cuts the first letter off the last label too.
            texto(ruta == RutaZeta::Impresora ? QStringLiteral("OTAL teórico") : QStringLiteral("TOTAL teórico"),
                  f.Teorico),
            evento(QStringLiteral("22"), {uno, uno, uno, uno, QStringLiteral("Descuadre  : ") + descuadre}),
            texto(todas ? QStringLiteral("Total Retirado") : QStringLiteral("Dinero a retirar"), f.DineroRetirar),
            texto(QStringLiteral("Dinero en caja"), f.DineroDejarCaja)};
}

void EventosCamarasZeta(App &app, const FigurasZeta &f, RutaZeta ruta)
{
    // The full page sends its events on every camera link, the camera
    // printer's too; the other forms leave that link out.
    if (!app.state<EstadoCamaras>().ConCamaras
        || (ruta != RutaZeta::Impresora && app.state<ParametrosCobro>().CamaraSegurTipo == 2))
        return;
    for (const QStringList &e : TextosCamarasZeta(app, f, ruta))
        EnviaEventoCamaras(app, short(e.first().toInt()), e.mid(1));
}

ZetaImpresa ImprimeZetaPuerto(App &app, const DatosCierreZ &datos)
{
    return ejecutaZeta(app, datos, QStringLiteral("ImprimeZetaPuerto "), RutaZeta::Puerto, [&](const FigurasZeta &f, QString &error) {
        return ImprimeLineasPuerto(app, LineasZetaPuerto(app, f, datos.Progreso), error);
    });
}

ZetaImpresa ImprimeZetaImpresora(App &app, const DatosCierreZ &datos)
{
    return ejecutaZeta(app, datos, QStringLiteral("ImprimeZetaImpresora "), RutaZeta::Impresora,
                       [&](const FigurasZeta &f, QString &error) {
                           return ImprimeZetaPagina(app, f, false, error, datos.Progreso);
                       });
}

ZetaImpresa ImprimeZetaImpresoraBreve(App &app, const DatosCierreZ &datos)
{
    return ejecutaZeta(app, datos, QStringLiteral("ImprimeZetaImpresoraBreve "), RutaZeta::ImpresoraBreve,
                       [&](const FigurasZeta &f, QString &error) {
                           return ImprimeZetaPagina(app, f, true, error, datos.Progreso);
                       });
}

ZetaImpresa ImprimeCierreCajaColumnas(App &app, const DatosCierreZ &datos)
{
    return ejecutaZeta(app, datos, QStringLiteral("ImprimeCierreCajaColumnas "), RutaZeta::Columnas,
                       [&](const FigurasZeta &f, QString &error) {
                           return ImprimeLineasSpool(app, LineasZetaColumnas(app, f, datos.Progreso), error,
                                                     app.state<AjustesImpresion>().ImprimeLogo);
                       });
}

ZetaImpresa ImprimeCierreCajaOpos(App &app, const DatosCierreZ &datos)
{
    return ejecutaZeta(app, datos, QStringLiteral("ImprimeCierreCajaOpos "), RutaZeta::Opos, [&](const FigurasZeta &f, QString &error) {
        const bool informe = ImprimeElementosOpos(app, ElementosZetaOpos(app, f, datos.Progreso), error);
        if (f.ListadoFamilias.isEmpty())
            return informe;
        // The family sales go out as a job of their own, whether or not the
        // report's job could be handed over; the first failure is told.
        QList<ElementoOpos> familias;
        for (const QString &t : f.ListadoFamilias)
            familias.append({1, 1, 2, t});
        familias.append({99, 4, 1, QString()});
        QString errorFamilias;
        const bool ventas = ImprimeElementosOpos(app, familias, errorFamilias);
        if (informe && !ventas)
            error = errorFamilias;
        return informe && ventas;
    });
}

} // namespace tpv
