#include "ui/campo_fecha.h"

#include "platform/vb_format.h"

namespace tpv::ui {

CampoFecha::CampoFecha(const QString &patron, QWidget *parent) : QDateEdit(parent), m_patron(patron)
{
    setCalendarPopup(true);
}

QString CampoFecha::textFromDateTime(const QDateTime &momento) const
{
    return fmt::formatDateTime(momento, m_patron);
}

// Only the text it shows reads back: the words are not Qt's, so typed text
// could not be parsed into a date.
QDateTime CampoFecha::dateTimeFromText(const QString &texto) const
{
    return texto == textFromDateTime(dateTime()) ? dateTime() : QDateTime();
}

QValidator::State CampoFecha::validate(QString &texto, int &) const
{
    return texto == textFromDateTime(dateTime()) ? QValidator::Acceptable : QValidator::Invalid;
}

QDate FechaEscrita(QDateEdit &caja)
{
    caja.interpretText();
    return caja.date();
}

} // namespace tpv::ui
