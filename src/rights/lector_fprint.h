#pragma once

#include "rights/lector_huellas.h"

#include <QString>
#include <memory>
#include <vector>

namespace tpv {

// The fingerprint reader driven through libfprint. The library identifies a
// finger against a gallery of prints itself, so a capture's sample is the
// stored bytes of the print that matched (empty when none did) and
// verifica compares bytes. The gallery is every template restored by this
// reader that is still held (the operators' list). The reader listens only
// while some screen is connected to capturaCompleta. All library calls are
// asynchronous on the GLib main context that Qt's event loop runs, so
// nothing blocks the user-interface thread.
class LectorFprint : public LectorHuellas
{
    Q_OBJECT

public:
    ~LectorFprint() override;

    // The first reader the library finds, opened. Null with the reason in
    // *error when there is none, the library is missing or the event loop is
    // not GLib's (the caller keeps the keypad).
    static std::shared_ptr<LectorFprint> abre(QString *error);

    PlantillaHuellaPtr restaura(const QByteArray &datos) const override;
    bool verifica(const QByteArray &muestra, const PlantillaHuella &plantilla) const override;

    // Listening stops while a finger is enrolled and resumes afterwards.
    void registra(FinRegistro fin) override;

    // The device's name as the library gives it.
    QString nombre() const;
    int etapasRegistro() const override;

signals:
    // The reader stopped on an error other than a bad reading.
    void falla(const QString &motivo);

protected:
    void connectNotify(const QMetaMethod &senal) override;
    void disconnectNotify(const QMetaMethod &senal) override;

private:
    struct Impl;
    explicit LectorFprint(std::unique_ptr<Impl> impl);
    void siguiente();
    void finIdentifica(void *resultado);
    void finRegistro(void *resultado);
    bool escuchando() const;

    std::unique_ptr<Impl> d;
};

// Attaches the till's fingerprint reader (EstadoLectorHuellas) when none is
// attached yet. Without one, the day log says why and the screens keep
// their keypads; a reader that fails later says so in the day log too.
void ConectaLectorHuellas(App &app);

} // namespace tpv
