#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// What the software information screen shows.
struct InformacionSoftware {
    QString Version;         // the program and its version stamp
    QString Compilacion;     // when and with which Qt it was built
    QString Md5;             // digest of the running program file ("" unreadable)
    QString Motor;           // "PostgreSQL" or "SQLCipher"
    QString VersionMotor;    // the engine's own version ("" unknown)
    QString Datos;           // where the data lives (server and database, or the file)
    QString Caja;            // this till's number
};

// Gathers it; a database that does not answer leaves VersionMotor empty.
InformacionSoftware DameInformacionSoftware(App &app);

// The software information screen: one line per item and "Salir".
class FrmInformacionSoftware : public QDialog
{
    Q_OBJECT

public:
    explicit FrmInformacionSoftware(App &app, QWidget *parent = nullptr);

    QLabel *LblDatos;
    ui::TouchButton *Command1;  // "Salir"
};

} // namespace tpv
