#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What the onboarding window decides for each state of the permission: the status line and
// the default button; and its three steps, which are shown as they stand, untranslated.
// Pure functions, for QML as a singleton.
class PermissionOnboardingTexts final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList steps READ steps CONSTANT FINAL)

public:
    using QObject::QObject;

    QStringList steps() const;
    Q_INVOKABLE QString statusText(bool granted) const;
    Q_INVOKABLE QString statusSymbol(bool granted) const;
    // "green" or "orange".
    Q_INVOKABLE QString statusColorRole(bool granted) const;
    // The button Return presses: "Get Started" once granted, else "Request Access".
    Q_INVOKABLE QString defaultButton(bool granted) const;
};
