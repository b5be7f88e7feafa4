/*
 * Reads and rewrites the screenshot entries inside one dictionary of the preference domain, then
 * has an external tool reload them. A change is read, modified, written back and synchronized on
 * the calling thread; the tool then runs on a worker, and the answer returns through the
 * receiver's event loop. That answer is the result of synchronize() alone: a tool that is absent
 * or fails to start does not alter it.
 */
#include "services/SystemScreenshotShortcuts.h"

#include "platform/log/Log.h"
#include "platform/prefdomain/PreferenceDomain.h"
#include "platform/prefdomain/SymbolicHotkeys.h"

#include <QFileInfo>
#include <QFuture>
#include <QProcess>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Checks the stored type itself, as toMap() turns a value it cannot convert into an empty map
// without a word.
bool isDictionary(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

} // namespace

const QString SystemScreenshotShortcuts::defaultReloadToolPath = QStringLiteral(
    "/System/Library/PrivateFrameworks/SystemAdministration.framework/Resources/activateSettings");

SystemScreenshotShortcuts::SystemScreenshotShortcuts(PreferenceDomain &domain, QObject *parent)
    : QObject(parent), m_domain(domain)
{
}

void SystemScreenshotShortcuts::requestSystemScreenshotShortcutsDisabled(bool disabled)
{
    setSystemScreenshotShortcutsDisabled(
        disabled, this, [this](bool synchronized) { emit updateFinished(synchronized); });
}

bool SystemScreenshotShortcuts::systemScreenshotShortcutsDisabled() const
{
    const QVariant hotkeys = m_domain.value(SymbolicHotkeys::key);
    if (!isDictionary(hotkeys))
        return false;
    const QVariantMap entries = hotkeys.toMap();
    for (const SymbolicHotkeys::ScreenshotEntry &entry : SymbolicHotkeys::screenshotEntries) {
        const QVariant value = entries.value(QLatin1String(entry.id));
        if (!isDictionary(value))
            return false;
        const QVariant enabled = value.toMap().value(QStringLiteral("enabled"));
        // The type is tested first because toBool() would also read a number 0 or a missing value
        // as false.
        if (enabled.typeId() != QMetaType::Bool || enabled.toBool())
            return false;
    }
    return true;
}

void SystemScreenshotShortcuts::setSystemScreenshotShortcutsDisabled(
    bool disabled, QObject *context, std::function<void(bool)> completion)
{
    const QVariant stored = m_domain.value(SymbolicHotkeys::key);
    // The whole dictionary is written back below, so its other entries have to be carried along; a
    // stored value of another type gives way to an empty map.
    QVariantMap entries = isDictionary(stored) ? stored.toMap() : QVariantMap();
    for (const SymbolicHotkeys::ScreenshotEntry &entry : SymbolicHotkeys::screenshotEntries) {
        const QString id = QLatin1String(entry.id);
        const QVariant existing = entries.value(id);
        QVariantMap updated;
        if (isDictionary(existing)) {
            // An existing entry keeps its own parameters; only "enabled" is replaced.
            updated = existing.toMap();
        } else {
            updated.insert(QStringLiteral("value"),
                           QVariantMap{{QStringLiteral("parameters"), entry.parameters()},
                                       {QStringLiteral("type"), QStringLiteral("standard")}});
        }
        updated.insert(QStringLiteral("enabled"), !disabled);
        entries.insert(id, updated);
    }
    m_domain.setValue(SymbolicHotkeys::key, entries);
    const bool synchronized = m_domain.synchronize();

    // A tool that finishes at once would have the continuation run inside this call; the
    // answer always comes on a later turn of the caller's event loop.
    QObject *receiver = context ? context : this;
    // The worker gets a copy of the path, so a later setReloadToolPath() affects the next run, not
    // this one.
    QtConcurrent::run(&SystemScreenshotShortcuts::reloadSymbolicHotkeySettings, m_reloadToolPath)
        .then(receiver, [receiver, synchronized, completion = std::move(completion)] {
            QMetaObject::invokeMethod(
                receiver,
                [synchronized, completion] {
                    if (completion)
                        completion(synchronized);
                },
                Qt::QueuedConnection);
        });
}

void SystemScreenshotShortcuts::reloadSymbolicHotkeySettings(const QString &toolPath)
{
    const QFileInfo tool(toolPath);
    if (!tool.isFile() || !tool.isExecutable())
        return;
    QProcess process;
    process.setProgram(toolPath);
    process.setArguments({QStringLiteral("-u")});
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // Neither this wait nor the one for the exit has a time limit (-1), and the exit code is not
    // looked at.
    if (!process.waitForStarted(-1)) {
        tessarineLog(QStringLiteral("Failed to run activateSettings: ") + process.errorString());
        return;
    }
    process.waitForFinished(-1);
}
