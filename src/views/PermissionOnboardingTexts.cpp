/*
 * Maps the state of the permission, passed in as one bool, to the wording, symbol name and colour
 * name for the onboarding window, beside a fixed list of steps. No state is kept, so QML has to
 * call again with the new value when the permission changes.
 */
#include "views/PermissionOnboardingTexts.h"

QStringList PermissionOnboardingTexts::steps() const
{
    return {
        QStringLiteral("Click \"Request Access\" or open System Settings below."),
        QStringLiteral("Enable Tessarine under Privacy & Security → Screen & System Audio "
                       "Recording."),
        QStringLiteral("If macOS prompts you, click \"Quit & Reopen\" so captures begin working "
                       "immediately."),
    };
}

QString PermissionOnboardingTexts::statusText(bool granted) const
{
    return granted ? tr("Screen Recording permission is granted!")
                   : tr("Waiting for Screen Recording permission…");
}

QString PermissionOnboardingTexts::statusSymbol(bool granted) const
{
    // These are names of SF Symbols, so they must stay exact and aren't translated.
    return granted ? QStringLiteral("checkmark.circle.fill")
                   : QStringLiteral("exclamationmark.triangle.fill");
}

QString PermissionOnboardingTexts::statusColorRole(bool granted) const
{
    return granted ? QStringLiteral("green") : QStringLiteral("orange");
}

QString PermissionOnboardingTexts::defaultButton(bool granted) const
{
    return granted ? tr("Get Started") : tr("Request Access");
}
