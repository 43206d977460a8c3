#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace tpv {

// What the sales screen FrmVentasTactilSuper shows that the dialogs opened
// over it read when they load. The sales screen keeps these in step with its
// displays. Reached through app.state<EstadoPantallaVentas>().
struct EstadoPantallaVentas {
    // Its weight display Label7 is shown: a scale is in use.
    bool Label7Visible = false;
    // Its total LblTotal is underlined: the open table's service place
    // shows prices without tax.
    bool LblTotalSubrayado = false;
    // Tariff schedules (1 to 10, as text) of the open table's service place
    // for normal days, weekends, nights and holidays.
    QString Tarifa = QStringLiteral("1");
    QString TarifaFinsemana = QStringLiteral("1");
    QString TarifaNocturna = QStringLiteral("1");
    QString TarifaFestivo = QStringLiteral("1");
    // Caption of the tariff label: the day kind, "Normal", "Festivo",
    // "Nocturna" or "Fin Semana".
    QString LblTarifa = QStringLiteral("Normal");
    // Tariff chosen with the tariff button in multi-tariff mode (1 to 10).
    quint8 TarifaSeleccionada = 1;

    // --- Tariff display (tarifa_dia.h). NumeroTarifaActual is
    // TarifaSeleccionada above. Colours are 0xRRGGBB.
    bool LblTarifaVisible = false;
    quint32 LblTarifaColor = 0xFF0000;
    QString FpbTarifasTexto;              // caption of the tariff button
    quint32 FpbTarifasColor = 0xFFFFFF;   // its text colour
    bool FpbTarifasVisible = false;

    // --- The line being entered (caja_codigo.h, busqueda_codigo.h). The
    // screen shows these texts in its code box TxtCodigo, quantity box
    // txtCantidad, price box txtPrecio and description label TxtDescripcion.
    QString TxtCodigo;
    QString txtCantidad;
    QString txtPrecio;
    QString TxtDescripcion;
    // Selection of the code box (SelStart, SelLength).
    int TxtCodigoSelStart = 0;
    int TxtCodigoSelLength = 0;
    // Weight typed by hand for a sold-by-weight article ("0" none) and the
    // caption of the scale's weight label Label7 ("0,000" none).
    QString TxtCantidadPeso = QStringLiteral("0");
    QString Label7 = QStringLiteral("0,000");
    // Label7 is greyed while the scale program says the weight is not stable.
    bool Label7Habilitado = true;
    // What MeteLineaEnMesa stores with the line besides the boxes.
    QString LugarPreparacionLinea = QStringLiteral("0");  // "0": no preparation place
    QString FamiliaLinea;
    QString DescripcionPadreLinea;  // the article the line belongs to
    qint32 PuntosLinea = 0;
    double IvaLinea = 0;
    short CalificadoresLinea[6] = {};  // positions 1 to 5; 0 none
    QString TipoArticuloLinea;         // type letter of the line
    // Qualifier codes the qualifier screens chose for the next line,
    // elements 1 to NumeroCalificadores (element 0 unused); 0 none.
    QList<short> CalificadoresPendientes = QList<short>(6, 0);

    // --- The panels, as the code lookups read them.
    QString FamiliaActual;              // family whose articles the panel shows; "" none
    int IndiceFamiliaPulsada = 0;       // index of the family button last pressed
    bool PulsadoArticuloNuevo = false;  // the article press being handled is the new-article entry

    // --- The screen's load and its public values (frm_ventas_tactil_super.h).
    // The load has finished; the start form waits for it (PantallaVentasMostrada).
    bool VentasMostrada = false;
    bool VisibleAvisos = false;         // the notices screen may be shown over the screen
    bool VisibleAvisosMesas = false;    // the table-notices screen may be shown
    bool EstePedidoParaLlevar = false;  // the current order is a take-away order
    QString MesaCambio;                 // table chosen in the table plan
    QString ReservaActiva;              // reservation attached to the open table
    QString ObservacionesParking;       // parking note
    QString DefinicionMesaActual;       // description of the open table
    QString HoraAperturaMesa;           // opening hour of the open table, "HH:MM"
    // The open table changed after its pre-ticket (the pre-ticket key blinks).
    bool ModificadaTrasPreticket = false;
    bool TodasFamilias = false;         // show-all-families toggle of the options screen
    bool SinOpcionRecibo = false;       // one-shot request read by the listing screen
    bool ReenvioCocina = false;         // kitchen re-send request of the options screen
    bool ImprimirReciboCliente = false; // registry value ImprimirReciboCliente is not "NO"
    QDate UltimaFechaVenta;             // date of the newest closed sale, as last checked
    QString NombreEquipo;               // this computer's name
    // Course code (TiposPlatos) and article type letter of the line being
    // added or edited; the line editor's opener sets them from the line.
    QString GrupoActual;
    QString TipoArticuloActual;
    // The line of LineasTicket, and the order grid row, that carries the
    // row marker "#"; 0 when the table has no lines. Set before Colocacursor.
    qint32 LineaActual = 1;
    // Tariff-timer ticks since the WiFi code pool was last topped up.
    int ContadorPinCodes = 0;
};

} // namespace tpv
