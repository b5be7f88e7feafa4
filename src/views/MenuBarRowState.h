#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ScreenshotItem;

// What one row of the menu-bar panel's list decides: the detail line, the tag chips, the
// time, the hover buttons and the pin item of its context menu. It follows the capture's
// fields, the panel's search text, the copy mark and the pointer, and tells the view when
// a decision changed. Main thread.
class MenuBarRowState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/ScreenshotItem.h")
    Q_PROPERTY(ScreenshotItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)
    Q_PROPERTY(
        QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged FINAL)
    Q_PROPERTY(bool isCopied READ isCopied WRITE setIsCopied NOTIFY isCopiedChanged FINAL)
    Q_PROPERTY(bool isHovered READ isHovered WRITE setIsHovered NOTIFY isHoveredChanged FINAL)
    // The hover buttons show while the pointer is on the row or the copy mark is.
    Q_PROPERTY(bool showsActions READ showsActions NOTIFY showsActionsChanged FINAL)
    Q_PROPERTY(Detail detailKind READ detailKind NOTIFY detailChanged FINAL)
    // The excerpt or the summary; empty for the size line.
    Q_PROPERTY(QString detailText READ detailText NOTIFY detailChanged FINAL)
    // The size line ends in "• Indexing…" while recognition has not been applied.
    Q_PROPERTY(bool showsIndexing READ showsIndexing NOTIFY detailChanged FINAL)
    Q_PROPERTY(QStringList visibleTags READ visibleTags NOTIFY visibleTagsChanged FINAL)
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeTextChanged FINAL)
    // The hover buttons, left to right: maps with "action" ("copy", "pin" or "trash"),
    // "symbol", "colorRole" ("primary", "secondary", "green", "orange" or "destructive",
    // red at a little less than full strength) and "tooltip".
    Q_PROPERTY(QVariantList actionButtons READ actionButtons NOTIFY actionButtonsChanged FINAL)
    Q_PROPERTY(QString pinMenuTitle READ pinMenuTitle NOTIFY pinChanged FINAL)
    Q_PROPERTY(QString pinMenuSymbol READ pinMenuSymbol NOTIFY pinChanged FINAL)

public:
    enum class Detail { excerpt, summary, size };
    Q_ENUM(Detail)

    struct DetailLine
    {
        Detail kind = Detail::size;
        QString text;
        bool showsIndexing = false;
        bool operator==(const DetailLine &) const = default;
    };

    struct ButtonFace
    {
        QString action;
        QString symbol;
        QString colorRole;
        QString tooltip;
        bool operator==(const ButtonFace &) const = default;
    };

    struct MenuFace
    {
        QString title;
        QString symbol;
        bool operator==(const MenuFace &) const = default;
    };

    static constexpr int excerptLength = 90;
    static constexpr int maxVisibleTags = 3;

    explicit MenuBarRowState(QObject *parent = nullptr);
    ~MenuBarRowState() override;

    ScreenshotItem *item() const { return m_item; }
    void setItem(ScreenshotItem *item);
    QString searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString &query);
    bool isCopied() const { return m_isCopied; }
    void setIsCopied(bool copied);
    bool isHovered() const { return m_isHovered; }
    void setIsHovered(bool hovered);

    bool showsActions() const { return m_isHovered || m_isCopied; }
    Detail detailKind() const { return m_detail.kind; }
    QString detailText() const { return m_detail.text; }
    bool showsIndexing() const { return m_detail.showsIndexing; }
    QStringList visibleTags() const;
    QString timeText() const;
    QVariantList actionButtons() const;
    QString pinMenuTitle() const { return pinMenuItem(isPinned()).title; }
    QString pinMenuSymbol() const { return pinMenuItem(isPinned()).symbol; }

    // The decisions on their own.
    // The first that applies: the excerpt around the search's first hit in the recognised
    // text, the summary, the size line.
    static DetailLine detailLine(const std::optional<QString> &excerpt, const QString &aiSummary,
                                 bool ocrCompleted);
    static DetailLine detailLine(const ScreenshotItem &item, const QString &query);
    // The first three tags in their stored order; the others are not shown or counted.
    static QStringList visibleTags(const QStringList &tags);
    // The time of day of the capture, in the locale's short time format.
    static QString timeText(const QDateTime &creationDate, const QLocale &locale);
    static QList<ButtonFace> buttonFaces(bool isCopied, bool isPinned);
    static MenuFace pinMenuItem(bool isPinned);

signals:
    void itemChanged();
    void searchQueryChanged();
    void isCopiedChanged();
    void isHoveredChanged();
    void showsActionsChanged();
    void detailChanged();
    void visibleTagsChanged();
    void timeTextChanged();
    void actionButtonsChanged();
    void pinChanged();

private:
    bool isPinned() const;
    void updateDetail();

    QPointer<ScreenshotItem> m_item;
    QString m_searchQuery;
    bool m_isCopied = false;
    bool m_isHovered = false;
    DetailLine m_detail;
};
