// The settings store: what it reads from stored values good and bad, that every set
// writes and syncs while only changes notify, the shortcut callback, the storage folder's
// bookmark and access, and the login-item switch.
#include "model/AppSettings.h"

#include "fakes/FakeBookmarks.h"
#include "fakes/FakeDefaults.h"
#include "fakes/FakeLoginItemService.h"
#include "fakes/FakePaths.h"
#include "fakes/StdoutCapture.h"
#include "platform/defaults/QSettingsDefaults.h"

#include <QFile>
#include <QMetaProperty>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace Keys = SettingsKeys;

namespace {

// Encodes through the shortcut's own toJson, so rows that store these bytes and the check of what
// useSystemStyleShortcuts wrote follow whatever form the type uses, with no JSON spelled out by
// hand.
QByteArray shortcutJson(quint32 keyCode, quint32 modifiers)
{
    return HotkeyShortcut{keyCode, modifiers}.toJson();
}

// The name must match a declared property exactly. For an unknown name indexOfProperty returns -1
// and the result is an invalid QMetaProperty, which has no notify signal to spy on.
QMetaProperty metaProperty(const QObject &object, const char *name)
{
    const QMetaObject *meta = object.metaObject();
    return meta->property(meta->indexOfProperty(name));
}

} // namespace

// QTest runs each private slot as a test and feeds it from the slot of the same name ending in
// _data, one run per row. The stores built here work on the three fakes held as members, so a test
// prepares stored values in the fakes, builds a store, and then reads the fakes to see what it
// did. A second store on the same fakes stands for the next start of the application.
class tst_AppSettings : public QObject
{
    Q_OBJECT

private:
    // Its values map holds what is stored, writes logs "set key" or "remove key" in order, and
    // syncCount counts the syncs. Tests prepare data by inserting into values directly, which
    // leaves writes empty, so whatever turns up there came from the store.
    FakeDefaults m_defaults;
    FakeBookmarks m_bookmarks;
    FakePaths m_paths;

private slots:
    void init()
    {
        // QTest calls init before each test and before each data row. Without fresh fakes, a key
        // inserted for one row would still be stored for the next, and the logs of writes and
        // stopped folders would add up across rows.
        m_defaults = FakeDefaults();
        m_bookmarks = FakeBookmarks();
        m_paths = FakePaths();
    }

    void emptyDefaultsGiveEveryDefaultAndWriteNothing()
    {
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        QCOMPARE(settings.storageDirectoryPath(), QStringLiteral("/home/user/Pictures/Tessarine"));
        QCOMPARE(settings.autoDeleteEnabled(), true);
        QCOMPARE(settings.retentionPeriod(), RetentionPeriod::thirtyDays);
        QCOMPARE(settings.copyToClipboardAutomatically(), false);
        QCOMPARE(settings.showFloatingPreview(), true);
        QCOMPARE(settings.playCaptureSound(), true);
        // A date that was never stored is nullopt, not some early date, so a caller can tell
        // "never cleaned up" from a real time.
        QCOMPARE(settings.lastCleanupDate(), std::nullopt);
        QCOMPARE(settings.areaCaptureShortcut(), (HotkeyShortcut{19, 768}));
        QCOMPARE(settings.fullScreenCaptureShortcut(), (HotkeyShortcut{20, 768}));
        QCOMPARE(settings.windowCaptureShortcut(), (HotkeyShortcut{22, 768}));
        QCOMPARE(settings.ocrEngineMode(), OCREngineMode::hybridVisionAndMLX);
        QCOMPARE(settings.mlxModelPreset(), MLXVLMPreset::qwen25VL3B);
        QCOMPARE(settings.customMLXModelID(), QString());
        QCOMPARE(settings.aiAutoTaggingEnabled(), true);
        QCOMPARE(settings.mlxIdleUnloadMinutes(), 10);
        QCOMPARE(settings.activeSecurityScopedURL(), std::nullopt);
        QVERIFY(!settings.onHotkeysChanged());
        QCOMPARE(settings.storageDirectoryURL(),
                 QUrl::fromLocalFile(QStringLiteral("/home/user/Pictures/Tessarine")));
        // Checked after the getters as well as the constructor, so neither may store a default. A
        // default written here would look like a chosen value at the next start.
        QCOMPARE(m_defaults.writes, QStringList());
        QCOMPARE(m_defaults.syncCount, 0);
    }

    void defaultFolderWithoutPictures()
    {
        // With no pictures folder known, the path is built from the home folder plus Pictures,
        // which gives the same result as the fake's usual answer. The second half shows that a
        // known folder is used under its own name: /data/Bilder becomes /data/Bilder/Tessarine.
        m_paths.pictures.reset();
        QCOMPARE(AppSettings::defaultStorageDirectoryPath(m_paths),
                 QStringLiteral("/home/user/Pictures/Tessarine"));
        m_paths.pictures = QStringLiteral("/data/Bilder");
        QCOMPARE(AppSettings::defaultStorageDirectoryPath(m_paths),
                 QStringLiteral("/data/Bilder/Tessarine"));
    }

