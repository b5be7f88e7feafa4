// The capture record: fields that notify only on change, a record made from a stored one,
// and the computed values every list shows: capture type, size texts, the search test and
// the text excerpt.
#include "model/ScreenshotItem.h"

#include "model/ScreenshotStore.h"
#include "model/TextSearch.h"
#include "platform/store/StoredRecord.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A record with something in every searchable field, and in the fields never searched.
void fill(ScreenshotItem &item)
{
    // The date in this name is a search word of its own in matches_data().
    item.setFileName(QStringLiteral("Tessarine_2026-05-01_08-30-00_Finder.png"));
    item.setSourceAppName(QStringLiteral("Finder"));
    // The last word occurs in no other field, so a hit on it would mean that the bundle identifier
    // is searched. The engine and capture type below work the same way.
    item.setSourceAppBundleID(QStringLiteral("org.example.hiddenword"));
    // Holds an accented e both as one character and as a letter with a separate mark, so that
    // queries in either form can be tried against the other.
    item.setOcrText(QStringLiteral("Quarterly invoice for the Straße project,\n"
                                   "café opening and the résumé of cafe\u0301 owners"));
    item.setAiSummary(QStringLiteral("A summary of accounts"));
    item.setOcrEngineUsed(QStringLiteral("Tesseract"));
    item.setCaptureTypeRaw(QStringLiteral("window"));
    // Zebra is in the last tag and nowhere else: a search that stopped at the first tag would miss
    // it.
    item.setTags({QStringLiteral("work"), QStringLiteral("finance"), QStringLiteral("zebra-3")});
}

// A stored record with a value of its own in every field.
StoredRecord distinctRecord()
{
    StoredRecord record;
    record.id = QUuid::fromString(u"6f1c2a9e-3b4d-4e5f-8a7b-0c1d2e3f4a5b");
    record.filePath = QStringLiteral("/captures/Tessarine_2026-05-01_08-30-00_Files.png");
    record.fileName = QStringLiteral("Tessarine_2026-05-01_08-30-00_Files.png");
    // 08:30:00.123 UTC on 1 May 2026; the odd milliseconds reveal a conversion that rounds to
    // whole seconds.
    record.creationDate = QDateTime::fromMSecsSinceEpoch(1777624200123, Qt::UTC);
    record.sourceAppName = QStringLiteral("Files");
    record.sourceAppBundleID = QStringLiteral("org.example.files");
    record.ocrText = QStringLiteral("Invoice 4471");
    record.aiSummary = QStringLiteral("An invoice");
    record.ocrEngineUsed = QStringLiteral("Tesseract");
    // The second tag is the one place where this word occurs, so the search for it below depends
    // on the tags alone.
    record.tags = {QStringLiteral("Receipts"), QStringLiteral("Straße")};
    record.isPinned = true;
    record.fileSize = 204800;
    record.pixelWidth = 1920;
    record.pixelHeight = 1080;
    record.captureTypeRaw = QStringLiteral("window");
    record.ocrCompleted = true;
    return record;
}

QString repeated(const QString &piece, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

} // namespace

// Lets QTest carry the type in a data column. It has to stand at global scope and before the first
// addColumn() or QFETCH that uses it.
Q_DECLARE_METATYPE(StoredRecord)

class tst_ScreenshotItem : public QObject
{
    Q_OBJECT

private slots:
    void fieldsNotifyOnlyOnChange()
    {
        ScreenshotItem item;
        QSignalSpy text(&item, &ScreenshotItem::ocrTextChanged);
        QSignalSpy record(&item, &ScreenshotItem::recordChanged);
        QSignalSpy pixelSize(&item, &ScreenshotItem::pixelSizeChanged);
        item.setOcrText(QStringLiteral("a"));
        item.setOcrText(QStringLiteral("a"));
        item.setPixelWidth(10);
        item.setPixelHeight(10);
        item.setPixelHeight(10);
        QCOMPARE(text.count(), 1);
        // Width and height share one signal, so each of the two real changes counts once and the
        // repeated height adds nothing.
        QCOMPARE(pixelSize.count(), 2);
        // One text change plus two size changes: recordChanged accompanies every field change here
        // and stays silent for equal values.
        QCOMPARE(record.count(), 3);
    }

    void aRecordMadeFromAStoredOneHoldsItsFields_data()
    {
        QTest::addColumn<StoredRecord>("record");
        QTest::addRow("every field") << distinctRecord();
        // Clearing the tags also removes the sharp-s word, so the search expectation turns to
        // false for this row.
        StoredRecord bare = distinctRecord();
        bare.sourceAppBundleID.reset();
        bare.tags.clear();
        bare.ocrText.clear();
        QTest::addRow("no bundle identifier, tags or text") << bare;
        QTest::addRow("nothing set") << StoredRecord();
    }

