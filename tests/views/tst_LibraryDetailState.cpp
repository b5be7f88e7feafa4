// What the detail pane shows of the selected capture: its rows as the retention settings
// change, the pin button, the summary, and the three states of the recognised text.
#include "fakes/FakeBookmarks.h"
#include "fakes/FakeDefaults.h"
#include "fakes/FakePaths.h"
#include "model/AppSettings.h"
#include "model/ScreenshotItem.h"
#include "views/LibraryDetailState.h"

#include <QSignalSpy>
#include <QTest>

using TextBox = LibraryDetailState::TextBox;

// The pane is checked through its getters and change signals alone. Settings and record are
// changed from outside, and the pane has to report the new values without being handed either of
// them again.
class tst_LibraryDetailState : public QObject
{
    Q_OBJECT

private:
    // The stores behind AppSettings are members, so they outlive the settings object that a test
    // builds on its stack.
    FakeDefaults m_defaults;
    FakeBookmarks m_bookmarks;
    FakePaths m_paths;

    // Reads the seventh row and returns its value only if its title is the expected one. A missing
    // or moved row gives an empty string, since value(6) past the end is an invalid QVariant, and
    // the caller's comparison fails instead of the test crashing.
    QString autoDeleteRow(const LibraryDetailState &detail) const
    {
        const QVariantMap row = detail.rows().value(6).toMap();
        return row.value("title").toString() == "Auto-Delete" ? row.value("value").toString()
                                                              : QString();
    }

private slots:
    void rowsFollowTheRecordAndTheRetentionSettings()
    {
        // Declared before the pane, as is the record: locals are destroyed in reverse order, so
        // the pane goes first and what it points to is still there.
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        settings.setAutoDeleteEnabled(true);
        settings.setRetentionPeriod(RetentionPeriod::sevenDays);
        ScreenshotItem item;
        item.setFileName("Tessarine_2025-03-05_15-07-42_Files.png");
        LibraryDetailState detail;
        detail.setSettings(&settings);
        detail.setItem(&item);
        QSignalSpy rows(&detail, &LibraryDetailState::rowsChanged);

        QCOMPARE(detail.rows().size(), 7);
        QCOMPARE(detail.rows().first().toMap().value("value").toString(), item.fileName());
        QCOMPARE(autoDeleteRow(detail), QStringLiteral("Eligible after 7 days"));

        settings.setRetentionPeriod(RetentionPeriod::ninetyDays);
        QCOMPARE(autoDeleteRow(detail), QStringLiteral("Eligible after 90 days"));
        settings.setAutoDeleteEnabled(false);
        QCOMPARE(autoDeleteRow(detail), QStringLiteral("Disabled"));
        // Auto-delete is still off at this point, so this also shows that the pin takes precedence
        // over "Disabled".
        item.setIsPinned(true);
        QCOMPARE(autoDeleteRow(detail), QStringLiteral("Protected (Pinned)"));
        QCOMPARE(detail.pinTitle(), QStringLiteral("Pinned"));
        QCOMPARE(detail.pinSymbol(), QStringLiteral("pin.fill"));
        item.setIsPinned(false);
        QCOMPARE(detail.pinTitle(), QStringLiteral("Pin"));
        QCOMPARE(detail.pinSymbol(), QStringLiteral("pin"));
        // One signal for each of the four changes made since the spy was created: the period, the
        // switch, the pin and the unpin.
        QCOMPARE(rows.count(), 4);
    }

    void recognisedTextTakesOneOfThreeBoxes_data()
    {
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextBox>("box");
        QTest::addColumn<bool>("copyText");
        // Empty text alone does not tell the first two boxes apart: it means "analyzing" until
        // recognition is completed and "noText" afterwards.
        QTest::addRow("first recognition running") << false << "" << TextBox::analyzing << false;
        QTest::addRow("finished without text") << true << "" << TextBox::noText << false;
        QTest::addRow("finished with text") << true << "Invoice" << TextBox::text << true;
    }

    void recognisedTextTakesOneOfThreeBoxes()
    {
        QFETCH(bool, completed);
        QFETCH(QString, text);
        ScreenshotItem item;
        LibraryDetailState detail;
        detail.setItem(&item);
        QSignalSpy recognition(&detail, &LibraryDetailState::recognitionChanged);
        item.setOcrText(text);
        item.setOcrCompleted(completed);
        QTEST(detail.textBox(), "box");
        QTEST(detail.copyTextShown(), "copyText");
        // A fresh record already has empty text and is not completed, so setting those values
        // again signals nothing. The three rows expect 0, 1 and 2 signals: "Invoice" with
        // completion counts once for the text and once for the flag.
        QCOMPARE(recognition.count(), int(!text.isEmpty()) + int(completed));
    }

    void summaryShowsOnlyWhenThereIsOne()
    {
        ScreenshotItem item;
        LibraryDetailState detail;
        detail.setItem(&item);
        QVERIFY(!detail.summaryShown());
        item.setAiSummary("A spreadsheet");
        QVERIFY(detail.summaryShown());
        // A null string has to hide the block again, so the pane follows the summary both ways.
        item.setAiSummary(QString());
        QVERIFY(!detail.summaryShown());
    }
};

QTEST_GUILESS_MAIN(tst_LibraryDetailState)
#include "tst_LibraryDetailState.moc"
