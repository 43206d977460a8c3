/*
 * Drives a libfprint device as a chain of asynchronous operations, one at a time. abre starts the
 * opening, and its completion calls siguiente, which picks the next step: a waiting enrolment
 * first, otherwise an identification if some screen listens. finRegistro and finIdentifica deliver
 * the result and call siguiente again; registra and connectNotify restart the chain when it has
 * come to rest. The flags in Impl hold the state between steps. Each completion carries a QPointer
 * on the heap, so one that arrives after the reader is gone leaves it alone.
 */
#include "rights/lector_fprint.h"

#include "core/app.h"
#include "core/registro_diario.h"

#include <QAbstractEventDispatcher>
#include <QMetaMethod>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

// GLib's headers name struct members "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <fprint.h>
#pragma pop_macro("signals")

namespace tpv {

// A template restored by the library, with its print.
struct PlantillaFprint : PlantillaHuella {
    // Owned reference: restaura hands over the one it got from fp_print_deserialize.
    FpPrint *Print = nullptr;
    // The base struct has no virtual destructor. This one still runs when the last holder is a
    // PlantillaHuellaPtr, because a shared_ptr destroys the type it was created with.
    ~PlantillaFprint()
    {
        if (Print)
            g_object_unref(Print);
    }
};

namespace {

// Copies the message, then frees the error; a null error gives a fixed text.
QString TextoErrorGlib(GError *error)
{
    const QString texto = error ? QString::fromUtf8(error->message) : QStringLiteral("error desconocido");
    g_clear_error(&error);
    return texto;
}

using GuardaLector = QPointer<LectorFprint>;

} // namespace

struct LectorFprint::Impl {
    FpContext *Contexto = nullptr;
    FpDevice *Dispositivo = nullptr;
    GCancellable *Cancelable = nullptr;
    // Set when the opening succeeds; until then siguiente starts nothing.
    bool Abierto = false;
    // True from the start of an opening, enrolment or identification until its completion, so that
    // two never overlap on the device.
    bool Ocupado = false;
    bool Identificando = false;  // the device's action is an identification, which may be cut short
    bool Parado = false;  // stopped on an error until a screen connects again
    FinRegistro Registro;  // an enrolment waiting for the device
    // Kept apart from Registro, so another enrolment can be left waiting while this one runs.
    FinRegistro RegistroEnCurso;
    // Weak pointers, so whoever holds the templates decides how long a finger stays in the
    // gallery. Mutable because restaura is const and still adds to it.
    mutable std::vector<std::weak_ptr<const PlantillaFprint>> Galeria;
    std::vector<std::shared_ptr<const PlantillaFprint>> EnCurso;  // held while identifying
    // The array given to the library for an identification; it owns one reference to each print.
    GPtrArray *Prints = nullptr;

    ~Impl()
    {
        // A running operation is told to stop before the references are dropped.
        if (Cancelable) {
            g_cancellable_cancel(Cancelable);
            g_object_unref(Cancelable);
        }
        if (Prints)
            g_ptr_array_unref(Prints);
        if (Dispositivo) {
            // The context goes once the device is closed; a device still busy
            // refuses, and both go with the process.
            if (Abierto)
                fp_device_close(Dispositivo, nullptr,
                                [](GObject *, GAsyncResult *, gpointer contexto) { g_object_unref(contexto); },
                                Contexto);
            else
                g_object_unref(Contexto);
            g_object_unref(Dispositivo);
        } else if (Contexto) {
            g_object_unref(Contexto);
        }
    }

