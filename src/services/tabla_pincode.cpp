#include "services/tabla_pincode.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/schema.h"

namespace tpv {

void CreaTablaPinCode(App &app)
{
    std::vector<db::SchemaTable> tablas;
    for (db::SchemaTable &t : db::currentSchema())
        if (t.name.compare(QLatin1String("PinCode"), Qt::CaseInsensitive) == 0)
            tablas.push_back(std::move(t));
    db::applySchema(app.state<DataEnvironment>().Connection1().session(), tablas);
}

} // namespace tpv
