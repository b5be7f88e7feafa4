/*
 * Converts whatever kind of value the backend returns into the type the caller asked for. Each
 * reader fetches the value once through object() and tests its type before converting, so an
 * absent key or an unsuitable type ends in false, 0 or none. The Boolean and integer readers share
 * one text parser, for backends that give numbers back as text.
 */
#include "platform/defaults/Defaults.h"

namespace {

// Booleans are left out, so callers test for them separately.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

// Whole numbers are tried first because a double can't hold every integer beyond 2^53. Other
// numbers are truncated towards zero: "2.9" gives 2.
std::optional<qint64> numberFromText(const QString &text)
{
    bool ok = false;
    const qint64 integer = text.trimmed().toLongLong(&ok);
    if (ok)
        return integer;
    const double real = text.trimmed().toDouble(&ok);
    // Casting a double outside the qint64 range is undefined, so the limits lie just inside it;
    // NaN fails both comparisons.
    if (ok && real >= -9.2e18 && real <= 9.2e18)
        return static_cast<qint64>(real);
    return std::nullopt;
}

} // namespace

bool Defaults::boolValue(const QString &key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value))
        return value.toDouble() != 0;
    if (isText(value)) {
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("yes"))
            return true;
        return numberFromText(text).value_or(0) != 0;
    }
    return false;
}

qint64 Defaults::integerValue(const QString &key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    // Must come before the isNumber test, which accepts reals too. The cast truncates, so -1.9
    // gives -1; NaN and values out of range give 0.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double real = value.toDouble();
        return real >= -9.2e18 && real <= 9.2e18 ? static_cast<qint64>(real) : 0;
    }
    if (isNumber(value))
        return value.toLongLong();
    if (isText(value))
        return numberFromText(value.toString()).value_or(0);
    return 0;
}

std::optional<QString> Defaults::stringValue(const QString &key) const
{
    const QVariant value = object(key);
    // The settings file gives back the texts "true" and "false" as Booleans.
    if (isText(value) || isNumber(value) || value.typeId() == QMetaType::Bool)
        return value.toString();
    return std::nullopt;
}

std::optional<QByteArray> Defaults::dataValue(const QString &key) const
{
    const QVariant value = object(key);
    // An exact type test, as toByteArray would also convert text.
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    return std::nullopt;
}

std::optional<QDateTime> Defaults::dateValue(const QString &key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        return value.toDateTime();
    return std::nullopt;
}
