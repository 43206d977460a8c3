#pragma once

#include <QString>

namespace tpv {

class App;

// The customers' tax numbers under certified invoicing.

// Trims the tax number and removes the separators ".", " ", "-", "_",
// "/", "\", ":" and ",", letters in upper case; the caller's text becomes
// that. Returns it when it is a whole valid Spanish tax number with its
// right check character (CompruebaPatronNif), else empty text: a number
// with anything more around it ("ESB12345674", "B1234567|4") is no valid
// one.
QString NormalizaNif(QString &nif);

// The one-time revision of every customer's tax number, run by the
// certified-invoicing start-up: nothing when the generic customer "0" is
// marked ("Certificados" in its Observaciones). Otherwise each customer but
// the generic one and the foreign ones (exportacioncero: their number goes
// out as a foreign identifier) gets NormalizaNif of its Dni stored; one that
// cannot be made valid is left as it is, logged and shown ("Error
// importante en clientes"). Then the generic customer is marked. Each
// step's failure is logged and the next one runs.
void RevisaNifClientes(App &app);

// The control letter of a Spanish identity number of 7 or 8 digits; empty
// for any other text. A text of another length is told to the user first
// ("ERROR : el DNI debe de tener 7 o 8 números").
QString CalculaLetraDni(App &app, const QString &numero);
// The text led by zeros to `largo`; empty when it is longer.
QString RellenaCerosIzquierda(const QString &texto, int largo);

} // namespace tpv
