/*
 * Loads the settings from the defaults into fields, and sends each later change through a setter
 * that updates the field, writes the key and then notifies. Most setters share storeAndWrite for
 * this; the three shortcuts add a callback through writeShortcut. The storage folder has two
 * sources, a path kept as text and a picked folder held open through a bookmark, and
 * storageDirectoryURL() decides between them. Opening and closing access must stay paired, so the
 * methods that switch folders call stopActiveAccess() first.
 */
#include "model/AppSettings.h"

#include "platform/bookmark/Bookmarks.h"
#include "platform/defaults/Defaults.h"
#include "platform/log/Log.h"
#include "platform/loginitem/LoginItemService.h"
#include "platform/paths/Paths.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace {

// The captures folder a stored path names, when it names one whatever the working folder
// is: an absolute path, or one under the home folder written with a leading "~/" (as
// people write it by hand). Nothing for anything else (empty, relative, "~user").
std::optional<QString> absoluteFolder(const QString &path, const Paths &paths)
{
    // mid(1) drops the tilde but keeps the slash: with the home folder /home/me, "~/Shots" becomes
    // /home/me/Shots.
    if (path.startsWith(QLatin1String("~/")))
        return QDir::cleanPath(paths.homeFolder() + path.mid(1));
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return std::nullopt;
}

// Only reports the fallback; storageDirectoryURL() is what applies it.
void logUnusableFolder(const QString &path, const Paths &paths)
{
    tessarineLog(QStringLiteral("The captures folder “%1” is not an absolute path; captures go "
                                "to %2")
                     .arg(path, AppSettings::defaultStorageDirectoryPath(paths)));
}

} // namespace