    // A cancelled GCancellable stays cancelled and would end the next operation at once, so it is
    // replaced by a new one. After registra cuts an identification short, for example, the
    // enrolment gets a fresh object.
    GCancellable *cancelable()
    {
        if (!Cancelable || g_cancellable_is_cancelled(Cancelable)) {
            if (Cancelable)
                g_object_unref(Cancelable);
            Cancelable = g_cancellable_new();
        }
        return Cancelable;
    }
};

LectorFprint::LectorFprint(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
LectorFprint::~LectorFprint() = default;

// Returns while the device is still opening, so a failure to open arrives later through the falla
// signal and not in *error. The early returns release the context through ~Impl.
std::shared_ptr<LectorFprint> LectorFprint::abre(QString *error)
{
    const auto falla = [error](const QString &motivo) {
        if (error)
            *error = motivo;
        return std::shared_ptr<LectorFprint>();
    };
    // The library's calls complete on GLib's default context, which only a
    // GLib event loop runs.
    QAbstractEventDispatcher *bucle = QAbstractEventDispatcher::instance();
    if (!bucle || !bucle->inherits("QEventDispatcherGlib"))
        return falla(QStringLiteral("el bucle de eventos no es el de GLib"));
    auto impl = std::make_unique<Impl>();
    impl->Contexto = fp_context_new();
    GPtrArray *dispositivos = fp_context_get_devices(impl->Contexto);
    if (!dispositivos || dispositivos->len == 0)
        return falla(QStringLiteral("no se encuentra ningún lector de huellas"));
    // The array belongs to the context, so the device gets a reference of its own, which ~Impl
    // drops.
    impl->Dispositivo = FP_DEVICE(g_object_ref(g_ptr_array_index(dispositivos, 0)));
    if (!fp_device_has_feature(impl->Dispositivo, FP_DEVICE_FEATURE_IDENTIFY))
        return falla(QStringLiteral("el lector %1 no identifica huellas")
                         .arg(QString::fromUtf8(fp_device_get_name(impl->Dispositivo))));
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<LectorFprint> lector(new LectorFprint(std::move(impl)));
    fp_device_open(
        lector->d->Dispositivo, lector->d->cancelable(),
        [](GObject *origen, GAsyncResult *resultado, gpointer datos) {
            std::unique_ptr<GuardaLector> guarda(static_cast<GuardaLector *>(datos));
            GError *e = nullptr;
            const bool abierto = fp_device_open_finish(FP_DEVICE(origen), resultado, &e);
            if (!*guarda) {
                g_clear_error(&e);
                return;
            }
            LectorFprint *l = guarda->data();
            l->d->Ocupado = false;
            if (!abierto) {
                l->d->Parado = true;
                emit l->falla(QStringLiteral("No se puede abrir el lector de huellas: ") + TextoErrorGlib(e));
                return;
            }
            l->d->Abierto = true;
            // Serves an enrolment or a screen that came while the device was opening.
            l->siguiente();
        },
        new GuardaLector(lector.get()));
    // The completion runs later, from the event loop, so the flag is up before the callback takes
    // it down.
    lector->d->Ocupado = true;
    return lector;
}

QString LectorFprint::nombre() const
{
    return QString::fromUtf8(fp_device_get_name(d->Dispositivo));
}

int LectorFprint::etapasRegistro() const
{
    return fp_device_get_nr_enroll_stages(d->Dispositivo);
}

// The returned pointer and the gallery entry refer to the same template. Once the last returned
// copy is dropped, the finger no longer takes part in identifications.
PlantillaHuellaPtr LectorFprint::restaura(const QByteArray &datos) const
{
    if (datos.isEmpty())
        throw std::runtime_error("La huella guardada está vacía");
    GError *e = nullptr;
    FpPrint *print =
        fp_print_deserialize(reinterpret_cast<const guchar *>(datos.constData()), static_cast<gsize>(datos.size()), &e);
    if (!print)
        throw std::runtime_error(("La huella guardada no es válida: " + TextoErrorGlib(e)).toStdString());
    auto plantilla = std::make_shared<PlantillaFprint>();
    plantilla->Datos = datos;
    plantilla->Print = print;
    // Prints of another reader cannot match here: they stay out of the gallery.
    if (fp_print_compatible(print, d->Dispositivo))
        d->Galeria.push_back(plantilla);
    return plantilla;
}

// An empty sample means that no print matched, so it is refused before the bytes are compared.
bool LectorFprint::verifica(const QByteArray &muestra, const PlantillaHuella &plantilla) const
{
    return !muestra.isEmpty() && muestra == plantilla.Datos;
}

// fin is called later, from finRegistro. If the device is still opening or enrolling, siguiente
// returns at once here and finds the waiting callback when that operation completes.
void LectorFprint::registra(FinRegistro fin)
{
    d->Registro = std::move(fin);
    if (d->Identificando)
        g_cancellable_cancel(d->Cancelable);  // the identification ends, then the enrolment starts
    else
        siguiente();
}

bool LectorFprint::escuchando() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&LectorHuellas::capturaCompleta));
}

