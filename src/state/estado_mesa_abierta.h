#pragma once

#include "state/datos_nombre_foto_operador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tpv {

// One entry of the sales screen's tables list (CargaListaMesas).
struct MesaVenta {
    QString NMesa;
    QString Descripcion;
    bool Impreso = false;
};

// What the opening of a table leaves for the sales screen to show
// (AccionesPantallaVentas::MuestraMesaAbierta). A value left empty keeps
// what the control shows.
struct PantallaMesaAbierta {
    std::optional<bool> CmdF1Visible;        // pre-ticket key
    std::optional<QString> CmdPaxTexto;      // covers button caption
    // Card-payment key: 0 on the counter table (CmdPax hidden,
    // SonicCobroTarjetas shown); above 0 CmdPax shown and TmrBotonTarjeta
    // started with that many milliseconds.
    std::optional<int> BotonTarjetaMs;
    std::optional<QString> FotoOperador;     // photo file for CmdOperador
    QString Label2;                          // operator name
    QString LblCamareroApertura;
    QString LblCamarero;
    QString lblMesaActual;
    QString LblZona;
    QString LblTiempoMesa;                   // "HH:MM" the table has been open
    bool RefrescaFamilias = false;           // the place's till changed the family group
    bool FamiliaDefecto = false;             // open FamiliaDefecto's page
};

// The open table's state that the sales screen and the procedures working
// for it share, beside EstadoVenta. Reached through app.state<EstadoMesaAbierta>().
struct EstadoMesaAbierta {
    // (The open table's customer is EstadoVenta::ClienteActual.)
    QString ClienteDocumento = QStringLiteral("0");  // customer of the document being made
    NombreFotoOperador DatosOperadorActual;
    QString LugarServicio;                           // place name of the open table
    QString TarifaLugar;                             // its place's tariff number, as the opening read it
    // Document kind of the pre-ticket key: 0 invoice, 1 ticket, 2 delivery note.
    int TipoDocumentoF1 = 1;
    QDate FechaAperturaMesa;
    QList<MesaVenta> ListaMesasVenta;
    PantallaMesaAbierta Pantalla;
};

} // namespace tpv
