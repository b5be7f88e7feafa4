// Records read from a real store keep their recognised text in the store and search it by
// the words of its folded form: the text they give back, and what a search finds in it,
// must be what a record holding the whole text gives and finds, also after the text was
// recognised again, the record was deleted or the locale's rule for I changed.
#include "model/LibraryFilter.h"
#include "model/LibraryQueries.h"
#include "model/ModelContext.h"
#include "model/ScreenshotItem.h"
#include "model/TextSearch.h"
#include "platform/store/ModelContainer.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The tests rely on the order: index 0 is the oldest record, which m_items.last() returns, and
// index 3 holds the Turkish words that the locale test looks up. The empty entry covers a record
// without recognised text.
const QStringList texts = {
    QStringLiteral("Invoice #4471\nTotal: 1,250.00 EUR\nStraße 12, Zürich"),
    QStringLiteral("CAFÉ crème\tRésumé   draft  notes"),
    // Decomposed: e and a combining acute accent.
    QStringLiteral("cafe\u0301 and the FACADE of the façade"),
    QStringLiteral("İstanbul DİYARBAKIR ısparta Iğdır izmir"),
    QStringLiteral("ΟΔΟΣ street 👩\u200D💻 coder"),
    QStringLiteral("report,invoice;meeting (report) e-mail:user@example.org"),
    QString(),
};

// A search the way it was before records kept word numbers: every word in one of the
// folded fields, the recognised text whole.
bool matchesWholeText(const ScreenshotItem &item, const QString &query)
{
    const TextSearch::Query search(query);
    const bool turkic = search.turkic();
    QStringList fields = {item.fileName(), item.sourceAppName(), item.ocrText(), item.aiSummary()};
    fields += item.tags();
    // Each word may be found in a different field: "work 1,250.00" matches the first record
    // through its tag and its text. With no words all_of is true, so an empty query matches every
    // record.
    return std::all_of(
        search.foldedWords().cbegin(), search.foldedWords().cend(), [&](const std::string &word) {
            return std::any_of(fields.cbegin(), fields.cend(), [&](const QString &f) {
                return TextSearch::foldedContains(TextSearch::foldForMatching(f, turkic), word);
            });
        });
}

// No expected results are listed; matchesWholeText() decides for each pair of record and query.
// Some entries test hits inside words: "ice #44" is found in "Invoice #4471", and "t,inv" spans
// the comma of "report,invoice".
const QStringList queries = {
    QStringLiteral("invoice"),
    QStringLiteral("INVOICE total"),
    QStringLiteral("strasse"),
    QStringLiteral("STRAßE zürich"),
    QStringLiteral("zurich"),
    QStringLiteral("café"),
    QStringLiteral("cafe"),
    QStringLiteral("CRÈME résumé"),
    QStringLiteral("façade"),
    QStringLiteral("facade"),
    QStringLiteral("istanbul"),
    QStringLiteral("İSTANBUL"),
    QStringLiteral("diyarbakır"),
    QStringLiteral("ISPARTA"),
    QStringLiteral("ığdır"),
    QStringLiteral("IZMIR"),
    QStringLiteral("οδος"),
    QStringLiteral("👩"),
    QStringLiteral("ice #44"),
    QStringLiteral("t,inv"),
    QStringLiteral("(report)"),
    QStringLiteral("user@example"),
    QStringLiteral("e"),
    QStringLiteral("  notes\n draft "),
    QStringLiteral("missing"),
    QStringLiteral("report missing"),
    QStringLiteral("firefox coder"),
    QStringLiteral("work 1,250.00"),
    QStringLiteral(""),
};

// Sets the default locale for one scope and puts the former one back, also when a failed check
// returns early, so that later tests don't inherit it.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    // Needs no explicit initialiser: members are built before the constructor body runs, so this
    // takes the old default before setDefault() replaces it.
    QLocale m_previous;
};

} // namespace

class tst_StoredOcrText : public QObject
{
    Q_OBJECT

private:
    QString storePath() const { return QDir(m_folder.path()).filePath(QStringLiteral("t.store")); }

