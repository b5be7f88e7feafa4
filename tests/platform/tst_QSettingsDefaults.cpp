// The user defaults in a settings file: where the file lives, that every write is on disk
// at once, and how the typed readers treat values that come back from the file as text or
// are of another type than asked for.
#include "platform/defaults/QSettingsDefaults.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

class tst_QSettingsDefaults : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString file() const { return m_folder.filePath(QStringLiteral("Tessarine.conf")); }

    // Writes `value` under "k" with one object and reads it back through another, so the
    // value has made the trip through the file.
    QSettingsDefaults *roundTrip(const QVariant &value)
    {
        QFile::remove(file());
        QSettings(file(), QSettings::NativeFormat).setValue(QStringLiteral("k"), value);
        return new QSettingsDefaults(file());
    }

private slots:
    void theUsersFileIsUnderTheConfigFolder()
    {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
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
        defaults.remove(QStringLiteral("Tessarine.retentionDays"));
        QVERIFY(!QSettings(file(), QSettings::NativeFormat)
                     .contains(QStringLiteral("Tessarine.retentionDays")));
    }

    void typedReaders_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("boolValue");
        QTest::addColumn<qint64>("integerValue");
        QTest::addColumn<QVariant>("stringValue");
        QTest::addColumn<bool>("isData");
        QTest::addColumn<bool>("isDate");
        QTest::addRow("absent") << QVariant() << false << qint64(0) << QVariant() << false << false;
        QTest::addRow("true") << QVariant(true) << true << qint64(1) << QVariant("true") << false
                              << false;
        QTest::addRow("false") << QVariant(false) << false << qint64(0) << QVariant("false")
                               << false << false;
        QTest::addRow("integer") << QVariant(90) << true << qint64(90) << QVariant("90") << false
                                 << false;
        QTest::addRow("zero") << QVariant(0) << false << qint64(0) << QVariant("0") << false
                              << false;
        QTest::addRow("real") << QVariant(7.9) << true << qint64(7) << QVariant("7.9") << false
                              << false;
        QTest::addRow("yes") << QVariant("YES") << true << qint64(0) << QVariant("YES") << false
                             << false;
        QTest::addRow("a word") << QVariant("maybe") << false << qint64(0) << QVariant("maybe")
                                << false << false;
        QTest::addRow("data") << QVariant(QByteArray("{\"a\":1}")) << false << qint64(0)
                              << QVariant() << true << false;
        QTest::addRow("date") << QVariant(
                                     QDateTime(QDate(2026, 5, 1), QTime(8, 0), QTimeZone::utc()))
                              << false << qint64(0) << QVariant() << false << true;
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
        QCOMPARE(text ? QVariant(*text) : QVariant(), stringValue);
        QCOMPARE(defaults->dataValue(key).has_value(), isData);
        if (isData)
            QCOMPARE(*defaults->dataValue(key), stored.toByteArray());
        QCOMPARE(defaults->dateValue(key).has_value(), isDate);
        if (isDate)
            QCOMPARE(*defaults->dateValue(key), stored.toDateTime());
    }
};

QTEST_GUILESS_MAIN(tst_QSettingsDefaults)
#include "tst_QSettingsDefaults.moc"
