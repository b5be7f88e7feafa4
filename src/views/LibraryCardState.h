#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ScreenshotItem;

// What one capture card of the library grid shows, following its record and the window's
// search text: the time, the excerpt or size line, the tags it has room for, and its hover
// buttons and context menu, which depend on the pin and on the pointer being over the card.
// Main thread only.
class LibraryCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/ScreenshotItem.h")
    Q_PROPERTY(ScreenshotItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    Q_PROPERTY(
        QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged FINAL)
    // The card's own view state: the pointer is over it.
    Q_PROPERTY(bool hovered READ isHovered WRITE setHovered NOTIFY hoveredChanged FINAL)
    Q_PROPERTY(QString timeText READ timeText NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString detailLine READ detailLine NOTIFY contentChanged FINAL)
    Q_PROPERTY(QStringList tags READ tags NOTIFY contentChanged FINAL)
    // The most tags a card shows.
    Q_PROPERTY(int tagSlots READ tagSlots CONSTANT FINAL)
    Q_PROPERTY(bool copyButtonShown READ copyButtonShown NOTIFY buttonsChanged FINAL)
    Q_PROPERTY(bool pinButtonShown READ pinButtonShown NOTIFY buttonsChanged FINAL)
    Q_PROPERTY(QString pinSymbol READ pinSymbol NOTIFY buttonsChanged FINAL)
    Q_PROPERTY(QString pinToolTip READ pinToolTip NOTIFY buttonsChanged FINAL)
    Q_PROPERTY(QString pinMenuTitle READ pinMenuTitle NOTIFY buttonsChanged FINAL)
    Q_PROPERTY(QString pinMenuSymbol READ pinMenuSymbol NOTIFY buttonsChanged FINAL)

public:
    static constexpr int excerptLength = 60;

    explicit LibraryCardState(QObject *parent = nullptr);

    ScreenshotItem *item() const { return m_item; }
    static int tagSlots();
    void setItem(ScreenshotItem *item);
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);
    bool isHovered() const { return m_hovered; }
    void setHovered(bool hovered);

    QString timeText() const;
    QString detailLine() const;
    QStringList tags() const;
    // The copy button only under the pointer; the pin button also whenever it is pinned.
    bool copyButtonShown() const { return m_hovered; }
    bool pinButtonShown() const;
    QString pinSymbol() const;
    QString pinToolTip() const;
    QString pinMenuTitle() const;
    QString pinMenuSymbol() const;

signals:
    void itemChanged();
    void searchQueryChanged();
    void hoveredChanged();
    void contentChanged();
    void buttonsChanged();

private:
    bool isPinned() const;

    QPointer<ScreenshotItem> m_item;
    QString m_searchQuery;
    bool m_hovered = false;
    QMetaObject::Connection m_recordConnection;
};
