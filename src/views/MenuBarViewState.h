#pragma once

#include "model/CaptureType.h"
#include "model/HotkeyShortcut.h"
#include "services/MLXModelState.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>

class ScreenshotItem;
class StorageManager;

// What the menu-bar panel decides and the one piece of state it keeps besides its search
// text: which capture's row shows the copy feedback. The decisions (count, badge, tiles,
// empty state, footer buttons) are functions of what the view passes in, so bindings
// re-evaluate them whenever the observed values change. Main thread.
class MenuBarViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/ScreenshotItem.h")
    Q_MOC_INCLUDE("model/StorageManager.h")
    // The idText of the capture whose row shows the copy feedback; empty for none.
    Q_PROPERTY(QString copiedItemID READ copiedItemID NOTIFY copiedItemIDChanged FINAL)
    // How many captures the panel lists at most.
    Q_PROPERTY(int listLimit READ listLimit CONSTANT FINAL)

public:
    enum class Badge { none, inference, model };
    Q_ENUM(Badge)

    struct TileFace
    {
        QString title;
        QString symbol;
        CaptureType kind;
        QString shortcutText;
        bool operator==(const TileFace &) const = default;
    };

    struct EmptyState
    {
        QString title;
        QString symbol;
        QString description;
        bool operator==(const EmptyState &) const = default;
    };

    struct FooterButtonFace
    {
        QString action;
        QString symbol;
        QString tooltip;
        bool operator==(const FooterButtonFace &) const = default;
    };

    static constexpr int recentLimit = 30;
    static constexpr std::chrono::milliseconds copyFeedbackDuration{1500};

    // Runs `reset` once `delay` has passed, on the main thread.
    using Scheduler =
        std::function<void(std::chrono::milliseconds delay, std::function<void()> reset)>;

    explicit MenuBarViewState(QObject *parent = nullptr);
    ~MenuBarViewState() override;

    QString copiedItemID() const { return m_copiedItemID; }
    int listLimit() const { return recentLimit; }

    // The row's copy: the capture's image and its file's bytes onto the clipboard. Only a
    // copy that put an image there marks the row, for copyFeedbackDuration; false, with no
    // mark and the clipboard untouched, when the image can't be read.
    Q_INVOKABLE bool copyItemImage(StorageManager *storage, ScreenshotItem *item);
    // Marks the row of that capture and schedules the mark's end: each copy has its own
    // reset, which clears the mark only while it is still its own.
    void markCopied(const QString &idText);
    // How resets are scheduled, for tests: the default sleeps on a clock that runs through
    // a suspend.
    void setSchedulerForTesting(Scheduler scheduler);

    // The decisions, for the view.
    Q_INVOKABLE QString countText(int count) const { return countTextFor(count); }
    Q_INVOKABLE MenuBarViewState::Badge badge(bool runningInference,
                                              const MLXModelState &state) const
    {
        return badgeFor(runningInference, state);
    }
    // Maps with "title", "symbol", "kind" (a CaptureType) and "shortcutText", left to right.
    Q_INVOKABLE QVariantList quickCaptureTiles(const HotkeyShortcut &area,
                                               const HotkeyShortcut &window,
                                               const HotkeyShortcut &fullScreen) const;
    Q_INVOKABLE bool showsClearButton(const QString &query) const { return !query.isEmpty(); }
    Q_INVOKABLE QString emptyStateTitle(const QString &query) const;
    Q_INVOKABLE QString emptyStateSymbol(const QString &query) const;
    Q_INVOKABLE QString emptyStateDescription(const QString &query,
                                              const HotkeyShortcut &area) const;
    // Maps with "action" ("settings" or "quit"), "symbol" and "tooltip", left to right.
    Q_INVOKABLE QVariantList footerButtons() const;

    // The same decisions on their own.
    static QString countTextFor(int count);
    static Badge badgeFor(bool runningInference, const MLXModelState &state);
    static QList<TileFace> tileFaces(const HotkeyShortcut &area, const HotkeyShortcut &window,
                                     const HotkeyShortcut &fullScreen);
    // The query as typed decides: spaces alone are a search.
    static EmptyState emptyState(const QString &query, const HotkeyShortcut &area);
    static QList<FooterButtonFace> footerButtonFaces();

signals:
    void copiedItemIDChanged();

private:
    void setCopiedItemID(const QString &idText);

    QString m_copiedItemID;
    Scheduler m_scheduler;
};