    // Writes one record per text, oldest first, and opens the store again as at start-up.
    void writeRecords(const QStringList &ocrTexts)
    {
        auto container = ModelContainer::open(storePath());
        QVERIFY(container);
        // Declared after the container, so it is destroyed first and its raw pointer to the
        // container stays valid until then.
        ModelContext context(container->get());
        for (qsizetype i = 0; i < ocrTexts.size(); ++i) {
            auto *item = new ScreenshotItem;
            item->setId(QUuid::createUuid());
            item->setFileName(QStringLiteral("Tessarine_%1.png").arg(i));
            // Even positions get "Files". "coder" stands in text 4, so no record satisfies
            // "firefox coder", although each word alone is found.
            item->setSourceAppName(i % 2 ? QStringLiteral("Firefox") : QStringLiteral("Files"));
            // One second apart, so that fetchNewestFirst() has a definite order to return.
            item->setCreationDate(QDateTime::fromSecsSinceEpoch(1700000000 + i, Qt::UTC));
            item->setOcrText(ocrTexts.at(i));
            item->setTags({QStringLiteral("Work")});
            context.insert(item);
        }
        QVERIFY(context.save());
    }

    void reopen()
    {
        // The context holds a raw pointer to the container and must go before the container is
        // replaced below.
        m_context.reset();
        auto container = ModelContainer::open(storePath());
        QVERIFY(container);
        m_container = std::move(*container);
        m_context = std::make_unique<ModelContext>(m_container.get());
        auto fetched = m_context->fetchNewestFirst();
        QVERIFY(fetched);
        m_items = *fetched;
    }

    QTemporaryDir m_folder;
    // Declared before m_context, so that on destruction the context goes first.
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<ModelContext> m_context;
    QList<ScreenshotItem *> m_items;

private slots:
    // Qt Test runs this before each test function and each data row. The folder is shared by them
    // all, so the store is closed first and then deleted.
    void init()
    {
        m_context.reset();
        m_container.reset();
        m_items.clear();
        QFile::remove(storePath());
        // Files left beside the deleted store must not meet a new one of the same name. Where they
        // don't exist, remove() only returns false.
        QFile::remove(storePath() + QStringLiteral("-wal"));
        QFile::remove(storePath() + QStringLiteral("-shm"));
    }

    void readTextsEqualTheStoredOnes()
    {
        writeRecords(texts);
        reopen();
        QCOMPARE(m_items.size(), texts.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Newest first: the last text written comes first.
            const ScreenshotItem *item = m_items.at(texts.size() - 1 - i);
            // A null and an empty QString compare equal, so the last text passes whichever of the
            // two the store gives back.
            QCOMPARE(item->ocrText(), texts.at(i));
            QCOMPARE(item->hasOcrText(), !texts.at(i).isEmpty());
        }
    }

