// Changing one capture: recognition results, pin, tags, the Trash, and handing the file to
// the desktop. Every change reaches the store file; a record that has left the library
// is left alone.
#include "model/StorageManagerFixture.h"

#include <QPointer>
#include <QSignalSpy>

class tst_StorageManagerActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<StorageManagerFixture> m_fixture;

    // Saves a capture through the running manager and returns its record, or null when the save
    // fails. The application name also becomes the record's first tag, which the tag tests build
    // on.
    ScreenshotItem *saved(const QString &app = u"Editor"_qs)
    {
        auto item = m_fixture->manager->saveScreenshot(StorageManagerFixture::capture(app));
        return item ? *item : nullptr;
    }

    // The record as the store file holds it, read by a manager of its own.
    ScreenshotItem *reread(const QUuid &id)
    {
        // The restart is what makes this a test of the file: a change that was only in memory is
        // not in the new manager's list.
        m_fixture->start();
        for (ScreenshotItem *item : m_fixture->manager->screenshots()) {
            if (item->id() == id)
                return item;
        }
        // Null means that the store holds no record with this id.
        return nullptr;
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the captures or settings of another.
    void init()
    {
        m_fixture = std::make_unique<StorageManagerFixture>();
        m_fixture->start();
    }

    void cleanup() { m_fixture.reset(); }

    // The first four columns are the record's text and tags, the result and the auto-tag switch;
    // the last three are the expected text, engine and tags. In a result, the third part holds the
    // suggested tags and the fourth the engine label.
    void applyOCRResult_data()
    {
        QTest::addColumn<QString>("storedText");
        QTest::addColumn<QStringList>("storedTags");
        QTest::addColumn<OCRResult>("result");
        QTest::addColumn<bool>("autoTag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("tags");
        const QStringList editor{u"Editor"_qs};
        QTest::addRow("first result")
            << "" << editor << OCRResult{u"Total 42"_qs, {}, {}, u"Tesseract"_qs} << false
            << "Total 42"
            << "Tesseract" << editor;
        // An empty text doesn't erase what was recognised before, but the engine label is still
        // replaced.
        QTest::addRow("finding nothing keeps earlier text")
            << "Total 42" << editor << OCRResult{{}, {}, {}, u"Tesseract (Fallback)"_qs} << false
            << "Total 42"
            << "Tesseract (Fallback)" << editor;
        QTest::addRow("no engine label keeps the old one")
            << "" << editor << OCRResult{u"new"_qs, {}, {}, {}} << false << "new"
            << "" << editor;
        // Traced from Editor: Invoice is added, invoice matches it, EDITOR matches the first tag,
        // and " Q1 " is added with its spaces. Three tags remain, and unlike addTag this path
        // doesn't trim.
        QTest::addRow("tags added once, any letter case")
            << "" << editor
            << OCRResult{u"x"_qs, {}, {u"Invoice"_qs, u"invoice"_qs, u"EDITOR"_qs, u" Q1 "_qs}, {}}
            << true << "x"
            << "" << QStringList{u"Editor"_qs, u"Invoice"_qs, u" Q1 "_qs};
        QTest::addRow("tags ignored without auto-tagging")
            << "" << editor << OCRResult{u"x"_qs, {}, {u"Invoice"_qs}, {}} << false << "x"
            << "" << editor;
    }

    void applyOCRResult()
    {
        QFETCH(QString, storedText);
        QFETCH(QStringList, storedTags);
        QFETCH(OCRResult, result);
        QFETCH(bool, autoTag);
        QFETCH(QString, text);
        QFETCH(QString, engine);
        QFETCH(QStringList, tags);
        ScreenshotItem *item = saved();
        item->setOcrText(storedText);
        // Replaces the tag that came from the application name, so that the row alone decides the
        // starting point.
        item->setTags(storedTags);
        m_fixture->manager->applyOCRResult(item->id(), result, autoTag);
        QCOMPARE(item->ocrText(), text);
        // Set in each row, also when no text was found: completed means that recognition has run,
        // not that it found something.
        QVERIFY(item->ocrCompleted());

        ScreenshotItem *stored = reread(item->id());
        QVERIFY(stored);
        QCOMPARE(stored->ocrText(), text);
        QCOMPARE(stored->ocrEngineUsed(), engine);
        QCOMPARE(stored->tags(), tags);
        QVERIFY(stored->ocrCompleted());
    }

    // A result can arrive after its capture was deleted. A fresh id matches no record, so the one
    // that exists must stay untouched and the list must not signal a change.
    void aResultForACaptureThatIsGoneChangesNothing()
    {
        ScreenshotItem *item = saved();
        QSignalSpy changed(m_fixture->manager.get(), &StorageManager::screenshotsChanged);
        m_fixture->manager->applyOCRResult(QUuid::createUuid(), OCRResult{u"text"_qs, {}, {}, {}},
                                           true);
        QVERIFY(!item->ocrCompleted());
        QCOMPARE(changed.size(), 0);
    }

    void pinsAndTagsAreStored()
    {
        ScreenshotItem *item = saved(u"work"_qs);
        StorageManager &manager = *m_fixture->manager;
        manager.togglePin(item);
        manager.addTag(u"  Work \n"_qs, item);
        // Trimmed, the tag differs from the existing one only by letter case, so nothing is added
        // and the first spelling stays.
        QCOMPARE(item->tags(), QStringList{u"work"_qs});
        // Only white space, so nothing is left after trimming and no tag is added.
        manager.addTag(u" \t"_qs, item);
        manager.addTag(u"  Home "_qs, item);
        manager.addTag(u"Work"_qs, item);
        QCOMPARE(item->tags(), (QStringList{u"work"_qs, u"Home"_qs}));
        // setTags takes the list as given and so allows a pair that addTag would refuse. Removing
        // WORK must then take both spellings.
        item->setTags({u"work"_qs, u"Home"_qs, u"Work"_qs});
        manager.removeTag(u"WORK"_qs, item);
        QCOMPARE(item->tags(), QStringList{u"Home"_qs});
        // Removal doesn't trim: with its leading space the tag matches nothing, and Home stays.
        manager.removeTag(u" home"_qs, item);
        QCOMPARE(item->tags(), QStringList{u"Home"_qs});

        ScreenshotItem *stored = reread(item->id());
        QVERIFY(stored->isPinned());
        QCOMPARE(stored->tags(), QStringList{u"Home"_qs});
        // Goes through the manager that loaded this record; the reference above still names the
        // one from before the restart.
        m_fixture->manager->togglePin(stored);
        QVERIFY(!reread(item->id())->isPinned());
    }

    // Tags are compared by full case folding, in which ß becomes ss: Straße and STRASSE both fold
    // to strasse. Composed and decomposed accents are equal too, but a letter with an accent is
    // not equal to the bare letter. The spelling that was there first is kept.
    void tagsThatSearchCannotTellApartAreOneTag_data()
    {
        QTest::addColumn<QStringList>("had");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("tags");
        // A plain e followed by the combining accent U+0301. It looks like é but has other code
        // units, so a plain string comparison would take it for a new tag.
        const QString decomposedCafe = u"Cafe\u0301"_qs;
        QTest::addRow("adding STRASSE beside Straße") << QStringList{u"Straße"_qs} << "add"
                                                      << "STRASSE" << QStringList{u"Straße"_qs};
        QTest::addRow("adding straße beside STRASSE") << QStringList{u"STRASSE"_qs} << "add"
                                                      << "straße" << QStringList{u"STRASSE"_qs};
        QTest::addRow("adding a decomposed é beside a composed one")
            << QStringList{u"Café"_qs} << "add" << decomposedCafe << QStringList{u"Café"_qs};
        QTest::addRow("an accent still counts") << QStringList{u"Café"_qs} << "add"
                                                << "Cafe" << QStringList{u"Café"_qs, u"Cafe"_qs};
        QTest::addRow("removing strasse takes both")
            << QStringList{u"Straße"_qs, u"Home"_qs, u"STRASSE"_qs} << "remove"
            << "strasse" << QStringList{u"Home"_qs};
        QTest::addRow("recognition tags STRASSE and Straße beside straße")
            << QStringList{u"straße"_qs} << "recognise"
            << "STRASSE" << QStringList{u"straße"_qs};
    }

    void tagsThatSearchCannotTellApartAreOneTag()
    {
        QFETCH(QStringList, had);
        QFETCH(QString, action);
        QFETCH(QString, tag);
        QFETCH(QStringList, tags);
        // Seeded rather than saved, so that the record starts with exactly the row's tags, also
        // those that addTag would merge.
        ScreenshotItem *record = m_fixture->oldCapture(u"Editor"_qs, 1);
        record->setTags(had);
        m_fixture->seed({record});
        StorageManager &manager = m_fixture->start();
        // value(0) gives null on an empty list, which the next line reports as a failure; first()
        // requires a list that isn't empty.
        ScreenshotItem *item = manager.screenshots().value(0);
        QVERIFY(item);
        if (action == u"add")
            manager.addTag(tag, item);
        else if (action == u"remove")
            manager.removeTag(tag, item);
        else
            manager.applyOCRResult(item->id(), OCRResult{{}, {}, {tag, u"Straße"_qs}, {}}, true);
        // Checked first on the live object, then on the record read back from the file.
        QCOMPARE(item->tags(), tags);
        QCOMPARE(reread(item->id())->tags(), tags);
    }

    // Comparing and counting follow different rules: a tag that a single record would refuse as a
    // repeat keeps its own entry when two records spell it differently.
    void tagCountsKeepEachSpelling()
    {
        // One tag for comparing, two entries for counting: each spelling as it was written.
        ScreenshotItem *first = saved(u"Straße"_qs);
        ScreenshotItem *second = saved(u"STRASSE"_qs);
        QVERIFY(first && second);
        const QList<NameCount> counts = m_fixture->manager->tagCounts();
        QCOMPARE(counts.size(), 2);
        QVERIFY(counts.contains(NameCount{u"STRASSE"_qs, 1}));
        QVERIFY(counts.contains(NameCount{u"Straße"_qs, 1}));
    }

    void theTrashTakesTheFileAndTheRecord()
    {
        ScreenshotItem *item = saved();
        // Read before the move, as the file is looked for by name in both places afterwards.
        const QString fileName = item->fileName();
        // The lambda limits the capture to this one call: the text is read before the capture
        // ends, and a failing check below prints as usual.
        const QByteArray log = [&] {
            StdoutCapture output;
            m_fixture->manager->moveToTrash(item);
            return output.text();
        }();
        QCOMPARE(log, QByteArray());
        QVERIFY(m_fixture->manager->screenshots().isEmpty());
        QCOMPARE(m_fixture->rowsOnDisk(), 0);
        QVERIFY(!QFile::exists(QDir(m_fixture->capturesFolder()).filePath(fileName)));
        QVERIFY(QFile::exists(m_fixture->trashedFile(fileName)));
    }

    // With no file at the path there is nothing to hand to the Trash. That is not an error, so no
    // request is made and nothing is logged, but the record must still go.
    void aFileRemovedByHandStillLetsTheRecordGo()
    {
        ScreenshotItem *item = saved();
        QVERIFY(QFile::remove(item->filePath()));
        StdoutCapture output;
        m_fixture->manager->moveToTrash(item);
        QCOMPARE(output.text(), QByteArray());
        QVERIFY(m_fixture->files.trashRequests.isEmpty());
        QVERIFY(m_fixture->manager->screenshots().isEmpty());
        QCOMPARE(m_fixture->rowsOnDisk(), 0);
    }

    // A failed move is logged and the file stays where it is, yet the record leaves the library
    // all the same. The rest of the test shows what then happens to the thumbnails kept for that
    // file.
    void aFileThatCannotGoToTheTrashStaysButTheRecordGoes()
    {
        ScreenshotItem *item = saved();
        const QString path = item->filePath();
        m_fixture->files.failTrash = true;

        // Thumbnails before the move: the card's entry must go, the others may stay.
        QVERIFY(!m_fixture->manager->thumbnail(item, 480).isNull());
        QVERIFY(!m_fixture->manager->thumbnail(item, 220).isNull());
        StdoutCapture output;
        m_fixture->manager->moveToTrash(item);
        QCOMPARE(output.text(), "[Tessarine] Failed to move " + item->fileName().toUtf8() +
                                    " to Trash: This volume has no Trash\n");
        QVERIFY(QFile::exists(path));
        QVERIFY(m_fixture->manager->screenshots().isEmpty());
        QCOMPARE(m_fixture->rowsOnDisk(), 0);

        // A different picture at the same path tells a fresh thumbnail from a kept one: yellow was
        // read from the file now, blue was made before the move.
        QImage replaced(64, 48, QImage::Format_RGB32);
        replaced.fill(Qt::yellow);
        QVERIFY(replaced.save(path));
        // Yellow at 480 shows that this entry was dropped with the record. Blue at 220 shows that
        // the other size was kept and not read again.
        QCOMPARE(m_fixture->manager->thumbnail(item, 480).pixelColor(1, 1), QColor(Qt::yellow));
        QCOMPARE(m_fixture->manager->thumbnail(item, 220).pixelColor(1, 1), QColor(Qt::blue));
    }

    void aDeleteTrashesOnlyCaptureFiles_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &kind : StorageManagerFixture::foreignKinds())
            QTest::addRow("%s", qPrintable(kind)) << kind;
    }

    // The fixture builds a record whose path leads to something that is not a capture file, and
    // reports that path and the file that must survive. The delete must refuse before it asks the
    // Trash at all, which is why the list of requests has to be empty and not just unsuccessful.
    void aDeleteTrashesOnlyCaptureFiles()
    {
        QFETCH(QString, kind);
        QString path;
        QString precious;
        m_fixture->seed({m_fixture->foreignRecord(kind, 1, &path, &precious)});
        StorageManager &manager = m_fixture->start();
        QByteArray log;
        {
            StdoutCapture output;
            manager.moveToTrash(manager.screenshots().value(0));
            log = output.text();
        }
        // The record goes, as when a move fails; whatever is at its path stays.
        QCOMPARE(log.count('\n'), 1);
        QVERIFY2(log.startsWith("[Tessarine] Failed to move " +
                                QFileInfo(path).fileName().toUtf8() + " to Trash: "),
                 log);
        QVERIFY(m_fixture->files.trashRequests.isEmpty());
        QVERIFY(manager.screenshots().isEmpty());
        QCOMPARE(m_fixture->rowsOnDisk(), 0);
        // absoluteFilePath resolves a relative path against the "elsewhere" folder and leaves an
        // absolute one as it is, so the same check serves each kind.
        QVERIFY(StorageManagerFixture::somethingAt(
            QDir(m_fixture->root.filePath(u"elsewhere"_qs)).absoluteFilePath(path)));
        QCOMPARE(StorageManagerFixture::bytesOf(precious), QByteArray("the user's own bytes"));
    }

    void actionsOnARecordThatLeftTheLibraryDoNothing()
    {
        ScreenshotItem *item = saved();
        // Stays in the library, so that the final check can show that the late calls changed
        // nothing else.
        ScreenshotItem *other = saved(u"Other"_qs);
        QPointer<ScreenshotItem> gone(item);
        m_fixture->manager->moveToTrash(item);
        // A preview panel may still show the record it was given.
        StorageManager &manager = *m_fixture->manager;
        // Attached after the first move, whose own change of the list must not be counted.
        QSignalSpy changed(&manager, &StorageManager::screenshotsChanged);
        manager.togglePin(item);
        manager.addTag(u"late"_qs, item);
        manager.removeTag(u"Editor"_qs, item);
        manager.revealInFinder(item);
        manager.openInDefaultApp(item);
        manager.moveToTrash(item);
        QVERIFY(!item->isPinned());
        QCOMPARE(changed.size(), 0);
        // This one request comes from the first move; the second call must not add another.
        QCOMPARE(m_fixture->files.trashRequests.size(), 1);
        QVERIFY(m_fixture->workspace.revealedFiles.isEmpty());
        QVERIFY(m_fixture->workspace.openedFiles.isEmpty());
        QCOMPARE(manager.screenshots(), QList<ScreenshotItem *>{other});
        // The object was still in use above, after its record had left the list. QTRY_VERIFY lets
        // events run until the QPointer turns null, which shows that the object is not kept for
        // good.
        QTRY_VERIFY(!gone);
    }

    void revealAndOpenHandTheFileToTheDesktop()
    {
        ScreenshotItem *item = saved();
        StorageManager &manager = *m_fixture->manager;
        manager.revealInFinder(item);
        manager.openInDefaultApp(item);
        QCOMPARE(m_fixture->workspace.revealedFiles, QStringList{item->filePath()});
        QCOMPARE(m_fixture->workspace.openedFiles, QStringList{item->filePath()});

        // With the file gone, neither call may hand its path to the desktop, so both lists stay at
        // the one entry from before.
        QVERIFY(QFile::remove(item->filePath()));
        manager.revealInFinder(item);
        manager.openInDefaultApp(item);
        QCOMPARE(m_fixture->workspace.revealedFiles.size(), 1);
        QCOMPARE(m_fixture->workspace.openedFiles.size(), 1);
    }
};

QTEST_MAIN(tst_StorageManagerActions)
#include "tst_StorageManagerActions.moc"
