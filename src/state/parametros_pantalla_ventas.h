#pragma once

#include <QString>

namespace tpv {

// Shared settings of the sales screen: business modes, tables, price
// lists, offers and articles.
// Read from table Parametros at start-up (LeerparametrosGlobales); an
// initialiser is the value a setting has before the table is read.
// Reached through app.state<ParametrosPantallaVentas>().
struct ParametrosPantallaVentas {
    bool ControlMesas = false;
    bool TiendaOperMesa = false;
    bool EsTienda = false;
    bool MusicaActiva = false;         // background music available (MUSICA)
    short SegundosSaltoMusica = 10;    // music fade-out point, seconds before a track's end (SALTOMUSICA)
    bool OrdenaOperadoresPorNombre = true;
    bool OrdenacionDtactil = false;
    // The take-away question on every table, not only on the orders table.
    bool ActivarLlevarAll = true;
    bool ControlStockDia = false;       // daily stock control (CONTROL_STOCK_DIA)
    bool EsPeluqueria = false;
    bool EsHospital = false;
    bool SistemaRed = false;
    bool PlaningNumero = false;
    bool PlaningGrafico = false;
    int SaltoHorario = 15;  // minutes per time slot of the reservation screen
    bool TiempoAperturaMesa = false;
    bool CierreMesasAbierta = false;
    bool MultiTarifa = false;
    bool MultiTarifaPersistente = false;
    short NumeroTarifas = 5;
    QString NombresTarifa[11] = {{},
                                 QStringLiteral("Tarifa 1"), QStringLiteral("Tarifa 2"), QStringLiteral("Tarifa 3"),
                                 QStringLiteral("Tarifa 4"), QStringLiteral("Tarifa 5"), QStringLiteral("Tarifa 6"),
                                 QStringLiteral("Tarifa 7"), QStringLiteral("Tarifa 8"), QStringLiteral("Tarifa 9"),
                                 QStringLiteral("Tarifa 10")};
    bool UsarOfertas = false;
    bool OfertasPrecio0 = true;
    bool OrdenaFamilias = false;
    bool TextoBoton = false;
    bool OcultarMultiplicador = false;
    short Salvapantallas = 0;
    bool UsaMultiOperador = false;
    bool DescuentoLinea = false;
    QString FamiliaCalificador1 = QStringLiteral("Comidas");
    QString FamiliaCalificador2 = QStringLiteral("Bebidas");
    QString FamiliaCalificador3 = QStringLiteral("Otros");
    bool MostrarNuevoArticulo = false;
    bool MostrarPresupuesto = false;
    bool MostrarConfigMenus = true;
    bool MostrarDesactivaIva = false;
    bool ArticulosTemporal = false;
    double Cantidad0006 = 0;
    short NumeroMesasTienda = 0;                  // tables outside the orders place, in shop mode
};

} // namespace tpv
