#pragma once

namespace tpv {

class App;

// Certified invoicing at every start of a till, after the catalogue: whether
// it is on for this start, the signing certificate's expiry, and the signing
// program (re)started. Only a server database ever switches it on; once a
// start has switched it on (the row of ActivoCertificado) it stays on.

// The whole start-up step; ends the program (FinPrograma) when certified
// invoicing is on and the signing program is missing or does not start, or
// the certificate has expired.
void ActualizaTablasTicketBai(App &app);
// Test mode, switching on from ActivoCertificado or from the first row of
// FCertificada (Activo, with FechaAlta reached), the certificate checks. Any
// database error ends it silently; the switches already set stay set.
void ArrancaFacturacionCertificada(App &app);
// Records today as the day certified invoicing started.
void CreaActivoCertificado(App &app);
// The print settings, then the expiry check.
void CompruebaCertificadoInicio(App &app);
// Notices for a certificate without expiry date or expiring within 30 days;
// an expired certificate ends the program after its notice.
void CompruebaCaducidadCertificado(App &app);
// ModoPruebasTicketBai: "tbai_pruebas.dat" in the program folder.
void CompruebaModoPruebasTbai(App &app);

} // namespace tpv
