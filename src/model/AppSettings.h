#pragma once

#include "model/HotkeyShortcut.h"
#include "model/MLXVLMPreset.h"
#include "model/OCREngineMode.h"
#include "model/RetentionPeriod.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

class Bookmarks;
class Defaults;
class LoginItemService;
class Paths;

// The keys under which the settings live in the user defaults.
namespace SettingsKeys {
inline const QString storageDirectoryPath = QStringLiteral("Tessarine.storageDirectoryPath");
inline const QString storageDirectoryBookmark =
    QStringLiteral("Tessarine.storageDirectoryBookmark");
inline const QString autoDeleteEnabled = QStringLiteral("Tessarine.autoDeleteEnabled");
inline const QString retentionDays = QStringLiteral("Tessarine.retentionDays");
inline const QString copyToClipboardAutomatically =
    QStringLiteral("Tessarine.copyToClipboardAutomatically");
inline const QString showFloatingPreview = QStringLiteral("Tessarine.showFloatingPreview");
inline const QString playCaptureSound = QStringLiteral("Tessarine.playCaptureSound");
inline const QString lastCleanupDate = QStringLiteral("Tessarine.lastCleanupDate");
inline const QString areaHotkey = QStringLiteral("Tessarine.hotkey.area");
inline const QString fullScreenHotkey = QStringLiteral("Tessarine.hotkey.fullScreen");
inline const QString windowHotkey = QStringLiteral("Tessarine.hotkey.window");
inline const QString ocrEngineMode = QStringLiteral("Tessarine.ai.ocrEngineMode");
inline const QString mlxModelPreset = QStringLiteral("Tessarine.ai.mlxModelPreset");
inline const QString customMLXModelID = QStringLiteral("Tessarine.ai.customMLXModelID");
inline const QString aiAutoTaggingEnabled = QStringLiteral("Tessarine.ai.autoTaggingEnabled");
inline const QString mlxIdleUnloadMinutes = QStringLiteral("Tessarine.ai.mlxIdleUnloadMinutes");
} // namespace SettingsKeys

// The application's settings. Every setting is read from the user defaults once, when the
// store is built (which writes nothing), and written back with every set, an unchanged
// value too; observers hear only of changes. The store also owns the storage folder: its
// path, the bookmark of a folder the user picked, and the access open to it while the
// application runs. Main thread only.
class AppSettings final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString storageDirectoryPath READ storageDirectoryPath WRITE setStorageDirectoryPath
                   NOTIFY storageDirectoryPathChanged FINAL)
    Q_PROPERTY(bool autoDeleteEnabled READ autoDeleteEnabled WRITE setAutoDeleteEnabled NOTIFY
                   autoDeleteEnabledChanged FINAL)
    Q_PROPERTY(RetentionPeriodEnum::RetentionPeriod retentionPeriod READ retentionPeriod WRITE
                   setRetentionPeriod NOTIFY retentionPeriodChanged FINAL)
    Q_PROPERTY(bool copyToClipboardAutomatically READ copyToClipboardAutomatically WRITE
                   setCopyToClipboardAutomatically NOTIFY copyToClipboardAutomaticallyChanged FINAL)
    Q_PROPERTY(bool showFloatingPreview READ showFloatingPreview WRITE setShowFloatingPreview NOTIFY
                   showFloatingPreviewChanged FINAL)
    Q_PROPERTY(bool playCaptureSound READ playCaptureSound WRITE setPlayCaptureSound NOTIFY
                   playCaptureSoundChanged FINAL)
    // A null QVariant when no clean-up has run yet.
    Q_PROPERTY(
        QVariant lastCleanupDate READ lastCleanupDateVariant NOTIFY lastCleanupDateChanged FINAL)
    Q_PROPERTY(HotkeyShortcut areaCaptureShortcut READ areaCaptureShortcut WRITE
                   setAreaCaptureShortcut NOTIFY areaCaptureShortcutChanged FINAL)
    Q_PROPERTY(HotkeyShortcut fullScreenCaptureShortcut READ fullScreenCaptureShortcut WRITE
                   setFullScreenCaptureShortcut NOTIFY fullScreenCaptureShortcutChanged FINAL)
    Q_PROPERTY(HotkeyShortcut windowCaptureShortcut READ windowCaptureShortcut WRITE
                   setWindowCaptureShortcut NOTIFY windowCaptureShortcutChanged FINAL)
    Q_PROPERTY(OCREngineModeEnum::OCREngineMode ocrEngineMode READ ocrEngineMode WRITE
                   setOcrEngineMode NOTIFY ocrEngineModeChanged FINAL)
    Q_PROPERTY(MLXVLMPresetEnum::MLXVLMPreset mlxModelPreset READ mlxModelPreset WRITE
                   setMlxModelPreset NOTIFY mlxModelPresetChanged FINAL)
    Q_PROPERTY(QString customMLXModelID READ customMLXModelID WRITE setCustomMLXModelID NOTIFY
                   customMLXModelIDChanged FINAL)
    Q_PROPERTY(bool aiAutoTaggingEnabled READ aiAutoTaggingEnabled WRITE setAiAutoTaggingEnabled
                   NOTIFY aiAutoTaggingEnabledChanged FINAL)
    Q_PROPERTY(int mlxIdleUnloadMinutes READ mlxIdleUnloadMinutes WRITE setMlxIdleUnloadMinutes
                   NOTIFY mlxIdleUnloadMinutesChanged FINAL)
    // A null QVariant while no picked folder is under access.
    Q_PROPERTY(QVariant activeSecurityScopedURL READ activeSecurityScopedURLVariant NOTIFY
                   activeSecurityScopedURLChanged FINAL)
    Q_PROPERTY(
        QUrl storageDirectoryURL READ storageDirectoryURL NOTIFY storageDirectoryURLChanged FINAL)
    Q_PROPERTY(QString defaultStorageDirectoryPath READ defaultStorageDirectoryPath CONSTANT FINAL)
    // Read from the login-item service at every read, never cached: the desktop's autostart
    // entry can change behind our back. Every write notifies, so a switch whose write failed
    // shows the real state again.
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLoginEnabled NOTIFY
                   launchAtLoginChanged FINAL)

