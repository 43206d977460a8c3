#pragma once

#include "core/lifo_stack.h"
#include "state/operador_elegido.h"

#include <QList>

#include <QString>

namespace tpv {

// Program-wide values of the family and article panels of the sales screen,
// read by the code lookups and the line-adding step. Reached through
// app.state<EstadoPaneles>(). (The new-article request and the index of the
// family button pressed last are EstadoPantallaVentas::PulsadoArticuloNuevo
// and IndiceFamiliaPulsada.)
struct EstadoPaneles {
    // Code of the family chosen last; "PATRAS" after the back entry; empty
    // after the quick-articles button. Mirrored into
    // EstadoPantallaVentas::FamiliaActual.
    QString FamiliaPulsada;
    // The article press under way comes from the secondary mouse button.
    bool EditarArticuloPulsado = false;
    // Multi-operator order mode (set by the orders button, cleared by the
    // multi-operator lookup).
    bool PedidoMultiOperador = false;
    // The operators the multi-operator picker chose last, by code.
    QList<OperadorElegido> OperadoresElegidos;
    // Within one multi-operator press: the combination picker was answered
    // for the first operator, so the later ones reuse CodigosElegidos;
    // a component that no longer exists ended the press.
    bool ComponentesYaElegidos = false;
    bool PulsacionMultiTerminada = false;
    // A multi-operator press is being entered (inside
    // VerificaCodigoTactilMulti). The lookups ask this, not
    // PedidoMultiOperador: a code typed or read while the mode still waits
    // for its article key is an ordinary one.
    bool PulsacionMultiEnCurso = false;
    // The multi-operator press under way: how many operators share it, the
    // one being entered (from 0) and the press's quantity in hundredths.
    int OperadoresPulsacion = 1;
    int OperadorPulsacion = 0;
    qint64 CentesimasPulsacion = 100;
    // The quantity, in hundredths, that the operators' lines of the article
    // or component being entered share (0: none): their amounts share what
    // that quantity costs, so that they add up to it.
    qint64 CentesimasLineaRepartida = 0;
    // Text of the article button pressed last, without its leading "&";
    // the line-adding step stores it as the line's touch text.
    QString TextoBotonArticulo;
    // Family navigation history: "XX" at the bottom, then one code per
    // level opened below the top. Capacity 20.
    LIFOStack HistorialFamilias;
    // The quick-articles button is loading the quick panel: the tariff
    // clock does not start a second load meanwhile.
    bool CargandoRapidos = false;
};

} // namespace tpv
