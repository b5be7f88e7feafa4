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
bool ScreenshotItem::assign(T &field, const T &value, Field name, void (ScreenshotItem::*changed)())
{
    if (field == value)
        return false;
    field = value;
    // Before anyone hears of it: an observer may search the record at once.
    dropFolded(name);
    emit(this->*changed)();
    emit recordChanged(name);
    return true;
}

QVariant ScreenshotItem::sourceAppBundleIDVariant() const
{
    return m_sourceAppBundleID ? QVariant(*m_sourceAppBundleID) : QVariant();
}

void ScreenshotItem::setId(const QUuid &id)
{
    assign(m_id, id, Field::id, &ScreenshotItem::idChanged);
}

void ScreenshotItem::setFilePath(const QString &filePath)
{
    assign(m_filePath, filePath, Field::filePath, &ScreenshotItem::filePathChanged);
}

void ScreenshotItem::setFileName(const QString &fileName)
{
    assign(m_fileName, fileName, Field::fileName, &ScreenshotItem::fileNameChanged);
}

void ScreenshotItem::setCreationDate(const QDateTime &creationDate)
{
    assign(m_creationDate, creationDate, Field::creationDate, &ScreenshotItem::creationDateChanged);
}

void ScreenshotItem::setSourceAppName(const QString &sourceAppName)
{
    assign(m_sourceAppName, sourceAppName, Field::sourceAppName,
           &ScreenshotItem::sourceAppNameChanged);
}

void ScreenshotItem::setSourceAppBundleID(const std::optional<QString> &sourceAppBundleID)
{
    assign(m_sourceAppBundleID, sourceAppBundleID, Field::sourceAppBundleID,
           &ScreenshotItem::sourceAppBundleIDChanged);
}

void ScreenshotItem::setOcrText(const QString &ocrText)
{
    assign(m_ocrText, ocrText, Field::ocrText, &ScreenshotItem::ocrTextChanged);
}

void ScreenshotItem::setAiSummary(const QString &aiSummary)
{
    assign(m_aiSummary, aiSummary, Field::aiSummary, &ScreenshotItem::aiSummaryChanged);
}

void ScreenshotItem::setOcrEngineUsed(const QString &ocrEngineUsed)
{
    assign(m_ocrEngineUsed, ocrEngineUsed, Field::ocrEngineUsed,
           &ScreenshotItem::ocrEngineUsedChanged);
}

void ScreenshotItem::setTags(const QStringList &tags)
{
    assign(m_tags, tags, Field::tags, &ScreenshotItem::tagsChanged);
}

void ScreenshotItem::setIsPinned(bool isPinned)
{
    assign(m_isPinned, isPinned, Field::isPinned, &ScreenshotItem::isPinnedChanged);
}

void ScreenshotItem::setFileSize(qint64 fileSize)
{
    assign(m_fileSize, fileSize, Field::fileSize, &ScreenshotItem::fileSizeChanged);
}

void ScreenshotItem::setPixelWidth(int pixelWidth)
{
    if (assign(m_pixelWidth, pixelWidth, Field::pixelWidth, &ScreenshotItem::pixelWidthChanged))
        emit pixelSizeChanged();
}

void ScreenshotItem::setPixelHeight(int pixelHeight)
{
    if (assign(m_pixelHeight, pixelHeight, Field::pixelHeight, &ScreenshotItem::pixelHeightChanged))
        emit pixelSizeChanged();
}

void ScreenshotItem::setCaptureTypeRaw(const QString &captureTypeRaw)
{
    assign(m_captureTypeRaw, captureTypeRaw, Field::captureTypeRaw,
           &ScreenshotItem::captureTypeRawChanged);
}

void ScreenshotItem::setOcrCompleted(bool ocrCompleted)
{
    assign(m_ocrCompleted, ocrCompleted, Field::ocrCompleted, &ScreenshotItem::ocrCompletedChanged);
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

void ScreenshotItem::dropFolded(Field field)
{
    if (!m_folded)
        return;
    switch (field) {
    case Field::fileName:
        m_folded->fileName.reset();
        break;
    case Field::sourceAppName:
        m_folded->sourceAppName.reset();
        break;
    case Field::ocrText:
        m_folded->ocrText.reset();
        break;
    case Field::aiSummary:
        m_folded->aiSummary.reset();
        break;
    case Field::tags:
        m_folded->tags.reset();
        break;
    default:
        break;
    }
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

QString ScreenshotItem::ocrSnippetText(const QString &query, int maxLength) const
{
    return ocrSnippet(query, maxLength).value_or(QString());
}

QString ScreenshotItem::idText() const
{
    return m_id.toString(QUuid::WithoutBraces).toUpper();
}
