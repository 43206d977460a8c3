#include "closing/informes_zeta.h"
#include "closing/pagina_cierre.h"
#include "closing/columnas_recibo.h"

#include "backoffice/listados.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "printing/superficie_pagina.h"
#include "printing/esc_pos.h"
#include "printing/texto_impresora.h"
#include "services/buzon_email.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cierre.h"
#include "state/parametros_documentos.h"

#include <QLocale>

#include <functional>

namespace tpv {

namespace {

// The text of an amount in cents, where a form prints it.
QString M(Centimos c) { return FormateaCentimos(c); }
QString tasa(double r) { return QString::number(r).replace(u'.', u','); }

// Appends the report lines of the sections.
class Secciones
{
public:
    Secciones(App &app, const FigurasZeta &f, bool breve) : m_app(app), m_f(f), m_breve(breve) {}

    QList<LineaInformeZeta> construye()
    {
        ventas();
        operadores();
        formasPago();
        movimientos();
        totalesCaja();
        estadisticas();
        anulaciones();
        cuadre();
        return m_l;
    }

private:
    QString E(const char *completa, const char *breve) const
    {
        return QString::fromUtf8(m_breve ? breve : completa);
    }
    void titulo(const QString &t)
    {
        m_l.append({LineaInformeZeta::Separador, {}, false});
        m_l.append({LineaInformeZeta::Titulo, {t}, false});
    }
    void celdas(const QStringList &t, bool destacada = false) { m_l.append({LineaInformeZeta::Celdas, t, destacada}); }
    void vacia() { m_l.append({LineaInformeZeta::Vacia, {}, false}); }

    void ventas()
    {
        const FigurasZeta &f = m_f;
        celdas({E("Total Ventas Caja", "Total Ventas"), M(f.Cuadre.TotalVentasCaja)}, true);
        const QString impuesto = m_app.state<ParametrosDocumentos>().TextoNombImpuesto;
        titulo(E("Desglose de ", "") + impuesto);
        celdas({QStringLiteral("Tasa"), E("Base", "Base"), impuesto, QStringLiteral("Total")});
        bool recargo = false;
        for (const DesgloseIva &t : f.Iva) {
            if (t.BaseImponible == 0 && t.CuotaIva == 0)
                continue;
            celdas({tasa(t.PorcentajeIva) + u'%', M(t.BaseImponible), M(t.CuotaIva), M(t.BaseImponible + t.CuotaIva)});
            recargo = recargo || t.CuotaRecargo != 0;
        }
        if (recargo) {
            celdas({E("Recargo Equivalencia", "Recargo")});
            for (const DesgloseIva &t : f.Iva)
                if (t.CuotaRecargo != 0)
                    celdas({tasa(t.PorcentajeRecargo) + u'%', M(t.CuotaRecargo)});
        }
        titulo(E("Ventas por Lugares", "Lugares"));
        for (const ImporteMesa &l : f.X.ListaLugares)
            celdas({u'-' + l.NombreLugar, SumaImportesLugar(f.X.VentasPorMesa, l.CodigoLugar)});
        const QString borrado = SumaImportesLugar(f.X.VentasPorMesa, QStringLiteral("NoEncontrado"));
        if (ACentimos(borrado) != 0)
            celdas({E("-Lugar Borrado", "-Borrado"), borrado});
    }

    void operadores()
    {
        titulo(E("Ventas por Operador", "Operadores"));
        celdas({QStringLiteral("Operador"), QStringLiteral("Contado"), QStringLiteral("Total")});
        Centimos contado = 0, total = 0;
        for (const VentasOperador &o : m_f.X.Operadores) {
            if (o.Total == 0 && o.Contado == 0)
                continue;
            celdas({o.Nombre, M(o.Contado), M(o.Total)});
            contado += o.Contado;
            total += o.Total;
        }
        celdas({QStringLiteral("Totales"), M(contado), M(total)}, true);
    }

    void formasPago()
    {
        titulo(E("Ventas por Formas de Pago", "Formas de Pago"));
        for (const VentasFormaPago &p : m_f.X.FormasPago)
            if (p.Ventas != 0)
                celdas({p.Descripcion, M(p.Ventas)});
    }

