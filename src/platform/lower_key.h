#pragma once

#include <QString>
#include <QVarLengthArray>

namespace tpv::db {

// A name in lower case for hash look-ups that ignore letter case. Names are
// looked up for every field the program reads, so the lower-case form is
// built on the stack and the name itself is used when it is lower case
// already; no heap allocation either way. One character at a time, so an
// index built with lowerName() and a look-up with LowerKey fold alike.
class LowerKey
{
public:
    explicit LowerKey(const QString &name)
    {
        bool changed = false;
        m_buffer.resize(name.size());
        for (qsizetype i = 0; i < name.size(); ++i) {
            const QChar l = lower(name.at(i));
            changed = changed || l != name.at(i);
            m_buffer[i] = l;
        }
        m_key = changed ? QString::fromRawData(m_buffer.constData(), m_buffer.size()) : name;
    }
    LowerKey(const LowerKey &) = delete;
    LowerKey &operator=(const LowerKey &) = delete;

    // Valid while this object lives.
    const QString &key() const { return m_key; }

    static QChar lower(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < 128)
            return QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u);
        return c.toLower();
    }

private:
    QVarLengthArray<QChar, 64> m_buffer;
    QString m_key;
};

// The same lower-case form as an owning string, for building an index.
inline QString lowerName(const QString &name)
{
    QString out = name;
    for (QChar &c : out)
        c = LowerKey::lower(c);
    return out;
}

} // namespace tpv::db