AppSettings::AppSettings(Defaults &defaults, Bookmarks &bookmarks, const Paths &paths,
                         QObject *parent)
    : QObject(parent), m_defaults(defaults), m_bookmarks(bookmarks), m_paths(paths)
{
    namespace Keys = SettingsKeys;
    m_storageDirectoryPath = m_defaults.stringValue(Keys::storageDirectoryPath)
                                 .value_or(defaultStorageDirectoryPath(m_paths));
    // An unusable path is logged but kept as it is, so the setting still shows what was written.
    if (!absoluteFolder(m_storageDirectoryPath, m_paths))
        logUnusableFolder(m_storageDirectoryPath, m_paths);
    m_autoDeleteEnabled = readBool(Keys::autoDeleteEnabled, true);
    const qint64 days = m_defaults.integerValue(Keys::retentionDays);
    // A number that doesn't fit an int is replaced by 0 instead of being cut short: 4294967326
    // would otherwise turn into 30 and pass for a real choice. Raw values that name no period give
    // thirty days.
    m_retentionPeriod = retentionPeriodFromRawValue(days == int(days) ? int(days) : 0)
                            .value_or(RetentionPeriod::thirtyDays);
    m_copyToClipboardAutomatically = readBool(Keys::copyToClipboardAutomatically, false);
    m_showFloatingPreview = readBool(Keys::showFloatingPreview, true);
    m_playCaptureSound = readBool(Keys::playCaptureSound, true);
    m_lastCleanupDate = m_defaults.dateValue(Keys::lastCleanupDate);
    m_areaCaptureShortcut = readShortcut(Keys::areaHotkey, defaultAreaShortcut);
    m_fullScreenCaptureShortcut = readShortcut(Keys::fullScreenHotkey, defaultFullScreenShortcut);
    m_windowCaptureShortcut = readShortcut(Keys::windowHotkey, defaultWindowShortcut);
    m_ocrEngineMode =
        ocrEngineModeFromRawValue(m_defaults.stringValue(Keys::ocrEngineMode).value_or(QString()))
            .value_or(OCREngineMode::hybridVisionAndMLX);
    m_mlxModelPreset =
        mlxVLMPresetFromRawValue(m_defaults.stringValue(Keys::mlxModelPreset).value_or(QString()))
            .value_or(MLXVLMPreset::qwen25VL3B);
    m_customMLXModelID = m_defaults.stringValue(Keys::customMLXModelID).value_or(QString());
    m_aiAutoTaggingEnabled = readBool(Keys::aiAutoTaggingEnabled, true);
    // Without the key the field keeps its initial 10.
    if (m_defaults.contains(Keys::mlxIdleUnloadMinutes)) {
        // Numbers beyond the int range are clamped; no other check.
        m_mlxIdleUnloadMinutes = int(
            std::clamp<qint64>(m_defaults.integerValue(Keys::mlxIdleUnloadMinutes),
                               std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    // Needs the path loaded above, since a bookmark that resolves and opens replaces it with the
    // folder's present path.
    restoreStorageDirectoryAccess();
}

// Asks for the key's presence first, because a missing key must give the fallback while a stored
// false must stay false.
bool AppSettings::readBool(const QString &key, bool fallback) const
{
    return m_defaults.contains(key) ? m_defaults.boolValue(key) : fallback;
}

// Missing data and data that doesn't parse as a shortcut both give the fallback.
HotkeyShortcut AppSettings::readShortcut(const QString &key, const HotkeyShortcut &fallback) const
{
    const std::optional<QByteArray> data = m_defaults.dataValue(key);
    if (!data)
        return fallback;
    return HotkeyShortcut::fromJson(*data).value_or(fallback);
}

QVariant AppSettings::lastCleanupDateVariant() const
{
    return m_lastCleanupDate ? QVariant(*m_lastCleanupDate) : QVariant();
}

QVariant AppSettings::activeSecurityScopedURLVariant() const
{
    return m_activeSecurityScopedURL ? QVariant(*m_activeSecurityScopedURL) : QVariant();
}

void AppSettings::setStorageDirectoryPath(const QString &path)
{
    // Compared before the assignment below, which would make the two equal.
    const bool changed = path != m_storageDirectoryPath;
    m_storageDirectoryPath = path;
    m_defaults.setString(SettingsKeys::storageDirectoryPath, path);
    if (changed) {
        // Checked only on a change, so that setting the same bad path again doesn't fill the log.
        if (!absoluteFolder(path, m_paths))
            logUnusableFolder(path, m_paths);
        emit storageDirectoryPathChanged();
        // The URL is derived from the path, so its observers are told too, even when a folder
        // under access hides the change.
        emit storageDirectoryURLChanged();
    }
}

namespace {

// Stores the value, lets `write` put it under its key, and tells whether it changed.
template <typename T, typename Write> bool storeAndWrite(T &field, const T &value, Write write)
{
    // The write below runs for an equal value as well, so a setting that so far came from a
    // fallback gets its key once it is set.
    const bool changed = !(field == value);
    field = value;
    write();
    return changed;
}

} // namespace

// As in the setters below, the signal comes after both the field and the defaults have the new
// value, so a slot that reads either one sees it.
void AppSettings::setAutoDeleteEnabled(bool enabled)
{
    if (storeAndWrite(m_autoDeleteEnabled, enabled,
                      [&] { m_defaults.setBool(SettingsKeys::autoDeleteEnabled, enabled); }))
        emit autoDeleteEnabledChanged();
}

void AppSettings::setRetentionPeriod(RetentionPeriod period)
{
    if (storeAndWrite(m_retentionPeriod, period, [&] {
            // Stored as the raw number that the constructor turns back into a period.
            m_defaults.setInteger(SettingsKeys::retentionDays, toRawValue(period));
        }))
        emit retentionPeriodChanged();
}

void AppSettings::setCopyToClipboardAutomatically(bool enabled)
{
    if (storeAndWrite(m_copyToClipboardAutomatically, enabled, [&] {
            m_defaults.setBool(SettingsKeys::copyToClipboardAutomatically, enabled);
        }))
        emit copyToClipboardAutomaticallyChanged();
}

void AppSettings::setShowFloatingPreview(bool enabled)
{
    if (storeAndWrite(m_showFloatingPreview, enabled,
                      [&] { m_defaults.setBool(SettingsKeys::showFloatingPreview, enabled); }))
        emit showFloatingPreviewChanged();
}

void AppSettings::setPlayCaptureSound(bool enabled)
{
    if (storeAndWrite(m_playCaptureSound, enabled,
                      [&] { m_defaults.setBool(SettingsKeys::playCaptureSound, enabled); }))
        emit playCaptureSoundChanged();
}

void AppSettings::setLastCleanupDate(const std::optional<QDateTime> &date)
{
    if (storeAndWrite(m_lastCleanupDate, date, [&] {
            if (date)
                m_defaults.setDate(SettingsKeys::lastCleanupDate, *date);
            else
                m_defaults.remove(SettingsKeys::lastCleanupDate);
        }))
        emit lastCleanupDateChanged();
}

// The signal comes in as a member pointer, which lets the three shortcut setters share this body.
// It is emitted only on a change, and before the callback runs.
void AppSettings::writeShortcut(HotkeyShortcut &field, const HotkeyShortcut &shortcut,
                                const QString &key, void (AppSettings::*changed)())
{
    if (storeAndWrite(field, shortcut, [&] { m_defaults.setData(key, shortcut.toJson()); }))
        emit(this->*changed)();
    // Calling an empty std::function would throw, so no callback means no call.
    if (m_onHotkeysChanged)
        m_onHotkeysChanged();
}

void AppSettings::setAreaCaptureShortcut(const HotkeyShortcut &shortcut)
{
    writeShortcut(m_areaCaptureShortcut, shortcut, SettingsKeys::areaHotkey,
                  &AppSettings::areaCaptureShortcutChanged);
}

void AppSettings::setFullScreenCaptureShortcut(const HotkeyShortcut &shortcut)
{
    writeShortcut(m_fullScreenCaptureShortcut, shortcut, SettingsKeys::fullScreenHotkey,
                  &AppSettings::fullScreenCaptureShortcutChanged);
}

void AppSettings::setWindowCaptureShortcut(const HotkeyShortcut &shortcut)
{
    writeShortcut(m_windowCaptureShortcut, shortcut, SettingsKeys::windowHotkey,
                  &AppSettings::windowCaptureShortcutChanged);
}

void AppSettings::setOcrEngineMode(OCREngineMode mode)
{
    if (storeAndWrite(m_ocrEngineMode, mode,
                      [&] { m_defaults.setString(SettingsKeys::ocrEngineMode, toRawValue(mode)); }))
        emit ocrEngineModeChanged();
}

void AppSettings::setMlxModelPreset(MLXVLMPreset preset)
{
    if (storeAndWrite(m_mlxModelPreset, preset, [&] {
            m_defaults.setString(SettingsKeys::mlxModelPreset, toRawValue(preset));
        }))
        emit mlxModelPresetChanged();
}

void AppSettings::setCustomMLXModelID(const QString &modelID)
{
    if (storeAndWrite(m_customMLXModelID, modelID,
                      [&] { m_defaults.setString(SettingsKeys::customMLXModelID, modelID); }))
        emit customMLXModelIDChanged();
}

void AppSettings::setAiAutoTaggingEnabled(bool enabled)
{
    if (storeAndWrite(m_aiAutoTaggingEnabled, enabled,
                      [&] { m_defaults.setBool(SettingsKeys::aiAutoTaggingEnabled, enabled); }))
        emit aiAutoTaggingEnabledChanged();
}

// Takes any int, zero and negative numbers included.
void AppSettings::setMlxIdleUnloadMinutes(int minutes)
{
    if (storeAndWrite(m_mlxIdleUnloadMinutes, minutes,
                      [&] { m_defaults.setInteger(SettingsKeys::mlxIdleUnloadMinutes, minutes); }))
        emit mlxIdleUnloadMinutesChanged();
}

void AppSettings::setActiveSecurityScopedURL(const std::optional<QUrl> &url)
{
    // Nothing is stored here, so an equal URL can return early, unlike in the setters that rewrite
    // their key.
    if (url == m_activeSecurityScopedURL)
        return;
    m_activeSecurityScopedURL = url;
    emit activeSecurityScopedURLChanged();
    emit storageDirectoryURLChanged();
}

// Two std::function objects can't be compared, so there is no test for a change. The new callback
// is not called here.
void AppSettings::setOnHotkeysChanged(std::function<void()> callback)
{
    m_onHotkeysChanged = std::move(callback);
    emit hotkeysCallbackChanged();
}

// For example, a stored "Shots" is relative and gives the default folder, while "~/Shots" gives
// the one under the home folder.
QUrl AppSettings::storageDirectoryURL() const
{
    if (m_activeSecurityScopedURL)
        return *m_activeSecurityScopedURL;
    // The path keeps its text as written; a folder that depends on where the program was
    // started is never used.
    return QUrl::fromLocalFile(absoluteFolder(m_storageDirectoryPath, m_paths)
                                   .value_or(defaultStorageDirectoryPath(m_paths)));
}

void AppSettings::stopActiveAccess()
{
    if (!m_activeSecurityScopedURL)
        return;
    // The open folder's path is known only from the URL, so access is closed before the URL is
    // cleared.
    m_bookmarks.stopAccessing(m_activeSecurityScopedURL->toLocalFile());
    setActiveSecurityScopedURL(std::nullopt);
}

void AppSettings::setStorageDirectory(const QUrl &url)
{
    // Must come before the new URL is set, while the field still names the old folder. Replacing
    // an open folder can thus emit storageDirectoryURLChanged three times: on closing, on opening
    // and on the new path.
    stopActiveAccess();
    const QString path = url.toLocalFile();
    const Expected<QByteArray> bookmark = m_bookmarks.createBookmark(path);
    if (bookmark)
        m_defaults.setData(SettingsKeys::storageDirectoryBookmark, *bookmark);
    else
        m_defaults.remove(SettingsKeys::storageDirectoryBookmark);
    // If access can't be opened, the path is still stored below and storageDirectoryURL() works
    // from that. The URL is set first, so observers of the path signal already get the new folder.
    if (m_bookmarks.startAccessing(path))
        setActiveSecurityScopedURL(url);
    setStorageDirectoryPath(path);
}

void AppSettings::resetStorageDirectoryToDefault()
{
    stopActiveAccess();
    // A bookmark left behind would bring the picked folder back at the next start, over the
    // default path stored here.
    m_defaults.remove(SettingsKeys::storageDirectoryBookmark);
    setStorageDirectoryPath(defaultStorageDirectoryPath(m_paths));
}

// With a pictures folder of /data/Images this gives /data/Images/Tessarine. The path is worked out
// at each call, so it follows what `paths` reports.
QString AppSettings::defaultStorageDirectoryPath(const Paths &paths)
{
    const QString pictures = paths.picturesFolder().value_or(
        QDir(paths.homeFolder()).filePath(QStringLiteral("Pictures")));
    return QDir(pictures).filePath(QStringLiteral("Tessarine"));
}

// Goes through the setters, so the hotkeys callback runs three times, and during the first two
// runs some shortcuts still have their earlier values.
void AppSettings::resetShortcutsToDefaults()
{
    setAreaCaptureShortcut(defaultAreaShortcut);
    setFullScreenCaptureShortcut(defaultFullScreenShortcut);
    setWindowCaptureShortcut(defaultWindowShortcut);
}

void AppSettings::useSystemStyleShortcuts()
{
    setAreaCaptureShortcut({21, 768});
    // Same as the default, but set anyway to replace a shortcut the user chose.
    setFullScreenCaptureShortcut({20, 768});
    setWindowCaptureShortcut({23, 768});
}

// Static and without access to the store, so it can't notify; setLaunchAtLoginEnabled() does that
// after calling it.
void AppSettings::setLaunchAtLogin(LoginItemService &service, bool enabled)
{
    const Expected<void> result = enabled ? service.registerItem() : service.unregisterItem();
    if (!result)
        tessarineLog(QStringLiteral("Launch at login update failed: ") + result.errorDescription());
}

// The service is not owned and must stay valid until it is replaced or set to null. Observers are
// notified because another service may report another status.
void AppSettings::setLoginItemService(LoginItemService *service)
{
    m_loginItemService = service;
    emit launchAtLoginChanged();
}

bool AppSettings::launchAtLogin() const
{
    // Any status other than enabled reads as false.
    return m_loginItemService && m_loginItemService->status() == LoginItemService::Status::enabled;
}

void AppSettings::setLaunchAtLoginEnabled(bool enabled)
{
    if (m_loginItemService)
        setLaunchAtLogin(*m_loginItemService, enabled);
    emit launchAtLoginChanged();
}

void AppSettings::restoreStorageDirectoryAccess()
{
    const std::optional<QByteArray> data =
        m_defaults.dataValue(SettingsKeys::storageDirectoryBookmark);
    // No bookmark means no picked folder to reopen, so the stored path alone counts.
    if (!data)
        return;
    const Expected<Bookmarks::Resolved> resolved = m_bookmarks.resolveBookmark(*data);
    if (!resolved)
        return;
    // A stale bookmark still resolved to a path, so a failed renewal keeps the old bookmark and
    // goes on to open the folder.
    if (resolved->isStale) {
        const Expected<QByteArray> renewed = m_bookmarks.createBookmark(resolved->path);
        if (renewed)
            m_defaults.setData(SettingsKeys::storageDirectoryBookmark, *renewed);
    }
    if (!m_bookmarks.startAccessing(resolved->path))
        return;
    setActiveSecurityScopedURL(QUrl::fromLocalFile(resolved->path));
    // The resolved path may differ from the stored one, for instance after the folder was moved,
    // so it is written back to keep the text and the open folder in step.
    setStorageDirectoryPath(resolved->path);
}
