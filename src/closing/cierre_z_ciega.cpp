#include "closing/cierre_z_ciega.h"
#include "closing/columnas_recibo.h"

#include "backoffice/listados.h"
#include "closing/informe_cierre_ciego.h"
#include "closing/stock_cierre.h"
#include "core/comandos_parametros_locales.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "fiscal/facturacion_peru.h"
#include "core/app.h"
#include "core/bloqueo_cierre.h"
#include "core/base_principal.h"
#include "core/error_programa.h"
#include "core/estado_sesion.h"
#include "core/formato.h"
#include "core/numeracion.h"
#include "core/numero_coma.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "printing/bloques_recibo.h"
#include "printing/esc_pos.h"
#include "printing/ruta_impresion.h"
#include "printing/texto_impresora.h"
#include "services/buzon_email.h"
#include "state/parametros_cierre.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/parametros_documentos.h"
#include "state/textos_pantallas_email.h"

#include <QFile>

#include <cmath>
#include <functional>

#include <stdexcept>

namespace tpv {

namespace {

const QString kTodasCiega = QStringLiteral("Cuadre del Dinero de Todas las Cajas");

// A label in 29 columns and its amount in 10.
QString lineaImporteCiega(const QString &etiqueta, const QString &importe)
{
    return AlineaIzquierda(etiqueta, 29) + AlineaDerecha(importe, 10);
}

// The counted denominations, each the face value in 7 columns and the
// pieces in 4.
QStringList lineasConteoCiega(const ConteoDinero &conteo)
{
    QStringList l;
    if (conteo[0].Texto.isEmpty())
        return l;
    for (const MonedaConteo &m : conteo)
        if (m.Cantidad > 0)
            l << AlineaIzquierda(m.Texto, 7) + AlineaDerecha(QString::number(m.Cantidad), 4);
    return l;
}

// A till's description; its code when it has no row.
QString NombreCajaCiega(App &app, const QString &caja)
{
    db::Recordset c = BasePrincipal(app).execute(TPV_SQL("SELECT DescripcionCaja FROM Cajas WHERE ncaja = ?"), {caja});
    return c.isEmpty() ? caja : c.text(QStringLiteral("DescripcionCaja"));
}

} // namespace

TotalesCajaCiega CalculaTotalesCajaCiega(App &app, const QString &caja)
{
    // The same balance the Z closing screen shows, without commissions.
    const CuadreCajaZ c = CalculaCuadreCaja(app, caja, false);
    TotalesCajaCiega t;
    t.TotalVentas = c.TotalVentasCaja;
    t.TotalEfectivo = c.TotalVentasContadoCaja;
    t.TotalEntradas = c.TotalEntradasCaja;
    t.TotalSalidas = c.TotalSalidasCaja;
    t.HayDocumentos = c.HayDocumentos;
    return t;
}

bool HayVentasCaja(App &app, const QString &caja) { return CalculaTotalesCajaCiega(app, caja).TotalVentas > 0; }

Centimos TeoricoCierreCiego(const DatosCierreCiego &d, const ResultadoCierreCiego &r)
{
    return d.TotalEfectivo + r.TotalEntradas - r.TotalSalidas;
}

Centimos ImporteCeldaCiega(const QString &texto)
{
    const auto n = fmt::parseNumber(texto.trimmed());
    if (!n)
        throw ErrorPrograma(13, QStringLiteral("No coinciden los tipos"));
    return ACentimos(*n);
}

bool InformeCiegoAlBuzon(App &app)
{
    const auto &cierre = app.state<ParametrosCierre>();
    const bool pagina = RutaDeImpresora(app.state<AjustesImpresoras>().PuertoTicket) == RutaImpresion::Pagina;
    return (pagina ? cierre.EmailMov : cierre.EmailZ) && BuzonEmailActivo(app);
}

namespace {

ResultadoCierreCiego transaccionCierreCiego(App &app, const DatosCierreCiego &d)
{
    // The cells are read before anything is written.
    const Centimos contado = ImporteCeldaCiega(d.Contado);
    const Centimos retirado = ImporteCeldaCiega(d.Retirado);
    const Centimos dejar = d.DineroADejar;
    const bool porMonedas = !d.Conteo[0].Texto.isEmpty();
    // Each stage reached moves the screen's progress bar.
    const auto avanza = [&d](int valor) {
        if (d.Progreso)
            d.Progreso(valor);
    };
    avanza(1);

    db::Connection &c = BasePrincipal(app).session();
    const bool propia = !c.inTransaction();
    db::Transaction t(c);
    FijaInstantaneaCierre(c, propia);
    ResultadoCierreCiego r;
    const QString &caja = d.Caja;
    // One till at a time closes a till: a second asking meanwhile is refused.
    if (const QString ocupada = BloqueaCierre(c, caja); !ocupada.isEmpty())
        throw std::runtime_error(ocupada.toStdString());
    ReiniciaContadorBloqueo(app);
    if (!d.CajaSesionCerrada.isEmpty())
        CierreSesion(app, false, app.clock().today(), d.CajaSesionCerrada);

    // Every figure of the Z from one reading of the period as the operator
    // counted it, before the closing's own movements (no commissions paid
    // from the till); the stock of the lines sold from the same read of
    // the lines as the tax table.
    DatosCierreZ datosZ;
    datosZ.CajaZeta = caja;
    datosZ.NombreCajaZeta = d.TodasCajas ? NombreCajaCiega(app, caja) : d.NombreEntrada;
    datosZ.FechaInicioSesion = d.FechaInicioSesion;
    datosZ.DineroContado = contado;
    datosZ.DineroRetirar = retirado;
    datosZ.DineroDejarCaja = dejar;
    AsignaOperadorAnulaciones(app, caja);
    db::Recordset lineas = LeeLineasPeriodoCierre(app, caja);
    CompruebaDocumentosCierre(app, lineas);
    FigurasZeta f = CalculaFigurasZeta(app, datosZ, &lineas, false);
    avanza(10);
    DescuentaStockCierre(app, lineas);
    lineas = db::Recordset();
    r.TotalEntradas = f.Cuadre.TotalEntradasCaja;
    r.TotalSalidas = f.Cuadre.TotalSalidasCaja;

    avanza(15);
    const qlonglong numero = TomaNumeroZeta(app, caja);
    r.NumeroZeta = int(numero);
    f.Numero = r.NumeroZeta;

    // The full report for the outbox, from the same figures.
    if (InformeCiegoAlBuzon(app)) {
        PeticionCierreCiego p;
        p.CajaCierre = caja;
        p.NombreCaja = datosZ.NombreCajaZeta;
        p.TituloCierre = QStringLiteral("Cierre Caja Numero ") + QString::number(r.NumeroZeta);
        p.FechaInicioSesion = d.FechaInicioSesion;
        p.Fecha = d.Fecha;
        p.Progreso = d.Progreso;
        FigurasCierreCiego figuras;
        r.Informe = GeneraCierreCajaCiego(app, p, figuras, &f);
    }

    // One till whose open session this closing ends: the cash taken out
    // leaves the closed period and the cash left enters it, as on the full
    // closing. With the session already closed the cash left only opens
    // the next period.
    if (!d.TodasCajas && !d.CajaSesionCerrada.isEmpty()) {
        if (!app.state<EstadoCajon>().ConCajonAuto && d.Retirado.trimmed() != QLatin1String("0"))
            GrabaMovimientoCierre(app, caja, QStringLiteral("ZETA_MOV"), retirado, false,
                                  QStringLiteral("Retirado al cierre caja"));
        if (dejar > 0)
            GrabaMovimientoCierre(app, caja, QStringLiteral("INICIACAJA"), dejar, true,
                                  QStringLiteral("Arrastrado dia anterior C.Ciega"));
    }

    avanza(55);
    ConteoDinero contados{};
    // Only the denominations actually counted reach the count row.
    if (porMonedas)
        for (std::size_t i = 0; i < d.Conteo.size(); ++i)
            if (d.Conteo[i].Cantidad > 0)
                contados[i] = d.Conteo[i];

    GrabaCuadreCajaZeta(app, contados, caja, f.Teorico, contado, numero);
    FilaZeta z = FilaZetaDeFiguras(f, false);
    z.ZetaCiegaContado = contado;
    z.ZetaCiegaRetirado = retirado;
    GrabaFilaZeta(app, z);

    avanza(60);
    SellaDocumentosZeta(app, caja, numero);
    avanza(65);
    RecalculaStockArticulos(app);
    avanza(80);
    TraspasaDocumentosZeta(app, caja, numero, r.Documentos, r.Lineas);
    avanza(90);
    SellaRegistrosZeta(app, caja, numero);

    // The cash left opens the next period.
    if (dejar > 0)
        GrabaMovimientoCierre(app, caja, QStringLiteral("INICIACAJA"), dejar, true,
                              d.TodasCajas ? QStringLiteral("Arrastrado cierre anterior C.Ciega")
                                           : QStringLiteral("Arrastrado dia anterior C.Ciega"));
    if (d.MarcaSesion)
        InicioSesion(app, false, QDateTime(app.clock().today(), app.clock().time()), QStringLiteral("AUTO"), caja);

    t.commit();
    // The emergency database's copy of the counter, on its own connection.
    GrabaCodigoEmergencias(app, numero, QStringLiteral("Z") + caja);
    avanza(100);
    return r;
}

} // namespace

ResultadoCierreCiego RealizaCierreCiego(App &app, const DatosCierreCiego &d, bool *antesDeTransaccion)
{
    // Where the currency is the sol the period's electronic invoices are
    // exported first (closing every till, or one whose session it ends);
    // the workbook stays only for a committed closing.
    QString peru;
    ResultadoCierreCiego r;
    try {
        if (d.TodasCajas || !d.CajaSesionCerrada.isEmpty()) {
            // Closing every till the export counts as part of each till's
            // transaction; for one till it runs ahead of it.
            if (antesDeTransaccion && !d.TodasCajas)
                *antesDeTransaccion = true;
            peru = ExportaFacturacionPeru(app, d.Caja);
            if (antesDeTransaccion)
                *antesDeTransaccion = false;
        }
        r = ReintentaCierre([&] { return transaccionCierreCiego(app, d); });
    } catch (...) {
        if (!peru.isEmpty())
            QFile::remove(peru);
        throw;
    }
    // The date of the last closing, in this till's settings file.
    try {
        GrabaUltimaFecha(app);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Ultima fecha cierre ") + TextoErrorRegistro(e));
    }
    return r;
}

QString LineaRegistroCuadreCiego(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r)
{
    return QStringList{QStringLiteral("Cuadre ") + d.Caja, TextoNumeroComa(DeCentimos(TeoricoCierreCiego(d, r))), d.Contado,
                       QString::number(r.NumeroZeta), app.clock().today().toString(QStringLiteral("dd/MM/yy")),
                       app.clock().time().toString(QStringLiteral("HH:mm"))}
        .join(u' ');
}

QString TextoDescuadreCiego(const DatosCierreCiego &d, const ResultadoCierreCiego &r)
{
    return QStringLiteral("Descuadre ") + TextoNumeroComa(DeCentimos(TeoricoCierreCiego(d, r)));
}

bool EnviaCierreCiegoAlBuzon(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r)
{
    if (!InformeCiegoAlBuzon(app))
        return false;
    auto lineas = IntentaPaso(app, QStringLiteral("GeneraResumenCierreCiego "),
                              [&] { return QStringList{QString()} + GeneraResumenCierreCiego(app, d, r) + r.Informe; });
    if (!lineas)
        return false;
    QString asunto = QStringLiteral("Cierre_Caja_Ciego");
    EnviaListadoEmail(app, true, asunto, app.state<AjustesCaja>().CarpetaEmail, QString(), lineas.valor());
    return true;
}

QStringList GeneraResumenCierreCiego(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r)
{
    const auto &pg = app.state<ParametrosDocumentos>();
    const Centimos contado = ImporteCeldaCiega(d.Contado);
    const Centimos retirado = ImporteCeldaCiega(d.Retirado);
    const Centimos teorico = TeoricoCierreCiego(d, r);
    // The mail screen's subject is left naming the blind closing, for a
    // mail screen made later; the screen itself is not made here.
    app.state<TextosFrmEmail>().AsuntoEmail =
        QStringLiteral("Cierre de caja ciega ") + fmt::formatDateTime(app.clock().now(), QStringLiteral("Short Date"));
    QStringList l;
    l << AlineaDerecha(pg.EmpresaNombre, 20) << AlineaDerecha(pg.EmpresaNif, 20)
      << AlineaDerecha(QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal, 20) << AlineaDerecha(pg.EmpresaPoblacion, 20)
      << AlineaDerecha(pg.EmpresaProvincia, 20);
    if (d.TodasCajas)
        l << QStringLiteral("Cierre de ") + d.NombreEntrada;
    else
        l << d.TituloZeta << d.NombreEntrada;
    l << d.Fecha + QStringLiteral("      ") + app.clock().time().toString(QStringLiteral("HH:mm:ss")) << QString();
    l << AlineaIzquierda(d.TodasCajas ? kTodasCiega : QStringLiteral("Cuadre de la Caja ") + d.NombreEntrada, 29)
      << QString();
    const QStringList conteo = lineasConteoCiega(d.Conteo);
    l << conteo;
    l << lineaImporteCiega(QStringLiteral("TOTAL"), FormateaTextoDosDecimales(app, d.DineroContado))
      << lineaImporteCiega(QStringLiteral("Total Dinero en caja"), FormateaTextoDosDecimales(app, d.Contado))
      << lineaImporteCiega(QStringLiteral("Total Dinero Retirado"), FormateaTextoDosDecimales(app, d.Retirado))
      << QStringLiteral(" ")
      << lineaImporteCiega(QStringLiteral("Total Saldo en caja"), FormateaCentimos(contado - retirado));
    if (app.state<AjustesPantallaVentas>().MostrarCajaZCiega)
        l << lineaImporteCiega(QStringLiteral("TOTAL TEORICO"), FormateaCentimos(teorico));
    // The difference is the counted cash against the expected cash, as on
    // the printed summary.
    if (!d.Conteo[0].Texto.isEmpty())
        l << lineaImporteCiega(QStringLiteral("Descuadre"), FormateaCentimos(contado - teorico));
    l << QStringLiteral("*********") << QStringLiteral("****************") << QStringLiteral("*********");
    return l;
}

namespace {

// What every route of the printed summary reads: the company, the screen's
// figures and, without a cash machine, the amounts.
struct ZetaCiegaBase : BloquesRecibo {
    App &app;
    const DatosCierreCiego &d;
    const ResultadoCierreCiego &r;
    const ParametrosDocumentos &pg;
    const AjustesImpresion &ai;
    // With a cash machine the machine's own count stands; no figures.
    const bool conCifras;

