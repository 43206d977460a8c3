#pragma once

#include <QApplication>
#include <functional>

namespace tpv {

class App;

// The program's QApplication. An exception that escapes an event handler
// (a key, a timer, a slot) ends at notify(): it is written to the day log,
// the operator is told with the message screen, the event counts as not
// handled and the till carries on. Without a till attached (before start-up
// builds it, after it is gone) exceptions go on up as they would.
class AplicacionTpv : public QApplication
{
public:
    AplicacionTpv(int &argc, char **argv);

    // The till whose day log and message screen take the escaped errors;
    // nullptr detaches it.
    void atiende(App *app) { m_app = app; }
    App *atendida() const { return m_app; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    App *m_app = nullptr;
    bool m_informando = false;  // a report is on screen: a second error is only logged
};

// Delivers one event through `entrega` under the rule above, for `app`
// (nullptr: no protection). `informando` guards against reporting while a
// report is shown. FinPrograma, the start-up ending the program, always
// goes on up.
bool EntregaProtegida(App *app, bool &informando, QObject *receiver, const std::function<bool()> &entrega);

// The notice the operator gets: "Se ha producido un error y la operación no
// se ha completado:" CR the error's description.
QString TextoErrorNoControlado(const QString &descripcion);

} // namespace tpv
