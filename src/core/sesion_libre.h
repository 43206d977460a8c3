#pragma once

#include <memory>
#include <utility>

namespace tpv {

class App;

namespace db {
class Connection;
}

// Work the sales screen's clock does under another screen (the online
// orders) must neither join nor wait on a transaction the flow of that
// screen holds open on the main session. While one of these is alive and
// the main session holds a transaction, the main database's statements go
// to a session of its own on the same server, kept for the next time; its
// row locks are waited for a few seconds at most, so that a lock held by
// the main session fails the statement instead of halting the screen. The
// main session, with its transaction, is put back at the end. With no
// transaction open nothing changes. A desktop file admits no second writer:
// there, in a transaction, `libre()` answers false and nothing is to run.
class SesionPrincipalLibre
{
public:
    explicit SesionPrincipalLibre(App &app);
    ~SesionPrincipalLibre();

    bool libre() const { return m_libre; }
    // The main session was set aside for one of its own.
    bool aparte() const { return static_cast<bool>(m_principal); }

    SesionPrincipalLibre(const SesionPrincipalLibre &) = delete;
    SesionPrincipalLibre &operator=(const SesionPrincipalLibre &) = delete;

private:
    App &m_app;
    std::unique_ptr<db::Connection> m_principal;  // set aside while one of its own runs
    bool m_libre = true;
};

// Runs `f` under a SesionPrincipalLibre; false, without running it, when
// no session free of the main one's transaction could be had.
template <typename F>
bool ConSesionPrincipalLibre(App &app, F &&f)
{
    SesionPrincipalLibre libre(app);
    if (!libre.libre())
        return false;
    std::forward<F>(f)();
    return true;
}

} // namespace tpv
