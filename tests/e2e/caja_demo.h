#pragma once

#include "access/energia_falsa.h"
#include "core/app.h"
#include "support/dialog_script.h"
#include "ui/mensajes_pantalla.h"
#include "sales/servicios_programa.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

#include <QDateTime>

namespace tpv::test {

// The program's own `--crear-base` into `carpeta` and `registro`, with
// `mas` after it (`--demo`, `--servidor` and its string). Empty on
// success, otherwise what went wrong.
inline QString CreaBase(const QString &carpeta, const QString &registro, const QStringList &mas)
{
    QProcess crea;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TPV_REGISTRO"), registro);
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    crea.setProcessEnvironment(entorno);
    crea.start(QStringLiteral(TPV_PROGRAMA), QStringList{QStringLiteral("--carpeta"), carpeta, QStringLiteral("--crear-base")} + mas);
    if (!crea.waitForFinished(60000))
        return QStringLiteral("the program did not end");
    if (crea.exitCode() != 0)
        return QString::fromLocal8Bit(crea.readAllStandardError());
    return {};
}

// The demo database and local settings as `make run` makes them, written
// by the program itself into `carpeta` and `registro`.
inline QString CreaBaseDemo(const QString &carpeta, const QString &registro)
{
    return CreaBase(carpeta, registro, {QStringLiteral("--demo")});
}

// The application object of a till on those folders, its dialogs scripted
// by `*dialogos`, the message screens installed and the power fake wired.
inline std::unique_ptr<App> AbreCajaDemo(const QString &carpeta, const QString &registro, DialogScript *&dialogos,
                                         QStringList &energia)
{
    auto guion = std::make_unique<DialogScript>();
    dialogos = guion.get();
    App::Options options;
    options.programFolder = carpeta;
    options.machineSettingsFolder = registro;
    options.dialogs = std::move(guion);
    auto app = std::make_unique<App>(std::move(options));
    InstalaPantallasMensaje(*app);
    RegistraServiciosPrograma(*app);
    EnergiaFalsa::instala(*app, energia);
    return app;
}

// Reservations are booked within the day's service hours: a walk run in the
// small hours or late at night moves the till's clock to midday of the same
// day. Answers the shift, to be undone with app.clock().advance(-shift).
inline qint64 HoraDeServicio(App &app)
{
    const QDateTime ahora = app.clock().now();
    if (ahora.time().hour() >= 9 && ahora.time().hour() < 21)
        return 0;
    const qint64 ms = ahora.msecsTo(QDateTime(ahora.date(), QTime(13, 0)));
    app.clock().advance(ms);
    return ms;
}

} // namespace tpv::test
