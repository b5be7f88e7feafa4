/*
 * Keeps a short-lived copy mark for the panel and answers its display questions. A copy runs
 * through copyItemImage, which on success calls markCopied; that stores the capture's id and hands
 * m_scheduler a reset to run later. The remaining functions depend on their arguments alone:
 * static ones build plain structs, and the members callable from QML repackage these as maps or
 * pick out a single field.
 */
#include "views/MenuBarViewState.h"

#include "model/ScreenshotItem.h"
#include "model/StorageManager.h"
#include "platform/tasks/Task.h"

#include <QVariantMap>

MenuBarViewState::MenuBarViewState(QObject *parent) : QObject(parent)
{
    // The default way to delay a reset; setSchedulerForTesting replaces it. Each call creates a
    // task of its own, so overlapping copies don't disturb each other's timing.
    m_scheduler = [this](std::chrono::milliseconds delay, std::function<void()> reset) {
        // The feedback lasts its time even across a suspend, like any other clock on the
        // wall would show it.
        auto *task = new Task(this);
        task->sleep(
            delay,
            [task, reset = std::move(reset)] {
                // Deferred deletion, because this runs inside the task's own callback: deleting
                // the task at once could destroy the lambda, and the reset it holds, before the
                // next line calls it.
                task->deleteLater();
                reset();
            },
            Task::Clock::boot);
    };
}

MenuBarViewState::~MenuBarViewState() = default;

bool MenuBarViewState::copyItemImage(StorageManager *storage, ScreenshotItem *item)
{
    if (!storage || !item)
        return false;
    // A capture whose image can't be read leaves the clipboard as it was; a check mark
    // then would claim a copy that did not happen, so the row stays unmarked.
    if (!storage->copyImage(item))
        return false;
    // The mark holds the id text, not the pointer, so the later reset never touches a capture that
    // may be gone by then.
    markCopied(item->idText());
    return true;
}

void MenuBarViewState::markCopied(const QString &idText)
{
    // Set before scheduling, so that a scheduler which runs the reset at once still ends with no
    // mark. With row A copied at 0 ms and row B at 1000 ms, A's reset at 1500 ms finds B's id and
    // does nothing, and B's clears the mark at 2500 ms.
    setCopiedItemID(idText);
    m_scheduler(copyFeedbackDuration, [this, idText] {
        // A later copy of another row owns the mark now and ends it by itself.
        if (m_copiedItemID == idText)
            setCopiedItemID(QString());
    });
}

void MenuBarViewState::setSchedulerForTesting(Scheduler scheduler)
{
    // Applies to later copies only; resets already handed out stay with the former scheduler. The
    // new one must be callable, since an empty std::function throws when markCopied calls it.
    m_scheduler = std::move(scheduler);
}

void MenuBarViewState::setCopiedItemID(const QString &idText)
{
    // Copying the row that is already marked changes nothing visible, so no signal is sent.
    if (m_copiedItemID == idText)
        return;
    m_copiedItemID = idText;
    emit copiedItemIDChanged();
}

QVariantList MenuBarViewState::quickCaptureTiles(const HotkeyShortcut &area,
                                                 const HotkeyShortcut &window,
                                                 const HotkeyShortcut &fullScreen) const
{
    QVariantList tiles;
    for (const TileFace &face : tileFaces(area, window, fullScreen)) {
        // The keys are what the view reads, so renaming one here means renaming it in the QML too.
        // The kind is wrapped as a CaptureType, not turned into text.
        tiles << QVariantMap{{QStringLiteral("title"), face.title},
                             {QStringLiteral("symbol"), face.symbol},
                             {QStringLiteral("kind"), QVariant::fromValue(face.kind)},
                             {QStringLiteral("shortcutText"), face.shortcutText}};
    }
    return tiles;
}

QString MenuBarViewState::emptyStateTitle(const QString &query) const
{
    // Only the description mentions the shortcut, so a default one is enough here and for the
    // symbol.
    return emptyState(query, {}).title;
}

QString MenuBarViewState::emptyStateSymbol(const QString &query) const
{
    return emptyState(query, {}).symbol;
}

QString MenuBarViewState::emptyStateDescription(const QString &query,
                                                const HotkeyShortcut &area) const
{
    // The shortcut shows up in the text only while the query is empty.
    return emptyState(query, area).description;
}

QVariantList MenuBarViewState::footerButtons() const
{
    QVariantList buttons;
    for (const FooterButtonFace &face : footerButtonFaces()) {
        buttons << QVariantMap{{QStringLiteral("action"), face.action},
                               {QStringLiteral("symbol"), face.symbol},
                               {QStringLiteral("tooltip"), face.tooltip}};
    }
    return buttons;
}

QString MenuBarViewState::countTextFor(int count)
{
    // No singular: "1 snaps" reads as a counter, like the rest of the header.
    return tr("%1 snaps").arg(count);
}

MenuBarViewState::Badge MenuBarViewState::badgeFor(bool runningInference,
                                                   const MLXModelState &state)
{
    // Checked first, so running inference hides the model badge even when the model is ready. A
    // state other than ready gives no badge.
    if (runningInference)
        return Badge::inference;
    if (state.stateCase() == MLXModelState::Case::ready)
        return Badge::model;
    return Badge::none;
}

QList<MenuBarViewState::TileFace> MenuBarViewState::tileFaces(const HotkeyShortcut &area,
                                                              const HotkeyShortcut &window,
                                                              const HotkeyShortcut &fullScreen)
{
    // The list order is the tile order. The shortcut texts are read at the time of the call, so a
    // changed shortcut shows after the next call.
    return {
        {tr("Area"), QStringLiteral("crop"), CaptureType::area, area.displayString()},
        {tr("Window"), QStringLiteral("macwindow"), CaptureType::window, window.displayString()},
        {tr("Full Screen"), QStringLiteral("rectangle.inset.filled"), CaptureType::fullScreen,
         fullScreen.displayString()},
    };
}

MenuBarViewState::EmptyState MenuBarViewState::emptyState(const QString &query,
                                                          const HotkeyShortcut &area)
{
    if (query.isEmpty()) {
        // The shortcut is filled in after translation, which lets a translated sentence place %1
        // where it needs it.
        return {tr("No Screenshots Yet"), QStringLiteral("photo.on.rectangle.angled"),
                tr("Use the quick-capture buttons above or press %1 to capture your screen.")
                    .arg(area.displayString())};
    }
    return {tr("No Matching Captures"), QStringLiteral("magnifyingglass"),
            tr("Try searching by app name, tag, filename, or text inside the screenshot.")};
}

QList<MenuBarViewState::FooterButtonFace> MenuBarViewState::footerButtonFaces()
{
    // The action names are fixed identifiers and stay untranslated, so the view can compare them;
    // only the tooltips go through tr.
    return {
        {QStringLiteral("settings"), QStringLiteral("gearshape"), tr("Settings…")},
        {QStringLiteral("quit"), QStringLiteral("power"), tr("Quit Tessarine")},
    };
}
