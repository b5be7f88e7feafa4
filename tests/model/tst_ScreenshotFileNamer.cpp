// Capture file names: the source label, the counter, and names that stay short enough
// for the file system without cutting a character in two.
#include "model/ScreenshotFileNamer.h"

#include <QLocale>
#include <QTest>
#include <QTextBoundaryFinder>

// Checks the two steps of naming a capture: sourceLabel() reduces an app name to words joined by
// hyphens, and fileName() joins the time, label and counter, shortening the label if the result
// would exceed 255 bytes.
class tst_ScreenshotFileNamer : public QObject
{
    Q_OBJECT

private slots:
    void sourceLabel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addRow("words") << "Sample App"
                               << "Sample-App";
        // A run of separators becomes one hyphen, and none is left at the end where the bracket
        // stood.
        QTest::addRow("punctuation between words") << "Sample App (Beta)"
                                                   << "Sample-App-Beta";
        QTest::addRow("empty") << ""
                               << "Capture";
        // With no letter or digit left, the fallback label applies, as for an empty name.
        QTest::addRow("only punctuation") << "--- (!) ---"
                                          << "Capture";
        QTest::addRow("blanks around one word") << "  Editor \n"
                                                << "Editor";
        QTest::addRow("Japanese letters stay") << "テキスト エディタ"
                                               << "テキスト-エディタ";
        // The accent is a character of its own here and not a letter; treating it as a separator
        // would split the word.
        QTest::addRow("combining marks stay") << "Cafe\u0301 Bar"
                                              << "Cafe\u0301-Bar";
        QTest::addRow("digits stay") << "Editor 2024"
                                     << "Editor-2024";
        // This letter takes two UTF-16 units, neither of which is a letter by itself, so the name
        // has to be examined by code point.
        QTest::addRow("letters beyond the BMP stay") << "𝔄pp 1"
                                                     << "𝔄pp-1";
        QTest::addRow("symbols and path separators split") << "../etc/passwd ✂ Cut"
                                                           << "etc-passwd-Cut";
    }

    void sourceLabel()
    {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QCOMPARE(ScreenshotFileNamer::sourceLabel(name), label);
    }

    void namesCarryTheTimeAndTheCounter()
    {
        // US dates start with the month, yet the expected time starts with the year: the format
        // does not follow the locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // One-digit month, day, hour, minute and second show the zero padding.
        const QDateTime instant(QDate(2025, 3, 3), QTime(9, 5, 7));
        const QString time = ScreenshotFileNamer::formattedTime(instant);
        QCOMPARE(time, QStringLiteral("2025-03-03_09-05-07"));
        // Counter 1 adds nothing to the name; from 2 on the number follows the label.
        QCOMPARE(ScreenshotFileNamer::fileName(time, QStringLiteral("Sample-App"), 1),
                 QStringLiteral("Tessarine_2025-03-03_09-05-07_Sample-App.png"));
        QCOMPARE(ScreenshotFileNamer::fileName(time, QStringLiteral("Sample-App"), 2),
                 QStringLiteral("Tessarine_2025-03-03_09-05-07_Sample-App_2.png"));
        QCOMPARE(ScreenshotFileNamer::fileName(time, QStringLiteral("Capture"), 12),
                 QStringLiteral("Tessarine_2025-03-03_09-05-07_Capture_12.png"));
    }

    void longLabelsAreShortenedBetweenCharacters_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<qint64>("counter");
        QTest::addRow("ASCII") << QString(400, u'a') << qint64(1);
        QTest::addRow("ASCII with a counter") << QString(400, u'a') << qint64(123456);
        // 200 letters but 600 bytes in UTF-8: a limit counted in characters would let this name
        // through.
        QTest::addRow("three-byte letters") << QString(200, u'日') << qint64(1);
        QTest::addRow("three-byte letters with a counter") << QString(200, u'日') << qint64(7);
        QTest::addRow("four-byte letters") << QStringLiteral("𝔄").repeated(100) << qint64(3);
        // Each visible character is three code points and five bytes, so a cut by code point could
        // strip its accents.
        QTest::addRow("letters with combining marks")
            << QStringLiteral("e\u0301\u0302").repeated(100) << qint64(1);
    }

    void longLabelsAreShortenedBetweenCharacters()
    {
        QFETCH(QString, label);
        QFETCH(qint64, counter);
        const QString time = QStringLiteral("2025-03-03_09-05-07");
        const QString name = ScreenshotFileNamer::fileName(time, label, counter);
        QVERIFY2(name.toUtf8().size() <= 255, qPrintable(QString::number(name.toUtf8().size())));
        // The lower bound catches a label cut far more than needed. With three-byte letters and no
        // counter, 255 - 30 - 4 leaves 221 bytes, enough for 73 letters and a name of 253 bytes.
        QVERIFY(name.toUtf8().size() > 240);
        QVERIFY(name.startsWith(QStringLiteral("Tessarine_") + time + u'_'));
        const QString suffix =
            (counter > 1 ? QStringLiteral("_%1").arg(counter) : QString()) + QStringLiteral(".png");
        QVERIFY(name.endsWith(suffix));
        // The fixed part is 30 characters long: 10 for the prefix with its underscore, 19 for the
        // time and 1 for the next underscore. Without the suffix, what remains is the shortened
        // label.
        const QString kept = name.mid(30).chopped(suffix.size());
        QVERIFY(!kept.isEmpty());
        QVERIFY(label.startsWith(kept));
        // The shortened label ends where a whole character of the original ends.
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, label);
        // Lengths count UTF-16 units in both strings, so the size of the kept part is also its end
        // position in the original.
        boundaries.setPosition(kept.size());
        QVERIFY(boundaries.isAtBoundary());
    }
};

QTEST_GUILESS_MAIN(tst_ScreenshotFileNamer)
#include "tst_ScreenshotFileNamer.moc"
