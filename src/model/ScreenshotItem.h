#pragma once

#include "model/CaptureType.h"
#include "model/SearchVocabulary.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <memory>
#include <optional>
#include <string>

struct StoredRecord;

namespace TextSearch {
class Query;
}

// The record of one capture. Its sixteen fields are the store's columns, in this order.
// Every setter stores silently when the value is unchanged; a change emits the field's
// NOTIFY signal, tells the record's owner (the store's context, which marks the record as
// changed), then emits recordChanged() naming the field, which the list models use to tell
// views which row changed. Two records
// are equal when they are the same object. Besides its fields the record offers the computed values
// every list and card shows. Main thread only.
class ScreenshotItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUuid id READ id WRITE setId NOTIFY idChanged FINAL)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged FINAL)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged FINAL)
    Q_PROPERTY(QDateTime creationDate READ creationDate WRITE setCreationDate NOTIFY
                   creationDateChanged FINAL)
    Q_PROPERTY(QString sourceAppName READ sourceAppName WRITE setSourceAppName NOTIFY
                   sourceAppNameChanged FINAL)
    // A null QVariant when the record has no bundle identifier.
    Q_PROPERTY(QVariant sourceAppBundleID READ sourceAppBundleIDVariant NOTIFY
                   sourceAppBundleIDChanged FINAL)
    Q_PROPERTY(QString ocrText READ ocrText WRITE setOcrText NOTIFY ocrTextChanged FINAL)
    Q_PROPERTY(QString aiSummary READ aiSummary WRITE setAiSummary NOTIFY aiSummaryChanged FINAL)
    Q_PROPERTY(QString ocrEngineUsed READ ocrEngineUsed WRITE setOcrEngineUsed NOTIFY
                   ocrEngineUsedChanged FINAL)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged FINAL)
    Q_PROPERTY(bool isPinned READ isPinned WRITE setIsPinned NOTIFY isPinnedChanged FINAL)
    Q_PROPERTY(qint64 fileSize READ fileSize WRITE setFileSize NOTIFY fileSizeChanged FINAL)
    Q_PROPERTY(int pixelWidth READ pixelWidth WRITE setPixelWidth NOTIFY pixelWidthChanged FINAL)
    Q_PROPERTY(
        int pixelHeight READ pixelHeight WRITE setPixelHeight NOTIFY pixelHeightChanged FINAL)
    Q_PROPERTY(QString captureTypeRaw READ captureTypeRaw WRITE setCaptureTypeRaw NOTIFY
                   captureTypeRawChanged FINAL)
    Q_PROPERTY(
        bool ocrCompleted READ ocrCompleted WRITE setOcrCompleted NOTIFY ocrCompletedChanged FINAL)
    Q_PROPERTY(QString formattedFileSize READ formattedFileSize NOTIFY fileSizeChanged FINAL)
    Q_PROPERTY(QString dimensionsText READ dimensionsText NOTIFY pixelSizeChanged FINAL)
    Q_PROPERTY(CaptureTypeEnum::CaptureType captureType READ captureType NOTIFY
                   captureTypeRawChanged FINAL)
    // The id in its usual text form (upper-case hexadecimal groups, no braces).
    Q_PROPERTY(QString idText READ idText NOTIFY idChanged FINAL)

