#include "platform/dialog_service.h"
#include "platform/dialog_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>

namespace tpv::platform {

int DialogService::show(QDialog &dialog)
{
    DepthGuard guard(*this, &dialog);
    centreOnScreen(dialog);
    return dialog.exec();
}

QString DialogService::screenName(const QDialog &dialog)
{
    if (!dialog.objectName().isEmpty())
        return dialog.objectName();
    const QString className = QString::fromLatin1(dialog.metaObject()->className());
    const qsizetype separator = className.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? className : className.mid(separator + 2);
}

QPoint dialogPlacement(const QRect &owner, const QSize &size, const QRect &area)
{
    const QRect base = owner.isValid() ? owner : area;
    QPoint p = base.center() - QPoint(size.width() / 2, size.height() / 2);
    p.setX(qMax(area.left(), qMin(p.x(), area.left() + area.width() - size.width())));
    p.setY(qMax(area.top(), qMin(p.y(), area.top() + area.height() - size.height())));
    return p;
}

// Without a frame, centred on the owner (the window of the dialog's parent,
// else the active window), or on the screen without one, and inside the
// screen.
void DialogService::centreOnScreen(QDialog &dialog)
{
    QWidget *owner = dialog.parentWidget() ? dialog.parentWidget()->window() : QApplication::activeWindow();
    if (owner == &dialog || (owner && !owner->isVisible()))
        owner = nullptr;
    QScreen *screen = owner ? owner->screen() : dialog.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // No title bar: its close key would close a till screen behind the
    // program's back, and under a window manager it pushes the bottom keys
    // of a tall screen off the display.
    if (!dialog.windowFlags().testFlag(Qt::FramelessWindowHint))
        dialog.setWindowFlag(Qt::FramelessWindowHint);
    dialog.ensurePolished();
    // Screens given a fixed size keep it; the others open at their natural size.
    // A layout may still grow a fixed size to its minimum when shown: placed
    // by the smaller one, the dialog would run off the display.
    QSize size = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    if (dialog.layout())
        size = size.expandedTo(dialog.minimumSizeHint());
    // Moving marks the position as chosen, so QDialog does not re-centre
    // it over its parent.
    dialog.move(dialogPlacement(owner ? owner->frameGeometry() : QRect(), size, screen->availableGeometry()));
}

void ScriptedDialogs::expect(const QString &screenName, DialogAnswer answer)
{
    m_expected.push_back({screenName, std::move(answer)});
}

int ScriptedDialogs::show(QDialog &dialog)
{
    const QString name = screenName(dialog);
    // Nothing expected: the standing answer, when the script has one.
    if (m_expected.empty() && m_standing)
        m_expected.push_back({name, m_standing});
    if (m_expected.empty() || m_expected.front().screen != name) {
        const QString wanted = m_expected.empty() ? QStringLiteral("none") : m_expected.front().screen;
        const QString said = m_describer ? m_describer(dialog) : QString();
        fail(QStringLiteral("unexpected screen %1 (expected: %2)%3")
                 .arg(name, wanted, said.isEmpty() ? QString() : QStringLiteral(": ") + said));
        return QDialog::Rejected;
    }
    const Expectation next = std::move(m_expected.front());
    m_expected.pop_front();

    DepthGuard guard(*this, &dialog);
    m_shown << name;
    dialog.setResult(QDialog::Rejected);
    centreOnScreen(dialog);
    dialog.show();
    // Load code often runs from queued calls and timers started on show.
    QCoreApplication::processEvents();
    if (next.answer) {
        try {
            next.answer(dialog);
        } catch (const std::exception &error) {
            fail(QStringLiteral("answer to screen %1 failed: %2").arg(name, QString::fromUtf8(error.what())));
            dialog.setResult(QDialog::Rejected);
        }
    }
    if (dialog.isVisible())
        dialog.hide();
    return dialog.result();
}

void ScriptedDialogs::setDescriber(std::function<QString(QDialog &)> describer)
{
    m_describer = std::move(describer);
}

void ScriptedDialogs::setFailureHandler(std::function<void(const QString &)> handler)
{
    m_failureHandler = std::move(handler);
}

QStringList ScriptedDialogs::pending() const
{
    QStringList names;
    for (const Expectation &expectation : m_expected)
        names << expectation.screen;
    return names;
}

DialogAnswer ScriptedDialogs::accept()
{
    return [](QDialog &dialog) { dialog.accept(); };
}

DialogAnswer ScriptedDialogs::reject()
{
    return [](QDialog &dialog) { dialog.reject(); };
}

DialogAnswer ScriptedDialogs::clickButton(const QString &objectName)
{
    return [objectName](QDialog &dialog) {
        QObject *target = dialog.findChild<QWidget *>(objectName);
        if (!target)
            target = dialog.findChild<QObject *>(objectName);
        if (!target)
            throw ScriptError(QStringLiteral("no control named %1").arg(objectName));
        // A user cannot press what is disabled or hidden; a script doing so
        // is testing something that cannot happen.
        if (const auto *widget = qobject_cast<QWidget *>(target)) {
            if (!widget->isEnabled())
                throw ScriptError(QStringLiteral("control %1 is disabled").arg(objectName));
            if (!widget->isVisibleTo(&dialog))
                throw ScriptError(QStringLiteral("control %1 is hidden").arg(objectName));
        }
        if (auto *button = qobject_cast<QAbstractButton *>(target)) {
            button->click();
            return;
        }
        if (!QMetaObject::invokeMethod(target, "click"))
            throw ScriptError(QStringLiteral("control %1 cannot be clicked").arg(objectName));
    };
}

void ScriptedDialogs::fail(const QString &message)
{
    m_failures << message;
    if (m_failureHandler)
        m_failureHandler(message);
}

} // namespace tpv::platform
