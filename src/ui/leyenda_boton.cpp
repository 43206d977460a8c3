/*
 * Makes a label lying on a button act as part of it. ConectaLeyenda() installs an event filter on
 * the label that consumes its presses and releases, sets the button's down state to match and runs
 * the callbacks; other events pass on to the label.
 */
#include "ui/leyenda_boton.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

namespace tpv::ui {

namespace {

// The label is the filter's parent, so the filter goes with it and the reference holds; the button
// may go earlier, hence the QPointer.
class FiltroLeyenda : public QObject
{
public:
    FiltroLeyenda(QLabel &leyenda, QAbstractButton &boton, std::function<void()> alTocar,
                  std::function<void(Qt::MouseButton)> alApretar)
        : QObject(&leyenda)
        , m_leyenda(leyenda)
        , m_boton(&boton)
        , m_alTocar(std::move(alTocar))
        , m_alApretar(std::move(alApretar))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        // Qt sends a double click in place of the second press of a quick pair, so both count as
        // presses.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *e = static_cast<QMouseEvent *>(event);
            if (!m_boton || !m_boton->isVisible() || !m_boton->isEnabled())
                return true;
            if (m_alApretar)
                m_alApretar(e->button());
            // The callback may have deleted the button, so it is tested again.
            if (e->button() == Qt::LeftButton && m_boton) {
                m_apretada = true;
                m_boton->setDown(true);
            }
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto *e = static_cast<QMouseEvent *>(event);
            if (e->button() != Qt::LeftButton || !m_apretada)
                return true;
            m_apretada = false;
            // The button comes up before m_alTocar runs, so it does not look pressed while a long
            // action lasts.
            if (m_boton)
                m_boton->setDown(false);
            if (m_boton && m_boton->isVisible() && m_boton->isEnabled() && m_leyenda.rect().contains(e->position().toPoint()))
                m_alTocar();
            return true;
        }
        default:
            return false;
        }
    }

private:
    QLabel &m_leyenda;
    QPointer<QAbstractButton> m_boton;
    std::function<void()> m_alTocar;
    std::function<void(Qt::MouseButton)> m_alApretar;
    bool m_apretada = false;
};

} // namespace

void ConectaLeyenda(QLabel &leyenda, QAbstractButton &boton, std::function<void()> alTocar,
                    std::function<void(Qt::MouseButton)> alApretar)
{
    // With this attribute on, the label would get no mouse events and the filter would see none.
    leyenda.setAttribute(Qt::WA_TransparentForMouseEvents, false);
    leyenda.installEventFilter(new FiltroLeyenda(leyenda, boton, std::move(alTocar), std::move(alApretar)));
}

} // namespace tpv::ui
