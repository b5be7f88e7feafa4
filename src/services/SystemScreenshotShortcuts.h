#pragma once

#include <QObject>
#include <QString>

#include <functional>

class PreferenceDomain;

// The system's own screenshot shortcuts, which would collide with ours: reads whether all
// five are off, and turns them off or on again, then has the system reload them. Main
// thread, but for the reload tool, which runs on a worker thread.
class SystemScreenshotShortcuts final : public QObject
{
    Q_OBJECT

public:
    static const QString defaultReloadToolPath;

    // domain holds the symbolic hot keys and outlives this object.
    explicit SystemScreenshotShortcuts(PreferenceDomain &domain, QObject *parent = nullptr);

    // True only when all five entries are dictionaries whose "enabled" is the Boolean false;
    // missing or malformed preferences read as false.
    Q_INVOKABLE bool systemScreenshotShortcutsDisabled() const;
    // Sets "enabled" of the five entries to !disabled (making an entry with its parameters
    // where there is none), writes the domain, runs the reload tool off the main thread and
    // waits for it, then calls completion on context's thread with whether the domain was
    // written. A desktop whose keys we cannot change reports false.
    void setSystemScreenshotShortcutsDisabled(bool disabled, QObject *context,
                                              std::function<void(bool synchronized)> completion);
    // The same for the views: updateFinished follows, on the main thread.
    Q_INVOKABLE void requestSystemScreenshotShortcutsDisabled(bool disabled);

    QString reloadToolPath() const { return m_reloadToolPath; }
    void setReloadToolPath(const QString &path) { m_reloadToolPath = path; }

    // Runs the tool with "-u" and waits for it to exit, when it is an executable file;
    // otherwise does nothing. Blocks the calling thread; never call it on the main thread.
    static void reloadSymbolicHotkeySettings(const QString &toolPath);

signals:
    void updateFinished(bool synchronized);

private:
    PreferenceDomain &m_domain;
    QString m_reloadToolPath = defaultReloadToolPath;
};
