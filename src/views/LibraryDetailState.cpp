#include "views/LibraryDetailState.h"

#include "model/AppSettings.h"
#include "model/ScreenshotItem.h"
#include "views/LibraryText.h"

LibraryDetailState::LibraryDetailState(QObject *parent) : QObject(parent) {}

void LibraryDetailState::setItem(ScreenshotItem *item)
{
    if (m_item == item)
        return;
    disconnect(m_recordConnection);
    m_item = item;
    if (item) {
        m_recordConnection =
            connect(item, &ScreenshotItem::recordChanged, this, &LibraryDetailState::recordChanged);
    }
    emit itemChanged();
    recordChanged();
}

void LibraryDetailState::setSettings(AppSettings *settings)
{
    if (m_settings == settings)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_settingsConnections))
        disconnect(connection);
    m_settingsConnections.clear();
    m_settings = settings;
    if (settings) {
        m_settingsConnections << connect(settings, &AppSettings::autoDeleteEnabledChanged, this,
                                         &LibraryDetailState::rowsChanged)
                              << connect(settings, &AppSettings::retentionPeriodChanged, this,
                                         &LibraryDetailState::rowsChanged);
    }
    emit settingsChanged();
    emit rowsChanged();
}

QVariantList LibraryDetailState::rows() const
{
    if (!m_item)
        return {};
    const bool autoDelete = m_settings ? m_settings->autoDeleteEnabled() : false;
    const RetentionPeriod period =
        m_settings ? m_settings->retentionPeriod() : RetentionPeriod::thirtyDays;
    QVariantList rows;
    for (const LibraryText::DetailRow &row : LibraryText::detailRows(*m_item, autoDelete, period)) {
        rows << QVariantMap{{QStringLiteral("title"), row.title},
                            {QStringLiteral("value"), row.value}};
    }
    return rows;
}

QString LibraryDetailState::pinTitle() const
{
    const bool pinned = m_item && m_item->isPinned();
    return pinned ? tr("Pinned") : tr("Pin");
}

QString LibraryDetailState::pinSymbol() const
{
    return m_item && m_item->isPinned() ? QStringLiteral("pin.fill") : QStringLiteral("pin");
}

bool LibraryDetailState::summaryShown() const
{
    return m_item && !m_item->aiSummary().isEmpty();
}

bool LibraryDetailState::copyTextShown() const
{
    return m_item && !m_item->ocrText().isEmpty();
}

LibraryDetailState::TextBox LibraryDetailState::textBox() const
{
    if (!m_item || !m_item->ocrCompleted())
        return TextBox::analyzing;
    return m_item->ocrText().isEmpty() ? TextBox::noText : TextBox::text;
}

void LibraryDetailState::recordChanged()
{
    emit rowsChanged();
    emit pinChanged();
    emit recognitionChanged();
}
