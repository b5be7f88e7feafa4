/*
 * Formats a count by dividing by 1,000 until the rounded value falls below 1,000 or the units run
 * out. Zero and counts under 1,000 are answered before that loop.
 */
#include "platform/format/ByteCountFormat.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace {

struct Unit
{
    const char *name;
    int decimals;
};

// Order matters: each unit is 1,000 times the one before, matching one division per step.
constexpr Unit units[] = {{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}};

} // namespace

QString formatFileByteCount(qint64 bytes)
{
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    const QString sign = bytes < 0 ? QStringLiteral("-") : QString();
    // Through double: the magnitude of the smallest qint64 does not fit in one.
    const double magnitude = std::fabs(double(bytes));
    if (magnitude < 1000) {
        const qint64 count = std::llabs(bytes);
        return sign + QString::number(count) +
               (count == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    }

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    double value = magnitude / 1000;
    for (size_t index = 0; index < std::size(units); ++index) {
        // 1,234,567,890 bytes pass KB and MB, then 1.23456789 is scaled to 123.456..., rounded to
        // 123 and shown as 1.23 GB.
        const double scale = std::pow(10.0, units[index].decimals);
        const double rounded = std::round(value * scale) / scale;
        // 999,999 bytes round to 1,000 KB: that is shown as 1 MB.
        if (rounded >= 1000 && index + 1 < std::size(units)) {
            value /= 1000;
            continue;
        }
        QString number = english.toString(rounded, 'f', units[index].decimals);
        // Only digits after a point are trimmed: "2.00" becomes "2", while "100" keeps its zeros.
        if (number.contains(QLatin1Char('.'))) {
            while (number.endsWith(QLatin1Char('0')))
                number.chop(1);
            if (number.endsWith(QLatin1Char('.')))
                number.chop(1);
        }
        return sign + number + QLatin1Char(' ') + QLatin1String(units[index].name);
    }
    return QString();
}