    ZetaCiegaBase(App &a, const DatosCierreCiego &datos, const ResultadoCierreCiego &resultado)
        : app(a), d(datos), r(resultado), pg(a.state<ParametrosDocumentos>()), ai(a.state<AjustesImpresion>()),
          conCifras(!a.state<EstadoCajon>().ConCajonAuto)
    {
    }
    QString hora() const { return app.clock().time().toString(QStringLiteral("HH:mm:ss")); }
    QString cuadreCaja() const
    {
        return d.TodasCajas ? kTodasCiega : QStringLiteral("Cuadre de la Caja ") + d.NombreEntrada;
    }
    // The amount lines of the text routes: counted, in the till and
    // withdrawn; after `separa` the balance, then the expected amount and
    // the difference as the settings show them.
    void lineasTotales(const std::function<void(const QString &)> &linea, const std::function<void()> &separa) const
    {
        const Centimos contado = ImporteCeldaCiega(d.Contado);
        const Centimos retirado = ImporteCeldaCiega(d.Retirado);
        const Centimos teorico = TeoricoCierreCiego(d, r);
        linea(lineaImporteCiega(QStringLiteral("TOTAL"), FormateaTextoDosDecimales(app, d.DineroContado)));
        linea(lineaImporteCiega(QStringLiteral("Total Dinero en caja"), FormateaTextoDosDecimales(app, d.Contado)));
        linea(lineaImporteCiega(QStringLiteral("Total Dinero Retirado"), FormateaTextoDosDecimales(app, d.Retirado)));
        separa();
        linea(lineaImporteCiega(QStringLiteral("Total Saldo en caja"), FormateaCentimos(contado - retirado)));
        if (app.state<AjustesPantallaVentas>().MostrarCajaZCiega)
            linea(lineaImporteCiega(QStringLiteral("TOTAL TEORICO"), FormateaCentimos(teorico)));
        if (ai.ZCiegaDescuadre)
            linea(lineaImporteCiega(QStringLiteral("Descuadre"), FormateaCentimos(contado - teorico)));
    }
    void cliente() override {}
    void pagos() override {}
    void pie() override {}
};

// The receipt port: texts with the print modes as characters.
struct ZetaCiegaPuerto final : ZetaCiegaBase {
    using ZetaCiegaBase::ZetaCiegaBase;
    QStringList l;
    const QString sep = RepiteCadena(QStringLiteral("_"), 32);