    // Each row puts one raw value under one key and names the property that must show the expected
    // result. Where a bad value should fall back, the expected value is that property's default;
    // where it should be converted instead, the row uses a key whose default differs from the
    // result, so the two can't be confused.
    void storedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");
        // These wrap the typed values so that expected holds the same type the property returns. A
        // bare number or name in the row would compare as a different kind of variant.
        auto period = [](RetentionPeriod p) { return QVariant::fromValue(p); };
        auto mode = [](OCREngineMode m) { return QVariant::fromValue(m); };
        auto preset = [](MLXVLMPreset p) { return QVariant::fromValue(p); };
        auto shortcut = [](quint32 k, quint32 m) {
            return QVariant::fromValue(HotkeyShortcut{k, m});
        };

        QTest::addRow("folder path")
            << Keys::storageDirectoryPath << QVariant("/srv/shots")
            << QByteArray("storageDirectoryPath") << QVariant("/srv/shots");
        QTest::addRow("retention 90")
            << Keys::retentionDays << QVariant(90) << QByteArray("retentionPeriod")
            << period(RetentionPeriod::ninetyDays);
        // 45 matches none of the periods, and it is not rounded to a neighbour: the result is the
        // default of thirty days. The same goes for 0 in the next row.
        QTest::addRow("retention 45")
            << Keys::retentionDays << QVariant(45) << QByteArray("retentionPeriod")
            << period(RetentionPeriod::thirtyDays);
        QTest::addRow("retention 0")
            << Keys::retentionDays << QVariant(0) << QByteArray("retentionPeriod")
            << period(RetentionPeriod::thirtyDays);
        // Text that holds a number counts as that number, which matters because a settings file
        // hands numbers back as text.
        QTest::addRow("retention as text")
            << Keys::retentionDays << QVariant("14") << QByteArray("retentionPeriod")
            << period(RetentionPeriod::fourteenDays);
        QTest::addRow("retention as words")
            << Keys::retentionDays << QVariant("a week") << QByteArray("retentionPeriod")
            << period(RetentionPeriod::thirtyDays);
        // The shift binds tighter than the or, so this is 4294967296 + 7 = 4294967303. Cut down to
        // 32 bits it would become 7 and pass for sevenDays; expecting thirtyDays pins that the
        // range is respected before the value is matched to a case.
        QTest::addRow("retention beyond int")
            << Keys::retentionDays << QVariant(qint64(1) << 32 | 7) << QByteArray("retentionPeriod")
            << period(RetentionPeriod::thirtyDays);
        QTest::addRow("boolean false") << Keys::autoDeleteEnabled << QVariant(false)
                                       << QByteArray("autoDeleteEnabled") << QVariant(false);
        QTest::addRow("boolean as text") << Keys::autoDeleteEnabled << QVariant("false")
                                         << QByteArray("autoDeleteEnabled") << QVariant(false);
        QTest::addRow("boolean as number")
            << Keys::copyToClipboardAutomatically << QVariant(1)
            << QByteArray("copyToClipboardAutomatically") << QVariant(true);
        // QVariant::toBool would turn these bytes, and the word "maybe" two rows on, into true,
        // since it takes nearly all non-empty text as true. The store is stricter. Both settings
        // default to true, so the false expected here is not the fallback either.
        QTest::addRow("boolean as data") << Keys::showFloatingPreview << QVariant(QByteArray("x"))
                                         << QByteArray("showFloatingPreview") << QVariant(false);
        QTest::addRow("boolean as a word") << Keys::playCaptureSound << QVariant("maybe")
                                           << QByteArray("playCaptureSound") << QVariant(false);
        QTest::addRow("auto-tagging off") << Keys::aiAutoTaggingEnabled << QVariant(false)
                                          << QByteArray("aiAutoTaggingEnabled") << QVariant(false);
        const QDateTime cleanup(QDate(2026, 5, 1), QTime(8, 30), QTimeZone::utc());
        QTest::addRow("clean-up date") << Keys::lastCleanupDate << QVariant(cleanup)
                                       << QByteArray("lastCleanupDate") << QVariant(cleanup);
        // Text that is no date reads as no date at all. The property then gives an invalid
        // QVariant, which is what the empty expected value stands for.
        QTest::addRow("clean-up date as text") << Keys::lastCleanupDate << QVariant("yesterday")
                                               << QByteArray("lastCleanupDate") << QVariant();
        // Key code 0 is a real value here and must not be taken for a missing one; the shortcut
        // comes back as 0 with modifiers 4096, not as the default 19 with 768.
        QTest::addRow("shortcut") << Keys::areaHotkey << QVariant(shortcutJson(0, 4096))
                                  << QByteArray("areaCaptureShortcut") << shortcut(0, 4096);
        // The JSON is the same as in the row above, but stored as a string and not as a byte
        // array. The type decides: the content is not looked at and the default 20 with 768 is
        // used.
        QTest::addRow("shortcut as text, not data")
            << Keys::fullScreenHotkey << QVariant(QString::fromUtf8(shortcutJson(0, 4096)))
            << QByteArray("fullScreenCaptureShortcut") << shortcut(20, 768);
        QTest::addRow("malformed shortcut JSON")
            << Keys::windowHotkey << QVariant(QByteArray("{\"keyCode\":1,"))
            << QByteArray("windowCaptureShortcut") << shortcut(22, 768);
        // This is valid JSON with one field absent. The whole default, 22 with 768, replaces it;
        // key code 1 is not kept and paired with default modifiers.
        QTest::addRow("shortcut without modifiers")
            << Keys::windowHotkey << QVariant(QByteArray("{\"keyCode\":1}"))
            << QByteArray("windowCaptureShortcut") << shortcut(22, 768);
        QTest::addRow("engine mode")
            << Keys::ocrEngineMode << QVariant("visionOnly") << QByteArray("ocrEngineMode")
            << mode(OCREngineMode::visionOnly);
        QTest::addRow("engine mode in other letter case")
            << Keys::ocrEngineMode << QVariant("VISIONONLY") << QByteArray("ocrEngineMode")
            << mode(OCREngineMode::hybridVisionAndMLX);
        // Modes are stored by name, so a number is not taken as the position or value of a case
        // and the default applies.
        QTest::addRow("engine mode as a number")
            << Keys::ocrEngineMode << QVariant(0) << QByteArray("ocrEngineMode")
            << mode(OCREngineMode::hybridVisionAndMLX);
        // QMetaEnum would take a name with its scope; no stored value ever had one.
        QTest::addRow("engine mode with its scope")
            << Keys::ocrEngineMode << QVariant("OCREngineModeEnum::visionOnly")
            << QByteArray("ocrEngineMode") << mode(OCREngineMode::hybridVisionAndMLX);
        QTest::addRow("preset") << Keys::mlxModelPreset << QVariant("gemma3_4B")
                                << QByteArray("mlxModelPreset") << preset(MLXVLMPreset::gemma3_4B);
        QTest::addRow("unknown preset")
            << Keys::mlxModelPreset << QVariant("llama") << QByteArray("mlxModelPreset")
            << preset(MLXVLMPreset::qwen25VL3B);
        // The spaces at both ends are part of the expected value: reading neither trims nor checks
        // the identifier.
        QTest::addRow("custom model id")
            << Keys::customMLXModelID << QVariant(" me/model ") << QByteArray("customMLXModelID")
            << QVariant(" me/model ");
        QTest::addRow("idle minutes 7") << Keys::mlxIdleUnloadMinutes << QVariant(7)
                                        << QByteArray("mlxIdleUnloadMinutes") << QVariant(7);
        // No lower limit is applied on reading, so code that uses the minutes must be ready for
        // zero and negative values.
        QTest::addRow("idle minutes unchecked")
            << Keys::mlxIdleUnloadMinutes << QVariant(-3) << QByteArray("mlxIdleUnloadMinutes")
            << QVariant(-3);
        // Unlike a missing key, which gives 10, text that is no number gives 0. Conversion failure
        // and absence are two different results for this setting.
        QTest::addRow("idle minutes as words") << Keys::mlxIdleUnloadMinutes << QVariant("ten")
                                               << QByteArray("mlxIdleUnloadMinutes") << QVariant(0);
    }

    void storedValues()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        m_defaults.values.insert(key, stored);
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        // Going through the property system lets one body serve all rows, and it also checks that
        // the name is declared as a property with a readable value.
        QCOMPARE(settings.property(property.constData()), expected);
        QCOMPARE(m_defaults.writes, QStringList());
    }

    // The other value must differ from the property's default, because the test first sets the
    // default again and then counts on other being a change. The shortcut rows differ in one field
    // at a time: 19 with 256 against 19 with 768, and 21 with 768 against 20 with 768, so both
    // fields have to take part in the comparison.
    void everySetWritesAndOnlyChangesNotify_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("other");
        QTest::addRow("folder path") << QByteArray("storageDirectoryPath")
                                     << Keys::storageDirectoryPath << QVariant("/srv/shots");
        QTest::addRow("auto-delete")
            << QByteArray("autoDeleteEnabled") << Keys::autoDeleteEnabled << QVariant(false);
        QTest::addRow("retention") << QByteArray("retentionPeriod") << Keys::retentionDays
                                   << QVariant::fromValue(RetentionPeriod::sevenDays);
        QTest::addRow("copy") << QByteArray("copyToClipboardAutomatically")
                              << Keys::copyToClipboardAutomatically << QVariant(true);
        QTest::addRow("preview") << QByteArray("showFloatingPreview") << Keys::showFloatingPreview
                                 << QVariant(false);
        QTest::addRow("sound") << QByteArray("playCaptureSound") << Keys::playCaptureSound
                               << QVariant(false);
        QTest::addRow("area shortcut") << QByteArray("areaCaptureShortcut") << Keys::areaHotkey
                                       << QVariant::fromValue(HotkeyShortcut{19, 256});
        QTest::addRow("full-screen shortcut")
            << QByteArray("fullScreenCaptureShortcut") << Keys::fullScreenHotkey
            << QVariant::fromValue(HotkeyShortcut{21, 768});
        QTest::addRow("window shortcut")
            << QByteArray("windowCaptureShortcut") << Keys::windowHotkey
            << QVariant::fromValue(HotkeyShortcut{22, 512});
        QTest::addRow("engine mode") << QByteArray("ocrEngineMode") << Keys::ocrEngineMode
                                     << QVariant::fromValue(OCREngineMode::mlxVLMOnly);
        QTest::addRow("preset") << QByteArray("mlxModelPreset") << Keys::mlxModelPreset
                                << QVariant::fromValue(MLXVLMPreset::custom);
        QTest::addRow("custom id")
            << QByteArray("customMLXModelID") << Keys::customMLXModelID << QVariant("me/model");
        QTest::addRow("auto-tagging")
            << QByteArray("aiAutoTaggingEnabled") << Keys::aiAutoTaggingEnabled << QVariant(false);
        QTest::addRow("idle minutes")
            << QByteArray("mlxIdleUnloadMinutes") << Keys::mlxIdleUnloadMinutes << QVariant(3);
    }

    void everySetWritesAndOnlyChangesNotify()
    {
        QFETCH(QByteArray, property);
        QFETCH(QString, key);
        QFETCH(QVariant, other);
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        const QMetaProperty meta = metaProperty(settings, property.constData());
        // The signal is looked up from the property's declaration, so a property without a notify
        // signal, or one naming the wrong signal, fails here too.
        QSignalSpy notified(&settings, meta.notifySignal());

        const QVariant current = settings.property(property.constData());
        // First half: the value is set to what it already is. That must still store the key and
        // sync once, yet emit nothing. setProperty returns false if the property can't be written
        // or the value can't be converted, hence the check around it.
        QVERIFY(settings.setProperty(property.constData(), current));
        // Comparing the whole list, and not just its last entry, also shows that no other key was
        // touched by this set.
        QCOMPARE(m_defaults.writes, QStringList{QStringLiteral("set ") + key});
        QCOMPARE(m_defaults.syncCount, 1);
        QCOMPARE(notified.count(), 0);
        QCOMPARE(settings.property(property.constData()), current);

        // Second half: a real change adds one more write and sync, making two of each, and brings
        // the first and single notification.
        QVERIFY(settings.setProperty(property.constData(), other));
        QCOMPARE(m_defaults.writes.size(), 2);
        QCOMPARE(m_defaults.syncCount, 2);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(settings.property(property.constData()), other);

        // What was written reads back the same in a store built anew.
        AppSettings reread(m_defaults, m_bookmarks, m_paths);
        QCOMPARE(reread.property(property.constData()), other);
    }

    void lastCleanupDate()
    {
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        QSignalSpy notified(&settings, &AppSettings::lastCleanupDateChanged);
        // Clearing a date that isn't there still goes to the store as a remove, in line with the
        // other setters, but nothing changed, so nothing is announced.
        settings.setLastCleanupDate(std::nullopt);
        QCOMPARE(m_defaults.writes, QStringList{"remove " + Keys::lastCleanupDate});
        QCOMPARE(notified.count(), 0);

        const QDateTime date(QDate(2026, 5, 1), QTime(8, 30), QTimeZone::utc());
        settings.setLastCleanupDate(date);
        // The repeated date is written again without a second signal. One second more, a few lines
        // down, is enough to count as a change.
        settings.setLastCleanupDate(date);
        QCOMPARE(m_defaults.values.value(Keys::lastCleanupDate), QVariant(date));
        QCOMPARE(notified.count(), 1);
        settings.setLastCleanupDate(date.addSecs(1));
        QCOMPARE(notified.count(), 2);

        settings.setLastCleanupDate(std::nullopt);
        QVERIFY(!m_defaults.values.contains(Keys::lastCleanupDate));
        QCOMPARE(m_defaults.writes.last(), "remove " + Keys::lastCleanupDate);
        QCOMPARE(notified.count(), 3);
        // Five sets have run: a remove, three writes of a date and a final remove. Each must have
        // been followed by its own sync, so both numbers are 5.
        QCOMPARE(m_defaults.syncCount, m_defaults.writes.size());
    }

    void shortcutSettersCallTheHotkeyCallbackOnEverySet()
    {
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        QSignalSpy callbackChanged(&settings, &AppSettings::hotkeysCallbackChanged);
        QStringList calls;
        // The callback notes the latest write at the moment it runs. Were it called before the
        // store was written, the log would still be empty on the first call, or would show the key
        // of the previous shortcut later on.
        settings.setOnHotkeysChanged([&] {
            // The key is written before the callback runs.
            calls << m_defaults.writes.last();
        });
        // Handing back the callback already in place is announced as well, so two assignments give
        // two signals; the setter does not try to tell whether the callable is the same.
        settings.setOnHotkeysChanged(settings.onHotkeysChanged());
        QCOMPARE(callbackChanged.count(), 2);

        // The shortcut is set to its current value. The change signal would stay silent, but the
        // callback runs regardless, so whoever registers the hotkeys must cope with being called
        // when nothing differs.
        settings.setAreaCaptureShortcut(settings.areaCaptureShortcut());
        QCOMPARE(calls, QStringList{"set " + Keys::areaHotkey});

        calls.clear();
        // All three shortcuts are at their defaults already, and still three calls follow, one per
        // shortcut in the order area, full screen, window. The callback therefore also runs
        // between the writes, when only some of the shortcuts have been set.
        settings.resetShortcutsToDefaults();
        QCOMPARE(calls, (QStringList{"set " + Keys::areaHotkey, "set " + Keys::fullScreenHotkey,
                                     "set " + Keys::windowHotkey}));

        calls.clear();
        settings.useSystemStyleShortcuts();
        QCOMPARE(calls.size(), 3);
        // Against the defaults, area goes from 19 to 21 and window from 22 to 23, while full
        // screen stays at 20. The unchanged one is counted among the three calls too.
        QCOMPARE(settings.areaCaptureShortcut(), (HotkeyShortcut{21, 768}));
        QCOMPARE(settings.fullScreenCaptureShortcut(), (HotkeyShortcut{20, 768}));
        QCOMPARE(settings.windowCaptureShortcut(), (HotkeyShortcut{23, 768}));
        QCOMPARE(m_defaults.values.value(Keys::windowHotkey).toByteArray(), shortcutJson(23, 768));

        // Other setters leave the callback alone.
        calls.clear();
        settings.setAutoDeleteEnabled(false);
        settings.setRetentionPeriod(RetentionPeriod::sevenDays);
        QCOMPARE(calls, QStringList());
    }

    // The first four columns switch on troubles in the fake bookmarks; opens says whether the
    // folder is reachable in the end, and writes lists in order what the constructor may store. A
    // failure to renew is harmless to access, while a failure to resolve or to start access must
    // leave the stored values untouched.
    void restoringAccess_data()
    {
        QTest::addColumn<bool>("stale");
        QTest::addColumn<bool>("renewalFails");
        QTest::addColumn<bool>("unresolvable");
        QTest::addColumn<bool>("accessDenied");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("writes");
        const QString bookmark = "set " + Keys::storageDirectoryBookmark;
        const QString path = "set " + Keys::storageDirectoryPath;
        // The path is written even when all goes well, because the bookmark is the authority on
        // where the folder is and the stored path is brought in line with it.
        QTest::addRow("bookmark resolves")
            << false << false << false << false << true << QStringList{path};
        QTest::addRow("stale bookmark is renewed first")
            << true << false << false << false << true << QStringList{bookmark, path};
        QTest::addRow("stale bookmark that can't be renewed")
            << true << true << false << false << true << QStringList{path};
        QTest::addRow("bookmark no longer resolves")
            << false << false << true << false << false << QStringList();
        QTest::addRow("access does not start")
            << false << false << false << true << false << QStringList();
    }

    void restoringAccess()
    {
        QFETCH(bool, stale);
        QFETCH(bool, renewalFails);
        QFETCH(bool, unresolvable);
        QFETCH(bool, accessDenied);
        QFETCH(bool, opens);
        QFETCH(QStringList, writes);
        // The bookmark leads to one folder and the stored path names another, so the path shown
        // afterwards tells which of the two was followed.
        const QString picked = QStringLiteral("/mnt/usb/shots");
        const QString stored = QStringLiteral("/old/place");
        const QByteArray data = FakeBookmarks::dataFor(picked);
        m_defaults.values.insert(Keys::storageDirectoryBookmark, data);
        m_defaults.values.insert(Keys::storageDirectoryPath, stored);
        if (stale)
            m_bookmarks.stale << picked;
        if (renewalFails)
            m_bookmarks.failCreating << picked;
        if (unresolvable)
            m_bookmarks.unresolvable << picked;
        if (accessDenied)
            m_bookmarks.denyAccess << picked;

        // The constructor does all the work under test, so the fakes have to be set up completely
        // before this line.
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        QCOMPARE(m_defaults.writes, writes);
        // The fake logs the attempt to create a bookmark even when it fails, so a stale one shows
        // up here with or without a successful renewal.
        QCOMPARE(m_bookmarks.created, stale ? QStringList{picked} : QStringList());
        // A renewed bookmark for the same folder has the same bytes in the fake, so this holds in
        // all rows. It matters most where renewal failed: the old data must not be replaced with
        // something empty.
        QCOMPARE(m_defaults.values.value(Keys::storageDirectoryBookmark).toByteArray(), data);
        if (opens) {
            QCOMPARE(settings.activeSecurityScopedURL(), QUrl::fromLocalFile(picked));
            QCOMPARE(settings.storageDirectoryPath(), picked);
            QCOMPARE(m_bookmarks.open, QSet<QString>{picked});
        } else {
            // With no access the store falls back to the path as stored, and no folder may be left
            // open behind it.
            QCOMPARE(settings.activeSecurityScopedURL(), std::nullopt);
            QCOMPARE(settings.storageDirectoryPath(), stored);
            QCOMPARE(settings.storageDirectoryURL(), QUrl::fromLocalFile(stored));
            QVERIFY(m_bookmarks.open.isEmpty());
        }
    }

    void aBookmarkStoredAsTextIsIgnored()
    {
        // The bytes would resolve if they were stored as data; as a string they are passed over
        // without an attempt to open the folder and without touching the stored path.
        m_defaults.values.insert(
            Keys::storageDirectoryBookmark,
            QString::fromUtf8(FakeBookmarks::dataFor(QStringLiteral("/mnt/x"))));
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        QCOMPARE(settings.activeSecurityScopedURL(), std::nullopt);
        QVERIFY(m_bookmarks.open.isEmpty());
        QCOMPARE(m_defaults.writes, QStringList());
    }

    void choosingAFolder()
    {
        const QString first = QStringLiteral("/mnt/first");
        const QString second = QStringLiteral("/mnt/second");
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        QSignalSpy urlChanged(&settings, &AppSettings::storageDirectoryURLChanged);
        settings.setStorageDirectory(QUrl::fromLocalFile(first));
        QCOMPARE(m_defaults.values.value(Keys::storageDirectoryBookmark).toByteArray(),
                 FakeBookmarks::dataFor(first));
        QCOMPARE(settings.activeSecurityScopedURL(), QUrl::fromLocalFile(first));
        QCOMPARE(settings.storageDirectoryPath(), first);
        QCOMPARE(m_defaults.values.value(Keys::storageDirectoryPath).toString(), first);
        // Choosing a folder changes both the path and the accessed folder, so the number of
        // signals is left open; at least one must arrive.
        QVERIFY(urlChanged.count() > 0);

        settings.setStorageDirectory(QUrl::fromLocalFile(second));
        // Access to the first folder has to be given up when the second takes over, or each change
        // of folder would leave one more open.
        QCOMPARE(m_bookmarks.stopped, QStringList{first});
        QCOMPARE(m_bookmarks.open, QSet<QString>{second});
        QCOMPARE(settings.storageDirectoryURL(), QUrl::fromLocalFile(second));

        // The next start reopens the folder chosen last.
        m_bookmarks.open.clear();
        // The first store is still alive at this point, so the fake's list of open folders was
        // emptied by hand, as the end of a process would do.
        AppSettings next(m_defaults, m_bookmarks, m_paths);
        QCOMPARE(next.activeSecurityScopedURL(), QUrl::fromLocalFile(second));
    }

    void aFolderThatCantBeBookmarkedForgetsTheOldBookmark()
    {
        const QString first = QStringLiteral("/mnt/first");
        const QString second = QStringLiteral("/mnt/second");
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        settings.setStorageDirectory(QUrl::fromLocalFile(first));
        // Both ways into the second folder are shut: no bookmark can be made for it and access
        // does not start. The choice must still hold as a plain path.
        m_bookmarks.failCreating << second;
        m_bookmarks.denyAccess << second;
        settings.setStorageDirectory(QUrl::fromLocalFile(second));
        // If the bookmark of the first folder stayed, the next start would resolve it and write
        // /mnt/first over the stored path, as the restoring test shows, and the user's latest
        // choice would be lost.
        QVERIFY(!m_defaults.values.contains(Keys::storageDirectoryBookmark));
        QCOMPARE(settings.activeSecurityScopedURL(), std::nullopt);
        QCOMPARE(settings.storageDirectoryPath(), second);
        QCOMPARE(settings.storageDirectoryURL(), QUrl::fromLocalFile(second));

        // Without the old bookmark the next start stays with the folder chosen last.
        AppSettings next(m_defaults, m_bookmarks, m_paths);
        QCOMPARE(next.activeSecurityScopedURL(), std::nullopt);
        QCOMPARE(next.storageDirectoryPath(), second);
    }

    // Rows pair the text as written with the folder captures really go to. "/srv/../shots/" is
    // cleaned to "/shots", since .. cancels srv and the last slash is dropped. A tilde counts only
    // when a slash follows it directly; "~" and "~bob/caps" are refused like relative paths.
    void onlyAnAbsoluteCapturesFolderIsUsed_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("folder");
        const QString fallback = QStringLiteral("/home/user/Pictures/Tessarine");
        QTest::addRow("absolute") << "/srv/shots"
                                  << "/srv/shots";
        QTest::addRow("absolute, with .. and a slash at the end") << "/srv/../shots/"
                                                                  << "/shots";
        QTest::addRow("a leading ~/") << "~/caps"
                                      << "/home/user/caps";
        QTest::addRow("empty") << "" << fallback;
        QTest::addRow("relative") << "relcaps" << fallback;
        QTest::addRow("relative, starting with a dot") << "./caps" << fallback;
        QTest::addRow("~ alone") << "~" << fallback;
        QTest::addRow("another user's home") << "~bob/caps" << fallback;
    }

    void onlyAnAbsoluteCapturesFolderIsUsed()
    {
        QFETCH(QString, written);
        QFETCH(QString, folder);
        // A row counts as refused when its folder equals the fallback, so a new row for an
        // accepted path must not name the default folder, or a log line would be expected for it.
        const bool refused = folder == u"/home/user/Pictures/Tessarine";
        const QByteArray expectedLog =
            refused ? QStringLiteral("[Tessarine] The captures folder “%1” is not an absolute "
                                     "path; captures go to /home/user/Pictures/Tessarine\n")
                          .arg(written)
                          .toUtf8()
                    : QByteArray();

        // Written by hand in the settings file, read at start.
        m_defaults.values.insert(Keys::storageDirectoryPath, written);
        {
            // The capture has to begin before the store is built, since the constructor prints the
            // line. The braces end this capture before the second one starts.
            StdoutCapture output;
            AppSettings settings(m_defaults, m_bookmarks, m_paths);
            QCOMPARE(output.text(), expectedLog);
            // The getter and the stored value keep the text exactly as written, even when it is
            // refused; only the URL shows the folder in use. Code that opens files must go by the
            // URL.
            QCOMPARE(settings.storageDirectoryPath(), written);
            QCOMPARE(settings.storageDirectoryURL(), QUrl::fromLocalFile(folder));
        }
        QCOMPARE(m_defaults.values.value(Keys::storageDirectoryPath).toString(), written);

        // Set while running: one line for the change, none for setting it again.
        m_defaults.values.clear();
        // Built from an emptied store and before the capture starts, so it begins at the default
        // folder and the output below comes from the setters alone.
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        StdoutCapture output;
        settings.setStorageDirectoryPath(written);
        settings.setStorageDirectoryPath(written);
        QCOMPARE(output.text(), expectedLog);
        QCOMPARE(settings.storageDirectoryPath(), written);
        QCOMPARE(settings.storageDirectoryURL(), QUrl::fromLocalFile(folder));
        QCOMPARE(m_defaults.values.value(Keys::storageDirectoryPath).toString(), written);
    }

    // A reset undoes all three parts of a chosen folder: the access is stopped, the bookmark is
    // removed and the path returns to the default. The second store shows that nothing is left
    // that would reopen the picked folder.
    void resettingTheFolder()
    {
        const QString picked = QStringLiteral("/mnt/picked");
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        settings.setStorageDirectory(QUrl::fromLocalFile(picked));
        settings.resetStorageDirectoryToDefault();
        QCOMPARE(m_bookmarks.stopped, QStringList{picked});
        QVERIFY(m_bookmarks.open.isEmpty());
        QVERIFY(!m_defaults.values.contains(Keys::storageDirectoryBookmark));
        QCOMPARE(settings.activeSecurityScopedURL(), std::nullopt);
        QCOMPARE(settings.storageDirectoryPath(), QStringLiteral("/home/user/Pictures/Tessarine"));

        AppSettings next(m_defaults, m_bookmarks, m_paths);
        QCOMPARE(next.activeSecurityScopedURL(), std::nullopt);
        QVERIFY(m_bookmarks.open.isEmpty());
    }

    void launchAtLogin()
    {
        FakeLoginItemService service;
        AppSettings::setLaunchAtLogin(service, true);
        QCOMPARE(service.status(), LoginItemService::Status::enabled);
        AppSettings::setLaunchAtLogin(service, false);
        QCOMPARE(service.status(), LoginItemService::Status::notRegistered);
        QCOMPARE(m_defaults.writes, QStringList());

        service.failure = QStringLiteral("The autostart folder is read-only");
        StdoutCapture output;
        AppSettings::setLaunchAtLogin(service, true);
        QCOMPARE(output.text(), QByteArray("[Tessarine] Launch at login update failed: "
                                           "The autostart folder is read-only\n"));
        // The successful call was the first and the failing one the second: the fake counts
        // attempts. The failure is reported in the log and does not reach the caller.
        QCOMPARE(service.registerCount, 2);
    }

    void launchAtLoginProperty()
    {
        FakeLoginItemService service;
        AppSettings settings(m_defaults, m_bookmarks, m_paths);
        // Until a login-item service is set there is nothing to ask, and the property reads as
        // off.
        QCOMPARE(settings.launchAtLogin(), false);
        settings.setLoginItemService(&service);
        // The spy starts after the service is set, so a signal from that step, if there is one,
        // stays out of the count at the end.
        QSignalSpy changed(&settings, &AppSettings::launchAtLoginChanged);
        settings.setProperty("launchAtLogin", true);
        QCOMPARE(service.status(), LoginItemService::Status::enabled);
        QCOMPARE(settings.launchAtLogin(), true);
        // Read from the service every time: an entry removed behind our back reads as off.
        AppSettings::setLaunchAtLogin(service, false);
        QCOMPARE(settings.property("launchAtLogin").toBool(), false);
        // A write that fails still notifies, so a switch shows the real state again.
        service.failure = QStringLiteral("read-only");
        StdoutCapture output;
        settings.setLaunchAtLoginEnabled(true);
        QCOMPARE(settings.launchAtLogin(), false);
        // One signal comes from the setProperty call and one from the failed set. The static call
        // in between has no settings object to emit from, so it adds none.
        QCOMPARE(changed.size(), 2);
    }

    // The file as an earlier Tessarine left it, written by hand: every stored case name and
    // day count still reads as the same case.
    void anOlderSettingsFileReadsTheSame_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");
        QTest::addRow("vision only")
            << QByteArray("Tessarine.ai.ocrEngineMode=visionOnly") << QByteArray("ocrEngineMode")
            << QVariant::fromValue(OCREngineMode::visionOnly);
        QTest::addRow("model only")
            << QByteArray("Tessarine.ai.ocrEngineMode=mlxVLMOnly") << QByteArray("ocrEngineMode")
            << QVariant::fromValue(OCREngineMode::mlxVLMOnly);
        QTest::addRow("hybrid") << QByteArray("Tessarine.ai.ocrEngineMode=hybridVisionAndMLX")
                                << QByteArray("ocrEngineMode")
                                << QVariant::fromValue(OCREngineMode::hybridVisionAndMLX);
        QTest::addRow("fast preset")
            << QByteArray("Tessarine.ai.mlxModelPreset=fastVLM05B") << QByteArray("mlxModelPreset")
            << QVariant::fromValue(MLXVLMPreset::fastVLM05B);
        QTest::addRow("gemma preset")
            << QByteArray("Tessarine.ai.mlxModelPreset=gemma3_4B") << QByteArray("mlxModelPreset")
            << QVariant::fromValue(MLXVLMPreset::gemma3_4B);
        QTest::addRow("custom preset")
            << QByteArray("Tessarine.ai.mlxModelPreset=custom") << QByteArray("mlxModelPreset")
            << QVariant::fromValue(MLXVLMPreset::custom);
        QTest::addRow("seven days")
            << QByteArray("Tessarine.retentionDays=7") << QByteArray("retentionPeriod")
            << QVariant::fromValue(RetentionPeriod::sevenDays);
        QTest::addRow("ninety days")
            << QByteArray("Tessarine.retentionDays=90") << QByteArray("retentionPeriod")
            << QVariant::fromValue(RetentionPeriod::ninetyDays);
    }

    void anOlderSettingsFileReadsTheSame()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("Tessarine.conf"));
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // QSettings keeps keys without a group under [General] in this format. The dots in the key
        // are plain characters; a slash is what would mark a group.
        text.write("[General]\n" + line + "\n");
        // Closing flushes the text to disk before the real defaults class opens the same path.
        text.close();
        QSettingsDefaults defaults(file);
        AppSettings settings(defaults, m_bookmarks, m_paths);
        QCOMPARE(settings.property(property.constData()), expected);
    }

    void settingsFileOnDisk()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("Tessarine.conf"));
        {
            QSettingsDefaults defaults(file);
            AppSettings settings(defaults, m_bookmarks, m_paths);
            // Building a store on a path where no file exists must not create one; the file
            // appears with the first set.
            QVERIFY(!QFile::exists(file));

            settings.setRetentionPeriod(RetentionPeriod::ninetyDays);
            // On disk at once, without waiting for the store to go away.
            QSettings onDisk(file, QSettings::NativeFormat);
            QCOMPARE(onDisk.value(Keys::retentionDays).toInt(), 90);

            settings.setAutoDeleteEnabled(false);
            settings.setCopyToClipboardAutomatically(true);
            // The shortcut is stored as a byte array, and it has to come back from the file as
            // one: the same JSON returned as a string would be ignored in favour of the default 22
            // with 768.
            settings.setWindowCaptureShortcut({122, 6912});
            settings.setOcrEngineMode(OCREngineMode::visionOnly);
            settings.setMlxModelPreset(MLXVLMPreset::custom);
            settings.setCustomMLXModelID(QStringLiteral("me/model"));
            settings.setMlxIdleUnloadMinutes(25);
            // The 250 milliseconds are there on purpose: a file format that kept whole seconds
            // would fail the comparison at the end.
            settings.setLastCleanupDate(
                QDateTime(QDate(2026, 5, 1), QTime(8, 30, 15, 250), QTimeZone::utc()));
        }
        // Booleans and numbers come back from the file as text; they read the same.
        QSettingsDefaults defaults(file);
        AppSettings settings(defaults, m_bookmarks, m_paths);
        QCOMPARE(settings.retentionPeriod(), RetentionPeriod::ninetyDays);
        QCOMPARE(settings.autoDeleteEnabled(), false);
        QCOMPARE(settings.copyToClipboardAutomatically(), true);
        // This setting was never set, so its default of true must still apply beside the stored
        // ones.
        QCOMPARE(settings.showFloatingPreview(), true);
        QCOMPARE(settings.windowCaptureShortcut(), (HotkeyShortcut{122, 6912}));
        QCOMPARE(settings.ocrEngineMode(), OCREngineMode::visionOnly);
        QCOMPARE(settings.mlxModelPreset(), MLXVLMPreset::custom);
        QCOMPARE(settings.customMLXModelID(), QStringLiteral("me/model"));
        QCOMPARE(settings.mlxIdleUnloadMinutes(), 25);
        QCOMPARE(settings.lastCleanupDate(),
                 QDateTime(QDate(2026, 5, 1), QTime(8, 30, 15, 250), QTimeZone::utc()));
    }
};

// The guiless main sets up a QCoreApplication, so the tests run without a display. The moc file
// has to be included below because the class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(tst_AppSettings)
#include "tst_AppSettings.moc"
