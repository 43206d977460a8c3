#pragma once

#include "core/nombre_foto_operador.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tpv {

class App;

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
    // Document kind of the pre-ticket key: 0 invoice, 1 ticket, 2 delivery note.
    int TipoDocumentoF1 = 1;
    QDate FechaAperturaMesa;
    QList<MesaVenta> ListaMesasVenta;
    PantallaMesaAbierta Pantalla;
};

// Loads the table's lines (CargarMesa), refills the order grid and makes
// the last line current (LineaActual = SiguienteLinea - 1). A failed load
// is written to the day log and the grid is refilled all the same.
void RecargaMesa(App &app, QString &mesa);

// Copies CalificadoresPendientes 1 to 5 into the qualifiers of line
// LineaActual of LineasTicket (memory only). A failure writes
// "AñadeCalificadores2" and the error to the day log.
void AñadeCalificadores2(App &app);

// True when the table has no line in the database. When the stored total
// differs (to two decimals) from the in-memory one, another till changed
// the table: lines and grid are reloaded and the last line made current.
// A lost connection reconnects and runs the step again; any other error is
// logged ("TavaciaMesa"), shown, and answers false (true when the stored
// total could not be read).
bool TavaciaMesa(App &app, QString &mesa);

// True when LineasTicket holds no line.
bool estalamesavacia(App &app);

// True when every line with a preparation place has been sent there. Errors
// are logged and answer false.
bool TodoEnviadoCocina(App &app);

// Sets ModificadaTrasPreticket and starts (true) or stops (false) the
// pre-ticket key's blinking. A failure writes "ActivaModificacion".
void ActivaModificacion(App &app, bool valor);

// Stores the modified flag of the open table when its pre-ticket is
// printed and it was modified after it. Errors reach the caller.
void PonerMesaModificada(App &app);

// Open tables counted by the occupancy label (places other than "000"; the
// counter table only with more than 1 cover), and whether the label shows
// (covers, or their percentage of AforoMaximo rounded half to even, not 0).
struct Ocupacion {
    int Mesas = 0;
    bool Visible = false;
};
// Throws db::DbError.
Ocupacion CalculaOcupacion(App &app);

// Loads ListaMesasVenta from the visible tables (command MesasTodas).
// Errors reach the caller.
void CargaListaMesas(App &app);

} // namespace tpv
