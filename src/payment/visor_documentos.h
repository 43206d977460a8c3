#pragma once

#include <QString>

class QWidget;

namespace tpv {

class App;

// Shows an issued document by its stored code, as the documents subsystem
// above the payment screens does: a service (core/servicios.h) registered
// at start-up, for the QR payments' notices.
class VisorDocumentos
{
public:
    virtual ~VisorDocumentos() = default;
    // The document's viewer over `parent`; nothing when there is no such
    // document.
    virtual void MuestraDocumento(App &, QWidget *parent, const QString &codigo) = 0;
};

} // namespace tpv
