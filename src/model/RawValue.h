#pragma once

#include <QMetaEnum>
#include <QString>

#include <optional>

// The case of `cases` whose toRawValue() equals `rawValue`, or none.
template <typename Enum, typename Raw, auto N>
std::optional<Enum> caseWithRawValue(const Enum (&cases)[N], const Raw &rawValue)
{
    for (Enum candidate : cases) {
        if (toRawValue(candidate) == rawValue)
            return candidate;
    }
    return std::nullopt;
}

// The name of an enumerator declared with Q_ENUM or Q_ENUM_NS, for enumerations whose
// stored raw values are their case names.
template <typename Enum> QString caseName(Enum value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Enum>().valueToKey(int(value)));
}

// The case named exactly `name` (letter case included). QMetaEnum also accepts a name with
// its scope in front ("Type::case"), which was never a stored value: such a text gives none.
template <typename Enum> std::optional<Enum> caseNamed(const QString &name)
{
    const QMetaEnum meta = QMetaEnum::fromType<Enum>();
    bool found = false;
    const int value = meta.keyToValue(name.toLatin1().constData(), &found);
    if (!found || QLatin1String(meta.valueToKey(value)) != name)
        return std::nullopt;
    return Enum(value);
}
