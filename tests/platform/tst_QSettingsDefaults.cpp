// The user defaults in a settings file: where the file lives, that every write is on disk
// at once, how the typed readers treat values that come back from the file as text or are
// of another type than asked for, and that a file that is no settings file is kept, not
// written over.
#include "fakes/StdoutCapture.h"
#include "platform/defaults/QSettingsDefaults.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <random>

namespace {

// The seed is fixed, so the bytes are the same on every run, and a shorter call returns the start
// of a longer one: randomBytes(100) equals the first 100 bytes of randomBytes(3000).
QByteArray randomBytes(int count)
{
    std::mt19937 random(3000);
    // The distribution is over int because the standard does not define it for char types; each
    // value from 0 to 255 is narrowed to a char when appended.
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(byte(random)));
    return bytes;
}

// Reads the file afresh on each call. A file that cannot be opened gives the same empty array as
// an empty file, so a comparison with non-empty bytes also proves that the file exists.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder with a settings file in it. QSettings keeps what it read of a file and reads
// it again only when its size or time differs, so each case has a file of its own.
struct SettingsFolder
{
    QString file() const { return folder.filePath(QStringLiteral("Tessarine.conf")); }

    // Replaces whatever the file held. The QFile closes when it goes out of scope, so the bytes
    // are on disk before the caller opens the file as settings.
    void write(const QByteArray &bytes) const
    {
        QFile out(file());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

    // The names that keep a damaged settings file, in order.
    QStringList kept() const
    {
        // The folder is listed anew on each call, so the result shows what the constructors have
        // done up to then. Only names with the damaged suffix match; a live Tessarine.conf next to
        // them is not counted.
        return QDir(folder.path())
            .entryList({QStringLiteral("Tessarine.conf.damaged-*")}, QDir::Files, QDir::Name);
    }

    // Deletes the folder and its files when the struct goes. The cases declare their
    // SettingsFolder before the defaults that use it, so the defaults are destroyed first.
    QTemporaryDir folder;
};

} // namespace

class tst_QSettingsDefaults : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, so file() is the same path in each case that uses it. Those
    // cases remove the file first, or a value from an earlier row would still be there.
    QTemporaryDir m_folder;
    QString file() const { return m_folder.filePath(QStringLiteral("Tessarine.conf")); }

    // Writes `value` under "k" with one object and reads it back through another, so the
    // value has made the trip through the file.
    QSettingsDefaults *roundTrip(const QVariant &value)
    {
        // The caller owns the returned object. The temporary QSettings is destroyed at the end of
        // its statement, which writes its value out before the defaults open the same path.
        QFile::remove(file());
        QSettings(file(), QSettings::NativeFormat).setValue(QStringLiteral("k"), value);
        return new QSettingsDefaults(file());
    }

