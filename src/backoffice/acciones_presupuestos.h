#pragma once

#include <QString>
#include <optional>

class QDate;
class QWidget;

namespace tpv {

class App;

// The customer chosen for a budget.
struct ClientePresupuesto {
    QString codigo;      // CodInterno
    QString nombre;
    QString telefono;
    double descuento = 0;
    QString tarifa;      // its budget tariff, "1".."10", "" none
};

// What the budget search and the budget editor need of the subsystems
// above them: the customer picker, the printing and e-mailing of a stored
// budget, the credentials of the automatic station and the preparation
// listing, the keyboard prompt and the operator picker. A service (core/servicios.h) registered at start-up.
class AccionesPresupuestos
{
public:
    virtual ~AccionesPresupuestos() = default;
    // The customer picker: the customer chosen, or nothing.
    virtual std::optional<ClientePresupuesto> EligeCliente(App &, QWidget *parent) = 0;
    // Prints the stored budget on that printer: true when printed (a
    // failure is told).
    virtual bool ImprimePresupuesto(App &, qint64 npre, const QString &impresora) = 0;
    // Whether this till e-mails budgets (it draws them as PDF).
    virtual bool EnviaEmailDisponible(App &) = 0;
    // E-mails the stored budget: true when handed over.
    virtual bool EnviaPresupuestoEmail(App &, qint64 npre, QWidget *parent) = 0;
    // Asks an operator's credentials of the privileged groups under that
    // text: true when given.
    virtual bool PideCredenciales(App &, const QString &texto) = 0;
    // Prints the preparation listing of a day, with the budgets or not.
    virtual void ListadoPreparacion(App &, QWidget *parent, const QDate &dia, bool conPresupuestos) = 0;
    // The on-screen keyboard asking `titulo`, from `inicial`: the text
    // accepted, or nothing when it was left.
    virtual std::optional<QString> PideTexto(App &, QWidget *parent, const QString &titulo, const QString &inicial) = 0;
    // The operator in charge, picked as this till picks operators (the
    // picture grid on the logged-in one, or the identification): his code,
    // nothing when none was picked.
    virtual std::optional<QString> EligeOperador(App &, QWidget *parent) = 0;
};

} // namespace tpv
