#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the General tab decides: the permission row for each state of the permission, when
// the storage folder can go back to the default, and the folder's path fitted into its
// lines. Pure functions, for QML as a singleton.
class GeneralSettingsTexts final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString permissionLabel(bool granted) const;
    Q_INVOKABLE QString permissionSymbol(bool granted) const;
    // "green" or "orange".
    Q_INVOKABLE QString permissionColorRole(bool granted) const;
    Q_INVOKABLE QString permissionButton(bool granted) const;
    // "Reset Default" is for a folder other than the default one, compared as text.
    Q_INVOKABLE bool canResetStorageFolder(const QString &path, const QString &defaultPath) const;
    // The text in the lines it takes at that width (wrapped anywhere, a line break between
    // them, so a label needs no wrapping of its own) when it fits in maxLines; otherwise its
    // start, "…" and its end, as much of both as fits.
    Q_INVOKABLE QString middleElided(const QString &text, const QFont &font, qreal width,
                                     int maxLines) const;
};
