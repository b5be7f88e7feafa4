#pragma once

#include "model/LibraryFilter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

class AppCoordinator;
class ScreenshotGridModel;
class ScreenshotItem;
class ScreenshotListModel;

// The library window's view state and what it does with it: the selected sidebar filter,
// the search text, the selected capture, the detail pane's tag field and copy feedback;
// the captures the grid shows, laid out for the grid's width; what happens when the window
// appears, when the application becomes active, and when the coordinator asks for one
// capture to be focused. It outlives the window's closing, so the filter, the search and
// the selection are there again when the window comes back. Main thread only.
class LibraryViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("app/AppCoordinator.h")
    Q_MOC_INCLUDE("model/ScreenshotItem.h")
    Q_MOC_INCLUDE("views/ScreenshotGridModel.h")
    Q_MOC_INCLUDE("views/ScreenshotListModel.h")
    Q_PROPERTY(AppCoordinator *coordinator READ coordinator WRITE setCoordinator NOTIFY
                   coordinatorChanged FINAL)
    // True while the window is on screen; each time it turns true the window has appeared.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged FINAL)
    // A LibraryFilter id ("all", "pinned", "app:NAME", "tag:TAG").
    Q_PROPERTY(QString selectedFilterId READ selectedFilterId WRITE setSelectedFilterId NOTIFY
                   selectedFilterChanged FINAL)
    Q_PROPERTY(
        QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged FINAL)
    // The selected capture's id as text; empty for none.
    Q_PROPERTY(QString selectedItemID READ selectedItemIDText WRITE setSelectedItemIDText NOTIFY
                   selectedItemIDChanged FINAL)
    Q_PROPERTY(
        QString newTagInput READ newTagInput WRITE setNewTagInput NOTIFY newTagInputChanged FINAL)
    Q_PROPERTY(bool canSubmitNewTag READ canSubmitNewTag NOTIFY newTagInputChanged FINAL)
    Q_PROPERTY(
        bool copiedImageFeedback READ copiedImageFeedback NOTIFY copiedImageFeedbackChanged FINAL)
    Q_PROPERTY(bool copiedOCRFeedback READ copiedOCRFeedback NOTIFY copiedOCRFeedbackChanged FINAL)
    // The captures that pass the filter and the search, newest first.
    Q_PROPERTY(ScreenshotListModel *screenshots READ screenshots CONSTANT FINAL)
    // The same captures as the grid's rows: section headers and rows of cards.
    Q_PROPERTY(ScreenshotGridModel *gridRows READ gridRows CONSTANT FINAL)
    // The width the grid's cards share (inside its padding); gives the columns.
    Q_PROPERTY(qreal gridWidth READ gridWidth WRITE setGridWidth NOTIFY gridLayoutChanged FINAL)
    Q_PROPERTY(int gridColumns READ gridColumns NOTIFY gridLayoutChanged FINAL)
    Q_PROPERTY(qreal cardWidth READ cardWidth NOTIFY gridLayoutChanged FINAL)
    Q_PROPERTY(qreal cardSpacing READ cardSpacingValue CONSTANT FINAL)
    // The record of the selected id among all captures, whatever the filter and search.
    Q_PROPERTY(ScreenshotItem *selectedItem READ selectedItem NOTIFY selectedItemChanged FINAL)
    Q_PROPERTY(QString libraryTitle READ libraryTitle NOTIFY selectedFilterChanged FINAL)
    Q_PROPERTY(QString navigationSubtitleText READ navigationSubtitleText NOTIFY
                   navigationSubtitleTextChanged FINAL)
    // The size of every capture file together, as file sizes are shown.
    Q_PROPERTY(
        QString totalFileSizeText READ totalFileSizeText NOTIFY totalFileSizeTextChanged FINAL)
    // The conflict notice's explanation; empty while every shortcut is registered.
    Q_PROPERTY(QString hotkeyConflictMessage READ hotkeyConflictMessage NOTIFY
                   hotkeyConflictMessageChanged FINAL)

