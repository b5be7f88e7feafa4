/*
 * Turns a shortcut into display text and JSON, reads it back from JSON, and translates a key
 * event's modifier flags into the Carbon mask. Key names come from two tables: the legends are
 * searched first, then the function keys, and a code in neither gets a numbered fallback.
 * isFunctionKey() searches the same function key table, so it agrees with the names shown.
 */
#include "model/HotkeyShortcut.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Both names are part of the stored format: after a change to either, fromJson() rejects shortcuts
// saved earlier.
const QLatin1StringView keyCodeKey("keyCode");
const QLatin1StringView carbonModifiersKey("carbonModifiers");

// F1 to F20, in order.
constexpr quint16 functionKeyCodes[] = {122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                        103, 111, 105, 107, 113, 106, 64, 79,  80,  90};

struct KeyLegend
{
    quint32 keyCode;
    const char16_t *legend;
};

// The legends are fixed to the US layout and do not follow the user's current one. Lookup is a
// linear search, so the order of entries is free.
constexpr KeyLegend keyLegends[] = {
    {0, u"A"},       {1, u"S"},      {2, u"D"},       {3, u"F"},       {4, u"H"},   {5, u"G"},
    {6, u"Z"},       {7, u"X"},      {8, u"C"},       {9, u"V"},       {11, u"B"},  {12, u"Q"},
    {13, u"W"},      {14, u"E"},     {15, u"R"},      {16, u"Y"},      {17, u"T"},  {18, u"1"},
    {19, u"2"},      {20, u"3"},     {21, u"4"},      {22, u"6"},      {23, u"5"},  {24, u"="},
    {25, u"9"},      {26, u"7"},     {27, u"-"},      {28, u"8"},      {29, u"0"},  {30, u"]"},
    {31, u"O"},      {32, u"U"},     {33, u"["},      {34, u"I"},      {35, u"P"},  {37, u"L"},
    {38, u"J"},      {39, u"'"},     {40, u"K"},      {41, u";"},      {42, u"\\"}, {43, u","},
    {44, u"/"},      {45, u"N"},     {46, u"M"},      {47, u"."},      {50, u"`"},  {36, u"\u21A9"},
    {48, u"\u21E5"}, {49, u"Space"}, {51, u"\u232B"}, {53, u"\u238B"},
};

// JSON numbers arrive as doubles, which hold every 32-bit unsigned value exactly. 4294967295
// passes; -1, 1.5 and 4294967296 give none, as does a missing member, which is not a number.
std::optional<quint32> unsigned32(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The range test must come before the cast, since converting a double that does not fit is
    // undefined behaviour.
    if (number < 0 || number > 4294967295.0 || std::floor(number) != number)
        return std::nullopt;
    return static_cast<quint32>(number);
}

} // namespace

QString HotkeyShortcut::displayString() const
{
    // The order of these tests is the order of the symbols: mask 0x300 with key code 0 gives ⇧⌘A.
    QString text;
    if (carbonModifiers & controlMask)
        text += QChar(0x2303);
    if (carbonModifiers & optionMask)
        text += QChar(0x2325);
    if (carbonModifiers & shiftMask)
        text += QChar(0x21E7);
    if (carbonModifiers & commandMask)
        text += QChar(0x2318);
    return text + keyName(keyCode);
}

QByteArray HotkeyShortcut::toJson() const
{
    // Widened to 64 bits because an int would turn values above 2147483647 negative, and
    // unsigned32() would then refuse them.
    const QJsonObject object{{keyCodeKey, qint64(keyCode)},
                             {carbonModifiersKey, qint64(carbonModifiers)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<HotkeyShortcut> HotkeyShortcut::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const std::optional<quint32> keyCode = unsigned32(object.value(keyCodeKey));
    const std::optional<quint32> modifiers = unsigned32(object.value(carbonModifiersKey));
    if (!keyCode || !modifiers)
        return std::nullopt;
    return HotkeyShortcut{*keyCode, *modifiers};
}

QString HotkeyShortcut::keyName(quint32 keyCode)
{
    for (const KeyLegend &key : keyLegends) {
        if (key.keyCode == keyCode)
            return QString::fromUtf16(key.legend);
    }
    for (size_t index = 0; index < std::size(functionKeyCodes); ++index) {
        // The position in the table gives the number: code 122 at index 0 is F1, code 90 at index
        // 19 is F20.
        if (functionKeyCodes[index] == keyCode)
            return QStringLiteral("F%1").arg(index + 1);
    }
    return QStringLiteral("Key(%1)").arg(keyCode);
}

bool HotkeyShortcut::isFunctionKey(quint16 keyCode)
{
    return std::find(std::begin(functionKeyCodes), std::end(functionKeyCodes), keyCode) !=
           std::end(functionKeyCodes);
}

quint32 HotkeyShortcut::carbonModifiersFrom(KeyModifiers flags)
{
    // Flags are mapped one by one because the bits differ: command 0x01 becomes 0x100 and option
    // 0x04 becomes 0x800, together 0x900.
    quint32 mask = 0;
    if (flags.testFlag(KeyModifier::command))
        mask |= commandMask;
    if (flags.testFlag(KeyModifier::shift))
        mask |= shiftMask;
    if (flags.testFlag(KeyModifier::option))
        mask |= optionMask;
    if (flags.testFlag(KeyModifier::control))
        mask |= controlMask;
    return mask;
}
