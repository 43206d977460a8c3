#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// How one exchange with a payment peer ended: the request never left, the
// peer refused it, nobody knows (sent, no complete and matching answer), or
// the peer approved it.
enum class DesenlaceTarjeta { NoEnviado, Rechazado, Desconocido, Aprobado };

// Program-wide state of the card terminal (the card-payment gateway over TCP).
// Reached through app.state<EstadoTarjeta>().
struct EstadoTarjeta {
    // Card payments go through the terminal: on at start-up; the options
    // menu may switch them off until the program is restarted.
    bool ConPagoTarjetas = true;
    // The request of the next exchange, entries 0 to 9: gateway address,
    // port, operation letter ("V" sale, "D" refund), reader code, amount in
    // cents, reference, terminal code, merchant name, merchant town, unused.
    // The settings fill 0, 1, 3, 6, 7 and 8; each operation sets 2, 4 and 5.
    QStringList DatosPeticionTarjeta = QStringList(10, QString());
    // The outcome of the last exchange: entry 0 a three-digit code, a blank
    // and a text ("000" approved, "001" refused, "003" failed or cancelled);
    // entries 1 to 21 the fields of the gateway's answer.
    QStringList DatosRespuestaTarjeta;
    // How the last exchange ended; only Aprobado is a payment.
    DesenlaceTarjeta Desenlace = DesenlaceTarjeta::NoEnviado;
    // The whole answer the terminal sent in the last exchange, as cut, when
    // one came (it may answer another amount than the one asked); else empty.
    QStringList RespuestaTerminal;
    // Requests made by this till since it started: part of each reference.
    int ReferenciasPedidas = 0;
    // Time limits of one exchange: connecting, and the whole answer after
    // the request has gone (the customer types the PIN meanwhile).
    int EsperaConexionMs = 15000;
    int EsperaRespuestaMs = 180000;
    // Pause after an answer before the dialog closes, so it can be read.
    int EsperaTrasRespuestaMs = 500;
    // The sale being closed was charged by card and is not stored yet:
    // amount, reference, and the answer and request of the charge.
    QString CargoVentaImporte;
    QString CargoVentaReferencia;
    QStringList CargoVentaRespuesta;
    QStringList CargoVentaPeticion;
    // A pending charge the operator confirmed, to pay the sale being closed:
    // amount (two decimals) and reference.
    QString CargoConfirmadoImporte;
    QString CargoConfirmadoReferencia;
};

} // namespace tpv
