#pragma once

#include <QByteArray>
#include <QString>
#include <QObject>
#include <functional>
#include <memory>

namespace tpv {

class App;

// One stored fingerprint template, restored from the bytes of an operator's
// Huella column. The bytes are the reader's own format and are kept as they
// came; copies of an operator record share the same template.
struct PlantillaHuella {
    QByteArray Datos;
};
using PlantillaHuellaPtr = std::shared_ptr<const PlantillaHuella>;

// The fingerprint reader: restores stored templates, tells whether a
// captured finger matches one, reports each completed capture and enrols a
// finger. It is attached through EstadoLectorHuellas (ConectaLectorHuellas
// attaches the till's libfprint reader; tests attach a fake one).
class LectorHuellas : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~LectorHuellas() override;

    // A template from its stored bytes. Throws std::runtime_error with a
    // description of the failure when the bytes are no template; this base
    // form takes any non-empty bytes as they are.
    virtual PlantillaHuellaPtr restaura(const QByteArray &datos) const;
    // The base form of restaura, used when no reader is attached.
    static PlantillaHuellaPtr plantillaDe(const QByteArray &datos);
    // True when the captured finger (the reader's feature set) matches the template.
    virtual bool verifica(const QByteArray &muestra, const PlantillaHuella &plantilla) const = 0;

    // Enrols a finger: fin gets the bytes to store, or an empty array and the
    // reason. This base form enrols nothing.
    using FinRegistro = std::function<void(const QByteArray &datos, const QString &error)>;
    virtual void registra(FinRegistro fin);
    // How many times the finger is laid on the reader to enrol it.
    virtual int etapasRegistro() const { return 1; }

signals:
    // A finger was read. *estado starts at 0; a screen sets it to 1 for
    // each stored template the finger does not match (the reader may then
    // show the capture as rejected).
    void capturaCompleta(const QByteArray &muestra, int *estado);
};

// The reader attached to this till, if any.
// Reached through app.state<EstadoLectorHuellas>().
struct EstadoLectorHuellas {
    std::shared_ptr<LectorHuellas> Lector;
};

// Fingerprint mode: the fingerprint screens are used when the fingerprint
// login is on (HuellaActivo) and the main database is the server one
// (EsSqlServer); otherwise the keypad screens are used.
bool ModoHuella(App &app);

} // namespace tpv