public:
    static constexpr std::chrono::milliseconds copyFeedbackDuration{1500};
    static constexpr qreal cardMinimumWidth = 210;
    static constexpr qreal cardMaximumWidth = 260;
    static constexpr qreal cardSpacing = 14;
    qreal cardSpacingValue() const { return cardSpacing; }

    explicit LibraryViewState(QObject *parent = nullptr);
    ~LibraryViewState() override;

    AppCoordinator *coordinator() const { return m_coordinator; }
    void setCoordinator(AppCoordinator *coordinator);
    bool isShown() const { return m_shown; }
    void setShown(bool shown);
    LibraryFilter selectedFilter() const { return m_filter; }
    void setSelectedFilter(const LibraryFilter &filter);
    QString selectedFilterId() const { return m_filter.id(); }
    void setSelectedFilterId(const QString &id);
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);
    std::optional<QUuid> selectedItemID() const { return m_selectedItemID; }
    void setSelectedItemID(const std::optional<QUuid> &id);
    QString selectedItemIDText() const;
    void setSelectedItemIDText(const QString &id);
    QString newTagInput() const { return m_newTagInput; }
    void setNewTagInput(const QString &text);
    bool canSubmitNewTag() const { return !m_newTagInput.trimmed().isEmpty(); }
    bool copiedImageFeedback() const { return m_copiedImageFeedback; }
    bool copiedOCRFeedback() const { return m_copiedOCRFeedback; }
    ScreenshotListModel *screenshots() const { return m_screenshots; }
    ScreenshotGridModel *gridRows() const { return m_gridRows; }
    qreal gridWidth() const { return m_gridWidth; }
    void setGridWidth(qreal width);
    int gridColumns() const;
    qreal cardWidth() const;
    ScreenshotItem *selectedItem() const { return m_selectedItem; }
    QString libraryTitle() const;
    QString navigationSubtitleText() const;
    QString hotkeyConflictMessage() const;
    QString totalFileSizeText() const;

    // As many cards of 210 to 260 points, 14 apart, as fit in the width (one at least),
    // and the width each of them gets.
    static int columnsFor(qreal width);
    static qreal cardWidthFor(qreal width, int columns);

    // What the window does each time it appears: refreshes the permission, reloads the
    // records, then takes a pending focus request (selecting only, the filter and search
    // stay) or, with nothing selected, selects the newest capture the grid shows.
    Q_INVOKABLE void libraryAppearHandler();
    // A focus request that arrives while the window is shown: every filter and the search
    // go, the capture is selected, and the request is consumed. A request made while the
    // window is hidden waits for libraryAppearHandler.
    void focusRequestChanged();
    // The permission is read again at each activation of the application while the window
    // is shown, so a grant made in the desktop's settings takes effect on return.
    void refreshPermissionOnActivation(Qt::ApplicationState state);

    // A click on a card.
    Q_INVOKABLE void selectItem(ScreenshotItem *item);
    // The card's copy: image and file bytes on the clipboard, without feedback.
    Q_INVOKABLE void copyCardImage(ScreenshotItem *item);
    // The card's and the detail pane's Trash: a selected capture is deselected first, so the
    // detail pane goes before the record does.
    Q_INVOKABLE void trashCardItem(ScreenshotItem *item);
    // The detail pane's Copy; shows "Copied" only when something reached the clipboard.
    Q_INVOKABLE void copyDetailImage(ScreenshotItem *item);
    // The detail pane's Copy Text.
    Q_INVOKABLE void copyRecognizedText(ScreenshotItem *item);
    // Adds the typed tag (trimmed; blanks and duplicates add nothing), then empties the
    // field in every case.
    Q_INVOKABLE void submitNewTag(ScreenshotItem *item);
    // Creates the storage folder when it is missing and opens it in the file manager.
    Q_INVOKABLE void openStorageFolder();

    // Shortens the 1.5 seconds of copy feedback, for tests.
    void setCopyFeedbackDurationForTesting(std::chrono::milliseconds duration)
    {
        m_copyFeedbackDuration = duration;
    }

signals:
    void coordinatorChanged();
    void shownChanged();
    void selectedFilterChanged();
    void searchQueryChanged();
    void selectedItemIDChanged();
    void newTagInputChanged();
    void copiedImageFeedbackChanged();
    void copiedOCRFeedbackChanged();
    void gridLayoutChanged();
    void selectedItemChanged();
    void navigationSubtitleTextChanged();
    void hotkeyConflictMessageChanged();
    void totalFileSizeTextChanged();

private:
    void updateSelectedItem();
    void showFeedback(bool &flag, void (LibraryViewState::*changed)());
    void refreshPermission();

    QPointer<AppCoordinator> m_coordinator;
    bool m_shown = false;
    LibraryFilter m_filter;
    QString m_searchQuery;
    std::optional<QUuid> m_selectedItemID;
    QString m_newTagInput;
    bool m_copiedImageFeedback = false;
    bool m_copiedOCRFeedback = false;
    ScreenshotListModel *m_screenshots;
    ScreenshotGridModel *m_gridRows;
    qreal m_gridWidth = 0;
    QPointer<ScreenshotItem> m_selectedItem;
    std::chrono::milliseconds m_copyFeedbackDuration = copyFeedbackDuration;
    QList<QMetaObject::Connection> m_coordinatorConnections;
};
