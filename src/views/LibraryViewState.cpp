#include "views/LibraryViewState.h"

#include "app/AppCoordinator.h"
#include "model/ScreenshotItem.h"
#include "model/StorageManager.h"
#include "services/HotkeyManager.h"
#include "services/PermissionManager.h"
#include "views/LibraryText.h"
#include "views/ScreenshotGridModel.h"
#include "views/ScreenshotListModel.h"

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

LibraryViewState::LibraryViewState(QObject *parent)
    : QObject(parent), m_screenshots(new ScreenshotListModel(this)),
      m_gridRows(new ScreenshotGridModel(this))
{
    m_gridRows->setSource(m_screenshots);
    connect(m_screenshots, &ScreenshotListModel::countChanged, this,
            &LibraryViewState::navigationSubtitleTextChanged);
    connect(this, &LibraryViewState::searchQueryChanged, this,
            &LibraryViewState::navigationSubtitleTextChanged);
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this,
                &LibraryViewState::refreshPermissionOnActivation);
}

LibraryViewState::~LibraryViewState() = default;

void LibraryViewState::setCoordinator(AppCoordinator *coordinator)
{
    if (m_coordinator == coordinator)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_coordinatorConnections))
        disconnect(connection);
    m_coordinatorConnections.clear();
    m_coordinator = coordinator;
    StorageManager *storage = coordinator ? coordinator->storageManager() : nullptr;
    m_screenshots->setStorageManager(storage);
    if (coordinator) {
        m_coordinatorConnections << connect(coordinator,
                                            &AppCoordinator::focusedScreenshotIDChanged, this,
                                            &LibraryViewState::focusRequestChanged)
                                 << connect(storage, &StorageManager::screenshotsChanged, this,
                                            &LibraryViewState::updateSelectedItem)
                                 << connect(storage, &StorageManager::libraryCountsChanged, this,
                                            &LibraryViewState::totalFileSizeTextChanged)
                                 << connect(coordinator->hotkeyManager(),
                                            &HotkeyManager::failedActionsChanged, this,
                                            &LibraryViewState::hotkeyConflictMessageChanged);
    }
    updateSelectedItem();
    emit coordinatorChanged();
    emit hotkeyConflictMessageChanged();
    emit totalFileSizeTextChanged();
}

void LibraryViewState::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
    if (shown)
        libraryAppearHandler();
}

void LibraryViewState::setSelectedFilter(const LibraryFilter &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    m_screenshots->setFilter(filter);
    emit selectedFilterChanged();
}

void LibraryViewState::setSelectedFilterId(const QString &id)
{
    setSelectedFilter(LibraryFilter::fromId(id).value_or(LibraryFilter::all()));
}

void LibraryViewState::setSearchQuery(const QString &query)
{
    if (m_searchQuery == query)
        return;
    m_searchQuery = query;
    m_screenshots->setQuery(query);
    emit searchQueryChanged();
}

void LibraryViewState::setSelectedItemID(const std::optional<QUuid> &id)
{
    if (m_selectedItemID == id)
        return;
    m_selectedItemID = id;
    emit selectedItemIDChanged();
    updateSelectedItem();
}

QString LibraryViewState::selectedItemIDText() const
{
    return m_selectedItemID ? m_selectedItemID->toString(QUuid::WithoutBraces).toUpper()
                            : QString();
}

void LibraryViewState::setSelectedItemIDText(const QString &id)
{
    const QUuid uuid(id);
    setSelectedItemID(uuid.isNull() ? std::nullopt : std::optional<QUuid>(uuid));
}

void LibraryViewState::setNewTagInput(const QString &text)
{
    if (m_newTagInput == text)
        return;
    m_newTagInput = text;
    emit newTagInputChanged();
}

void LibraryViewState::setGridWidth(qreal width)
{
    if (qFuzzyCompare(m_gridWidth + 1, width + 1))
        return;
    m_gridWidth = width;
    m_gridRows->setColumns(gridColumns());
    emit gridLayoutChanged();
}

int LibraryViewState::gridColumns() const
{
    return columnsFor(m_gridWidth);
}

qreal LibraryViewState::cardWidth() const
{
    return cardWidthFor(m_gridWidth, gridColumns());
}

int LibraryViewState::columnsFor(qreal width)
{
    return std::max(1, int(std::floor((width + cardSpacing) / (cardMinimumWidth + cardSpacing))));
}

qreal LibraryViewState::cardWidthFor(qreal width, int columns)
{
    const qreal shared = (width - cardSpacing * (columns - 1)) / columns;
    return std::clamp(shared, std::min(cardMinimumWidth, std::max(width, 0.0)), cardMaximumWidth);
}

QString LibraryViewState::libraryTitle() const
{
    return LibraryText::libraryTitle(m_filter);
}

