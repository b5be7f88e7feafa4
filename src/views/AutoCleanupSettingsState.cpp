/*
 * Shows what a clean-up would move and runs one on request. refresh() stores a preview for the
 * current retention period in m_preview, and the summary, button and confirmation texts are built
 * from it or from the period. Changes to the library or the period lead back to refresh(), while
 * the last check date has its own signal. performCleanup() runs the clean-up, stores the banner
 * and refreshes. The static methods build the texts from their arguments alone, without a
 * coordinator.
 */
#include "views/AutoCleanupSettingsState.h"

#include "app/AppCoordinator.h"
#include "model/AppSettings.h"
#include "model/StorageManager.h"
#include "platform/format/ByteCountFormat.h"

#include <QRegularExpression>

#include <QVariantMap>
#include <algorithm>

AutoCleanupSettingsState::AutoCleanupSettingsState(QObject *parent) : QObject(parent) {}

void AutoCleanupSettingsState::setCoordinator(AppCoordinator *coordinator)
{
    if (m_coordinator == coordinator)
        return;
    if (m_coordinator) {
        // Drops every connection from the previous settings to this object, so that its changes no
        // longer trigger refreshes here.
        disconnect(m_coordinator->settings(), nullptr, this, nullptr);
        disconnect(m_coordinator->storageManager(), nullptr, this, nullptr);
    }
    m_coordinator = coordinator;
    if (coordinator) {
        connect(coordinator->settings(), &AppSettings::retentionPeriodChanged, this,
                &AutoCleanupSettingsState::refresh);
        // The date affects one text and not the eligible captures, so the preview isn't read
        // again.
        connect(coordinator->settings(), &AppSettings::lastCleanupDateChanged, this,
                &AutoCleanupSettingsState::lastCleanupTextChanged);
        connect(coordinator->storageManager(), &StorageManager::screenshotsChanged, this,
                &AutoCleanupSettingsState::refresh);
        connect(coordinator->storageManager(), &StorageManager::libraryCountsChanged, this,
                &AutoCleanupSettingsState::refresh);
    }
    emit coordinatorChanged();
    emit lastCleanupTextChanged();
    // Must come after m_coordinator is set, since the period and the preview are read through it.
    // With a null coordinator it resets the preview to a default one.
    refresh();
}

QVariantList AutoCleanupSettingsState::periods() const
{
    QVariantList periods;
    for (RetentionPeriod period : allRetentionPeriods)
        periods << QVariantMap{{QStringLiteral("period"), toRawValue(period)},
                               {QStringLiteral("title"), dayText(period)}};
    return periods;
}

int AutoCleanupSettingsState::periodIndex(RetentionPeriod period) const
{
    const auto found =
        std::find(std::begin(allRetentionPeriods), std::end(allRetentionPeriods), period);
    // The position in the array is the row periods() gave it; -1 means that the period isn't
    // listed.
    return found == std::end(allRetentionPeriods) ? -1
                                                  : int(found - std::begin(allRetentionPeriods));
}

QString AutoCleanupSettingsState::summaryText() const
{
    return summary(m_preview, period());
}

QString AutoCleanupSettingsState::cleanUpButtonText() const
{
    return cleanUpButton(m_preview);
}

QString AutoCleanupSettingsState::confirmationMessage() const
{
    return confirmationMessage(period());
}

QString AutoCleanupSettingsState::moveToTrashButtonText() const
{
    return moveToTrashButton(m_preview);
}

QString AutoCleanupSettingsState::lastCleanupText() const
{
    if (!m_coordinator)
        return {};
    const std::optional<QDateTime> date = m_coordinator->settings()->lastCleanupDate();
    return date ? lastCleanupCheck(*date) : QString();
}

QString AutoCleanupSettingsState::dayText(RetentionPeriod period)
{
    return tr("%1 days").arg(toRawValue(period));
}

QString AutoCleanupSettingsState::summary(const CleanupPreview &preview, RetentionPeriod period)
{
    // The count decides, not the size, so eligible captures with 0 bytes still get the line with a
    // file count.
    if (preview.count <= 0)
        return tr("No unpinned screenshots older than %1.").arg(dayText(period));
    const QString files =
        preview.count == 1 ? tr("%1 file").arg(preview.count) : tr("%1 files").arg(preview.count);
    // The two-argument arg() fills both markers in one pass, so text inserted for %1 is not
    // searched for %2.
    return tr("%1 • %2 will be freed").arg(files, formatFileByteCount(preview.bytes));
}