private slots:
    void theUsersFileIsUnderTheConfigFolder()
    {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        // Without the variable there is no folder to build the expected path from, so the case is
        // skipped and the default constructor, which goes to the user's own file, is not run.
        if (config.isEmpty())
            QSKIP("runs under scripts/with-test-home");
        QCOMPARE(QSettingsDefaults().fileName(),
                 QDir(config).filePath(QStringLiteral("Tessarine/Tessarine.conf")));
    }

    void writesReachTheFileAtOnce()
    {
        QFile::remove(file());
        QSettingsDefaults defaults(file());
        defaults.setInteger(QStringLiteral("Tessarine.retentionDays"), 14);
        QCOMPARE(QSettings(file(), QSettings::NativeFormat)
                     .value(QStringLiteral("Tessarine.retentionDays"))
                     .toInt(),
                 14);
        // Removing has to take the key out of the file; a key left behind with an empty value
        // would still satisfy contains().
        defaults.remove(QStringLiteral("Tessarine.retentionDays"));
        QVERIFY(!QSettings(file(), QSettings::NativeFormat)
                     .contains(QStringLiteral("Tessarine.retentionDays")));
    }

    void typedReaders_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("boolValue");
        QTest::addColumn<qint64>("integerValue");
        // An invalid QVariant in this column means that stringValue returns no string at all,
        // which is different from an empty string.
        QTest::addColumn<QVariant>("stringValue");
        QTest::addColumn<bool>("isData");
        QTest::addColumn<bool>("isDate");
        // The absent row is written too, as an invalid QVariant under "k", so contains() has to
        // answer false for a key that is stored without a value.
        QTest::addRow("absent") << QVariant() << false << qint64(0) << QVariant() << false << false;
        QTest::addRow("true") << QVariant(true) << true << qint64(1) << QVariant("true") << false
                              << false;
        QTest::addRow("false") << QVariant(false) << false << qint64(0) << QVariant("false")
                               << false << false;
        // Numbers and booleans can be read as each other and as text: 90 is true, 90 and "90",
        // while the boolean true above is also 1 and "true".
        QTest::addRow("integer") << QVariant(90) << true << qint64(90) << QVariant("90") << false
                                 << false;
        QTest::addRow("zero") << QVariant(0) << false << qint64(0) << QVariant("0") << false
                              << false;
        // A real is cut, not rounded, when read as an integer: 7.9 gives 7. Its text keeps the
        // fraction.
        QTest::addRow("real") << QVariant(7.9) << true << qint64(7) << QVariant("7.9") << false
                              << false;
        // YES counts as true but is no number, so the integer is 0. The next row shows that not
        // every non-empty word is true: "maybe" gives false.
        QTest::addRow("yes") << QVariant("YES") << true << qint64(0) << QVariant("YES") << false
                             << false;
        QTest::addRow("a word") << QVariant("maybe") << false << qint64(0) << QVariant("maybe")
                                << false << false;
        // Bytes come back only through dataValue. The text reader gives nothing for them, even
        // though these bytes are readable JSON.
        QTest::addRow("data") << QVariant(QByteArray("{\"a\":1}")) << false << qint64(0)
                              << QVariant() << true << false;
        QTest::addRow("date") << QVariant(
                                     QDateTime(QDate(2026, 5, 1), QTime(8, 0), QTimeZone::utc()))
                              << false << qint64(0) << QVariant() << false << true;
        // QSettings marks byte arrays in the file with an @ByteArray prefix and escapes text that
        // begins with @. A string of that form must therefore come back as the same string and not
        // as data.
        QTest::addRow("text that looks like data")
            << QVariant("@ByteArray(x)") << false << qint64(0) << QVariant("@ByteArray(x)") << false
            << false;
    }

    void typedReaders()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, boolValue);
        QFETCH(qint64, integerValue);
        QFETCH(QVariant, stringValue);
        QFETCH(bool, isData);
        QFETCH(bool, isDate);
        std::unique_ptr<QSettingsDefaults> defaults(roundTrip(stored));
        const QString key = QStringLiteral("k");
        QCOMPARE(defaults->contains(key), stored.isValid());
        QCOMPARE(defaults->boolValue(key), boolValue);
        QCOMPARE(defaults->integerValue(key), integerValue);
        const std::optional<QString> text = defaults->stringValue(key);
        // Turns the missing string into an invalid QVariant so that one comparison covers both the
        // rows with text and those without.
        QCOMPARE(text ? QVariant(*text) : QVariant(), stringValue);
        QCOMPARE(defaults->dataValue(key).has_value(), isData);
        // The optional may be dereferenced only in the rows where it holds a value; the check
        // above has already settled that.
        if (isData)
            QCOMPARE(*defaults->dataValue(key), stored.toByteArray());
        QCOMPARE(defaults->dateValue(key).has_value(), isDate);
        if (isDate)
            QCOMPARE(*defaults->dateValue(key), stored.toDateTime());
    }

    void aDamagedFileIsKeptBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("3,000 random bytes") << randomBytes(3000);
        // The bracket after General is missing, so the first line is neither a section nor a key
        // with a value.
        QTest::addRow("a section that never closes")
            << QByteArray("[General\nTessarine.retentionDays=14\n");
        // The NUL is added as a char because a QByteArray made from a literal stops at the first
        // NUL. The + binds tighter than the <<, so the row receives the joined bytes.
        QTest::addRow("text with a NUL byte")
            << QByteArray("[General]\nTessarine.retentionDays=14\n") + '\0' + "\n";
        // The two accented letters are single Latin-1 bytes. In UTF-8, 0xe9 has to be followed by
        // continuation bytes, and the plain l after it is not one.
        QTest::addRow("not UTF-8")
            << QByteArray("[General]\nTessarine.retentionDays=14\n"
                          "Tessarine.storageDirectoryPath=/home/h\xe9l\xe8ne\n");
    }

    void aDamagedFileIsKeptBeforeAnythingIsWritten()
    {
        QFETCH(QByteArray, bytes);
        SettingsFolder settings;
        settings.write(bytes);
        // The capture has to start before the defaults are made, because the message is printed
        // while they are being constructed.
        StdoutCapture log;
        QSettingsDefaults defaults(settings.file());

        const QStringList kept = settings.kept();
        QCOMPARE(kept.size(), 1);
        const QString keptPath = settings.folder.filePath(kept.first());
        QCOMPARE(contentsOf(keptPath), bytes);
        // Only the front of the name is checked, for example Tessarine.conf.damaged-2026-05-01;
        // what follows the date is left open.
        QVERIFY2(kept.first().startsWith(QStringLiteral("Tessarine.conf.damaged-") +
                                         QDate::currentDate().toString(u"yyyy-MM-dd")),
                 qPrintable(kept.first()));
        // The whole output is compared, so a second line would fail too. The message gives the
        // full path, not just the name.
        QCOMPARE(log.lines(),
                 QStringList{QStringLiteral("[Tessarine] The settings file could not be read; it "
                                            "is kept as ") +
                             keptPath});
        // The defaults start empty, in a new file.
        QVERIFY(!QFile::exists(settings.file()));
        // Several rows hold a readable retentionDays=14 line. It must not be salvaged: a damaged
        // file counts as a whole.
        QVERIFY(!defaults.contains(QStringLiteral("Tessarine.retentionDays")));
        defaults.setInteger(QStringLiteral("Tessarine.retentionDays"), 7);
        QCOMPARE(QSettings(settings.file(), QSettings::NativeFormat)
                     .value(QStringLiteral("Tessarine.retentionDays"))
                     .toInt(),
                 7);
        // Checked again after the write, since the new settings must go to a new file and leave
        // the kept copy byte for byte as it was.
        QCOMPARE(contentsOf(keptPath), bytes);
    }

    void aSecondDamagedFileGetsANameOfItsOwn()
    {
        SettingsFolder settings;
        settings.write(randomBytes(3000));
        StdoutCapture log;
        {
            // Making the object is enough to move the damaged file away. The block ends its life
            // before the next damaged file is written to the same path.
            QSettingsDefaults first(settings.file());
        }
        settings.write(randomBytes(100));
        {
            QSettingsDefaults second(settings.file());
        }
        const QStringList kept = settings.kept();
        QCOMPARE(kept.size(), 2);
        QCOMPARE(log.lines().size(), 2);
        // The sizes are added because the case does not depend on which name sorts first: 3000 +
        // 100 = 3100 only if both files survived whole. Had the second replaced the first, one
        // name would be left.
        QCOMPARE(contentsOf(settings.folder.filePath(kept.first())).size() +
                     contentsOf(settings.folder.filePath(kept.last())).size(),
                 3100);
    }

    void aReadableFileStaysWhereItIs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("hand-edited, with comments")
            << QByteArray("; my settings\n[General]\nTessarine.retentionDays=14\n");
        // The same path as in the damaged row, but with each accented letter as a two-byte UTF-8
        // sequence. The encoding alone decides between keeping the file in place and moving it
        // away.
        QTest::addRow("UTF-8 text")
            << QByteArray("[General]\nTessarine.retentionDays=14\n"
                          "Tessarine.storageDirectoryPath=/home/h\xc3\xa9l\xc3\xa8ne\n");
        // A line without an equals sign is not enough to call the file damaged; the key before it
        // is still read.
        QTest::addRow("a stray line")
            << QByteArray("[General]\nTessarine.retentionDays=14\noops\n");
    }

    void aReadableFileStaysWhereItIs()
    {
        QFETCH(QByteArray, bytes);
        SettingsFolder settings;
        settings.write(bytes);
        StdoutCapture log;
        QSettingsDefaults defaults(settings.file());
        QVERIFY(settings.kept().isEmpty());
        QVERIFY(log.lines().isEmpty());
        // Opening must not rewrite the file either, or the user's comment and the stray line could
        // be lost.
        QCOMPARE(contentsOf(settings.file()), bytes);
        QCOMPARE(defaults.integerValue(QStringLiteral("Tessarine.retentionDays")), 14);
    }
};

QTEST_GUILESS_MAIN(tst_QSettingsDefaults)
#include "tst_QSettingsDefaults.moc"
