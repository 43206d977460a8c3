#pragma once

#include "platform/filas_consulta.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <optional>

namespace tpv::db {

// The columns a reader of rows one at a time asks for by name, each found
// the first time a row asks for it (a name the rows lack fails there, as a
// read by name does).
template<std::size_t N>
class ColumnsOnDemand
{
public:
    explicit ColumnsOnDemand(const QString (&names)[N]) : m_names(names) { std::fill(m_index, m_index + N, -1); }

    // Each row's column names, before any of its cells is read.
    void see(const QStringList &columns)
    {
        if (!m_columns)
            m_columns.emplace(columns);
    }
    // The 0-based column of names[k].
    int operator()(std::size_t k)
    {
        if (m_index[k] < 0)
            m_index[k] = (*m_columns)(m_names[k]);
        return m_index[k];
    }

private:
    const QString (&m_names)[N];
    std::optional<ColumnsByName> m_columns;
    int m_index[N];
};

} // namespace tpv::db
