/*
 * Keeps a list of exchanges waiting on a PostgreSQL server and shuts the socket of one whose
 * server has gone silent. PgWatchedExchange enters a session's outermost exchange on construction
 * and takes it out on destruction. One background thread goes through the list every 250 ms and,
 * with the parameters gathered by PgPingTarget::of, pings the server of an entry that has shown no
 * sign for kPgSilence. A single mutex guards the list and is released while a ping runs.
 */
#include "platform/pg_watchdog.h"

#include <libpq-fe.h>
#include <sys/socket.h>

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace tpv::db {

namespace {

using Clock = std::chrono::steady_clock;

struct Watched {
    quint64 id;
    int socket;
    Clock::time_point lastSign;  // the exchange's start or the last ping answered
    std::shared_ptr<const PgPingTarget> target;
};

// The thread that watches every exchange under way; started with the first.
class Watchdog
{
public:
    static Watchdog &instance()
    {
        static Watchdog w;
        return w;
    }

    quint64 add(int socket, const std::shared_ptr<const PgPingTarget> &target)
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { loop(); });
        // Ids start at 1, so PgWatchedExchange can use 0 for an exchange that is not in the list.
        const quint64 id = ++m_lastId;
        m_watched.push_back({id, socket, Clock::now(), target});
        return id;
    }

    // Sockets are shut under this same mutex, so once this returns the watchdog no longer touches
    // the socket, even if its number is reused. An id the watchdog has already erased is simply
    // not found.
    void remove(quint64 id)
    {
        std::lock_guard lock(m_mutex);
        m_watched.remove_if([id](const Watched &w) { return w.id == id; });
    }

    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    Watchdog() = default;

    void loop()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, std::chrono::milliseconds(250));
            if (m_stop)
                break;
            const auto now = Clock::now();
            for (auto it = m_watched.begin(); it != m_watched.end() && !m_stop;) {
                // With kPgSilence at 3000 ms and a look every 250 ms, the first ping goes out
                // roughly 3.0 to 3.25 s into the exchange, or later if pings for other sessions
                // come first.
                if (now - it->lastSign < kPgSilence) {
                    ++it;
                    continue;
                }
                const quint64 id = it->id;
                // The shared pointer is copied because the entry may be removed while the lock is
                // released for the ping.
                const auto target = it->target;
                lock.unlock();
                const bool answers = ping(*target);
                lock.lock();
                // The exchange may have ended during the ping: its socket is
                // then no longer ours to shut.
                it = std::find_if(m_watched.begin(), m_watched.end(), [id](const Watched &w) { return w.id == id; });
                // Without its entry there is no position to go on from, so the rest of the list
                // waits for the next round.
                if (it == m_watched.end())
                    break;
                // shutdown() wakes the thread blocked on the socket but leaves the descriptor
                // open, so libpq still owns it and closes it.
                if (answers) {
                    it->lastSign = Clock::now();
                    ++it;
                } else {
                    ::shutdown(it->socket, SHUT_RDWR);
                    it = m_watched.erase(it);
                }
            }
        }
    }

    static bool ping(const PgPingTarget &target)
    {
        std::vector<const char *> k, v;
        for (size_t i = 0; i < target.keywords.size(); ++i) {
            k.push_back(target.keywords[i].constData());
            v.push_back(target.values[i].constData());
        }
        k.push_back(nullptr);
        v.push_back(nullptr);
        // A server that refuses the ping (too many sessions, a login
        // refused) still answers: only silence counts.
        return PQpingParams(k.data(), v.data(), 0) != PQPING_NO_RESPONSE;
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    std::list<Watched> m_watched;
    quint64 m_lastId = 0;
    bool m_stop = false;
};

} // namespace

std::shared_ptr<const PgPingTarget> PgPingTarget::of(const pg_conn *conn)
{
    auto target = std::make_shared<PgPingTarget>();
    PQconninfoOption *options = PQconninfo(const_cast<pg_conn *>(conn));
    if (!options)
        return target;
    for (const PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val || !*o->val || qstrcmp(o->keyword, "connect_timeout") == 0)
            continue;
        target->keywords.emplace_back(o->keyword);
        target->values.emplace_back(o->val);
    }
    PQconninfoFree(options);
    target->keywords.emplace_back("connect_timeout");
    target->values.push_back(QByteArray::number(kPgPingTimeoutSeconds));
    return target;
}

PgWatchedExchange::PgWatchedExchange(pg_conn *conn, int &depth, const std::shared_ptr<const PgPingTarget> &target)
    : m_depth(depth)
{
    // The depth is raised even when nothing gets watched, because the destructor lowers it in
    // every case.
    if (m_depth++ > 0 || !conn || !target)
        return;
    const int socket = PQsocket(conn);
    if (socket >= 0)
        m_id = Watchdog::instance().add(socket, target);
}

PgWatchedExchange::~PgWatchedExchange()
{
    --m_depth;
    if (m_id)
        Watchdog::instance().remove(m_id);
}

} // namespace tpv::db
