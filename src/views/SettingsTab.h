#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// In a namespace of its own, so views name its cases SettingsTab.SettingsTab.case (see
// CaptureType.h).
namespace SettingsTabEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(SettingsTab)

// The tabs of the settings window, in the order of their buttons. A tab's raw value is its
// title and its identity.
enum class SettingsTab { general, aiOCR, shortcuts, autoCleanup };
Q_ENUM_NS(SettingsTab)
} // namespace SettingsTabEnum

using SettingsTab = SettingsTabEnum::SettingsTab;

inline constexpr SettingsTab allSettingsTabs[] = {SettingsTab::general, SettingsTab::aiOCR,
                                                  SettingsTab::shortcuts, SettingsTab::autoCleanup};

// "General", "AI & OCR", "Shortcuts", "Auto-Cleanup".
QString toRawValue(SettingsTab tab);
// Exactly the four titles, letter case included; anything else gives none.
std::optional<SettingsTab> settingsTabFromRawValue(const QString &rawValue);
// The symbol of the tab's button.
QString icon(SettingsTab tab);

// The tab bar's buttons for QML: maps with "tab", "title" and "icon", in button order.
class SettingsTabs final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT FINAL)

public:
    using QObject::QObject;
    QVariantList tabs() const;
};
