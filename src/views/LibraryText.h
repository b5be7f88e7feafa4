#pragma once

#include "model/CaptureType.h"
#include "model/HotkeyShortcut.h"
#include "model/LibraryFilter.h"
#include "model/RetentionPeriod.h"
#include "services/HotkeyAction.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ScreenshotItem;

// What the library window says: its titles, counts, notices, empty states, the capture
// menu's items, a card's lines and the detail pane's rows. Plain functions of the values
// shown, so every text can be checked without a window; QML reaches them through the
// singleton LibraryText. Main thread only (they read the current locale).
class LibraryText final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LibraryText(QObject *parent = nullptr) : QObject(parent) {}

    // One line of the detail pane's "Details".
    struct DetailRow
    {
        QString title;
        QString value;

        friend bool operator==(const DetailRow &, const DetailRow &) = default;
    };

    // The empty grid: with an empty search text it invites a capture, otherwise it reports
    // that nothing matched and offers to clear the search.
    struct EmptyState
    {
        QString title;
        QString symbol;
        QString description;
        QString actionTitle;
        bool clearsSearch = false;
    };

    // "All Screenshots", "Pinned", the application's name as stored, or "#" and the tag.
    static QString libraryTitle(const LibraryFilter &filter);
    // "1 screenshot", "0 screenshots", "12 screenshots": no grouping separators.
    Q_INVOKABLE static QString screenshotCount(int count);
    // The count, then " for “query”" whenever the query is not empty, blanks included.
    static QString navigationSubtitle(int count, const QString &query);
    // The sidebar footer's retention line.
    Q_INVOKABLE static QString retentionLine(bool autoDeleteEnabled,
                                             RetentionPeriodEnum::RetentionPeriod period);
    // The detail pane's "Auto-Delete" value: a pin protects whatever the settings say.
    static QString autoDeleteDetail(bool isPinned, bool autoDeleteEnabled,
                                    RetentionPeriodEnum::RetentionPeriod period);
    // "Area", "Window" or "Full Screen".
    static QString captureModeTitle(CaptureTypeEnum::CaptureType type);
    // The titles of the failed actions by raw value, joined with ", ".
    static QString failedShortcutTitles(const QSet<HotkeyAction> &actions);
    // The conflict notice's explanation; empty when nothing failed.
    static QString hotkeyConflictMessage(const QSet<HotkeyAction> &actions);
    // "Capture Area (⇧⌘2)" and the like, for the toolbar's capture menu.
    Q_INVOKABLE static QString captureMenuTitle(CaptureTypeEnum::CaptureType kind,
                                                const HotkeyShortcut &shortcut);
    static EmptyState emptyState(const QString &query, const HotkeyShortcut &areaShortcut);
    // The same for QML: title, symbol, description, actionTitle, clearsSearch.
    Q_INVOKABLE static QVariantMap emptyStateFor(const QString &query,
                                                 const HotkeyShortcut &areaShortcut);
    // The card's second line: the excerpt when the search found one, else the pixel size
    // and the file size.
    static QString cardDetailLine(const std::optional<QString> &excerpt,
                                  const QString &dimensionsText, const QString &fileSizeText);
    // The tags a card shows: the first cardTagCount, in stored order.
    static constexpr int cardTagCount = 3;
    static QStringList cardTags(const QStringList &tags);
    // Hour and minute of the capture in local time, as the locale writes a short time.
    static QString cardTime(const QDateTime &creationDate, const QLocale &locale = QLocale());
    // The abbreviated date and the short time of the capture in local time.
    static QString capturedDateTime(const QDateTime &creationDate,
                                    const QLocale &locale = QLocale());
    // The seven detail rows of a capture, in order.
    static QList<DetailRow> detailRows(const ScreenshotItem &item, bool autoDeleteEnabled,
                                       RetentionPeriod period, const QLocale &locale = QLocale());
    // A byte count as file sizes are shown ("1.5 MB").
    Q_INVOKABLE static QString byteCount(qint64 bytes);
    // The Copy and Copy Text labels and symbols, with and without their feedback.
    Q_INVOKABLE static QString copyTitle(bool copied);
    Q_INVOKABLE static QString copyTextTitle(bool copied);
    Q_INVOKABLE static QString copySymbol(bool copied);
};