void LectorFprint::connectNotify(const QMetaMethod &senal)
{
    if (senal != QMetaMethod::fromSignal(&LectorHuellas::capturaCompleta))
        return;
    d->Parado = false;
    // Queued, so the identification starts from the event loop and not inside the connect call.
    QTimer::singleShot(0, this, &LectorFprint::siguiente);
}

void LectorFprint::disconnectNotify(const QMetaMethod &senal)
{
    // Qt may call this with the object's connection lock held (a receiver
    // being destroyed), so asking whether anyone still listens is left to a
    // queued call: re-entering the connection lock here deadlocks.
    if (senal != QMetaMethod::fromSignal(&LectorHuellas::capturaCompleta))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // If another screen has connected by the time this runs, the identification goes on
            // undisturbed. A running enrolment is not cut short either, since Identificando is
            // false then.
            if (d->Identificando && !escuchando())
                g_cancellable_cancel(d->Cancelable);
        },
        Qt::QueuedConnection);
}

// May be called at any moment: while the device is closed or busy it does nothing, and the
// completion calls it again. The enrolment is looked at before Parado and the listeners, so it
// also runs after an error or with no screen connected.
void LectorFprint::siguiente()
{
    if (!d->Abierto || d->Ocupado)
        return;
    if (d->Registro) {
        d->RegistroEnCurso = std::move(d->Registro);
        // A moved-from std::function has no guaranteed content, so it is emptied by hand;
        // otherwise the same enrolment could be started twice.
        d->Registro = nullptr;
        d->Ocupado = true;
        fp_device_enroll(
            d->Dispositivo, fp_print_new(d->Dispositivo), d->cancelable(), nullptr, nullptr, nullptr,
            [](GObject *, GAsyncResult *resultado, gpointer datos) {
                std::unique_ptr<GuardaLector> guarda(static_cast<GuardaLector *>(datos));
                if (*guarda)
                    guarda->data()->finRegistro(resultado);
            },
            new GuardaLector(this));
        return;
    }
    if (d->Parado || !escuchando())
        return;
    // The gallery array is built anew for each identification, so templates restored or dropped
    // since the last one are taken into account.
    d->EnCurso.clear();
    if (d->Prints)
        g_ptr_array_unref(d->Prints);
    d->Prints = g_ptr_array_new_with_free_func(g_object_unref);
    // Collects the entries that are still held, so expired ones do not pile up in Galeria.
    std::vector<std::weak_ptr<const PlantillaFprint>> vivas;
    for (const auto &debil : d->Galeria)
        if (auto plantilla = debil.lock()) {
            vivas.push_back(debil);
            g_ptr_array_add(d->Prints, g_object_ref(plantilla->Print));
            d->EnCurso.push_back(std::move(plantilla));
        }
    d->Galeria = std::move(vivas);
    d->Ocupado = true;
    d->Identificando = true;
    fp_device_identify(
        d->Dispositivo, d->Prints, d->cancelable(), nullptr, nullptr, nullptr,
        [](GObject *, GAsyncResult *resultado, gpointer datos) {
            std::unique_ptr<GuardaLector> guarda(static_cast<GuardaLector *>(datos));
            if (*guarda)
                guarda->data()->finIdentifica(resultado);
        },
        new GuardaLector(this));
}

