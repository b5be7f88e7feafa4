/*
 * Converts hotkey actions to and from their numeric ids, titles them for the user and orders sets
 * of them.
 */
#include "services/HotkeyAction.h"

#include "model/RawValue.h"

#include <algorithm>

quint32 toRawValue(HotkeyAction action)
{
    return quint32(action);
}

std::optional<HotkeyAction> hotkeyActionFromRawValue(quint32 rawValue)
{
    return caseWithRawValue(allHotkeyActions, rawValue);
}

QString title(HotkeyAction action)
{
    switch (action) {
    case HotkeyAction::areaCapture:
        return QStringLiteral("Capture Area");
    case HotkeyAction::fullScreenCapture:
        return QStringLiteral("Capture Full Screen");
    case HotkeyAction::windowCapture:
        return QStringLiteral("Capture Window");
    }
    // Reached only by a value outside the enum, such as a cast number.
    return {};
}

QList<HotkeyAction> sortedByRawValue(const QSet<HotkeyAction> &actions)
{
    // QSet iterates in no fixed order; actions 3 and 1 leave here as 1, 3.
    QList<HotkeyAction> sorted(actions.begin(), actions.end());
    std::sort(sorted.begin(), sorted.end(),
              [](HotkeyAction a, HotkeyAction b) { return toRawValue(a) < toRawValue(b); });
    return sorted;
}