    void movimientos()
    {
        const FigurasZeta &f = m_f;
        titulo(E("Movimientos de Caja", "Movimientos"));
        celdas({E(" Entradas de dinero", " Entradas")});
        for (const SumaMovimiento &s : f.Entradas)
            celdas({QStringLiteral("  -") + s.Descripcion, M(s.Importe)});
        if (f.CobrosDocumentos > 0)
            celdas({E("  -Cobros pendientes", "  -Cobros"), M(f.CobrosContado)});
        celdas({E(" Salidas de dinero", " Salidas")});
        for (const SumaMovimiento &s : f.Salidas)
            celdas({QStringLiteral("  -") + s.Descripcion, M(s.Importe)});
        if (f.Cuadre.TotalComisionesCaja > 0)
            celdas({QStringLiteral("  -Comisiones"), M(f.Cuadre.TotalComisionesCaja)});
    }

    void totalesCaja()
    {
        const FigurasZeta &f = m_f;
        Centimos entradas = 0, salidas = f.Cuadre.TotalComisionesCaja;
        for (const SumaMovimiento &s : f.Entradas)
            entradas += s.Importe;
        for (const SumaMovimiento &s : f.Salidas)
            salidas += s.Importe;
        titulo(E("Total Ingresos Contado", "Totales Contado"));
        celdas({E(" -Dinero inicio día", " -Inicio"), M(f.DineroInicio)});
        celdas({E(" -Ingreso contado", " -Contado"), M(f.X.TotalContado)});
        celdas({E(" -Entradas de fondos", " -Entradas"), M(entradas - f.DineroInicio + f.CobrosContado)});
        celdas({E(" -Salida de fondos", " -Salidas"), M(salidas)});
        celdas({E(" -Dinero teórico", " -Teórico"), M(f.Teorico)});
        celdas({E(" -Dinero contado", " -Contado caja"), M(f.DineroContado)});
        celdas({QStringLiteral(" -Descuadre"), M(f.Descuadre())});
        vacia();
        celdas({E("TOTAL RETIRADO", "RETIRADO"), M(f.DineroRetirar)}, true);
        celdas({E("TOTAL EN CAJA", "EN CAJA"), M(f.TotalEnCaja())}, true);
        celdas({E("Dejado en caja", "Dejado"), M(f.DineroDejarCaja)});
        static const char *const nombres[][2] = {{"Tickets", "Tick."}, {"Facturas", "Fact."}, {"Albaranes", "Alb."}};
        for (qsizetype i = 0; i < f.Rangos.size() && i < 3; ++i) {
            const RangoTipo &r = f.Rangos[i];
            celdas({E(nombres[i][0], nombres[i][1]), QString::number(r.Cuantos), M(r.Importe)});
            if (r.Cuantos > 0 && m_app.state<ParametrosCierre>().ZImpNTick)
                celdas({QStringLiteral("  ") + NumeroDocumentoLegible(r.Primero) + QStringLiteral(" - ")
                        + NumeroDocumentoLegible(r.Ultimo)});
        }
    }

    void estadisticas()
    {
        const FigurasZeta &f = m_f;
        titulo(E("Documentos por forma de pago", "Documentos"));
        for (const VentasFormaPago &p : f.X.FormasPago)
            if (p.Ventas != 0)
                celdas({p.Descripcion, M(p.Ventas)});
        celdas({E("Total Comensales", "Comensales"), QString::number(f.X.Comensales)});
        celdas({E("Documentos cobrados", "Cobros pend."), QString::number(f.CobrosDocumentos)});
        celdas({E("Aperturas de cajón", "Aperturas"), QString::number(f.AperturasCajon)});
    }

