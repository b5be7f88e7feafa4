#include "model/ScreenshotItem.h"

ScreenshotItem::ScreenshotItem(QObject *parent) : QObject(parent) {}

template <typename T>
void ScreenshotItem::assign(T &field, const T &value, void (ScreenshotItem::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
    emit recordChanged();
}

QVariant ScreenshotItem::sourceAppBundleIDVariant() const
{
    return m_sourceAppBundleID ? QVariant(*m_sourceAppBundleID) : QVariant();
}

void ScreenshotItem::setId(const QUuid &id)
{
    assign(m_id, id, &ScreenshotItem::idChanged);
}

void ScreenshotItem::setFilePath(const QString &filePath)
{
    assign(m_filePath, filePath, &ScreenshotItem::filePathChanged);
}

void ScreenshotItem::setFileName(const QString &fileName)
{
    assign(m_fileName, fileName, &ScreenshotItem::fileNameChanged);
}

void ScreenshotItem::setCreationDate(const QDateTime &creationDate)
{
    assign(m_creationDate, creationDate, &ScreenshotItem::creationDateChanged);
}

void ScreenshotItem::setSourceAppName(const QString &sourceAppName)
{
    assign(m_sourceAppName, sourceAppName, &ScreenshotItem::sourceAppNameChanged);
}

void ScreenshotItem::setSourceAppBundleID(const std::optional<QString> &sourceAppBundleID)
{
    assign(m_sourceAppBundleID, sourceAppBundleID, &ScreenshotItem::sourceAppBundleIDChanged);
}

void ScreenshotItem::setOcrText(const QString &ocrText)
{
    assign(m_ocrText, ocrText, &ScreenshotItem::ocrTextChanged);
}

void ScreenshotItem::setAiSummary(const QString &aiSummary)
{
    assign(m_aiSummary, aiSummary, &ScreenshotItem::aiSummaryChanged);
}

void ScreenshotItem::setOcrEngineUsed(const QString &ocrEngineUsed)
{
    assign(m_ocrEngineUsed, ocrEngineUsed, &ScreenshotItem::ocrEngineUsedChanged);
}

void ScreenshotItem::setTags(const QStringList &tags)
{
    assign(m_tags, tags, &ScreenshotItem::tagsChanged);
}

void ScreenshotItem::setIsPinned(bool isPinned)
{
    assign(m_isPinned, isPinned, &ScreenshotItem::isPinnedChanged);
}

void ScreenshotItem::setFileSize(qint64 fileSize)
{
    assign(m_fileSize, fileSize, &ScreenshotItem::fileSizeChanged);
}

void ScreenshotItem::setPixelWidth(int pixelWidth)
{
    assign(m_pixelWidth, pixelWidth, &ScreenshotItem::pixelWidthChanged);
}

void ScreenshotItem::setPixelHeight(int pixelHeight)
{
    assign(m_pixelHeight, pixelHeight, &ScreenshotItem::pixelHeightChanged);
}

void ScreenshotItem::setCaptureTypeRaw(const QString &captureTypeRaw)
{
    assign(m_captureTypeRaw, captureTypeRaw, &ScreenshotItem::captureTypeRawChanged);
}

void ScreenshotItem::setOcrCompleted(bool ocrCompleted)
{
    assign(m_ocrCompleted, ocrCompleted, &ScreenshotItem::ocrCompletedChanged);
}