void LectorFprint::finIdentifica(void *resultado)
{
    // Both flags go down before any signal is emitted. A slot that calls registra then starts the
    // enrolment directly, and the siguiente at the end finds the device busy and returns.
    d->Ocupado = false;
    d->Identificando = false;
    FpPrint *coincide = nullptr;
    GError *e = nullptr;
    const bool hecho =
        fp_device_identify_finish(d->Dispositivo, static_cast<GAsyncResult *>(resultado), &coincide, nullptr, &e);
    QByteArray muestra;
    if (hecho && coincide) {
        // The library answers with a print, not with the stored bytes. The template is found by
        // the same pointer, or by equal content when the object is another one.
        for (const auto &plantilla : d->EnCurso)
            if (plantilla->Print == coincide || fp_print_equal(plantilla->Print, coincide)) {
                muestra = plantilla->Datos;
                break;
            }
    }
    if (coincide)
        g_object_unref(coincide);
    d->EnCurso.clear();
    if (!hecho) {
        // registra or the departure of the last screen ended it: no capture is reported, and
        // siguiente starts whatever is waiting.
        if (g_error_matches(e, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
            g_clear_error(&e);
            siguiente();
            return;
        }
        if (e->domain != FP_DEVICE_RETRY) {
            // A failing device would fail again at once: it waits for the next screen.
            d->Parado = true;
            emit falla(QStringLiteral("El lector de huellas ha fallado: ") + TextoErrorGlib(e));
            // Parado holds back identifications only, so a waiting enrolment still gets its turn.
            siguiente();
            return;
        }
        g_clear_error(&e);  // a bad reading: reported as a finger that matches nothing
    }
    // The last screen may have disconnected while the finger was being read.
    if (escuchando()) {
        int estado = 0;
        emit capturaCompleta(muestra, &estado);
    }
    siguiente();
}

void LectorFprint::finRegistro(void *resultado)
{
    d->Ocupado = false;
    // Taken out before the call, because fin may ask for another enrolment, which would fill
    // RegistroEnCurso while this callback is still running.
    FinRegistro fin = std::move(d->RegistroEnCurso);
    d->RegistroEnCurso = nullptr;
    GError *e = nullptr;
    FpPrint *print = fp_device_enroll_finish(d->Dispositivo, static_cast<GAsyncResult *>(resultado), &e);
    QByteArray datos;
    // Stays empty on success; on failure it carries the reason and datos stays empty.
    QString motivo;
    if (!print) {
        motivo = g_error_matches(e, G_IO_ERROR, G_IO_ERROR_CANCELLED) ? QStringLiteral("Registro de huella cancelado")
                                                                       : TextoErrorGlib(e);
        g_clear_error(&e);
    } else {
        guchar *bytes = nullptr;
        gsize largo = 0;
        if (fp_print_serialize(print, &bytes, &largo, &e))
            datos = QByteArray(reinterpret_cast<const char *>(bytes), static_cast<qsizetype>(largo));
        else
            motivo = TextoErrorGlib(e);
        g_free(bytes);
        g_object_unref(print);
    }
    // fin may destroy the reader, so the chain goes on only if it is still there.
    QPointer<LectorFprint> vivo(this);
    if (fin)
        fin(datos, motivo);
    if (vivo)
        siguiente();
}

void ConectaLectorHuellas(App &app)
{
    auto &estado = app.state<EstadoLectorHuellas>();
    if (estado.Lector)
        return;
    QString motivo;
    std::shared_ptr<LectorFprint> lector = LectorFprint::abre(&motivo);
    if (!lector) {
        EscribeLog(app, QStringLiteral("Lector de huellas no disponible: ") + motivo);
        return;
    }
    // Connected before control returns to the event loop, so a failure of the opening still under
    // way reaches the log.
    QObject::connect(lector.get(), &LectorFprint::falla, lector.get(),
                     [&app](const QString &texto) { EscribeLog(app, texto); });
    EscribeLog(app, QStringLiteral("Lector de huellas: ") + lector->nombre());
    estado.Lector = std::move(lector);
}

} // namespace tpv