    void anulaciones()
    {
        const FigurasZeta &f = m_f;
        if (f.ArticulosCancelados != 0) {
            titulo(E("N articulos cancelados", "Cancelados"));
            celdas({QString::number(f.ArticulosCancelados), M(f.ImporteCancelado)});
        }
        if (f.DocumentosAnulados != 0) {
            titulo(E("N Documentos Anulados", "Anulados"));
            celdas({QString::number(f.DocumentosAnulados), M(f.ImporteAnulado)});
        }
        bool propinas = false;
        for (const BoteOperador &b : f.X.BotesOperador)
            propinas = propinas || !b.Nombre.isEmpty();
        if (!propinas)
            return;
        titulo(QStringLiteral("Propinas"));
        celdas({QStringLiteral("Operador"), QStringLiteral("Contado"), QStringLiteral("Tarjeta"), QStringLiteral("TOTAL")});
        Centimos contado = 0, tarjeta = 0, total = 0;
        for (const BoteOperador &b : f.X.BotesOperador) {
            if (b.Nombre.isEmpty())
                continue;
            celdas({b.Nombre, M(b.Contado), M(b.Tarjeta), M(b.Total)});
            contado += b.Contado;
            tarjeta += b.Tarjeta;
            total += b.Total;
        }
        celdas({QStringLiteral("Totales"), M(contado), M(tarjeta), M(total)}, true);
    }

    void cuadre()
    {
        const FigurasZeta &f = m_f;
        // In a closing of every till each till withdraws what it should
        // hold: the count is that of every till.
        titulo(f.TodasCajas ? E("Cuadre del Dinero de Todas las Cajas", "Cuadre Todas las Cajas")
                            : E("Cuadre de Caja ", "Cuadre ") + f.NombreCaja);
        bool porMonedas = false;
        for (const MonedaConteo &m : f.DesgloseContado)
            porMonedas = porMonedas || m.Cantidad != 0;
        if (porMonedas)
            for (const MonedaConteo &m : f.DesgloseContado)
                if (m.Cantidad != 0)
                    celdas({QString::number(m.Cantidad) + QStringLiteral(" x ") + m.Texto, M(m.Valor * m.Cantidad)});
        celdas({E("Dinero contado", "Contado"), M(f.DineroContado)});
        celdas({E("Dinero teórico", "Teórico"), M(f.Teorico)});
        celdas({QStringLiteral("Descuadre"), M(f.Descuadre())}, true);
        if (!m_app.state<ParametrosDocumentos>().ImprimeComisiones)
            return;
        Centimos suma = 0;
        bool alguna = false;
        for (const ComisionOperador &k : f.Cuadre.Comisiones)
            if (k.ImporteComision > 0) {
                if (!alguna)
                    titulo(QStringLiteral("Comisiones"));
                alguna = true;
                celdas({k.Nombre, M(k.ImporteComision)});
                suma += k.ImporteComision;
            }
        if (alguna)
            celdas({QStringLiteral("Totales"), M(suma)}, true);
    }

