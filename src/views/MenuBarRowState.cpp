/*
 * Works out what a list row displays from one capture, the search text, the copy mark and the
 * pointer. Input comes in through the setters and the capture's own signals. Tags, time, buttons
 * and the pin item are computed afresh on each read, so a change signal is all they need; the
 * detail line is kept in m_detail, and updateDetail announces it only when it differs. The static
 * functions decide from the values they are given, and the members feed them the current state.
 */
#include "views/MenuBarRowState.h"

#include "model/ScreenshotItem.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace {

// The detail line has room for one line: recognised text keeps the page's line breaks,
// which read as spaces there.
QString oneLine(QString text)
{
    // Blanks around a break go with it, and a run of breaks counts once: "Total  \n\n  42" becomes
    // "Total 42". Spaces inside a line stay as they are.
    static const QRegularExpression lineBreaks(QStringLiteral("\\s*[\r\n\u2028\u2029]+\\s*"));
    return text.replace(lineBreaks, QStringLiteral(" "));
}

} // namespace

MenuBarRowState::MenuBarRowState(QObject *parent) : QObject(parent) {}

MenuBarRowState::~MenuBarRowState() = default;

void MenuBarRowState::setItem(ScreenshotItem *item)
{
    if (m_item == item)
        return;
    // Drops every connection from the former capture to this row, the lambda's included because
    // this is its context object. Otherwise the old capture would go on refreshing the row, and
    // one that is set again later would be connected twice.
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = item;
    if (m_item) {
        // Recognition finishing, a summary, pins and tags reach the row as they happen.
        connect(m_item, &ScreenshotItem::ocrTextChanged, this, &MenuBarRowState::updateDetail);
        connect(m_item, &ScreenshotItem::aiSummaryChanged, this, &MenuBarRowState::updateDetail);
        connect(m_item, &ScreenshotItem::ocrCompletedChanged, this, &MenuBarRowState::updateDetail);
        connect(m_item, &ScreenshotItem::tagsChanged, this, &MenuBarRowState::visibleTagsChanged);
        connect(m_item, &ScreenshotItem::creationDateChanged, this,
                &MenuBarRowState::timeTextChanged);
        // The pin state feeds two notify signals: one for the button list, one for the context
        // menu's title and symbol.
        connect(m_item, &ScreenshotItem::isPinnedChanged, this, [this] {
            emit actionButtonsChanged();
            emit pinChanged();
        });
    }
    // Sent after m_item is replaced, so handlers already read the new capture. The detail line
    // stays silent when both captures give the same one; the other signals go out without a
    // comparison.
    emit itemChanged();
    updateDetail();
    emit visibleTagsChanged();
    emit timeTextChanged();
    emit actionButtonsChanged();
    emit pinChanged();
}

void MenuBarRowState::setSearchQuery(const QString &query)
{
    if (m_searchQuery == query)
        return;
    m_searchQuery = query;
    emit searchQueryChanged();
    // The excerpt depends on the query, so a new search can move the line between excerpt, summary
    // and size.
    updateDetail();
}

void MenuBarRowState::setIsCopied(bool copied)
{
    if (m_isCopied == copied)
        return;
    // Taken before the flag changes, to compare afterwards: with the pointer already on the row, a
    // copy leaves the result true and no signal goes out.
    const bool showedActions = showsActions();
    m_isCopied = copied;
    emit isCopiedChanged();
    // The copy button's symbol and colour follow this flag.
    emit actionButtonsChanged();
    if (showsActions() != showedActions)
        emit showsActionsChanged();
}

void MenuBarRowState::setIsHovered(bool hovered)
{
    if (m_isHovered == hovered)
        return;
    // A row that carries the copy mark keeps its buttons when the pointer leaves: true before,
    // true after, no signal.
    const bool showedActions = showsActions();
    m_isHovered = hovered;
    emit isHoveredChanged();
    if (showsActions() != showedActions)
        emit showsActionsChanged();
}