    void searchFindsWhatTheWholeTextFinds_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << QStringLiteral("en_GB");
        QTest::newRow("Turkish") << QStringLiteral("tr_TR");
    }

    void searchFindsWhatTheWholeTextFinds()
    {
        QFETCH(QString, locale);
        // Set before the records are written, so that writing, reading and searching all follow
        // the same rule for I.
        const LocaleScope scope{QLocale(locale)};
        writeRecords(texts);
        reopen();
        for (const QString &query : queries) {
            for (const ScreenshotItem *item : std::as_const(m_items)) {
                QVERIFY2(item->matches(query) == matchesWholeText(*item, query),
                         qPrintable(query + QStringLiteral(" in ") + item->ocrText()));
                // This item got its text through the setter instead of from the store; both must
                // cut the same snippet, or both give none.
                ScreenshotItem held;
                held.setOcrText(item->ocrText());
                QCOMPARE(held.ocrSnippet(query, 60), item->ocrSnippet(query, 60));
            }
        }
    }

    void aChangedLocaleRuleFoldsAgain()
    {
        writeRecords(texts);
        {
            // The inner block ends this locale before the Turkish one begins, while m_items stays
            // the same. The records already searched by the English rule must therefore be folded
            // again.
            const LocaleScope english{QLocale(QStringLiteral("en_GB"))};
            reopen();
            // 7 - 1 - 3 = 3 is the record of texts.at(3). In English "ISPARTA" folds to a dotted
            // i, which the dotless "ısparta" doesn't contain.
            QVERIFY(!m_items.at(texts.size() - 1 - 3)->matches(QStringLiteral("ISPARTA")));
        }
        const LocaleScope turkish{QLocale(QStringLiteral("tr_TR"))};
        const auto found = LibraryQueries::filtered(m_items, LibraryFilter::all(),
                                                    QStringLiteral("diyarbakır ISPARTA"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first()->ocrText(), texts.at(3));
    }

    void aRecognisedRecordIsSearchedByItsNewText()
    {
        writeRecords(texts);
        reopen();
        ScreenshotItem *item = m_items.last();
        QVERIFY(item->matches(QStringLiteral("invoice")));
        item->setOcrText(QStringLiteral("Boarding pass GATE B12"));
        // Checked before save(): the old text is still in the store here, and its words must no
        // longer count.
        QVERIFY(!item->matches(QStringLiteral("invoice")));
        QVERIFY(item->matches(QStringLiteral("gate b12")));
        QCOMPARE(item->ocrSnippet(QStringLiteral("gate"), 60),
                 std::optional<QString>(QStringLiteral("Boarding pass GATE B12")));
        QVERIFY(m_context->save());
        // What was saved is what the store now holds, and what the record gives.
        reopen();
        QCOMPARE(m_items.last()->ocrText(), QStringLiteral("Boarding pass GATE B12"));
        QVERIFY(m_items.last()->matches(QStringLiteral("boarding")));
    }

    void aDeletedRecordKeepsItsText()
    {
        writeRecords(texts);
        reopen();
        // A QPointer turns null when its object is deleted, which lets the check after save()
        // prove that the removed record still exists.
        QPointer<ScreenshotItem> item = m_items.last();
        m_context->remove(item);
        QVERIFY(m_context->save());
        QVERIFY(item);
        QCOMPARE(item->ocrText(), texts.first());
        QVERIFY(item->ocrSnippet(QStringLiteral("total"), 60));
    }

    void aChangedIdTakesTheTextAlong()
    {
        writeRecords(texts);
        reopen();
        ScreenshotItem *item = m_items.last();
        // The text was stored under the former id and nothing is saved in between, so the record
        // must still reach it.
        item->setId(QUuid::createUuid());
        QCOMPARE(item->ocrText(), texts.first());
    }

    void aLargeLibraryIsReadOnSeveralThreadsAlike()
    {
        // Enough rows for the texts to be read, and the list searched, on several threads.
        QStringList many;
        for (int i = 0; i < 33000; ++i)
            many << texts.at(i % texts.size()) + QStringLiteral(" record%1").arg(i);
        writeRecords(many);
        reopen();
        QCOMPARE(m_items.size(), many.size());
        // Both ends of the list, a neighbouring pair around 8192 and one in between, to catch rows
        // lost or shifted where the work is divided.
        for (const int i : {0, 8191, 8192, 12345, 32999}) {
            const ScreenshotItem *item = m_items.at(many.size() - 1 - i);
            QCOMPARE(item->ocrText(), many.at(i));
            QVERIFY(item->matches(QStringLiteral("record%1").arg(i)));
        }
        for (const QString &query : {QStringLiteral("strasse record1"), QStringLiteral("café"),
                                     QStringLiteral("record1999")}) {
            const auto found = LibraryQueries::filtered(m_items, LibraryFilter::all(), query);
            // Counted instead of written down, because words match inside longer ones:
            // "record1999" finds 1999 and 19990 to 19999, eleven records.
            const qsizetype expected =
                std::count_if(m_items.cbegin(), m_items.cend(), [&](const ScreenshotItem *item) {
                    return matchesWholeText(*item, query);
                });
            QCOMPARE(found.size(), expected);
        }
    }
};

QTEST_GUILESS_MAIN(tst_StoredOcrText)
#include "tst_StoredOcrText.moc"
