// File sizes as the user reads them: decimal units, kilobytes whole, megabytes with one
// decimal, larger units with two, trailing zeros dropped.
#include "platform/format/ByteCountFormat.h"

#include <QTest>

// Compares the exact text from formatFileByteCount() with a table of sizes, many of them placed
// where the rounding or the unit changes.
class tst_ByteCountFormat : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addRow("zero") << qint64(0) << "Zero KB";
        QTest::addRow("one byte") << qint64(1) << "1 byte";
        QTest::addRow("999 bytes") << qint64(999) << "999 bytes";
        QTest::addRow("1 KB") << qint64(1000) << "1 KB";
        // With the next row this pins the rounding of whole kilobytes: 1500 goes up to 2, 1499
        // down to 1.
        QTest::addRow("1.5 KB rounds up") << qint64(1500) << "2 KB";
        QTest::addRow("1.499 KB rounds down") << qint64(1499) << "1 KB";
        QTest::addRow("999.4 KB") << qint64(999400) << "999 KB";
        // The unit has to follow the rounded number: 999600 rounds to 1000 KB and so reads 1 MB,
        // while 999400 stays at 999 KB.
        QTest::addRow("999.6 KB becomes a megabyte") << qint64(999600) << "1 MB";
        QTest::addRow("1 MB") << qint64(1000000) << "1 MB";
        QTest::addRow("1.5 MB") << qint64(1500000) << "1.5 MB";
        QTest::addRow("a screenshot") << qint64(2345678) << "2.3 MB";
        QTest::addRow("1.23 GB") << qint64(1234567890) << "1.23 GB";
        QTest::addRow("2.5 GB") << qint64(2500000000) << "2.5 GB";
        QTest::addRow("3 TB") << qint64(3000000000000) << "3 TB";
        // 9223372036854775807 bytes; adding anything to it in qint64, for instance to round up,
        // would overflow.
        QTest::addRow("largest") << std::numeric_limits<qint64>::max() << "9.22 EB";
        QTest::addRow("negative") << qint64(-1500000) << "-1.5 MB";
        // The singular goes by the magnitude, so minus one is a byte too, not bytes.
        QTest::addRow("minus one byte") << qint64(-1) << "-1 byte";
    }

    void texts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatFileByteCount(bytes), text);
    }
};

QTEST_GUILESS_MAIN(tst_ByteCountFormat)
#include "tst_ByteCountFormat.moc"
