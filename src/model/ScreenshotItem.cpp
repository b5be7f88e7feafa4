#include "model/ScreenshotItem.h"

#include "model/TextSearch.h"
#include "model/TextSnippet.h"
#include "platform/format/ByteCountFormat.h"

#include <algorithm>
#include <string>
#include <vector>

struct ScreenshotItem::FoldedFields
{
    bool turkic = false;
    std::optional<std::string> fileName;
    std::optional<std::string> sourceAppName;
    std::optional<std::string> ocrText;
    std::optional<std::string> aiSummary;
    std::optional<std::vector<std::string>> tags;
};

ScreenshotItem::ScreenshotItem(QObject *parent) : QObject(parent) {}

ScreenshotItem::~ScreenshotItem() = default;

template <typename T>
bool ScreenshotItem::assign(T &field, const T &value, void (ScreenshotItem::*changed)())
{
    if (field == value)
        return false;
    field = value;
    emit(this->*changed)();
    emit recordChanged();
    return true;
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
    if (assign(m_fileName, fileName, &ScreenshotItem::fileNameChanged) && m_folded)
        m_folded->fileName.reset();
}

void ScreenshotItem::setCreationDate(const QDateTime &creationDate)
{
    assign(m_creationDate, creationDate, &ScreenshotItem::creationDateChanged);
}

void ScreenshotItem::setSourceAppName(const QString &sourceAppName)
{
    if (assign(m_sourceAppName, sourceAppName, &ScreenshotItem::sourceAppNameChanged) && m_folded)
        m_folded->sourceAppName.reset();
}

void ScreenshotItem::setSourceAppBundleID(const std::optional<QString> &sourceAppBundleID)
{
    assign(m_sourceAppBundleID, sourceAppBundleID, &ScreenshotItem::sourceAppBundleIDChanged);
}

void ScreenshotItem::setOcrText(const QString &ocrText)
{
    if (assign(m_ocrText, ocrText, &ScreenshotItem::ocrTextChanged) && m_folded)
        m_folded->ocrText.reset();
}

void ScreenshotItem::setAiSummary(const QString &aiSummary)
{
    if (assign(m_aiSummary, aiSummary, &ScreenshotItem::aiSummaryChanged) && m_folded)
        m_folded->aiSummary.reset();
}

void ScreenshotItem::setOcrEngineUsed(const QString &ocrEngineUsed)
{
    assign(m_ocrEngineUsed, ocrEngineUsed, &ScreenshotItem::ocrEngineUsedChanged);
}

void ScreenshotItem::setTags(const QStringList &tags)
{
    if (assign(m_tags, tags, &ScreenshotItem::tagsChanged) && m_folded)
        m_folded->tags.reset();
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
    if (assign(m_pixelWidth, pixelWidth, &ScreenshotItem::pixelWidthChanged))
        emit pixelSizeChanged();
}

void ScreenshotItem::setPixelHeight(int pixelHeight)
{
    if (assign(m_pixelHeight, pixelHeight, &ScreenshotItem::pixelHeightChanged))
        emit pixelSizeChanged();
}

void ScreenshotItem::setCaptureTypeRaw(const QString &captureTypeRaw)
{
    assign(m_captureTypeRaw, captureTypeRaw, &ScreenshotItem::captureTypeRawChanged);
}

void ScreenshotItem::setOcrCompleted(bool ocrCompleted)
{
    assign(m_ocrCompleted, ocrCompleted, &ScreenshotItem::ocrCompletedChanged);
}

CaptureType ScreenshotItem::captureType() const
{
    return captureTypeFromRawValue(m_captureTypeRaw).value_or(CaptureType::area);
}

QString ScreenshotItem::formattedFileSize() const
{
    return formatFileByteCount(m_fileSize);
}

QString ScreenshotItem::dimensionsText() const
{
    if (m_pixelWidth <= 0 || m_pixelHeight <= 0)
        return QStringLiteral("Unknown size");
    return QStringLiteral("%1 \u00D7 %2 px").arg(m_pixelWidth).arg(m_pixelHeight);
}

ScreenshotItem::FoldedFields &ScreenshotItem::foldedFields(bool turkic) const
{
    if (!m_folded || m_folded->turkic != turkic) {
        m_folded = std::make_unique<FoldedFields>();
        m_folded->turkic = turkic;
    }
    return *m_folded;
}

bool ScreenshotItem::matches(const QString &query) const
{
    // A list filters all its records with the same query: prepare it once for all of them.
    thread_local std::optional<TextSearch::Query> prepared;
    const bool turkic = TextSearch::usesTurkicCaseFolding(QLocale());
    if (!prepared || prepared->text() != query || prepared->turkic() != turkic)
        prepared.emplace(query);
    return matches(*prepared);
}

bool ScreenshotItem::matches(const TextSearch::Query &query) const
{
    const std::vector<std::string> &words = query.foldedWords();
    if (words.empty())
        return true;
    const bool turkic = query.turkic();
    FoldedFields &folded = foldedFields(turkic);
    auto field = [turkic](std::optional<std::string> &slot,
                          const QString &text) -> const std::string & {
        if (!slot)
            slot = TextSearch::foldForMatching(text, turkic);
        return *slot;
    };
    for (const std::string &word : words) {
        if (TextSearch::foldedContains(field(folded.fileName, m_fileName), word) ||
            TextSearch::foldedContains(field(folded.sourceAppName, m_sourceAppName), word) ||
            TextSearch::foldedContains(field(folded.ocrText, m_ocrText), word) ||
            TextSearch::foldedContains(field(folded.aiSummary, m_aiSummary), word))
            continue;
        if (!folded.tags) {
            folded.tags.emplace();
            for (const QString &tag : m_tags)
                folded.tags->push_back(TextSearch::foldForMatching(tag, turkic));
        }
        const bool inTag =
            std::any_of(folded.tags->cbegin(), folded.tags->cend(), [&](const std::string &tag) {
                return TextSearch::foldedContains(tag, word);
            });
        if (!inTag)
            return false;
    }
    return true;
}

std::optional<QString> ScreenshotItem::ocrSnippet(const QString &query, int maxLength) const
{
    return TextSearch::snippet(m_ocrText, query, maxLength);
}
