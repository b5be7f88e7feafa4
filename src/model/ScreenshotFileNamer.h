#pragma once

#include <QDateTime>
#include <QString>

// The names of capture files: "Tessarine_" + capture time + "_" + source label + ".png",
// with "_2", "_3" … before ".png" for the second, third … capture under one name. Names stay
// within the 255 bytes a Linux file name may have: a long source label is shortened, never
// inside a character, so a capture from an application with a very long name still saves.
class ScreenshotFileNamer final
{
public:
    static constexpr int maxFileNameBytes = 255;

    // The application's name split at every character that is not a letter, mark or digit,
    // the non-empty pieces joined with "-"; "Capture" when nothing remains.
    static QString sourceLabel(const QString &sourceAppName);
    // The instant as "yyyy-MM-dd_HH-mm-ss" in the user's locale and time zone.
    static QString formattedTime(const QDateTime &instant);
    // The file name for the counter-th capture under one name (1: no counter).
    static QString fileName(const QString &formattedTime, const QString &label, qint64 counter);
    // Whether a file name is of this rule's form as far as any name of it can be told:
    // the prefix "Tessarine_" and the extension ".png".
    static bool isCaptureFileName(const QString &name);
};
