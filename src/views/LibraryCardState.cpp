#include "views/LibraryCardState.h"

#include "model/ScreenshotItem.h"
#include "views/LibraryText.h"

LibraryCardState::LibraryCardState(QObject *parent) : QObject(parent) {}

void LibraryCardState::setItem(ScreenshotItem *item)
{
    if (m_item == item)
        return;
    disconnect(m_recordConnection);
    m_item = item;
    if (item) {
        m_recordConnection = connect(item, &ScreenshotItem::recordChanged, this,
                                     [this](ScreenshotItem::Field field) {
                                         if (field == ScreenshotItem::Field::isPinned)
                                             emit buttonsChanged();
                                         else
                                             emit contentChanged();
                                     });
    }
    emit itemChanged();
    emit contentChanged();
    emit buttonsChanged();
}

void LibraryCardState::setSearchQuery(const QString &query)
{
    if (m_searchQuery == query)
        return;
    m_searchQuery = query;
    emit searchQueryChanged();
    emit contentChanged();
}

void LibraryCardState::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    emit hoveredChanged();
    emit buttonsChanged();
}

QString LibraryCardState::timeText() const
{
    return m_item ? LibraryText::cardTime(m_item->creationDate()) : QString();
}

QString LibraryCardState::detailLine() const
{
    if (!m_item)
        return {};
    return LibraryText::cardDetailLine(m_item->ocrSnippet(m_searchQuery, excerptLength),
                                       m_item->dimensionsText(), m_item->formattedFileSize());
}

int LibraryCardState::tagSlots()
{
    return LibraryText::cardTagCount;
}

QStringList LibraryCardState::tags() const
{
    return m_item ? LibraryText::cardTags(m_item->tags()) : QStringList();
}

bool LibraryCardState::isPinned() const
{
    return m_item && m_item->isPinned();
}

bool LibraryCardState::pinButtonShown() const
{
    return m_hovered || isPinned();
}

QString LibraryCardState::pinSymbol() const
{
    return isPinned() ? QStringLiteral("pin.fill") : QStringLiteral("pin");
}

QString LibraryCardState::pinToolTip() const
{
    return isPinned() ? tr("Unpin") : tr("Pin");
}

QString LibraryCardState::pinMenuTitle() const
{
    return isPinned() ? tr("Unpin Screenshot") : tr("Pin Screenshot");
}

QString LibraryCardState::pinMenuSymbol() const
{
    return isPinned() ? QStringLiteral("pin.slash") : QStringLiteral("pin");
}
