#pragma once

#include <QByteArray>

#include <chrono>
#include <memory>
#include <vector>

struct pg_conn;

namespace tpv::db {

// A server that stops answering (frozen, or cut off without the link
// telling) would keep a statement waiting for as long as it stays so. While
// a session waits for its server, a watchdog thread asks the server from a
// connection of its own whether it is there (libpq's ping) once the wait
// has lasted kPgSilence; when the server does not answer the ping within
// kPgPingTimeoutSeconds the session's socket is shut, so the statement
// fails as on a lost connection. A server that answers the ping is working:
// a long statement (a closing on a large day) is never cut.
inline constexpr std::chrono::milliseconds kPgSilence{3000};
inline constexpr int kPgPingTimeoutSeconds = 3;

// What a ping needs to reach the server of a session: its connection
// parameters (libpq's keywords and values), the ping's own time limit in
// place of the session's.
struct PgPingTarget {
    std::vector<QByteArray> keywords;
    std::vector<QByteArray> values;
    static std::shared_ptr<const PgPingTarget> of(const pg_conn *conn);
};

// One exchange with the server: watched from its construction to its end.
// Nested exchanges of one session count once.
class PgWatchedExchange
{
public:
    PgWatchedExchange(pg_conn *conn, int &depth, const std::shared_ptr<const PgPingTarget> &target);
    ~PgWatchedExchange();
    PgWatchedExchange(const PgWatchedExchange &) = delete;
    PgWatchedExchange &operator=(const PgWatchedExchange &) = delete;

private:
    int &m_depth;
    quint64 m_id = 0;
};

} // namespace tpv::db
