#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tpv {

class App;

// The chooser of the kind of a stored document (FrmTipo of the documents
// subsystem above the payment screens): a service (core/servicios.h)
// registered at start-up, for the debt collection screen.
class EleccionTipoDocumento
{
public:
    virtual ~EleccionTipoDocumento() = default;
    // "T" (ticket), "F" (invoice) or "A" (delivery note), chosen over
    // `parent` under the question `pregunta`; nothing when it was left.
    virtual std::optional<QString> EligeTipo(App &, const QString &pregunta, QWidget *parent) = 0;
};

} // namespace tpv
