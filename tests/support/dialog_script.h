#pragma once

#include "platform/dialog_service.h"

#include <QDialog>
#include <QEventLoop>

#include <gtest/gtest.h>

namespace tpv::test {

// A dialog script that fails the running test on an unexpected screen, a
// failed answer, or screens still expected when the script goes away.
//
//   DialogScript dialogs;
//   dialogs.expect("FrmCobrar", [](QDialog &d) { ...set outputs...; d.accept(); });
//   ... run the code under test with `dialogs` as its DialogService ...
//   dialogs.verifyAllShown();   // optional: the destructor checks too
class DialogScript : public platform::ScriptedDialogs
{
public:
    DialogScript()
    {
        setFailureHandler([](const QString &message) { ADD_FAILURE() << message.toStdString(); });
    }

    ~DialogScript() override { verifyAllShown(); }

    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    // Answers a screen that closes itself (a download, a timed notice) by
    // letting it run until it does.
    static platform::DialogAnswer esperaCierre()
    {
        return [](QDialog &d) {
            if (!d.isVisible())
                return;
            QEventLoop espera;
            QObject::connect(&d, &QDialog::finished, &espera, &QEventLoop::quit);
            espera.exec();
        };
    }

    // Reports the screens still expected once, then forgets them.
    void verifyAllShown()
    {
        const QStringList left = pending();
        if (!left.isEmpty())
            ADD_FAILURE() << "screens expected but not shown: " << left.join(QStringLiteral(", ")).toStdString();
        clearExpectations();
    }
};

} // namespace tpv::test
