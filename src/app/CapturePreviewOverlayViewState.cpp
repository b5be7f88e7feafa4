/*
 * Turns the view's clicks and pointer events into state changes, change signals and calls of the
 * supplied actions, skipping an action that is empty. Copy and pin feedback is local: it changes
 * before the action runs and does not wait for its outcome. Hovering and tag editing are merged
 * into one pause report, so either of them holds the dismissal back. The button row is computed
 * afresh from three flags, and whatever changes one of them also emits actionButtonsChanged.
 */
#include "app/CapturePreviewOverlayViewState.h"

#include "model/ScreenshotItem.h"

// Reads item at once, so it must not be null. The capture type and the pinned state are copied
// here and do not follow later changes of the item; a raw type that is not recognised counts as
// area.
CapturePreviewOverlayViewState::CapturePreviewOverlayViewState(ScreenshotItem *item,
                                                               const QUrl &thumbnailSource,
                                                               bool initiallyCopied,
                                                               Actions actions, QObject *parent)
    : QObject(parent), m_item(item),
      m_captureType(captureTypeFromRawValue(item->captureTypeRaw()).value_or(CaptureType::area)),
      m_thumbnailSource(thumbnailSource), m_actions(std::move(actions)),
      m_copiedFeedback(initiallyCopied), m_isPinnedLocal(item->isPinned())
{
    connect(item, &ScreenshotItem::sourceAppNameChanged, this,
            &CapturePreviewOverlayViewState::itemChanged);
    connect(item, &ScreenshotItem::pixelWidthChanged, this,
            &CapturePreviewOverlayViewState::itemChanged);
    connect(item, &ScreenshotItem::pixelHeightChanged, this,
            &CapturePreviewOverlayViewState::itemChanged);
}

QString CapturePreviewOverlayViewState::captureTypeSymbol(CaptureType type)
{
    switch (type) {
    case CaptureType::area:
        return QStringLiteral("crop");
    case CaptureType::window:
        return QStringLiteral("macwindow");
    case CaptureType::fullScreen:
        return QStringLiteral("rectangle.dashed.and.paperclip");
    }
    // Reached only by a value outside the enumerators. Leaving out a default label lets the
    // compiler warn when a new type has no case.
    return QStringLiteral("crop");
}

QString CapturePreviewOverlayViewState::sizeText(int pixelWidth, int pixelHeight)
{
    // One missing side is enough: 1920 and 0 give "Unknown size", 1920 and 1080 give "1920 × 1080
    // px".
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return tr("Unknown size");
    return tr("%1 × %2 px").arg(pixelWidth).arg(pixelHeight);
}

QString CapturePreviewOverlayViewState::trimmedTag(const QString &text)
{
    return text.trimmed();
}

QList<CapturePreviewOverlayViewState::ButtonFace>
CapturePreviewOverlayViewState::buttonFaces(bool copiedFeedback, bool isPinnedLocal,
                                            bool isAddingTag)
{
    const QString primary = QStringLiteral("primary");
    // The action names must match those trigger() compares with. With only isPinnedLocal set, the
    // second button becomes "pin.fill", "Pinned" and orange while the others keep their plain
    // faces.
    return {
        {QStringLiteral("copy"),
         copiedFeedback ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"),
         copiedFeedback ? tr("Copied") : tr("Copy"),
         copiedFeedback ? QStringLiteral("green") : primary},
        {QStringLiteral("pin"), isPinnedLocal ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
         isPinnedLocal ? tr("Pinned") : tr("Pin"),
         isPinnedLocal ? QStringLiteral("orange") : primary},
        {QStringLiteral("tag"), QStringLiteral("tag"), tr("Tag"),
         isAddingTag ? QStringLiteral("accent") : primary},
        {QStringLiteral("delete"), QStringLiteral("trash"), tr("Delete"), QStringLiteral("red")},
    };
}

QString CapturePreviewOverlayViewState::typeSymbol() const
{
    return captureTypeSymbol(m_captureType);
}

QString CapturePreviewOverlayViewState::sourceAppName() const
{
    // The item may be deleted while its panel is still up; the guarded pointer then yields an
    // empty name here and "Unknown size" below.
    return m_item ? m_item->sourceAppName() : QString();
}

