/*
 * Holds one capture's fields, reports their changes and answers text searches on them. Setters go
 * through assign(), which stores the value, drops the search cache it makes stale and then tells
 * listeners and the owner. The OCR text is either in m_ocrText or behind m_ocrTextSource, and
 * holdOcrText() brings it from the source into the record. Searching fills m_folded on demand,
 * with one folded string for the short fields and vocabulary word ids for the OCR text, both valid
 * for one case-folding rule.
 */
#include "model/ScreenshotItem.h"

#include "model/SearchVocabulary.h"
#include "model/TextSearch.h"
#include "model/TextSnippet.h"
#include "platform/format/ByteCountFormat.h"
#include "platform/store/StoredRecord.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

ScreenshotItem::ScreenshotItem(QObject *parent) : QObject(parent) {}

// Fills the members directly, so loading a record emits no change signals.
ScreenshotItem::ScreenshotItem(const StoredRecord &record, QObject *parent)
    : QObject(parent), m_id(record.id), m_filePath(record.filePath), m_fileName(record.fileName),
      m_creationDate(record.creationDate), m_sourceAppName(record.sourceAppName),
      m_sourceAppBundleID(record.sourceAppBundleID), m_ocrText(record.ocrText),
      m_aiSummary(record.aiSummary), m_ocrEngineUsed(record.ocrEngineUsed), m_tags(record.tags),
      m_isPinned(record.isPinned), m_fileSize(record.fileSize), m_pixelWidth(record.pixelWidth),
      m_pixelHeight(record.pixelHeight), m_captureTypeRaw(record.captureTypeRaw),
      m_ocrCompleted(record.ocrCompleted)
{
}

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
    // The owner hears before the general recordChanged goes out, so listeners to that signal find
    // the change already pending in the context.
    if (m_owner)
        m_owner->ownedRecordChanged(this, name);
    emit recordChanged(name);
    return true;
}

QVariant ScreenshotItem::sourceAppBundleIDVariant() const
{
    // An absent identifier becomes an invalid QVariant, which keeps it apart from an empty string.
    return m_sourceAppBundleID ? QVariant(*m_sourceAppBundleID) : QVariant();
}

