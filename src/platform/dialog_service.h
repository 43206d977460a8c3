#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <stdexcept>

class QDialog;

namespace tpv::platform {

// Shows every modal screen, by name: the program runs the screen's own
// event loop, tests answer it from a script (ScriptedDialogs). Screens
// opened from inside another screen go through the same service.
class DialogService
{
public:
    virtual ~DialogService() = default;

    // Shows the screen modally, centred on its screen, and returns its
    // result (QDialog::Accepted, Rejected or the code given to done()).
    virtual int show(QDialog &dialog);

    // The object name when set, else the class name without its namespace
    // (so a screen class needs Q_OBJECT or an object name).
    static QString screenName(const QDialog &dialog);

    // Screens open through this service right now (1 inside a screen,
    // 2 inside a screen opened from it, ...).
    int depth() const { return m_depth; }

    // The screen on top of the others, nullptr when none is open or the
    // top one was opened without naming itself.
    QDialog *top() const { return m_abiertos.empty() ? nullptr : m_abiertos.back(); }

protected:
    class DepthGuard
    {
    public:
        explicit DepthGuard(DialogService &service, QDialog *dialog = nullptr) : m_service(service)
        {
            ++m_service.m_depth;
            m_service.m_abiertos.push_back(dialog);
        }
        ~DepthGuard()
        {
            --m_service.m_depth;
            m_service.m_abiertos.pop_back();
        }
        DepthGuard(const DepthGuard &) = delete;
        DepthGuard &operator=(const DepthGuard &) = delete;

    private:
        DialogService &m_service;
    };

    static void centreOnScreen(QDialog &dialog);

private:
    int m_depth = 0;
    std::deque<QDialog *> m_abiertos;
};

// What a script does with a shown screen: set its outputs, click buttons,
// accept() or reject(). It may throw ScriptError to report a mistake.
using DialogAnswer = std::function<void(QDialog &)>;

class ScriptError : public std::runtime_error
{
public:
    explicit ScriptError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Answers screens from a queue of expectations, in order. A screen that is
// not the next one expected is reported as a failure and not shown (its
// result is Rejected). An expected one is really shown (offscreen in
// tests), so its load code runs, then answered and hidden; the caller gets
// dialog.result(), Rejected unless the answer accepted it.
class ScriptedDialogs : public DialogService
{
public:
    void expect(const QString &screenName, DialogAnswer answer);
    int show(QDialog &dialog) override;

    // Every failure is kept in failures(); the handler, when set, is told too.
    void setFailureHandler(std::function<void(const QString &)> handler);
    const QStringList &failures() const { return m_failures; }
    // Says what an unexpected screen was showing (its message, say), so a
    // failure can tell which notice appeared.
    void setDescriber(std::function<QString(QDialog &)> describer);

    // Expected screens not shown yet, in order.
    QStringList pending() const;
    // Names of the screens shown and answered, in order.
    const QStringList &shown() const { return m_shown; }
    void clearExpectations() { m_expected.clear(); }
    // Answers every screen shown while nothing is expected (an operator
    // who answers whatever comes); empty: such a screen is a failure.
    void setStandingAnswer(DialogAnswer answer) { m_standing = std::move(answer); }

    static DialogAnswer accept();
    static DialogAnswer reject();
    // Clicks the enabled, visible control of that object name (a button,
    // or anything with an invokable click()); a ScriptError otherwise.
    static DialogAnswer clickButton(const QString &objectName);

protected:
    void fail(const QString &message);

private:
    struct Expectation
    {
        QString screen;
        DialogAnswer answer;
    };

    std::deque<Expectation> m_expected;
    QStringList m_shown;
    QStringList m_failures;
    std::function<void(const QString &)> m_failureHandler;
    std::function<QString(QDialog &)> m_describer;
    DialogAnswer m_standing;
};

} // namespace tpv::platform