    App &m_app;
    const FigurasZeta &m_f;
    const bool m_breve;
    QList<LineaInformeZeta> m_l;
};

// The cells of a line over `ancho` characters: the label on the left, the
// other cells in columns of `columna` characters on the right.
QString celdasEnAncho(const QStringList &t, int ancho, int columna)
{
    if (t.isEmpty())
        return QString();
    const int derecha = int(t.size() - 1) * columna;
    QString l = AlineaIzquierda(t.first(), qMax(0, ancho - derecha));
    for (qsizetype i = 1; i < t.size(); ++i)
        l += AlineaDerecha(t[i], columna);
    return l;
}

QString fechaLarga(const QDate &d)
{
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(d, QStringLiteral("dddd, d MMMM yyyy"));
}

QString titulo(const FigurasZeta &f) { return QStringLiteral("Cierre Caja Numero ") + QString::number(f.Numero); }

} // namespace

QList<LineaInformeZeta> SeccionesZeta(App &app, const FigurasZeta &f, bool breve)
{
    return Secciones(app, f, breve).construye();
}

QStringList LineasZetaPuerto(App &app, const FigurasZeta &f)
{
    constexpr int kAncho = 32;
    const QString normal = escpos::printModeText(0);
    QStringList l;
    const QString logo = app.state<AjustesImpresion>().ImprimeLogo ? escpos::storedLogoText(1) : QString();
    l << CabeceraEmpresaRecibo(app);
    l.first().prepend(logo);
    l << RepiteCadena(QStringLiteral("_"), kAncho) << titulo(f)
      << escpos::printModeText(32) + ConvierteAcentos(f.NombreCaja) + normal
      << QStringLiteral("Sesi") + QChar(162) + QStringLiteral("n Abierta el ")
      << f.InicioSesion.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
      << QStringLiteral("Fecha y Hora del Cierre de Caja ")
      << f.Cierre.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("       ")
             + f.Cierre.toString(QStringLiteral("HH:mm:ss"));
    if (f.Test)
        l << QStringLiteral("CIERRE DE CAJA TEST");
    for (const LineaInformeZeta &x : SeccionesZeta(app, f, false)) {
        switch (x.Clase) {
        case LineaInformeZeta::Separador:
            l << RepiteCadena(QStringLiteral("_"), kAncho);
            break;
        case LineaInformeZeta::Vacia:
            l << QString();
            break;
        case LineaInformeZeta::Titulo:
            l << escpos::printModeText(8) + ConvierteAcentos(x.Textos.value(0)) + normal;
            break;
        case LineaInformeZeta::Celdas: {
            const QString t = ConvierteAcentos(celdasEnAncho(x.Textos, kAncho, x.Textos.size() > 3 ? 8 : 10));
            l << (x.Destacada ? escpos::printModeText(8) + t + normal : t);
            break;
        }
        }
    }
    const int fin = int(app.state<AjustesImpresion>().LineasFinTicket);
    for (int i = 0; i < fin; ++i)
        l << QString();
    return l;
}

void DibujaZetaPagina(App &app, SuperficiePagina &p, const FigurasZeta &f, bool breve)
{
    constexpr double kCm = 567;
    constexpr double kBase = 8;
    double y = 0;
    // The line moves down by the step; past the page's foot the drawing
    // goes on at the top of the next page.
    const auto avanza = [&](double paso) {
        y += paso;
        if (y > 27.7 - 1) {
            p.saltoPagina();
            y = 1;
            p.ponFuente(QStringLiteral("Courier New"), kBase, p.fuente().bold());
        }
    };
    const auto escribe = [&](const QString &texto, double paso) {
        p.escribe(0, y * kCm, texto);
        avanza(paso);
    };
    const auto &pg = app.state<ParametrosDocumentos>();
    p.ponFuente(QStringLiteral("Courier New"), kBase + 2, true);
    escribe(titulo(f), 0.5);
    p.ponFuente(QStringLiteral("Courier New"), kBase, true);
    // The issuer as the till's receipts head (its header lines), else the company.
    if (const QStringList propias = LineasCabeceraTicket(app); !propias.isEmpty()) {
        for (qsizetype i = 0; i < propias.size(); ++i)
            escribe(propias.at(i), i + 1 < propias.size() ? 0.3 : 0.5);
    } else {
        escribe(AlineaDerecha(pg.EmpresaNombre, 1) + QStringLiteral("   ") + pg.EmpresaNif, 0.3);
        escribe(AlineaDerecha(pg.EmpresaPoblacion, 1) + QStringLiteral("    Cp: ") + pg.EmpresaCodigoPostal, 0.3);
        escribe(AlineaDerecha(pg.EmpresaProvincia, 1), 0.5);
    }
    escribe(QStringLiteral("Sesión Abierta el "), 0.3);
    escribe(fechaLarga(f.InicioSesion.date()), 0.3);
    escribe(fechaLarga(f.Cierre.date()), 0.3);
    escribe(f.Cierre.toString(QStringLiteral("HH:mm")), 0.5);
    if (!breve && f.Test)
        escribe(QStringLiteral("CIERRE DE CAJA TEST"), 0.3);
    const int ancho = breve ? 32 : 48;
    for (const LineaInformeZeta &x : SeccionesZeta(app, f, breve)) {
        switch (x.Clase) {
        case LineaInformeZeta::Separador:
            avanza(0.2);
            break;
        case LineaInformeZeta::Vacia:
            avanza(0.3);
            break;
        case LineaInformeZeta::Titulo:
            p.ponFuente(QStringLiteral("Courier New"), kBase + 2, true);
            escribe(x.Textos.value(0), 0.5);
            p.ponFuente(QStringLiteral("Courier New"), kBase, false);
            break;
        case LineaInformeZeta::Celdas:
            p.ponFuente(QStringLiteral("Courier New"), kBase, x.Destacada);
            escribe(celdasEnAncho(x.Textos, ancho, x.Textos.size() > 3 ? (breve ? 8 : 10) : (breve ? 10 : 12)), 0.3);
            break;
        }
    }
}

QStringList LineasZetaColumnas(App &app, const FigurasZeta &f)
{
    const ColumnasRecibo columnasRecibo = LeeColumnasRecibo(app);
    const int margen = columnasRecibo.margen;
    const int ancho = columnasRecibo.ancho;
    QStringList l;
    const auto columnas = [&](const QString &textos, const QString &alineaciones, const QString &tamanos) {
        l << ComponeLineaColumnas(textos, alineaciones, ancho, tamanos, margen);
    };
    const auto regla = [&] { l << RepiteCadena(QStringLiteral("_"), margen + ancho); };
    for (const QString &t : CabeceraEmpresaRecibo(app))
        columnas(t.trimmed(), QStringLiteral("1"), QStringLiteral("0"));
    regla();
    columnas(titulo(f), QStringLiteral("1"), QStringLiteral("2"));
    columnas(ConvierteAcentos(f.NombreCaja), QStringLiteral("1"), QStringLiteral("1"));
    columnas(ConvierteAcentos(QStringLiteral("Sesión Abierta el#")) + f.InicioSesion.toString(QStringLiteral("dd/MM/yy HH:mm")),
             QStringLiteral("0#2"), QStringLiteral("0#0"));
    columnas(QStringLiteral("Cierre#") + f.Cierre.toString(QStringLiteral("dd/MM/yy HH:mm")), QStringLiteral("0#2"),
             QStringLiteral("0#0"));
    if (f.Test)
        columnas(QStringLiteral("CIERRE DE CAJA TEST"), QStringLiteral("1"), QStringLiteral("1"));
    for (const LineaInformeZeta &x : SeccionesZeta(app, f, false)) {
        switch (x.Clase) {
        case LineaInformeZeta::Separador:
            regla();
            break;
        case LineaInformeZeta::Vacia:
            l << QString();
            break;
        case LineaInformeZeta::Titulo:
            columnas(ConvierteAcentos(x.Textos.value(0)), QStringLiteral("1"), QStringLiteral("1"));
            break;
        case LineaInformeZeta::Celdas: {
            const QString modo = x.Destacada ? QStringLiteral("1") : QStringLiteral("0");
            QStringList al{QStringLiteral("0")}, tam{modo};
            for (qsizetype i = 1; i < x.Textos.size(); ++i) {
                al << QStringLiteral("2");
                tam << modo;
            }
            QStringList textos = x.Textos;
            for (QString &t : textos)
                t = ConvierteAcentos(t);
            columnas(textos.join(u'#'), al.join(u'#'), tam.join(u'#'));
            break;
        }
        }
    }
    regla();
    return l;
}

QList<ElementoOpos> ElementosZetaOpos(App &app, const FigurasZeta &f)
{
    QList<ElementoOpos> e;
    const auto linea = [&](const QString &t) { e.append({1, 1, 2, t}); };
    if (app.state<AjustesImpresion>().ImprimeLogo)
        e.append({8, 3, 1, QStringLiteral("-")});
    for (const QString &t : CabeceraEmpresaRecibo(app))
        e.append({2, 3, 1, t});
    e.append({1, 3, 1, titulo(f)});
    e.append({1, 2, 1, ConvierteAcentos(f.NombreCaja)});
    linea(ConvierteAcentos(QStringLiteral("Sesión Abierta el ")) + f.InicioSesion.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    linea(QStringLiteral("Cierre ") + f.Cierre.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    if (f.Test)
        linea(QStringLiteral("CIERRE DE CAJA TEST"));
    for (const LineaInformeZeta &x : SeccionesZeta(app, f, false)) {
        switch (x.Clase) {
        case LineaInformeZeta::Separador:
            e.append({9, 1, 2, QStringLiteral("-")});
            break;
        case LineaInformeZeta::Vacia:
            break;
        case LineaInformeZeta::Titulo:
            e.append({1, 2, 2, ConvierteAcentos(x.Textos.value(0))});
            break;
        case LineaInformeZeta::Celdas:
            e.append({1, x.Destacada ? 2 : 1, 2,
                      ConvierteAcentos(celdasEnAncho(x.Textos, 40, x.Textos.size() > 3 ? 9 : 12))});
            break;
        }
    }
    e.append({99, 4, 1, QString()});
    return e;
}

QStringList LineasCierreCajaCompleto(const FigurasZeta &f)
{
    QStringList l{QString()};
    l << f.Informe << f.VentasFamilias;
    return l;
}

bool GeneraCierreCajaCompleto(App &app, const FigurasZeta &f)
{
    if (f.Test || !BuzonEmailActivo(app))
        return true;
    QString asunto = QStringLiteral("Cierre_Caja_Completo");
    return EnviaListadoEmail(app, true, asunto, app.state<AjustesCaja>().CarpetaEmail, QString(),
                             LineasCierreCajaCompleto(f));
}

bool ImprimeZetaPagina(App &app, const FigurasZeta &f, bool breve, QString &error)
{
    return ImprimePaginaCierre(
        app, app.state<AjustesImpresoras>().PuertoTicket, QStringLiteral("Z"),
        [&](SuperficiePagina &pagina) { DibujaZetaPagina(app, pagina, f, breve); }, error);
}

namespace {

// One run: the one closing, then the printing of its figures; after a
// committed closing, the complete report to the outbox.
ZetaImpresa ejecutaZeta(App &app, const DatosCierreZ &datos, const QString &paso,
                        const std::function<bool(const FigurasZeta &, QString &)> &imprime)
{
    ZetaImpresa z;
    z.Cierre = CierraCajaZ(app, datos);
    if (!z.Cierre.Hecho) {
        z.Error = z.Cierre.Error;
        return z;
    }
    const FigurasZeta &f = z.Cierre.Resultado.Figuras;
    try {
        z.Impreso = imprime(f, z.Error);
    } catch (const std::exception &e) {
        z.Impreso = false;
        z.Error = TextoError(e);
    }
    if (!z.Impreso) {
        if (z.Error.isEmpty())
            z.Error = QStringLiteral("No se ha podido imprimir el cierre de caja");
        EscribeLog(app, paso + z.Error);
    }
    if (!GeneraCierreCajaCompleto(app, f)) {
        const QString buzon = QStringLiteral("No se ha podido dejar el cierre completo en la carpeta email");
        z.Error = z.Error.isEmpty() ? buzon : z.Error + u'\r' + buzon;
    }
    return z;
}

} // namespace

ZetaImpresa ImprimeZetaPuerto(App &app, const DatosCierreZ &datos)
{
    return ejecutaZeta(app, datos, QStringLiteral("ImprimeZetaPuerto "), [&](const FigurasZeta &f, QString &error) {
        return ImprimeLineasPuerto(app, LineasZetaPuerto(app, f), error);
    });
}

ZetaImpresa ImprimeZetaImpresora(App &app, const DatosCierreZ &datos)
{
    return ejecutaZeta(app, datos, QStringLiteral("ImprimeZetaImpresora "), [&](const FigurasZeta &f, QString &error) {
        return ImprimeZetaPagina(app, f, false, error);
    });
}

ZetaImpresa ImprimeZetaImpresoraBreve(App &app, const DatosCierreZ &datos)
{
    return ejecutaZeta(app, datos, QStringLiteral("ImprimeZetaImpresoraBreve "),
                       [&](const FigurasZeta &f, QString &error) { return ImprimeZetaPagina(app, f, true, error); });
}

ZetaImpresa ImprimeCierreCajaColumnas(App &app, const DatosCierreZ &datos)
{
    return ejecutaZeta(app, datos, QStringLiteral("ImprimeCierreCajaColumnas "), [&](const FigurasZeta &f, QString &error) {
        return ImprimeLineasSpool(app, LineasZetaColumnas(app, f), error, app.state<AjustesImpresion>().ImprimeLogo);
    });
}

ZetaImpresa ImprimeCierreCajaOpos(App &app, const DatosCierreZ &datos)
{
    return ejecutaZeta(app, datos, QStringLiteral("ImprimeCierreCajaOpos "), [&](const FigurasZeta &f, QString &error) {
        return ImprimeElementosOpos(app, ElementosZetaOpos(app, f), error);
    });
}

} // namespace tpv