QString CapturePreviewOverlayViewState::sizeText() const
{
    return m_item ? sizeText(m_item->pixelWidth(), m_item->pixelHeight()) : sizeText(0, 0);
}

QVariantList CapturePreviewOverlayViewState::actionButtons() const
{
    QVariantList buttons;
    // Converted to maps because ButtonFace is a plain struct whose members QML cannot read.
    for (const ButtonFace &face : buttonFaces(m_copiedFeedback, m_isPinnedLocal, m_isAddingTag))
        buttons << QVariantMap{{QStringLiteral("action"), face.action},
                               {QStringLiteral("symbol"), face.symbol},
                               {QStringLiteral("title"), face.title},
                               {QStringLiteral("colorRole"), face.colorRole}};
    return buttons;
}

void CapturePreviewOverlayViewState::setNewTagText(const QString &text)
{
    // Stops the echo when a text field bound to the property writes the same text back.
    if (m_newTagText == text)
        return;
    m_newTagText = text;
    emit newTagTextChanged();
}

void CapturePreviewOverlayViewState::setAddingTag(bool adding)
{
    if (m_isAddingTag == adding)
        return;
    m_isAddingTag = adding;
    emit isAddingTagChanged();
    emit actionButtonsChanged();
}

void CapturePreviewOverlayViewState::reportHoverOrEdit(bool pausing) const
{
    if (m_actions.onHoverOrEditChanged)
        m_actions.onHoverOrEditChanged(pausing);
}

void CapturePreviewOverlayViewState::copy()
{
    // The feedback is never reset, so a second copy emits no signals but still runs the action.
    if (!m_copiedFeedback) {
        m_copiedFeedback = true;
        emit copiedFeedbackChanged();
        emit actionButtonsChanged();
    }
    if (m_actions.onCopy)
        m_actions.onCopy();
}

void CapturePreviewOverlayViewState::togglePin()
{
    m_isPinnedLocal = !m_isPinnedLocal;
    emit isPinnedLocalChanged();
    emit actionButtonsChanged();
    if (m_actions.onTogglePin)
        m_actions.onTogglePin();
}

void CapturePreviewOverlayViewState::toggleTagEditor()
{
    setAddingTag(!m_isAddingTag);
    // Closing the editor with the pointer on the panel still reports a pause; with the pointer
    // elsewhere it lets the dismissal start.
    reportHoverOrEdit(m_isHovered || m_isAddingTag);
}

void CapturePreviewOverlayViewState::commitTag()
{
    const QString tag = trimmedTag(m_newTagText);
    // A blank tag leaves the editor open and its text untouched.
    if (tag.isEmpty())
        return;
    if (m_actions.onAddTag)
        m_actions.onAddTag(tag);
    setNewTagText(QString());
    setAddingTag(false);
    // The editor is closed by now, so hovering alone decides.
    reportHoverOrEdit(m_isHovered);
}

void CapturePreviewOverlayViewState::deleteCapture()
{
    if (m_actions.onDelete)
        m_actions.onDelete();
}

void CapturePreviewOverlayViewState::openLibrary()
{
    if (m_actions.onOpenLibrary)
        m_actions.onOpenLibrary();
}

void CapturePreviewOverlayViewState::dismiss()
{
    if (m_actions.onDismiss)
        m_actions.onDismiss();
}

void CapturePreviewOverlayViewState::setHovered(bool hovered)
{
    if (m_isHovered != hovered) {
        m_isHovered = hovered;
        emit isHoveredChanged();
    }
    // Reported even when nothing changed. A pointer that leaves during tag editing still reports a
    // pause, so the panel stays while the user types.
    reportHoverOrEdit(m_isHovered || m_isAddingTag);
}

void CapturePreviewOverlayViewState::trigger(const QString &action)
{
    // Covers the four names from buttonFaces(); any other name is ignored.
    if (action == QLatin1String("copy"))
        copy();
    else if (action == QLatin1String("pin"))
        togglePin();
    else if (action == QLatin1String("tag"))
        toggleTagEditor();
    else if (action == QLatin1String("delete"))
        deleteCapture();
}
