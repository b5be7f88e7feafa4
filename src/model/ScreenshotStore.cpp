#include "model/ScreenshotStore.h"

#include "model/SearchVocabulary.h"
#include "model/TextSearch.h"
#include "platform/store/ModelContainer.h"

#include <QLocale>

#include <algorithm>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A whole library as it is read: the records are made on this thread while the store's
// reader threads fold the recognised texts, each run of rowids into a vocabulary of its
// own, merged into the shared one once every run is read.
class LibraryReader final : public ModelContainer::Reader
{
public:
    LibraryReader(QObject *parent, bool turkic) : m_parent(parent), m_turkic(turkic) {}

    void beginTextRuns(int count) override { m_runs.resize(size_t(count)); }

    // While the store's threads read the records that follow, and the texts.
    void record(StoredRecord &&record, qint64 rowid) override
    {
        auto *item = new ScreenshotItem(record, m_parent);
        item->foldForSearch(m_turkic);
        m_items.append(item);
        m_byRowid.emplace_back(rowid, item);
    }

    void recordsRead() override { std::sort(m_byRowid.begin(), m_byRowid.end()); }

    void text(int run, qint64 rowid, QByteArrayView utf8) override
    {
        TextWords &words = m_runs[size_t(run)];
        words.byRowid.emplace_back(
            rowid, words.vocabulary.add(TextSearch::foldUtf8ForMatching(
                       std::string_view(utf8.data(), size_t(utf8.size())), m_turkic)));
    }

    // After a complete read: gives each record with a text the numbers of its words in the
    // shared vocabulary, its text staying in `texts`.
    QList<ScreenshotItem *> finish(ScreenshotItem::TextSource &texts)
    {
        // The vocabulary grows run by run, as it would from one thread; each run's words
        // take their new numbers on a thread of their own meanwhile.
        SearchVocabulary &vocabulary = SearchVocabulary::shared();
        std::vector<std::thread> renumbering;
        for (TextWords &run : m_runs) {
            run.sharedIds = vocabulary.merge(run.vocabulary);
            if (m_runs.size() > 1)
                renumbering.emplace_back([&run] { run.renumber(); });
            else
                run.renumber();
        }
        for (std::thread &thread : renumbering)
            thread.join();

        auto next = m_byRowid.begin();
        for (TextWords &run : m_runs) {
            for (auto &[rowid, words] : run.byRowid) {
                while (next != m_byRowid.end() && next->first < rowid)
                    ++next;
                if (next == m_byRowid.end() || next->first != rowid)
                    continue;
                next->second->useStoredOcrText(texts, std::move(words), m_turkic);
            }
            run = TextWords();
        }
        return std::exchange(m_items, {});
    }

    // After a failed read.
    void discard() { qDeleteAll(std::exchange(m_items, {})); }

private:
    // The words of the recognised texts of one run of rowids, numbered in the run's own
    // vocabulary; in rowid order.
    struct TextWords
    {
        SearchVocabulary vocabulary;
        std::vector<std::pair<qint64, SearchVocabulary::WordIds>> byRowid;
        // For each number of `vocabulary`, that of the same word in the shared one.
        std::vector<uint32_t> sharedIds;

        void renumber()
        {
            for (auto &entry : byRowid) {
                for (uint32_t &id : entry.second)
                    id = sharedIds[id];
            }
        }
    };

    QObject *m_parent;
    bool m_turkic;
    QList<ScreenshotItem *> m_items;
    std::vector<std::pair<qint64, ScreenshotItem *>> m_byRowid;
    std::vector<TextWords> m_runs;
};

} // namespace

Expected<QList<ScreenshotItem *>>
ScreenshotStore::fetchNewestFirst(const QHash<QUuid, ScreenshotItem *> &known, QObject *parent)
{
    if (known.isEmpty())
        return fetchAll(parent);

    // A refetch: the ids come from the index alone, and only records we don't hold yet
    // are read, one by one.
    QList<ScreenshotItem *> items;
    QList<std::pair<qsizetype, QUuid>> unknown;
    items.reserve(known.size());
    const auto result = m_container.readIdsNewestFirst([&](const QUuid &id) {
        ScreenshotItem *item = known.value(id);
        if (!item)
            unknown.append({items.size(), id});
        items.append(item);
    });
    if (!result)
        return result.error();

    QList<ScreenshotItem *> created;
    const bool turkic = TextSearch::usesTurkicCaseFolding(QLocale());
    for (const auto &[position, id] : std::as_const(unknown)) {
        auto record = m_container.record(id);
        if (!record) {
            qDeleteAll(created);
            return record.error();
        }
        auto *item = new ScreenshotItem(*record, parent);
        // The longest field by far, and shown for one record at a time: it stays in the
        // store.
        if (!record->ocrText.isEmpty()) {
            item->useStoredOcrText(*this,
                                   SearchVocabulary::shared().add(
                                       TextSearch::foldForMatching(record->ocrText, turkic)),
                                   turkic);
        }
        created.append(item);
        items[position] = item;
    }
    return items;
}

Expected<QList<ScreenshotItem *>> ScreenshotStore::fetchAll(QObject *parent)
{
    LibraryReader reader(parent, TextSearch::usesTurkicCaseFolding(QLocale()));
    if (auto result = m_container.readAll(reader); !result) {
        reader.discard();
        return result.error();
    }
    return reader.finish(*this);
}

QString ScreenshotStore::storedOcrText(const QUuid &id)
{
    return m_container.storedOcrText(id);
}

StoredRecord ScreenshotStore::storedRecord(const ScreenshotItem &item)
{
    StoredRecord record;
    record.id = item.id();
    record.filePath = item.filePath();
    record.fileName = item.fileName();
    record.creationDate = item.creationDate();
    record.sourceAppName = item.sourceAppName();
    record.sourceAppBundleID = item.sourceAppBundleID();
    record.ocrText = item.ocrText();
    record.aiSummary = item.aiSummary();
    record.ocrEngineUsed = item.ocrEngineUsed();
    record.tags = item.tags();
    record.isPinned = item.isPinned();
    record.fileSize = item.fileSize();
    record.pixelWidth = item.pixelWidth();
    record.pixelHeight = item.pixelHeight();
    record.captureTypeRaw = item.captureTypeRaw();
    record.ocrCompleted = item.ocrCompleted();
    return record;
}
