#pragma once

#include "model/CleanupResult.h"
#include "model/RetentionPeriod.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppCoordinator;

// What the Auto-Cleanup tab shows: the captures a clean-up would move now with their size,
// the texts of the button, the confirmation and the last check, and the result line of
// the last clean-up run from this tab. The eligible captures follow the library and the
// retention period; refresh() reads them again (time moves captures past the cut-off).
// Main thread.
class AutoCleanupSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("app/AppCoordinator.h")
    Q_PROPERTY(AppCoordinator *coordinator READ coordinator WRITE setCoordinator NOTIFY
                   coordinatorChanged FINAL)
    // Maps with "period" (its day count) and "title", in picker order.
    Q_PROPERTY(QVariantList periods READ periods CONSTANT FINAL)
    Q_PROPERTY(int eligibleCount READ eligibleCount NOTIFY eligibleChanged FINAL)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY eligibleChanged FINAL)
    Q_PROPERTY(QString cleanUpButtonText READ cleanUpButtonText NOTIFY eligibleChanged FINAL)
    Q_PROPERTY(QString confirmationTitle READ confirmationTitle NOTIFY eligibleChanged FINAL)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY eligibleChanged FINAL)
    Q_PROPERTY(
        QString moveToTrashButtonText READ moveToTrashButtonText NOTIFY eligibleChanged FINAL)
    // Empty before the first clean-up.
    Q_PROPERTY(QString lastCleanupText READ lastCleanupText NOTIFY lastCleanupTextChanged FINAL)
    // Empty until a clean-up ran from this tab.
    Q_PROPERTY(QString statusBannerText READ statusBannerText NOTIFY statusBannerChanged FINAL)
    // Some captures of that run could not be moved.
    Q_PROPERTY(
        bool statusBannerIsWarning READ statusBannerIsWarning NOTIFY statusBannerChanged FINAL)

public:
    explicit AutoCleanupSettingsState(QObject *parent = nullptr);

    AppCoordinator *coordinator() const;
    void setCoordinator(AppCoordinator *coordinator);

    QVariantList periods() const;
    // The picker's row of the period.
    Q_INVOKABLE int periodIndex(RetentionPeriodEnum::RetentionPeriod period) const;
    int eligibleCount() const { return m_preview.count; }
    QString summaryText() const;
    QString cleanUpButtonText() const;
    QString confirmationTitle() const { return confirmationTitle(m_preview.count); }
    QString confirmationMessage() const;
    QString moveToTrashButtonText() const;
    QString lastCleanupText() const;
    QString statusBannerText() const { return m_statusBannerText; }
    bool statusBannerIsWarning() const { return m_statusBannerIsWarning; }

    // "30 days".
    static QString dayText(RetentionPeriod period);
    static QString summary(const CleanupPreview &preview, RetentionPeriod period);
    static QString cleanUpButton(const CleanupPreview &preview);
    static QString confirmationTitle(int count);
    static QString confirmationMessage(RetentionPeriod period);
    static QString moveToTrashButton(const CleanupPreview &preview);
    // "Moved 3 screenshots to Trash (1.2 MB freed)." and, when some failed, " 2 could not
    // be moved."
    static QString banner(const CleanupResult &result);
    // "Last cleanup check: " + the date abbreviated and the time short, in the locale.
    static QString lastCleanupCheck(const QDateTime &date, const QLocale &locale = QLocale());

    // Reads the eligible captures again.
    Q_INVOKABLE void refresh();
    // Moves the eligible captures to the Trash now, whatever the switch says, and shows the
    // result line.
    Q_INVOKABLE void performCleanup();

signals:
    void coordinatorChanged();
    void eligibleChanged();
    void lastCleanupTextChanged();
    void statusBannerChanged();

private:
    RetentionPeriod period() const;

    QPointer<AppCoordinator> m_coordinator;
    CleanupPreview m_preview;
    QString m_statusBannerText;
    bool m_statusBannerIsWarning = false;
};
