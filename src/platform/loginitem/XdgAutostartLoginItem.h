#pragma once

#include "platform/loginitem/LoginItemService.h"

#include <QStringList>

// The login item as an XDG autostart entry, tessarine.desktop in the user's autostart
// folder ($XDG_CONFIG_HOME/autostart), which session managers start at login.
class XdgAutostartLoginItem final : public LoginItemService
{
public:
    // Starts `programPath` (the running program when empty) from the user's autostart folder.
    explicit XdgAutostartLoginItem(QString programPath = QString());
    // The same with an autostart folder of its own, for tests.
    XdgAutostartLoginItem(QString programPath, QString autostartFolder);

    QString entryPath() const;

    Expected<void> registerItem() override;
    Expected<void> unregisterItem() override;
    Status status() const override;

    // The value of an Exec= key that runs `arguments` as they are: each argument quoted
    // when it holds a reserved character, then escaped as a desktop-entry string.
    static QString execValue(const QStringList &arguments);

private:
    QString m_programPath;
    QString m_autostartFolder;
};