void ScreenshotItem::setId(const QUuid &id)
{
    // A stored text is found by the id: the record takes it along.
    if (id != m_id)
        holdOcrText();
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

QString ScreenshotItem::ocrText() const
{
    return m_ocrTextSource ? m_ocrTextSource->storedOcrText(m_id) : m_ocrText;
}

bool ScreenshotItem::hasOcrText() const
{
    return m_ocrTextSource || !m_ocrText.isEmpty();
}

void ScreenshotItem::setOcrText(const QString &ocrText)
{
    // A changed text stays with the record: it is the one the next save writes.
    holdOcrText();
    // With a stored text not held first, m_ocrText would be empty here, and setting an empty text
    // would look like no change.
    assign(m_ocrText, ocrText, Field::ocrText, &ScreenshotItem::ocrTextChanged);
}

// Switches the record to a text kept elsewhere, without any signal. Only a plain pointer is kept,
// so the source must outlive the record or its next holdOcrText().
void ScreenshotItem::useStoredOcrText(TextSource &source, SearchVocabulary::WordIds words,
                                      bool turkic)
{
    m_ocrText.clear();
    m_ocrTextSource = &source;
    // foldedFields() may reset the whole cache, so the words go in after it. They must come from
    // text folded by the same rule, since foldForSearch() then uses them without reading the text.
    foldedFields(turkic).ocrWords = std::move(words);
}

void ScreenshotItem::holdOcrText()
{
    // Detaches the source while reading from it, so a second call does nothing. The text itself
    // stays the same, so the cached word ids remain valid and no signal is due.
    if (m_ocrTextSource)
        m_ocrText = std::exchange(m_ocrTextSource, nullptr)->storedOcrText(m_id);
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
    // The combined signal follows only a real change. Changing width and then height emits it
    // twice, the first time with the old height.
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
    // A raw value that names no known type shows as area, while m_captureTypeRaw keeps its text.
    return captureTypeFromRawValue(m_captureTypeRaw).value_or(CaptureType::area);
}

QString ScreenshotItem::formattedFileSize() const
{
    return formatFileByteCount(m_fileSize);
}

QString ScreenshotItem::dimensionsText() const
{
    // Both sides must be known: 800 by 0 gives "Unknown size", 800 by 600 gives "800 × 600 px".
    if (m_pixelWidth <= 0 || m_pixelHeight <= 0)
        return QStringLiteral("Unknown size");
    return QStringLiteral("%1 \u00D7 %2 px").arg(m_pixelWidth).arg(m_pixelHeight);
}

void ScreenshotItem::dropFolded(Field field)
{
    // The two caches are dropped separately, so a new file name doesn't cost another pass over the
    // OCR text. Fields outside the search drop nothing.
    switch (field) {
    case Field::fileName:
    case Field::sourceAppName:
    case Field::aiSummary:
    case Field::tags:
        m_folded.otherFields.reset();
        break;
    case Field::ocrText:
        m_folded.ocrWords.reset();
        break;
    default:
        break;
    }
}

ScreenshotItem::FoldedFields &ScreenshotItem::foldedFields(bool turkic) const
{
    // Text folded by the other rule can't be compared with the query, so both caches go at once.
    if (m_folded.turkic != turkic)
        m_folded = FoldedFields{turkic, std::nullopt, std::nullopt};
    return m_folded;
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

void ScreenshotItem::foldForSearch(bool turkic) const
{
    FoldedFields &folded = foldedFields(turkic);
    if (!folded.otherFields) {
        thread_local std::string fields;
        fields.clear();
        auto append = [turkic](const QString &field) {
            TextSearch::appendFolded(fields, field, turkic);
            // Keeps fields apart: otherwise a file name ending in "ab" before an application name
            // starting with "cd" would contain "bcd".
            fields += '\n';
        };
        append(m_fileName);
        append(m_sourceAppName);
        append(m_aiSummary);
        for (const QString &tag : m_tags)
            append(tag);
        // Copied at its size: one buffer per record, none to spare.
        folded.otherFields = fields;
    }
    // A stored text is read back only when the locale's rule changed since loading.
    if (!folded.ocrWords)
        folded.ocrWords =
            SearchVocabulary::shared().add(TextSearch::foldForMatching(ocrText(), turkic));
}

bool ScreenshotItem::matches(const TextSearch::Query &query) const
{
    const std::vector<std::string> &words = query.foldedWords();
    if (words.empty())
        return true;
    // Must come before the loop, which dereferences both cached optionals.
    foldForSearch(query.turkic());
    // Every word must be found, but not all in one place: for "invoice march", a tag may hold the
    // first and the OCR text the second.
    for (size_t index = 0; index < words.size(); ++index) {
        if (TextSearch::foldedContains(*m_folded.otherFields, words[index]))
            continue;
        // The hits are a set of vocabulary ids, so the OCR text is checked by its word ids and not
        // read again.
        const SearchVocabulary::WordBits &hits = query.wordHits(index);
        const bool inOcrText =
            std::any_of(m_folded.ocrWords->cbegin(), m_folded.ocrWords->cend(),
                        [&](uint32_t id) { return SearchVocabulary::has(hits, id); });
        if (!inOcrText)
            return false;
    }
    return true;
}

std::optional<QString> ScreenshotItem::ocrSnippet(const QString &query, int maxLength) const
{
    // A blank query or an empty text has no excerpt: no need to read a stored text.
    if (!hasOcrText() || query.trimmed().isEmpty())
        return std::nullopt;
    return TextSearch::snippet(ocrText(), query, maxLength);
}

QString ScreenshotItem::ocrSnippetText(const QString &query, int maxLength) const
{
    // No excerpt becomes an empty string, for callers that can't take an optional.
    return ocrSnippet(query, maxLength).value_or(QString());
}

QString ScreenshotItem::idText() const
{
    return m_id.toString(QUuid::WithoutBraces).toUpper();
}