    void cabecera() override
    {
        QStringList empresa = CabeceraEmpresaRecibo(app);
        if (ai.ImprimeLogo)
            empresa.first().prepend(escpos::storedLogoText(1));
        l << empresa << sep;
    }
    void titulo() override
    {
        l << (d.TodasCajas ? QStringLiteral("Cierre de ") : d.TituloZeta)
          << escpos::printModeText(32) + d.NombreEntrada + escpos::printModeText(0)
          << d.Fecha + QStringLiteral("      ") + hora() << sep << QString() << QString();
    }
    void lineas() override
    {
        if (conCifras)
            l << sep << AlineaIzquierda(cuadreCaja(), 29) << QString() << lineasConteoCiega(d.Conteo);
    }
    void totales() override
    {
        if (!conCifras)
            return;
        lineasTotales([this](const QString &t) { l << t; }, [this] { l << sep; });
    }
    void qr() override
    {
        l << sep;
        for (int i = 0; i < ai.LineasFinTicket; ++i)
            l << QString();
    }
};

// A raw printer known by name: lines in columns over the receipt width.
struct ZetaCiegaSpool final : ZetaCiegaBase {
    QStringList l;
    int m0 = 0;
    int ancho = 40;
    int anchoConteo = 20;
    QString sep;

    ZetaCiegaSpool(App &a, const DatosCierreCiego &datos, const ResultadoCierreCiego &resultado, bool anchoCompleto)
        : ZetaCiegaBase(a, datos, resultado)
    {
        const ColumnasRecibo c = LeeColumnasRecibo(a);
        m0 = c.margen;
        ancho = c.ancho;
        sep = RepiteCadena(QStringLiteral("-"), (anchoCompleto ? m0 : 0) + ancho);
        // The blind screen's count takes half the width, rounded half to
        // even.
        anchoConteo = anchoCompleto ? ancho : int(std::nearbyint(ancho / 2.0));
    }
    QString col(const QString &t, const char *a, const char *z, int w) const
    {
        return ComponeLineaColumnas(t, QLatin1String(a), w, QLatin1String(z), m0);
    }
    void cabecera() override
    {
        l << col(ConvierteAcentos(pg.EmpresaNombre), "1", "1", ancho) << col(pg.EmpresaNif, "1", "1", ancho)
          << col(QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal, "1", "1", ancho)
          << col(ConvierteAcentos(pg.EmpresaPoblacion), "1", "1", ancho)
          << col(ConvierteAcentos(pg.EmpresaProvincia), "1", "1", ancho) << sep;
    }
    void titulo() override
    {
        l << col(d.TodasCajas ? QStringLiteral("Cierre de ") + d.NombreEntrada : d.TituloZeta + u' ' + d.NombreEntrada,
                 "1", "2", ancho)
          << col(d.Fecha + u'#' + hora(), "1#1", "1", ancho) << sep << QString() << QString();
    }
    void lineas() override
    {
        if (!conCifras)
            return;
        l << sep << col(cuadreCaja(), "1", "1", ancho) << QString();
        if (!d.Conteo[0].Texto.isEmpty())
            for (const MonedaConteo &m : d.Conteo)
                if (m.Cantidad > 0)
                    l << col(m.Texto + u'#' + QString::number(m.Cantidad), "1#2", "0#0", anchoConteo);
    }
    void totales() override
    {
        if (!conCifras)
            return;
        const Centimos contado = ImporteCeldaCiega(d.Contado);
        const Centimos retirado = ImporteCeldaCiega(d.Retirado);
        l << col(QStringLiteral("Total#") + FormateaTextoDosDecimales(app, d.DineroContado), "2#2", "0#1", ancho)
          << col(QStringLiteral("Total Dinero en caja#") + FormateaTextoDosDecimales(app, d.Contado), "2#2", "0#1", ancho)
          << col(QStringLiteral("Total Dinero Retirado#") + FormateaTextoDosDecimales(app, d.Retirado), "2#2", "0#1",
                 ancho)
          << sep << col(QStringLiteral("Total Saldo en caja#") + FormateaCentimos(contado - retirado), "2#2", "0#2", ancho);
        if (ai.ZCiegaDescuadre)
            l << col(QStringLiteral("Descuadre#") + FormateaCentimos(contado - TeoricoCierreCiego(d, r)), "2#2", "0#1", ancho);
    }
    void qr() override
    {
        l << sep;
        for (int i = 0; i < ai.LineasFinTicket; ++i)
            l << QString();
    }
};

// The print-job elements of an OPOS receipt printer.
struct ZetaCiegaOpos final : ZetaCiegaBase {
    using ZetaCiegaBase::ZetaCiegaBase;
    QList<ElementoOpos> e;

