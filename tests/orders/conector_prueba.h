#pragma once

#include "core/mensajes.h"
#include "state/espera_conector_pedidos.h"
#include "support/test_app.h"

#include <QDate>
#include <QStringList>
#include <QDateTime>
#include <QTime>

namespace tpv::test {

// The online-order connector's timed notices ("Llamando ...", then
// "Esperando respuesta ..." at every further look), noted in order instead
// of shown; every other timed notice is shown as before.
// Reached through app.state<AvisosConectorAnotados>().
struct AvisosConectorAnotados {
    QStringList textos;
};

inline void AnotaAvisosConector(App &app)
{
    auto &p = app.state<PresentacionMensajes>();
    p.MensajeTiempo = [anterior = p.MensajeTiempo](App &app) {
        const QString texto = app.state<EstadoDialogos>().TextoMensaje;
        if (texto == u"Llamando ..." || texto == u"Esperando respuesta ...")
            app.state<AvisosConectorAnotados>().textos << texto;
        else if (anterior)
            anterior(app);
    };
}

// The clock of `t` at 5 March 2024 13:20:05 and the online-order
// connector's waits short: no first pause nor one before a preparation,
// 1 ms between looks and an answer awaited for at most `limiteMs`; its
// timed notices noted.
inline void ConectorPedidosRapido(TestApp &t, int limiteMs)
{
    AnotaAvisosConector(t.app());
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(13, 20, 5)));
    auto &espera = t->state<EsperaConectorPedidos>();
    espera.PrimeraPausaMs = 0;
    espera.PausaMs = 1;
    espera.LimiteMs = limiteMs;
    espera.PausaPreparacionMs = 0;
}

} // namespace tpv::test
