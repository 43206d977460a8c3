#pragma once

#include <QString>

namespace tpv {

// Shared settings of closings, shutdown, backups and the database version.
// Read from table Parametros at start-up (LeerparametrosGlobales); an
// initialiser is the value a setting has before the table is read.
// Reached through app.state<ParametrosCierre>().
struct ParametrosCierre {
    short VersionBaseDatos = -1;
    // End of the night that still belongs to the previous business day (HORARIO_CIERRE).
    QString HoraFinNoche = QStringLiteral("5:59");
    bool ApagadoRapido = false;   // Z_APAGADO_RAPIDO "S": a Z closing ends the session at once
    bool GrabaShadow = true;      // GRABA_SHADOW "S"; on while the row is missing
    // Z_CIEGA_AUTO "S": powering off runs the blind Z closing by itself
    // inside the hours of Z_CIEGA_AUTO_HORARIO.
    bool ZetaCiegaAuto = false;
    // True while the blind Z closing screen runs unattended (it presses its
    // own closing key and prints no summary); off on the offline database.
    bool ZetaCiegaAutomatica = false;
    // Set by the blind Z closing screen: on when its closing key starts,
    // off when its checks refuse, a session question is answered no or the
    // screen is left; read by its opener once it has closed.
    bool ZetaCiegaHecha = false;
    // INICIO_SIN: "S", "N" or seconds before the login dialog enters by itself.
    QString InicioSinClave = QStringLiteral("N");

    // What the X and Z reports print and where they go.
    bool EmailX = true;             // EMAIL_X: the X report goes to the e-mail outbox (off only when not "S")
    bool EmailMov = true;           // EMAIL_MOV: cash movements go to the e-mail outbox (off only when not "S")
    bool EmailZ = true;             // EMAIL_Z: the Z reports, the blind Z's too, are mailed (off only when not "S")
    bool MailVentas = false;        // MAIL_VENTAS "S": an e-mailed report also carries the sales by family
    bool ZImpLug = true;            // Z_IMP_LUG: the Z report prints the sales by place
    bool ZImpOper = true;           // Z_IMP_OPER: the Z report prints the sales by operator
    bool ZImpForm = true;           // Z_IMP_FORM: the Z report prints the sales by payment method
    bool ZImpCajon = true;          // Z_IMP_CAJON "S": the Z report prints the drawer openings
    bool ZImpVentas = false;        // Z_IMP_VENTAS "S": the Z report ends with the sales by family
    bool MostrarAnulaZeta = false;  // MOSTRAR_ANULA_ZETA "S": the Z report lists the cancelled lines
    bool ComisionesACaja = false;   // COMISIONES_A_CAJA "S": operator commissions are paid from the till
    bool ZImpNTick = true;          // Z_IMP_NTICK: the Z's other forms print each type's first and last number
    // ZCIEGA_?_RETIRADINER "S": the blind Z asks whether the counted cash
    // stays in the till for the next closing.
    bool ZCiegaRetiraDinero = false;
};

} // namespace tpv