QString LibraryViewState::navigationSubtitleText() const
{
    return LibraryText::navigationSubtitle(m_screenshots->rowCount(), m_searchQuery);
}

QString LibraryViewState::hotkeyConflictMessage() const
{
    if (!m_coordinator)
        return {};
    return LibraryText::hotkeyConflictMessage(m_coordinator->hotkeyManager()->failedActions());
}

QString LibraryViewState::totalFileSizeText() const
{
    return LibraryText::byteCount(m_coordinator ? m_coordinator->storageManager()->totalFileSize()
                                                : 0);
}

void LibraryViewState::libraryAppearHandler()
{
    if (!m_coordinator)
        return;
    refreshPermission();
    StorageManager *storage = m_coordinator->storageManager();
    storage->reloadScreenshots();
    if (const std::optional<QUuid> focus = m_coordinator->focusedScreenshotID()) {
        setSelectedItemID(focus);
        m_coordinator->setFocusedScreenshotID(std::nullopt);
        return;
    }
    if (!m_selectedItemID) {
        const QList<ScreenshotItem *> shown = storage->filteredScreenshots(m_filter, m_searchQuery);
        if (!shown.isEmpty())
            setSelectedItemID(shown.first()->id());
    }
}

void LibraryViewState::focusRequestChanged()
{
    if (!m_coordinator || !m_shown)
        return;
    const std::optional<QUuid> focus = m_coordinator->focusedScreenshotID();
    if (!focus)
        return;
    setSelectedFilter(LibraryFilter::all());
    setSearchQuery(QString());
    setSelectedItemID(focus);
    m_coordinator->setFocusedScreenshotID(std::nullopt);
}

void LibraryViewState::refreshPermissionOnActivation(Qt::ApplicationState state)
{
    if (m_shown && state == Qt::ApplicationActive)
        refreshPermission();
}

void LibraryViewState::refreshPermission()
{
    if (m_coordinator)
        m_coordinator->permissionManager()->refreshPermissionState();
}

void LibraryViewState::selectItem(ScreenshotItem *item)
{
    if (item)
        setSelectedItemID(item->id());
}

void LibraryViewState::copyCardImage(ScreenshotItem *item)
{
    if (m_coordinator && item)
        m_coordinator->storageManager()->copyImage(item);
}

void LibraryViewState::trashCardItem(ScreenshotItem *item)
{
    if (!m_coordinator || !item)
        return;
    if (m_selectedItemID == item->id())
        setSelectedItemID(std::nullopt);
    m_coordinator->storageManager()->moveToTrash(item);
}

void LibraryViewState::copyDetailImage(ScreenshotItem *item)
{
    // A capture whose image can't be read leaves the clipboard as it was; saying "Copied"
    // then would tell the user something that did not happen.
    if (m_coordinator && item && m_coordinator->storageManager()->copyImage(item))
        showFeedback(m_copiedImageFeedback, &LibraryViewState::copiedImageFeedbackChanged);
}

void LibraryViewState::copyRecognizedText(ScreenshotItem *item)
{
    if (!m_coordinator || !item)
        return;
    m_coordinator->storageManager()->copyText(item->ocrText());
    showFeedback(m_copiedOCRFeedback, &LibraryViewState::copiedOCRFeedbackChanged);
}

void LibraryViewState::submitNewTag(ScreenshotItem *item)
{
    if (m_coordinator && item)
        m_coordinator->storageManager()->addTagToItem(m_newTagInput, item);
    setNewTagInput(QString());
}

void LibraryViewState::openStorageFolder()
{
    if (m_coordinator)
        m_coordinator->storageManager()->openStorageFolder();
}

void LibraryViewState::updateSelectedItem()
{
    ScreenshotItem *found = nullptr;
    if (m_coordinator && m_selectedItemID) {
        const QList<ScreenshotItem *> all = m_coordinator->storageManager()->screenshots();
        const auto match = std::find_if(all.begin(), all.end(), [this](ScreenshotItem *item) {
            return item->id() == *m_selectedItemID;
        });
        if (match != all.end())
            found = *match;
    }
    if (m_selectedItem == found)
        return;
    m_selectedItem = found;
    emit selectedItemChanged();
}

void LibraryViewState::showFeedback(bool &flag, void (LibraryViewState::*changed)())
{
    // Every press has its own reset; an earlier one is not cancelled, so the flag goes back
    // 1.5 seconds after the first of several quick presses.
    if (!flag) {
        flag = true;
        emit(this->*changed)();
    }
    QTimer::singleShot(m_copyFeedbackDuration, this, [this, &flag, changed] {
        if (flag) {
            flag = false;
            emit(this->*changed)();
        }
    });
}
