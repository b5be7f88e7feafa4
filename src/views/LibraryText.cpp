#include "views/LibraryText.h"

#include "model/ScreenshotItem.h"
#include "platform/format/ByteCountFormat.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// The locale's long date without its weekday and with the month abbreviated: "MMM d, yyyy"
// in English, "d. MMM yyyy" in German.
QString abbreviatedDateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*|\\s*[,.]?\\s*d{4}"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

// The locale's short time without seconds: "h:mm AP" in American English, "HH:mm" in the C
// locale, whose short time has seconds.
QString hourMinuteFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    format.remove(seconds);
    return format;
}

} // namespace

QString LibraryText::libraryTitle(const LibraryFilter &filter)
{
    switch (filter.kind()) {
    case LibraryFilter::Kind::all:
        return tr("All Screenshots");
    case LibraryFilter::Kind::pinned:
        return tr("Pinned");
    case LibraryFilter::Kind::app:
        return filter.text();
    case LibraryFilter::Kind::tag:
        return QStringLiteral("#") + filter.text();
    }
    return {};
}

QString LibraryText::screenshotCount(int count)
{
    return QString::number(count) + QLatin1Char(' ') +
           (count == 1 ? tr("screenshot") : tr("screenshots"));
}

QString LibraryText::navigationSubtitle(int count, const QString &query)
{
    QString subtitle = screenshotCount(count);
    if (!query.isEmpty())
        subtitle += tr(" for “") + query + QStringLiteral("”");
    return subtitle;
}

QString LibraryText::retentionLine(bool autoDeleteEnabled,
                                   RetentionPeriodEnum::RetentionPeriod period)
{
    if (!autoDeleteEnabled)
        return tr("Auto-delete is off");
    return tr("Auto-trash unpinned after ") + QString::number(toRawValue(period)) + tr(" days");
}

QString LibraryText::autoDeleteDetail(bool isPinned, bool autoDeleteEnabled,
                                      RetentionPeriodEnum::RetentionPeriod period)
{
    if (isPinned)
        return tr("Protected (Pinned)");
    if (!autoDeleteEnabled)
        return tr("Disabled");
    return tr("Eligible after ") + QString::number(toRawValue(period)) + tr(" days");
}

QString LibraryText::captureModeTitle(CaptureTypeEnum::CaptureType type)
{
    switch (type) {
    case CaptureType::area:
        return tr("Area");
    case CaptureType::window:
        return tr("Window");
    case CaptureType::fullScreen:
        return tr("Full Screen");
    }
    return {};
}

QString LibraryText::failedShortcutTitles(const QSet<HotkeyAction> &actions)
{
    QStringList titles;
    for (HotkeyAction action : sortedByRawValue(actions))
        titles << title(action);
    return titles.join(QStringLiteral(", "));
}

QString LibraryText::hotkeyConflictMessage(const QSet<HotkeyAction> &actions)
{
    if (actions.isEmpty())
        return {};
    return tr("Could not register: ") + failedShortcutTitles(actions) +
           tr(". These shortcuts may already be in use by macOS or another app.");
}

QString LibraryText::captureMenuTitle(CaptureTypeEnum::CaptureType kind,
                                      const HotkeyShortcut &shortcut)
{
    QString name;
    switch (kind) {
    case CaptureType::area:
        name = tr("Capture Area");
        break;
    case CaptureType::window:
        name = tr("Capture Window");
        break;
    case CaptureType::fullScreen:
        name = tr("Capture Full Screen");
        break;
    }
    return name + QStringLiteral(" (") + shortcut.displayString() + QStringLiteral(")");
}

LibraryText::EmptyState LibraryText::emptyState(const QString &query,
                                                const HotkeyShortcut &areaShortcut)
{
    // Only an empty text invites a capture: a search of blanks is still a search.
    if (query.isEmpty()) {
        return {tr("No Screenshots Here"), QStringLiteral("photo.on.rectangle.angled"),
                tr("Capture your screen with ") + areaShortcut.displayString() +
                    tr(" or click Capture."),
                tr("Capture Area"), false};
    }
    return {tr("No Results Found"), QStringLiteral("magnifyingglass"),
            tr("No screenshots matched “") + query +
                tr("” in filename, app name, tags, or Vision OCR text."),
            tr("Clear Search"), true};
}

QVariantMap LibraryText::emptyStateFor(const QString &query, const HotkeyShortcut &areaShortcut)
{
    const EmptyState state = emptyState(query, areaShortcut);
    return {{QStringLiteral("title"), state.title},
            {QStringLiteral("symbol"), state.symbol},
            {QStringLiteral("description"), state.description},
            {QStringLiteral("actionTitle"), state.actionTitle},
            {QStringLiteral("clearsSearch"), state.clearsSearch}};
}

QString LibraryText::cardDetailLine(const std::optional<QString> &excerpt,
                                    const QString &dimensionsText, const QString &fileSizeText)
{
    if (excerpt)
        return *excerpt;
    return dimensionsText + QStringLiteral(" • ") + fileSizeText;
}

QStringList LibraryText::cardTags(const QStringList &tags)
{
    return tags.mid(0, cardTagCount);
}

QString LibraryText::cardTime(const QDateTime &creationDate, const QLocale &locale)
{
    return locale.toString(creationDate.toLocalTime().time(), hourMinuteFormat(locale));
}

QString LibraryText::capturedDateTime(const QDateTime &creationDate, const QLocale &locale)
{
    const QDateTime local = creationDate.toLocalTime();
    return locale.toString(local.date(), abbreviatedDateFormat(locale)) + QStringLiteral(", ") +
           locale.toString(local.time(), hourMinuteFormat(locale));
}

QList<LibraryText::DetailRow> LibraryText::detailRows(const ScreenshotItem &item,
                                                      bool autoDeleteEnabled,
                                                      RetentionPeriod period, const QLocale &locale)
{
    return {
        {tr("File"), item.fileName()},
        {tr("Source App"), item.sourceAppName()},
        {tr("Captured"), capturedDateTime(item.creationDate(), locale)},
        {tr("Dimensions"), item.dimensionsText()},
        {tr("Size"), item.formattedFileSize()},
        {tr("Mode"), captureModeTitle(item.captureType())},
        {tr("Auto-Delete"), autoDeleteDetail(item.isPinned(), autoDeleteEnabled, period)},
    };
}

QString LibraryText::copyTitle(bool copied)
{
    return copied ? tr("Copied") : tr("Copy");
}

QString LibraryText::copyTextTitle(bool copied)
{
    return copied ? tr("Copied") : tr("Copy Text");
}

QString LibraryText::copySymbol(bool copied)
{
    return copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc");
}

QString LibraryText::byteCount(qint64 bytes)
{
    return formatFileByteCount(bytes);
}
