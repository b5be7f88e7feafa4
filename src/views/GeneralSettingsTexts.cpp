#include "views/GeneralSettingsTexts.h"

#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace {

// The text broken into the lines it takes at that width, wrapped anywhere.
QStringList wrappedLines(const QString &text, const QFont &font, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

int lineCount(const QString &text, const QFont &font, qreal width)
{
    return int(wrappedLines(text, font, width).size());
}

} // namespace

QString GeneralSettingsTexts::permissionLabel(bool granted) const
{
    return granted ? tr("Screen Recording Allowed") : tr("Screen Recording Required");
}

QString GeneralSettingsTexts::permissionSymbol(bool granted) const
{
    return granted ? QStringLiteral("checkmark.shield.fill")
                   : QStringLiteral("exclamationmark.shield.fill");
}

QString GeneralSettingsTexts::permissionColorRole(bool granted) const
{
    return granted ? QStringLiteral("green") : QStringLiteral("orange");
}

QString GeneralSettingsTexts::permissionButton(bool granted) const
{
    return granted ? tr("Open System Settings") : tr("Grant Access…");
}

bool GeneralSettingsTexts::canResetStorageFolder(const QString &path,
                                                 const QString &defaultPath) const
{
    return path != defaultPath;
}

QString GeneralSettingsTexts::middleElided(const QString &text, const QFont &font, qreal width,
                                           int maxLines) const
{
    if (width <= 0 || maxLines < 1)
        return text;
    if (lineCount(text, font, width) <= maxLines)
        return wrappedLines(text, font, width).join(QLatin1Char('\n'));
    const QChar ellipsis(0x2026);
    // The most characters, split between start and end, that still fit.
    qsizetype fits = 0;
    qsizetype tooMany = text.size();
    while (tooMany - fits > 1) {
        const qsizetype kept = (fits + tooMany) / 2;
        const qsizetype head = (kept + 1) / 2;
        const QString candidate = text.left(head) + ellipsis + text.right(kept - head);
        if (lineCount(candidate, font, width) <= maxLines)
            fits = kept;
        else
            tooMany = kept;
    }
    const qsizetype head = (fits + 1) / 2;
    return wrappedLines(text.left(head) + ellipsis + text.right(fits - head), font, width)
        .join(QLatin1Char('\n'));
}
