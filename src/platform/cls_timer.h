#pragma once

#include <QObject>

class QTimer;

namespace tpv::platform {

// A timer that needs no window: set Interval and Enabled and receive Timer.
// It ticks from the event loop of the thread that made it, so a tick never
// interrupts other user-interface work; a handler waiting in a nested event
// loop (a modal screen) goes on receiving ticks, nested inside it. Setting Enabled to the value it has
// does nothing; a new Interval re-arms a running timer and is only stored
// while it is stopped. Destroying it stops it.
class ClsTimer : public QObject
{
    Q_OBJECT

public:
    explicit ClsTimer(QObject *parent = nullptr);
    ~ClsTimer() override;

    int Interval() const { return m_interval; }
    void setInterval(int lInterval);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool bEnabled);

signals:
    void Timer();

private:
    QTimer *m_timer;
    int m_interval = 1;
    bool m_enabled = false;
};

} // namespace tpv::platform