QString AutoCleanupSettingsState::cleanUpButton(const CleanupPreview &preview)
{
    if (preview.count < 1)
        return tr("Clean Up Now");
    return tr("Clean Up Now (%1 • %2)")
        .arg(QString::number(preview.count), formatFileByteCount(preview.bytes));
}

QString AutoCleanupSettingsState::confirmationTitle(int count)
{
    // Plural whatever the count, as the question has always read.
    return tr("Move %1 old screenshots to Trash?").arg(count);
}

QString AutoCleanupSettingsState::confirmationMessage(RetentionPeriod period)
{
    return tr("Unpinned screenshots older than %1 will be moved to the macOS Trash. Pinned "
              "screenshots will not be affected.")
        .arg(dayText(period));
}

QString AutoCleanupSettingsState::moveToTrashButton(const CleanupPreview &preview)
{
    return tr("Move to Trash (%1)").arg(formatFileByteCount(preview.bytes));
}

QString AutoCleanupSettingsState::banner(const CleanupResult &result)
{
    // Two whole sentences rather than a swapped word, so each can be translated on its own. A
    // count of 0 takes the plural: "Moved 0 screenshots to Trash".
    const QString moved = result.trashedCount == 1
                              ? tr("Moved %1 screenshot to Trash (%2 freed).")
                              : tr("Moved %1 screenshots to Trash (%2 freed).");
    // Chained arg() calls fill the lowest marker left, so the count must come before the size.
    QString text = moved.arg(result.trashedCount).arg(formatFileByteCount(result.freedBytes));
    // Captures whose files would not move stay in the library; saying nothing of them
    // would read as if the clean-up had been complete.
    if (result.failedCount > 0)
        text += QLatin1Char(' ') + tr("%1 could not be moved.").arg(result.failedCount);
    return text;
}

QString AutoCleanupSettingsState::lastCleanupCheck(const QDateTime &date, const QLocale &locale)
{
    // The locale's long date without the weekday and with the month abbreviated:
    // "Jan 5, 2025" in English, "5. Jan. 2025" in German.
    QString pattern = locale.dateFormat(QLocale::LongFormat);
    // Removes the weekday with its comma or full stop and the spaces after it: "dddd, MMMM d,
    // yyyy" becomes "MMMM d, yyyy". A single "d", the day of the month, doesn't match and stays.
    pattern.remove(QRegularExpression(QStringLiteral("d{4}[,.]?\\s*")));
    // "MMMM d, yyyy" becomes "MMM d, yyyy"; a locale that writes the month in digits has no run of
    // four and is unchanged.
    pattern.replace(QRegularExpression(QStringLiteral("M{4}")), QStringLiteral("MMM"));
    // The short time, without the seconds some locales' short form carries ("14:05").
    QString timePattern = locale.timeFormat(QLocale::ShortFormat);
    // The separator goes with the seconds, so "HH:mm:ss" becomes "HH:mm" and "h:mm AP" stays as it
    // is.
    timePattern.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    // Converted before the date and time are split, because the day can differ: 23:30 UTC is 00:30
    // on the next day at UTC+1.
    const QDateTime local = date.toLocalTime();
    // The pattern is trimmed because a weekday at its end leaves the space before it behind.
    return tr("Last cleanup check: %1")
        .arg(locale.toString(local.date(), pattern.trimmed()) + QLatin1Char(' ') +
             locale.toString(local.time(), timePattern));
}

void AutoCleanupSettingsState::refresh()
{
    const CleanupPreview preview = m_coordinator
                                       ? m_coordinator->storageManager()->cleanupPreview(period())
                                       : CleanupPreview();
    // The day text changes with the period even when the preview does not.
    m_preview = preview;
    emit eligibleChanged();
}

void AutoCleanupSettingsState::performCleanup()
{
    if (!m_coordinator)
        return;
    // Passes the period, not m_preview, so the captures are chosen anew and the banner's counts
    // can differ from those shown before.
    const CleanupResult result = m_coordinator->storageManager()->runCleanupNow(period());
    m_statusBannerText = banner(result);
    m_statusBannerIsWarning = result.failedCount > 0;
    // Both banner properties notify through this one signal, so text and warning flag are set
    // before it.
    emit statusBannerChanged();
    // The stored preview dates from before the run; without this the button would still offer the
    // captures just moved.
    refresh();
}

RetentionPeriod AutoCleanupSettingsState::period() const
{
    // The fallback lets the texts name a period, "30 days", before a coordinator is set.
    return m_coordinator ? m_coordinator->settings()->retentionPeriod()
                         : RetentionPeriod::thirtyDays;
}

AppCoordinator *AutoCleanupSettingsState::coordinator() const
{
    return m_coordinator;
}
