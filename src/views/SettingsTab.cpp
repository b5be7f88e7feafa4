/*
 * Maps each settings tab to its raw value and symbol name, finds a tab from a raw value, and
 * builds from both the list of maps QML reads. The raw value doubles as the source text for
 * translation, so rewording it changes the tab's identity and the key of its translations
 * together.
 */
#include "views/SettingsTab.h"

#include "model/RawValue.h"

#include <QCoreApplication>
#include <QVariantMap>

QString toRawValue(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::general:
        return QStringLiteral("General");
    case SettingsTab::aiOCR:
        return QStringLiteral("AI & OCR");
    case SettingsTab::shortcuts:
        return QStringLiteral("Shortcuts");
    case SettingsTab::autoCleanup:
        return QStringLiteral("Auto-Cleanup");
    }
    // Reached only by a value outside the four cases.
    return {};
}

std::optional<SettingsTab> settingsTabFromRawValue(const QString &rawValue)
{
    return caseWithRawValue(allSettingsTabs, rawValue);
}

QString icon(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::general:
        return QStringLiteral("gearshape");
    case SettingsTab::aiOCR:
        return QStringLiteral("sparkles");
    case SettingsTab::shortcuts:
        return QStringLiteral("keyboard");
    case SettingsTab::autoCleanup:
        return QStringLiteral("trash.circle");
    }
    return {};
}

QVariantList SettingsTabs::tabs() const
{
    QVariantList tabs;
    for (SettingsTab tab : allSettingsTabs) {
        // Kept in a named variable so the bytes constData() points to outlive the translate call.
        const QByteArray title = toRawValue(tab).toUtf8();
        tabs << QVariantMap{{QStringLiteral("tab"), int(tab)},
                            {QStringLiteral("title"),
                             QCoreApplication::translate("SettingsTab", title.constData())},
                            {QStringLiteral("icon"), icon(tab)}};
    }
    return tabs;
}
