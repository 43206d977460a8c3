#pragma once

#include <QString>
#include <QtGlobal>

namespace tpv {

// How this till's sales screen looks and behaves.
// Filled once at start-up from this till's local settings file (LeeParametrosLocales)
// and the connection it opens; an initialiser is the value a setting keeps when
// its key is absent.
// Reached through app.state<AjustesPantallaVentas>().
struct AjustesPantallaVentas {
    // Letters that, typed on the table-plan bar, close the program (any case).
    QString CodigoSalidaOculta = QStringLiteral("qhtb");
    quint8 TamanoLetraArticulo = 0;
    quint8 TamanoLetraFamilia = 0;
    QString ZCiegaAutoHorario;
    // Z_INICIA_APAGADO: time of day "HH:MM" from which the till may power
    // off by itself at the end of the day; empty ("N" or no value): never.
    QString ZIniciaApagado;
    bool MostrarTodasFamilias = false;
    bool CobrarActivo = true;               // the pay button CmdF12 is shown
    bool OperadorGrafico = true;
    bool PedirCamarero = false;
    bool PedirOperadorCaja = false;
    bool NegritaLetraArticulo = false;
    bool NegritaLetraFamilia = false;
    bool CobrarPlaning = false;
    bool MostrarCajaZCiega = false;
    bool ActivarParaLlevar = false;
    bool VentasOperaCierre = false;
    bool BotonContado = false;
    bool NoOpciones = false;
    // CALIFICADORES_GRUPOS: the qualifiers of a line added or edited are
    // chosen on the picker of group buttons (mandatory and default groups)
    // rather than on the three-band screen.
    bool CalificadoresGrupos = false;
};

} // namespace tpv