QStringList MenuBarRowState::visibleTags() const
{
    return m_item ? visibleTags(m_item->tags()) : QStringList();
}

QString MenuBarRowState::timeText() const
{
    return m_item ? timeText(m_item->creationDate(), QLocale()) : QString();
}

QVariantList MenuBarRowState::actionButtons() const
{
    QVariantList buttons;
    for (const ButtonFace &face : buttonFaces(m_isCopied, isPinned())) {
        buttons << QVariantMap{{QStringLiteral("action"), face.action},
                               {QStringLiteral("symbol"), face.symbol},
                               {QStringLiteral("colorRole"), face.colorRole},
                               {QStringLiteral("tooltip"), face.tooltip}};
    }
    return buttons;
}

MenuBarRowState::DetailLine MenuBarRowState::detailLine(const std::optional<QString> &excerpt,
                                                        const QString &aiSummary, bool ocrCompleted)
{
    // Presence decides, not content: an excerpt that is set wins even if its text is empty.
    if (excerpt)
        return {Detail::excerpt, oneLine(*excerpt), false};
    // A summary also hides the indexing note, whether or not recognition has finished.
    if (!aiSummary.isEmpty())
        return {Detail::summary, oneLine(aiSummary), false};
    return {Detail::size, QString(), !ocrCompleted};
}

MenuBarRowState::DetailLine MenuBarRowState::detailLine(const ScreenshotItem &item,
                                                        const QString &query)
{
    return detailLine(item.ocrSnippet(query, excerptLength), item.aiSummary(), item.ocrCompleted());
}

QStringList MenuBarRowState::visibleTags(const QStringList &tags)
{
    // Fewer than three tags come back as they are, and an empty list stays empty.
    return tags.mid(0, maxVisibleTags);
}

QString MenuBarRowState::timeText(const QDateTime &creationDate, const QLocale &locale)
{
    // Hours and minutes: some locales' short format (the C locale's) has seconds too.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // The separator goes with the seconds: "HH:mm:ss" becomes "HH:mm", and "h:mm:ss AP" keeps its
    // marker as "h:mm AP".
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?"));
    format.remove(seconds);
    // Records keep their dates in UTC; the user reads the time of day where they are.
    return locale.toString(creationDate.toLocalTime().time(), format);
}

QList<MenuBarRowState::ButtonFace> MenuBarRowState::buttonFaces(bool isCopied, bool isPinned)
{
    // The list order is the order on screen. Copied and unpinned, for example, gives a green check
    // mark, a secondary pin and the trash, which depends on neither flag.
    return {
        {QStringLiteral("copy"),
         isCopied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
         isCopied ? QStringLiteral("green") : QStringLiteral("primary"), tr("Copy to Clipboard")},
        {QStringLiteral("pin"), isPinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
         isPinned ? QStringLiteral("orange") : QStringLiteral("secondary"),
         isPinned ? tr("Unpin") : tr("Pin (Exempt from Auto-Delete)")},
        {QStringLiteral("trash"), QStringLiteral("trash"), QStringLiteral("destructive"),
         tr("Move to Trash")},
    };
}

MenuBarRowState::MenuFace MenuBarRowState::pinMenuItem(bool isPinned)
{
    // The item names what a click will do, so its text is the opposite of the present state.
    if (isPinned)
        return {tr("Unpin Screenshot"), QStringLiteral("pin.slash")};
    return {tr("Pin Screenshot"), QStringLiteral("pin")};
}

bool MenuBarRowState::isPinned() const
{
    return m_item && m_item->isPinned();
}

void MenuBarRowState::updateDetail()
{
    // Without a capture the default line applies: size kind, empty text, no indexing note.
    const DetailLine next = m_item ? detailLine(*m_item, m_searchQuery) : DetailLine();
    // Compares kind, text and indexing note together. Recognition that finishes while an unchanged
    // summary is showing therefore causes no signal.
    if (next == m_detail)
        return;
    m_detail = next;
    emit detailChanged();
}