public:
    // The sixteen stored fields, in the store's column order.
    enum class Field {
        id,
        filePath,
        fileName,
        creationDate,
        sourceAppName,
        sourceAppBundleID,
        ocrText,
        aiSummary,
        ocrEngineUsed,
        tags,
        isPinned,
        fileSize,
        pixelWidth,
        pixelHeight,
        captureTypeRaw,
        ocrCompleted,
    };
    Q_ENUM(Field)

    explicit ScreenshotItem(QObject *parent = nullptr);
    // A record with the fields of a stored one. They are set without a change being
    // signalled: nobody can hear of a record not made yet, and a library is made of
    // 100,000 of them at start-up.
    explicit ScreenshotItem(const StoredRecord &record, QObject *parent = nullptr);
    ~ScreenshotItem() override;

    QUuid id() const { return m_id; }
    QString filePath() const { return m_filePath; }
    QString fileName() const { return m_fileName; }
    QDateTime creationDate() const { return m_creationDate; }
    QString sourceAppName() const { return m_sourceAppName; }
    std::optional<QString> sourceAppBundleID() const { return m_sourceAppBundleID; }
    // Read from the store when the record doesn't hold it (see useStoredOcrText).
    QString ocrText() const;
    QString aiSummary() const { return m_aiSummary; }
    QString ocrEngineUsed() const { return m_ocrEngineUsed; }
    QStringList tags() const { return m_tags; }
    bool isPinned() const { return m_isPinned; }
    qint64 fileSize() const { return m_fileSize; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    QString captureTypeRaw() const { return m_captureTypeRaw; }
    bool ocrCompleted() const { return m_ocrCompleted; }

    void setId(const QUuid &id);
    void setFilePath(const QString &filePath);
    void setFileName(const QString &fileName);
    void setCreationDate(const QDateTime &creationDate);
    void setSourceAppName(const QString &sourceAppName);
    void setSourceAppBundleID(const std::optional<QString> &sourceAppBundleID);
    void setOcrText(const QString &ocrText);
    void setAiSummary(const QString &aiSummary);
    void setOcrEngineUsed(const QString &ocrEngineUsed);
    void setTags(const QStringList &tags);
    void setIsPinned(bool isPinned);
    void setFileSize(qint64 fileSize);
    void setPixelWidth(int pixelWidth);
    void setPixelHeight(int pixelHeight);
    void setCaptureTypeRaw(const QString &captureTypeRaw);
    void setOcrCompleted(bool ocrCompleted);

    // Where a record read from the store finds its recognised text: a library of many
    // records keeps only what search needs of each text (its folded form) and reads the
    // text itself when something shows or writes it.
    // Who holds the record for the store and must hear of every change first. One plain
    // call instead of a signal connection: a library of 100,000 records is made at start-up.
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void ownedRecordChanged(ScreenshotItem *item, Field field) = 0;
    };
    // None, or the one owner; it must outlive the record or be set back to none first.
    void setOwner(Owner *owner) { m_owner = owner; }

    class TextSource
    {
    public:
        virtual ~TextSource() = default;
        // The stored recognised text of the record with this id; empty when there is none.
        virtual QString storedOcrText(const QUuid &id) = 0;
    };
    // For the store, on a record it has just read, before anyone sees it: the recognised
    // text is not empty and stays in `source`, which must outlive the record; the record
    // keeps only the numbers of its words in SearchVocabulary::shared(), folded by the
    // rule `turkic` (that of the current locale, see TextSearch). Setting the text or the
    // id later makes the record hold its text again.
    void useStoredOcrText(TextSource &source, SearchVocabulary::WordIds words, bool turkic);
    // Reads a stored recognised text into the record, which then no longer needs the
    // store for it: before the record's row goes.
    void holdOcrText();
    // Folds the searched fields now, rather than at the first search.
    void foldForSearch(bool turkic) const;

    // The case of captureTypeRaw; any other text, an empty one included, gives area.
    CaptureType captureType() const;
    // fileSize as the user sees file sizes ("1.5 MB").
    QString formattedFileSize() const;
    // "1920 × 1080 px", or "Unknown size" when either side is not positive.
    QString dimensionsText() const;
    // Every word of the query is found, ignoring case under the current locale (diacritics
    // count), in the file name, the application's name, the recognised text, the summary
    // or a tag. A blank query matches. The record keeps its searchable fields folded
    // between calls, so a search over many records folds each one once.
    bool matches(const QString &query) const;
    bool matches(const TextSearch::Query &query) const;
    // An excerpt of the recognised text around the first hit of the query, which ignores
    // case and diacritics: up to 24 characters before it and maxLength characters in all,
    // with "…" where text was cut off. None for a blank query, no text or no hit.
    std::optional<QString> ocrSnippet(const QString &query, int maxLength) const;
    // Whether the recognised text is empty, without reading a stored text.
    bool hasOcrText() const;
    // The same for the views: an empty text when there is no excerpt.
    Q_INVOKABLE QString ocrSnippetText(const QString &query, int maxLength) const;
    QString idText() const;

signals:
    void idChanged();
    void filePathChanged();
    void fileNameChanged();
    void creationDateChanged();
    void sourceAppNameChanged();
    void sourceAppBundleIDChanged();
    void ocrTextChanged();
    void aiSummaryChanged();
    void ocrEngineUsedChanged();
    void tagsChanged();
    void isPinnedChanged();
    void fileSizeChanged();
    void pixelWidthChanged();
    void pixelHeightChanged();
    void captureTypeRawChanged();
    void ocrCompletedChanged();
    // After pixelWidth or pixelHeight changed.
    void pixelSizeChanged();
    // After any field changed, following that field's own signal.
    void recordChanged(ScreenshotItem::Field field);

private:
    QVariant sourceAppBundleIDVariant() const;

    // The searched fields folded for matches(), made when first needed and dropped when
    // one of them changes, or the locale's rule.
    struct FoldedFields
    {
        bool turkic = false;
        // The file name, the application's name, the summary and each tag, each followed
        // by a line feed: a query word holds no white space, so its hits never run from
        // one field into the next, and one pass tests them all.
        std::optional<std::string> otherFields;
        // The recognised text as the numbers of its words in the shared vocabulary.
        std::optional<SearchVocabulary::WordIds> ocrWords;
    };

    template <typename T>
    bool assign(T &field, const T &value, Field name, void (ScreenshotItem::*changed)());
    FoldedFields &foldedFields(bool turkic) const;
    void dropFolded(Field field);

    QUuid m_id;
    QString m_filePath;
    QString m_fileName;
    QDateTime m_creationDate;
    QString m_sourceAppName;
    std::optional<QString> m_sourceAppBundleID;
    // Empty while m_ocrTextSource holds the text.
    QString m_ocrText;
    TextSource *m_ocrTextSource = nullptr;
    Owner *m_owner = nullptr;
    QString m_aiSummary;
    QString m_ocrEngineUsed;
    QStringList m_tags;
    bool m_isPinned = false;
    qint64 m_fileSize = 0;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    QString m_captureTypeRaw;
    bool m_ocrCompleted = false;
    mutable FoldedFields m_folded;
};