public:
    static constexpr HotkeyShortcut defaultAreaShortcut{19, 768};
    static constexpr HotkeyShortcut defaultFullScreenShortcut{20, 768};
    static constexpr HotkeyShortcut defaultWindowShortcut{22, 768};

    // Reads every setting from `defaults`, then reopens access to a picked folder. The
    // layers must outlive the store.
    AppSettings(Defaults &defaults, Bookmarks &bookmarks, const Paths &paths,
                QObject *parent = nullptr);

    QString storageDirectoryPath() const { return m_storageDirectoryPath; }
    bool autoDeleteEnabled() const { return m_autoDeleteEnabled; }
    RetentionPeriod retentionPeriod() const { return m_retentionPeriod; }
    bool copyToClipboardAutomatically() const { return m_copyToClipboardAutomatically; }
    bool showFloatingPreview() const { return m_showFloatingPreview; }
    bool playCaptureSound() const { return m_playCaptureSound; }
    std::optional<QDateTime> lastCleanupDate() const { return m_lastCleanupDate; }
    HotkeyShortcut areaCaptureShortcut() const { return m_areaCaptureShortcut; }
    HotkeyShortcut fullScreenCaptureShortcut() const { return m_fullScreenCaptureShortcut; }
    HotkeyShortcut windowCaptureShortcut() const { return m_windowCaptureShortcut; }
    OCREngineMode ocrEngineMode() const { return m_ocrEngineMode; }
    MLXVLMPreset mlxModelPreset() const { return m_mlxModelPreset; }
    QString customMLXModelID() const { return m_customMLXModelID; }
    bool aiAutoTaggingEnabled() const { return m_aiAutoTaggingEnabled; }
    int mlxIdleUnloadMinutes() const { return m_mlxIdleUnloadMinutes; }
    std::optional<QUrl> activeSecurityScopedURL() const { return m_activeSecurityScopedURL; }
    const std::function<void()> &onHotkeysChanged() const { return m_onHotkeysChanged; }

    void setStorageDirectoryPath(const QString &path);
    void setAutoDeleteEnabled(bool enabled);
    void setRetentionPeriod(RetentionPeriod period);
    void setCopyToClipboardAutomatically(bool enabled);
    void setShowFloatingPreview(bool enabled);
    void setPlayCaptureSound(bool enabled);
    // None removes the key.
    void setLastCleanupDate(const std::optional<QDateTime> &date);
    // The three shortcut setters call onHotkeysChanged after every set, changed or not.
    void setAreaCaptureShortcut(const HotkeyShortcut &shortcut);
    void setFullScreenCaptureShortcut(const HotkeyShortcut &shortcut);
    void setWindowCaptureShortcut(const HotkeyShortcut &shortcut);
    void setOcrEngineMode(OCREngineMode mode);
    void setMlxModelPreset(MLXVLMPreset preset);
    void setCustomMLXModelID(const QString &modelID);
    void setAiAutoTaggingEnabled(bool enabled);
    void setMlxIdleUnloadMinutes(int minutes);
    // Not stored. Does not open or close any access by itself.
    void setActiveSecurityScopedURL(const std::optional<QUrl> &url);
    // Not stored; every assignment notifies.
    void setOnHotkeysChanged(std::function<void()> callback);

    // The folder under access when there is one, else the folder of storageDirectoryPath
    // ("~/" standing for the home folder) when that is absolute, else the default folder.
    // Everything that reads or writes the storage folder goes through this.
    QUrl storageDirectoryURL() const;
    // Adopts a folder the user picked: bookmarks it, opens access to it and stores its path.
    // When it can't be bookmarked the old bookmark goes too, so that the next start doesn't
    // silently return to the old folder.
    void setStorageDirectory(const QUrl &url);
    // Closes access to a picked folder, forgets its bookmark and goes back to the default.
    void resetStorageDirectoryToDefault();
    // Pictures/Tessarine (home/Pictures/Tessarine when there is no Pictures folder). Not
    // created here.
    static QString defaultStorageDirectoryPath(const Paths &paths);

    // ⇧⌘2 area, ⇧⌘3 full screen, ⇧⌘6 window.
    Q_INVOKABLE void resetShortcutsToDefaults();
    // ⇧⌘4 area, ⇧⌘3 full screen, ⇧⌘5 window.
    Q_INVOKABLE void useSystemStyleShortcuts();

    // Registers or unregisters the application as a login item. The choice is not stored:
    // the service's own status tells it. A failure is logged.
    static void setLaunchAtLogin(LoginItemService &service, bool enabled);
    // The service behind launchAtLogin; without one it reads false and writes nothing.
    void setLoginItemService(LoginItemService *service);
    bool launchAtLogin() const;
    void setLaunchAtLoginEnabled(bool enabled);
    QString defaultStorageDirectoryPath() const { return defaultStorageDirectoryPath(m_paths); }

    // Views set a folder the user picked through this (a file URL).
    Q_INVOKABLE void chooseStorageDirectory(const QUrl &url) { setStorageDirectory(url); }
    Q_INVOKABLE void resetStorageDirectory() { resetStorageDirectoryToDefault(); }

    // Reopens access to the folder of the stored bookmark, renewing a stale bookmark first.
    // Any failure leaves the store as it was. The last step of building the store.
    void restoreStorageDirectoryAccess();