    void aRecordMadeFromAStoredOneHoldsItsFields()
    {
        QFETCH(StoredRecord, record);
        // Built by the constructor and const, so no setter has run: the search has to work from
        // the stored fields alone.
        const ScreenshotItem item(record);
        QCOMPARE(ScreenshotStore::storedRecord(item), record);
        QCOMPARE(item.hasOcrText(), !record.ocrText.isEmpty());
        // Searched by what it was made with.
        QCOMPARE(item.matches(QStringLiteral("STRASSE")), record.tags.contains(u"Straße"));
        // In the row with nothing set the name is empty, and an empty query matches any item.
        QVERIFY(item.matches(record.sourceAppName));
    }

    // Raw values are compared exactly, including letter case. Anything unknown falls back to area,
    // so a damaged value still yields a usable type.
    void captureType_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<CaptureType>("type");
        QTest::addRow("area") << "area" << CaptureType::area;
        QTest::addRow("window") << "window" << CaptureType::window;
        QTest::addRow("full screen") << "fullScreen" << CaptureType::fullScreen;
        QTest::addRow("other letter case") << "Window" << CaptureType::area;
        QTest::addRow("empty") << "" << CaptureType::area;
        QTest::addRow("misspelt") << "fullscreen" << CaptureType::area;
        QTest::addRow("with the enumeration's scope") << "CaptureType::window" << CaptureType::area;
    }

    void captureType()
    {
        QFETCH(QString, raw);
        QFETCH(CaptureType, type);
        ScreenshotItem item;
        item.setCaptureTypeRaw(raw);
        QCOMPARE(item.captureType(), type);
    }

    void sizeTexts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::addRow("full HD") << 1920 << 1080 << QString::fromUtf8("1920 × 1080 px");
        // Five-digit sizes are written without a thousands separator.
        QTest::addRow("large") << 12000 << 8000 << QString::fromUtf8("12000 × 8000 px");
        // One side at zero or below is enough to make the whole size unknown; the valid side is
        // not shown alone.
        QTest::addRow("no width") << 0 << 1080 << "Unknown size";
        QTest::addRow("negative width") << -5 << 1080 << "Unknown size";
        QTest::addRow("no height") << 1920 << 0 << "Unknown size";
    }

    void sizeTexts()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, text);
        ScreenshotItem item;
        item.setPixelWidth(width);
        item.setPixelHeight(height);
        QCOMPARE(item.dimensionsText(), text);
        // Reads the same text by property name through the meta-object system, so renaming or
        // dropping the property fails here even if the getter stays.
        QCOMPARE(item.property("dimensionsText").toString(), text);
        item.setFileSize(1500000);
        // Units are decimal: 1500000 bytes are 1.5 MB, where division by 1048576 would give about
        // 1.4.
        QCOMPARE(item.formattedFileSize(), QStringLiteral("1.5 MB"));
    }

    // The query is split at white space, and every word must be found, though not all in the same
    // field. The rows with one missing word show that a partial hit is not enough.
    void matches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        // A query without words excludes nothing, so blank and empty searches list everything.
        QTest::addRow("blank") << " \n\t " << true;
        QTest::addRow("empty") << "" << true;
        QTest::addRow("app name in other case, second word in the text")
            << "FINDER invoice" << true;
        QTest::addRow("second word only in the bundle id") << "finder hiddenword" << false;
        QTest::addRow("engine label is not searched") << "tesseract" << false;
        QTest::addRow("capture type is not searched") << "window" << false;
        // One word each from the file name, the app name, the summary and the recognised text.
        QTest::addRow("words in four different fields")
            << "2026-05-01 finder accounts quarterly" << true;
        QTest::addRow("words apart by runs of white space") << "  invoice \n\n  project  " << true;
        QTest::addRow("word in the third tag") << "zebra" << true;
        QTest::addRow("one word nowhere") << "invoice nowhere" << false;
        QTest::addRow("part of a word") << "voic" << true;
        // The search ignores letter case but not accents; the excerpt in snippet_data() ignores
        // both.
        QTest::addRow("accent counts") << "resume" << false;
        QTest::addRow("accent in capitals") << "RÉSUMÉ" << true;
        // Folding turns the sharp s into ss, so the folded text is longer than the original.
        // Positions in one do not carry over to the other.
        QTest::addRow("sharp s as double s") << "STRASSE" << true;
        QTest::addRow("composed query, decomposed text") << "owners cafe\u0301" << true;
        QTest::addRow("decomposed query, composed text") << "cafe\u0301 opening" << true;
        // The text has this word with a separate accent after the last letter. Accepting the bare
        // letters would match half of a visible character.
        QTest::addRow("a hit that would lose its accent") << "of cafe" << false;
    }

    void matches()
    {
        QFETCH(QString, query);
        QFETCH(bool, matches);
        ScreenshotItem item;
        fill(item);
        QCOMPARE(item.matches(query), matches);
        // Asking twice, through the prepared query and the cached fields, answers the same.
        QCOMPARE(item.matches(query), matches);
        QCOMPARE(item.matches(TextSearch::Query(query)), matches);
    }

    void withoutTagsOrHits()
    {
        ScreenshotItem item;
        item.setOcrText(QStringLiteral("some text"));
        QVERIFY(!item.matches(QStringLiteral("zebra")));
    }

    // The word moves from field to field and is cleared from the old one before the next is tried.
    // A folded copy kept past a change would show as a hit that should be gone or a new one that
    // is missed.
    void matchesFollowsChangedFields()
    {
        ScreenshotItem item;
        fill(item);
        const QString word = QStringLiteral("kangaroo");
        QVERIFY(!item.matches(word));
        item.setOcrText(QStringLiteral("A Kangaroo"));
        QVERIFY(item.matches(word));
        item.setOcrText(QString());
        QVERIFY(!item.matches(word));
        item.setTags({QStringLiteral("x"), QStringLiteral("KANGAROO")});
        QVERIFY(item.matches(word));
        item.setTags({});
        item.setAiSummary(word);
        QVERIFY(item.matches(word));
        item.setAiSummary(QString());
        // The text, tags and summary no longer hold the word by now, so the file name alone can
        // give the hit.
        item.setFileName(word + QStringLiteral(".png"));
        QVERIFY(item.matches(word));
        item.setFileName(QString());
        item.setSourceAppName(QStringLiteral("Kangaroo Viewer"));
        QVERIFY(item.matches(word));
    }

    void theLocaleDecidesHowIFolds()
    {
        ScreenshotItem item;
        item.setOcrText(QStringLiteral("DİYARBAKIR"));
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QVERIFY(item.matches(TextSearch::Query(QStringLiteral("diyarbakır"), turkish)));
        QVERIFY(!item.matches(TextSearch::Query(QStringLiteral("diyarbakır"), english)));
        // The folded fields made for one locale are not used for the other.
        QVERIFY(item.matches(TextSearch::Query(QStringLiteral("BAKIR"), english)));
        QVERIFY(!item.matches(TextSearch::Query(QStringLiteral("bakir"), turkish)));
    }

    // The rows fix the window rule: it starts up to 24 characters before the hit, is maxLength
    // characters long, and gets an ellipsis on a side where text was left out.
    void snippet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("maxLength");
        // An invalid QVariant means that no snippet is expected, which happens for empty text, a
        // blank query or no hit.
        QTest::addColumn<QVariant>("snippet");
        const QString forty = QStringLiteral("  0123456789 needle and then some text.");
        QTest::addRow("empty text") << ""
                                    << "needle" << 60 << QVariant();
        QTest::addRow("blank query") << forty << " \n " << 60 << QVariant();
        QTest::addRow("no hit") << forty << "absent" << 60 << QVariant();
        // The hit starts at position 13, closer than 24 to the beginning, so the window starts at
        // 0. It covers the whole text, and the two leading blanks are trimmed without an ellipsis.
        QTest::addRow("hit at character 13 of 40, whole text")
            << forty << "needle" << 60 << QVariant("0123456789 needle and then some text.");

        const QString before = repeated(QStringLiteral("abcdefghij"), 10);
        const QString after = QStringLiteral(" and more words after the hit");
        const QString longText = before + QStringLiteral("NEEDLE") + after;
        // The window runs from 100 - 24 = 76 for 41 characters: 24 before the hit, 6 for the hit
        // and 11 after it. Text is left out on both sides.
        QTest::addRow("hit at character 100")
            << longText << "needle" << 41
            << QVariant(QString::fromUtf8("…") + before.right(24) + QStringLiteral("NEEDLE") +
                        after.left(11) + QString::fromUtf8("…"));
        // The length is just enough to reach the last character, so the closing ellipsis
        // disappears. One character less would bring it back.
        QTest::addRow("window reaching the end")
            << longText << "needle" << 24 + 6 + after.size()
            << QVariant(QString::fromUtf8("…") + before.right(24) + QStringLiteral("NEEDLE") +
                        after);
        // Length 31 leaves one character after the hit, a space, which is trimmed before the
        // ellipsis is added.
        QTest::addRow("window cut at a space is trimmed")
            << longText << "needle" << 31
            << QVariant(QString::fromUtf8("…") + before.right(24) + QStringLiteral("NEEDLE") +
                        QString::fromUtf8("…"));
        QTest::addRow("case and accents ignored")
            << "Your Résumé is here"
            << "RESUME" << 60 << QVariant("Your Résumé is here");
        QTest::addRow("accented query, plain text")
            << "the resume file"
            << "résumé" << 60 << QVariant("the resume file");
        // Line feeds count as spaces, and each pair of spaces shrinks to one in a single pass:
        // three become 1 + 1 = 2, and the four in the next row become 2 as well.
        QTest::addRow("three line feeds become two spaces") << "a\n\n\nb"
                                                            << "b" << 60 << QVariant("a  b");
        QTest::addRow("four spaces become two") << "a    b"
                                                << "b" << 60 << QVariant("a  b");
        // The line feed turns into a space while both carriage returns remain, even the one at the
        // very start, which trimming leaves alone.
        QTest::addRow("carriage returns stay") << "\rfirst\r\nsecond"
                                               << "second" << 60 << QVariant("\rfirst\r second");
        QTest::addRow("tabs are trimmed at the ends") << "\t\u00A0word\t"
                                                      << "word" << 60 << QVariant("word");
        // An empty window at the start has nothing before it, so one ellipsis stands for the rest.
        // In the next row the window starts at 76 and gets one on each side.
        QTest::addRow("zero length, hit near the start")
            << forty << "needle" << 0 << QVariant(QString::fromUtf8("…"));
        QTest::addRow("zero length, hit far in")
            << longText << "needle" << 0 << QVariant(QString::fromUtf8("……"));

        // Characters are what the user sees: an accent written as its own mark, a flag and a
        // family emoji count as one each.
        const QString decomposed = repeated(QStringLiteral("e\u0301"), 30);
        // The hit is character 30, so the window starts at 6 and its 25 characters end with the
        // text. Counted in UTF-16 units, the hit would be at 60 and the excerpt would keep half as
        // many accented letters.
        QTest::addRow("decomposed accents count as one")
            << decomposed + QStringLiteral("X") << "x" << 25
            << QVariant(QString::fromUtf8("…") + repeated(QStringLiteral("e\u0301"), 24) +
                        QStringLiteral("X"));
        const QString family = QString::fromUtf8("👩‍👩‍👧");
        const QString flag = QString::fromUtf8("🇩🇪");
        // Thirty emoji precede the hit, so 24 of them, twelve pairs, take up most of the 26
        // characters. Two remain for the hit, which shows that the window may cut the hit itself.
        QTest::addRow("emoji count as one")
            << repeated(family + flag, 15) + QStringLiteral("end") << "END" << 26
            << QVariant(QString::fromUtf8("…") + repeated(family + flag, 12) +
                        QStringLiteral("en") + QString::fromUtf8("…"));
        // The syllable decomposes into three letters; a hit on the first alone is no hit.
        QTest::addRow("no hit inside a character")
            << QStringLiteral("\uD55C\uAD6D") << QStringLiteral("\u1112") << 60 << QVariant();
        QTest::addRow("a whole syllable")
            << QStringLiteral("\uD55C\uAD6D") << QStringLiteral("\uAD6D") << 60
            << QVariant(QStringLiteral("\uD55C\uAD6D"));
    }

    void snippet()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(int, maxLength);
        QFETCH(QVariant, snippet);
        ScreenshotItem item;
        item.setOcrText(text);
        const std::optional<QString> result = item.ocrSnippet(query, maxLength);
        // Converts a missing result to the invalid QVariant that the rows use for it.
        QCOMPARE(result ? QVariant(*result) : QVariant(), snippet);
    }

    // The two searches differ on purpose-built input: matches() respects the umlaut, the excerpt
    // does not. Getting a snippet therefore does not mean that the item matches the query.
    void snippetFindsWhatMatchesDoesNot()
    {
        ScreenshotItem item;
        item.setOcrText(QStringLiteral("Invoice from Café Müller"));
        QVERIFY(!item.matches(QStringLiteral("MULLER")));
        QCOMPARE(item.ocrSnippet(QStringLiteral("MULLER"), 60),
                 QStringLiteral("Invoice from Café Müller"));
    }
};

QTEST_GUILESS_MAIN(tst_ScreenshotItem)
#include "tst_ScreenshotItem.moc"
