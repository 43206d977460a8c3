#include "platform/statement_registry.h"

#include <QStringList>

namespace tpv::db {

namespace {
std::vector<StatementDef> &registryStatementRegistry()
{
    // Filled during library loading and only read afterwards; a
    // function-local object avoids the initialisation order problem.
    static std::vector<StatementDef> defs;
    return defs;
}
} // namespace

QString StatementDef::sampleText() const
{
    QString text = QString::fromUtf8(sql);
    const QString values = QString::fromUtf8(sample);
    if (values.isEmpty())
        return text;
    const QStringList parts = values.split(u'|');
    // Highest first, so that %1 does not eat the start of %10.
    for (qsizetype i = parts.size(); i > 0; --i)
        text.replace(u'%' + QString::number(i), parts.at(i - 1));
    return text;
}

bool StatementRegistry::add(const StatementDef &def)
{
    registryStatementRegistry().push_back(def);
    return true;
}

const std::vector<StatementDef> &StatementRegistry::all() { return registryStatementRegistry(); }

} // namespace tpv::db