signals:
    void storageDirectoryPathChanged();
    void autoDeleteEnabledChanged();
    void retentionPeriodChanged();
    void copyToClipboardAutomaticallyChanged();
    void showFloatingPreviewChanged();
    void playCaptureSoundChanged();
    void lastCleanupDateChanged();
    void areaCaptureShortcutChanged();
    void fullScreenCaptureShortcutChanged();
    void windowCaptureShortcutChanged();
    void ocrEngineModeChanged();
    void mlxModelPresetChanged();
    void customMLXModelIDChanged();
    void aiAutoTaggingEnabledChanged();
    void mlxIdleUnloadMinutesChanged();
    void activeSecurityScopedURLChanged();
    void hotkeysCallbackChanged();
    void storageDirectoryURLChanged();
    void launchAtLoginChanged();

private:
    QVariant lastCleanupDateVariant() const;
    QVariant activeSecurityScopedURLVariant() const;
    bool readBool(const QString &key, bool fallback) const;
    HotkeyShortcut readShortcut(const QString &key, const HotkeyShortcut &fallback) const;
    void writeShortcut(HotkeyShortcut &field, const HotkeyShortcut &shortcut, const QString &key,
                       void (AppSettings::*changed)());
    void stopActiveAccess();

    Defaults &m_defaults;
    Bookmarks &m_bookmarks;
    const Paths &m_paths;
    LoginItemService *m_loginItemService = nullptr;
    std::function<void()> m_onHotkeysChanged;
    QString m_storageDirectoryPath;
    bool m_autoDeleteEnabled = true;
    RetentionPeriod m_retentionPeriod = RetentionPeriod::thirtyDays;
    bool m_copyToClipboardAutomatically = false;
    bool m_showFloatingPreview = true;
    bool m_playCaptureSound = true;
    std::optional<QDateTime> m_lastCleanupDate;
    HotkeyShortcut m_areaCaptureShortcut = defaultAreaShortcut;
    HotkeyShortcut m_fullScreenCaptureShortcut = defaultFullScreenShortcut;
    HotkeyShortcut m_windowCaptureShortcut = defaultWindowShortcut;
    OCREngineMode m_ocrEngineMode = OCREngineMode::hybridVisionAndMLX;
    MLXVLMPreset m_mlxModelPreset = MLXVLMPreset::qwen25VL3B;
    QString m_customMLXModelID;
    bool m_aiAutoTaggingEnabled = true;
    int m_mlxIdleUnloadMinutes = 10;
    std::optional<QUrl> m_activeSecurityScopedURL;
};
