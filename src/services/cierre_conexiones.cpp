/*
 * Closes the first shared connections one by one, each in its own try so that one failure does not
 * keep the later ones open.
 */
#include "services/cierre_conexiones.h"

#include "core/app.h"
#include "core/data_environment.h"

#include <exception>

namespace tpv {

void CierraConexionesAbiertas(App &app, int ultima)
{
    auto &de = app.state<DataEnvironment>();
    DataConnection *conexiones[] = {&de.Connection1(), &de.Connection2(), &de.Connection3(), &de.Connection4(),
                                    &de.Connection5(), &de.Connection6(), &de.Connection7()};
    // With ultima 3, indexes 0 to 2 reach Connection1 to Connection3; 0 or less closes nothing.
    for (int i = 0; i < ultima && i < 7; ++i) {
        try {
            if (conexiones[i]->state() == 1)
                conexiones[i]->close();
        } catch (const std::exception &) {
        }
    }
}

} // namespace tpv