    void linea(const QString &texto) { e.append({1, 1, 2, texto}); }
    void regla(int tamano, int alineacion) { e.append({9, tamano, alineacion, QStringLiteral("-")}); }
    void cabecera() override
    {
        if (ai.ImprimeLogo)
            e.append({8, 3, 1, QStringLiteral("-")});
        const QStringList empresa = CabeceraEmpresaRecibo(app);
        e.append({2, 3, 1, empresa.first()});
        for (qsizetype i = 1; i < empresa.size(); ++i)
            linea(empresa.at(i));
        regla(4, 1);
    }
    void titulo() override
    {
        e.append({1, 3, 1,
                  d.TodasCajas ? QStringLiteral("Cierre de ") + d.NombreEntrada : d.TituloZeta + u' ' + d.NombreEntrada});
        linea(d.Fecha + QStringLiteral("      ") + hora());
        regla(1, 2);
        linea(QString());
        linea(QString());
    }
    void lineas() override
    {
        if (!conCifras)
            return;
        regla(1, 2);
        linea(AlineaIzquierda(cuadreCaja(), 29));
        linea(QString());
        for (const QString &c : lineasConteoCiega(d.Conteo))
            linea(c);
    }
    void totales() override
    {
        if (!conCifras)
            return;
        lineasTotales([this](const QString &t) { linea(t); }, [this] { regla(1, 2); });
    }
    void qr() override
    {
        regla(1, 2);
        e.append({99, 4, 1, QString()});
    }
};

} // namespace

QStringList LineasZetaCiegaPuerto(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r)
{
    ZetaCiegaPuerto z(app, d, r);
    ImprimeBloquesRecibo(z);
    return z.l;
}

QStringList LineasZetaCiegaSpool(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r,
                                 bool anchoCompleto)
{
    ZetaCiegaSpool z(app, d, r, anchoCompleto);
    ImprimeBloquesRecibo(z);
    return z.l;
}

QList<ElementoOpos> ElementosZetaCiegaOpos(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r)
{
    ZetaCiegaOpos z(app, d, r);
    ImprimeBloquesRecibo(z);
    return z.e;
}

} // namespace tpv
