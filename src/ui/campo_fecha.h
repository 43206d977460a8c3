#pragma once

#include <QDateEdit>
#include <QString>

namespace tpv::ui {

// A date box that shows its date in Spanish words whatever the machine's
// locale ("jueves 31 de diciembre de 2026"), through the program's own
// date formatting. The date is chosen from its calendar, not typed.
class CampoFecha : public QDateEdit
{
public:
    // `patron` is a date pattern of the program's formatting ("dddd dd
    // \"de\" mmmm").
    explicit CampoFecha(const QString &patron, QWidget *parent = nullptr);

protected:
    QString textFromDateTime(const QDateTime &momento) const override;
    QDateTime dateTimeFromText(const QString &texto) const override;
    QValidator::State validate(QString &texto, int &posicion) const override;

private:
    QString m_patron;
};

// The date of a box as it reads now: the text being typed is taken first,
// since a touch key that reads it takes no focus and so never ends the
// typing ("2" typed in the day of 15/02/27 is the 2nd, not the 15th).
QDate FechaEscrita(QDateEdit &caja);

} // namespace tpv::ui
