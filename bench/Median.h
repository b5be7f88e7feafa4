#pragma once

#include <QList>

#include <algorithm>

// The median of measured values, -1 when there are none.
inline double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}
