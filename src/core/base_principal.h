#pragma once

#include "core/app.h"
#include "core/data_environment.h"
#include "state/ajustes_conexion.h"

namespace tpv {

// Connection1: the main database, shared by the tills on the server or the
// till's own desktop file.
inline DataConnection &BasePrincipal(App &app) { return app.state<DataEnvironment>().Connection1(); }
// Its open session; throws db::DbError when the connection is closed.
inline db::Connection &SesionPrincipal(App &app) { return BasePrincipal(app).session(); }
// Whether the main database is the PostgreSQL server rather than a desktop file.
inline bool EsServidorSql(App &app) { return app.state<AjustesConexion>().EsSqlServer; }

} // namespace tpv
