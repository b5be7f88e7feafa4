// The system screenshot shortcuts over the plain JSON domain (the dictionary rules), over
// GNOME Shell's keys (a schema of our own in GSettings' memory back end), and the reload tool.
#include <gio/gio.h>

#include "services/SystemScreenshotShortcuts.h"

#include "fakes/StdoutCapture.h"
#include "platform/prefdomain/GnomeShellScreenshotKeys.h"
#include "platform/prefdomain/JsonFilePreferenceDomain.h"
#include "platform/prefdomain/ScreenshotKeysDomain.h"
#include "platform/prefdomain/UnsupportedPreferenceDomain.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The ids that count as screenshot shortcuts. The shortcuts are off when all five entries are, so
// a change to this list also changes what the dictionary tests expect. Loops over it look entries
// up by id, so its order carries no meaning.
const QStringList screenshotIds{"28", "29", "30", "31", "184"};

// Takes the enabled member as a QVariant, not a bool, so that a test can store the wrong type or,
// with an invalid QVariant, leave the member out entirely. Without a value of its own the entry
// gets the type "custom", which differs from the "standard" of a newly created entry.
QVariantMap entry(const QVariant &enabled, const QVariantMap &value = {})
{
    QVariantMap map{
        {QStringLiteral("value"), value.isEmpty() ? QVariantMap{{"type", "custom"}} : value}};
    if (enabled.isValid())
        map.insert(QStringLiteral("enabled"), enabled);
    return map;
}

// The bool converts to a valid QVariant, so these entries do have their enabled member. The tests
// start from this well-formed dictionary and spoil a single entry.
QVariantMap allFive(bool enabled)
{
    QVariantMap hotkeys;
    for (const QString &id : screenshotIds)
        hotkeys.insert(id, entry(enabled));
    return hotkeys;
}

// The angle brackets of the bindings are escaped because the defaults sit inside XML:
// '&lt;Shift&gt;Print' is read as '<Shift>Print'. The fixed path lets g_settings_new() open the
// schema by its id alone, and the type "as" is what the string-list calls below require.
const char *const gnomeSchema = R"(<schemalist>
  <schema id="org.gnome.shell.keybindings" path="/org/gnome/shell/keybindings/">
    <key name="screenshot" type="as"><default>['&lt;Shift&gt;Print']</default></key>
    <key name="show-screenshot-ui" type="as"><default>['Print']</default></key>
    <key name="screenshot-window" type="as"><default>['&lt;Alt&gt;Print']</default></key>
  </schema>
</schemalist>)";

// Reads the value in effect: what was set, or else the schema's default. g_settings_new() aborts
// the process when the schema is not found, so initTestCase() must have run first.
QStringList gnomeBindings(const char *key)
{
    GSettings *settings = g_settings_new("org.gnome.shell.keybindings");
    gchar **values = g_settings_get_strv(settings, key);
    QStringList list;
    for (gchar **value = values; *value; ++value)
        list << QString::fromUtf8(*value);
    // Frees the strings and the array holding them; the list has its own QString copies by now.
    g_strfreev(values);
    g_object_unref(settings);
    return list;
}

// Stores a value of the user's own, even when the list is empty. An empty list is thus not the
// same as a reset: it hides the schema's default, while resetGnomeBindings() brings it back.
void setGnomeBindings(const char *key, const QStringList &list)
{
    GSettings *settings = g_settings_new("org.gnome.shell.keybindings");
    // Owns the UTF-8 bytes until the call below is done, because the pointers in values merely
    // borrow them. They are taken in a second loop, once this vector has stopped growing.
    std::vector<QByteArray> utf8;
    for (const QString &binding : list)
        utf8.push_back(binding.toUtf8());
    std::vector<const gchar *> values;
    for (const QByteArray &value : utf8)
        values.push_back(value.constData());
    // The array has no length of its own and ends at the null pointer. For an empty list this is
    // its sole element, which stores an empty array.
    values.push_back(nullptr);
    g_settings_set_strv(settings, key, values.data());
    g_object_unref(settings);
}

// The memory back end keeps its values for the life of the process, so without this a test would
// start from the bindings an earlier one left.
void resetGnomeBindings()
{
    GSettings *settings = g_settings_new("org.gnome.shell.keybindings");
    for (const char *key : {"screenshot", "show-screenshot-ui", "screenshot-window"})
        g_settings_reset(settings, key);
    g_object_unref(settings);
}

} // namespace

// Runs the service over one preference domain after another and checks both what it reports and
// what the store then holds. The dictionary tests use a JSON file each, the GNOME tests share the
// in-memory settings and therefore set them up first, and switching goes through apply(), which
// waits for the service's callback. initTestCase() has to prepare the schema before any GSettings
// call.
class tst_SystemScreenshotShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // GSettings reads these once, at its first use.
        QFile schema(m_folder.filePath(QStringLiteral("org.gnome.shell.keybindings.gschema.xml")));
        QVERIFY(schema.open(QIODevice::WriteOnly));
        schema.write(gnomeSchema);
        schema.close();
        // Compiles the schema into the same folder, which is the form GSettings loads. The file
        // must be closed by then so that its content is on disk. A compiler that is missing or
        // fails gives a result other than 0 and ends the run here.
        QCOMPARE(QProcess::execute(QStringLiteral("glib-compile-schemas"), {m_folder.path()}), 0);
        qputenv("GSETTINGS_SCHEMA_DIR", m_folder.path().toUtf8());
        // Keeps the bindings in this process, so the tests neither read nor change the settings of
        // the desktop they run on.
        qputenv("GSETTINGS_BACKEND", "memory");
    }

    // The rule behind the rows: disabled is reported when all five entries are dictionaries whose
    // enabled member is the Boolean false. One entry that is missing, malformed or enabled makes
    // the answer false.
    void readsTheDictionary_data()
    {
        QTest::addColumn<QVariant>("hotkeys");
        QTest::addColumn<bool>("disabled");
        // An invalid QVariant tells the test to store nothing at all.
        QTest::addRow("no dictionary") << QVariant() << false;
        QTest::addRow("not a dictionary") << QVariant(QVariantList{1, 2}) << false;
        QTest::addRow("all five disabled") << QVariant(allFive(false)) << true;
        QVariantMap fourOfFive = allFive(false);
        fourOfFive.insert(QStringLiteral("184"), entry(true));
        QTest::addRow("four of five disabled") << QVariant(fourOfFive) << false;
        QVariantMap withoutEnabled = allFive(false);
        withoutEnabled.insert(QStringLiteral("30"), entry(QVariant()));
        QTest::addRow("an entry without enabled") << QVariant(withoutEnabled) << false;
        QVariantMap notADictionary = allFive(false);
        notADictionary.insert(QStringLiteral("31"), QStringLiteral("off"));
        QTest::addRow("an entry that is not a dictionary") << QVariant(notADictionary) << false;
        QVariantMap numberForBoolean = allFive(false);
        // 0 would convert to false, so this row fails if the service converts the member without
        // checking its type.
        numberForBoolean.insert(QStringLiteral("28"), entry(0));
        QTest::addRow("enabled that is not a Boolean") << QVariant(numberForBoolean) << false;
        QVariantMap missingOne = allFive(false);
        missingOne.remove(QStringLiteral("29"));
        QTest::addRow("a missing entry") << QVariant(missingOne) << false;
    }

    void readsTheDictionary()
    {
        QFETCH(QVariant, hotkeys);
        QFETCH(bool, disabled);
        const QString path = m_folder.filePath(QStringLiteral("read.json"));
        // The rows share one file name, so what an earlier row stored has to go before this one
        // writes.
        QFile::remove(path);
        {
            JsonFilePreferenceDomain domain(path);
            if (hotkeys.isValid())
                domain.setValue(QStringLiteral("AppleSymbolicHotKeys"), hotkeys);
            // Also expected to succeed in the row that has set nothing. The block then ends the
            // writing domain, and a second one reads the file afresh.
            QVERIFY(domain.synchronize());
        }
        JsonFilePreferenceDomain domain(path); // as stored, JSON numbers and all
        SystemScreenshotShortcuts shortcuts(domain);
        QCOMPARE(shortcuts.systemScreenshotShortcutsDisabled(), disabled);
    }

    // Starts with no file, so the entries have to come from the service's own defaults. The result
    // is read from the file and not through the domain, which shows that the switch has reached
    // the disk.
    void disablingWithoutADictionaryCreatesTheFiveEntries()
    {
        const QString path = m_folder.filePath(QStringLiteral("create.json"));
        JsonFilePreferenceDomain domain(path);
        SystemScreenshotShortcuts shortcuts(domain);
        QCOMPARE(apply(shortcuts, true), true);
        QVERIFY(shortcuts.systemScreenshotShortcutsDisabled());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QVariantMap stored = QJsonDocument::fromJson(file.readAll())
                                       .object()
                                       .value(QStringLiteral("AppleSymbolicHotKeys"))
                                       .toObject()
                                       .toVariantMap();
        // Together with the lookups below this proves that the five ids are there and no others.
        QCOMPARE(stored.keys().size(), 5);
        // The parameters expected for each id, in their stored order.
        const QMap<QString, QList<int>> parameters{{"28", {51, 20, 1179648}},
                                                   {"29", {51, 20, 1441792}},
                                                   {"30", {52, 21, 1179648}},
                                                   {"31", {52, 21, 1441792}},
                                                   {"184", {53, 23, 1179648}}};
        for (const QString &id : screenshotIds) {
            const QVariantMap created = stored.value(id).toMap();
            // A missing member would be an invalid QVariant, which does not equal false, so this
            // also checks that enabled was written.
            QCOMPARE(created.value(QStringLiteral("enabled")), QVariant(false));
            const QVariantMap value = created.value(QStringLiteral("value")).toMap();
            QCOMPARE(value.value(QStringLiteral("type")), QVariant(QStringLiteral("standard")));
            // Numbers read from JSON need not come back as int, so they are converted before the
            // lists are compared.
            QList<int> numbers;
            for (const QVariant &number : value.value(QStringLiteral("parameters")).toList())
                numbers << number.toInt();
            QCOMPARE(numbers, parameters.value(id));
        }
    }

    // Fills the dictionary with things a careless rewrite would lose: parameters unlike the
    // defaults, a member the service does not know, and an id outside the five.
    void enablingChangesOnlyTheEnabledMembers()
    {
        QVariantMap hotkeys = allFive(false);
        const QVariantMap ownValue{{"parameters", QVariantList{1, 2, 3}}, {"type", "standard"}};
        hotkeys.insert(QStringLiteral("30"), entry(false, ownValue));
        QVariantMap withExtra = entry(false);
        withExtra.insert(QStringLiteral("note"), QStringLiteral("kept"));
        hotkeys.insert(QStringLiteral("184"), withExtra);
        hotkeys.insert(QStringLiteral("60"), entry(true));
        JsonFilePreferenceDomain domain(m_folder.filePath(QStringLiteral("enable.json")));
        domain.setValue(QStringLiteral("AppleSymbolicHotKeys"), hotkeys);
        SystemScreenshotShortcuts shortcuts(domain);

        QCOMPARE(apply(shortcuts, false), true);
        // The expected result is the input with enabled set to true in the five entries. Comparing
        // whole maps makes a member lost or added elsewhere fail too.
        QVariantMap expected = hotkeys;
        for (const QString &id : screenshotIds) {
            QVariantMap changed = expected.value(id).toMap();
            changed.insert(QStringLiteral("enabled"), true);
            expected.insert(id, changed);
        }
        QCOMPARE(domain.value(QStringLiteral("AppleSymbolicHotKeys")).toMap(), expected);
        QVERIFY(!shortcuts.systemScreenshotShortcutsDisabled());
    }

    // A number in place of an entry has no members to keep, so the service must put a complete
    // default entry there. For "31" these are the same parameters, 52, 21 and 1441792, as when the
    // dictionary is created from nothing.
    void disablingReplacesAnEntryThatIsNotADictionary()
    {
        QVariantMap hotkeys = allFive(true);
        hotkeys.insert(QStringLiteral("31"), 7);
        JsonFilePreferenceDomain domain(m_folder.filePath(QStringLiteral("replace.json")));
        domain.setValue(QStringLiteral("AppleSymbolicHotKeys"), hotkeys);
        SystemScreenshotShortcuts shortcuts(domain);
        QCOMPARE(apply(shortcuts, true), true);
        const QVariantMap replaced = domain.value(QStringLiteral("AppleSymbolicHotKeys"))
                                         .toMap()
                                         .value(QStringLiteral("31"))
                                         .toMap();
        QCOMPARE(replaced.value(QStringLiteral("enabled")), QVariant(false));
        QCOMPARE(
            replaced.value(QStringLiteral("value")).toMap().value(QStringLiteral("parameters")),
            QVariant(QVariantList{52, 21, 1441792}));
        QVERIFY(shortcuts.systemScreenshotShortcutsDisabled());
    }

    // With a domain that stores nothing, switching has to answer false and the state must not
    // pretend to have changed. The answer still has to come through the callback, since apply()
    // waits for it.
    void aDesktopWithoutKnownKeysClaimsNothing()
    {
        UnsupportedPreferenceDomain domain;
        SystemScreenshotShortcuts shortcuts(domain);
        QVERIFY(!shortcuts.systemScreenshotShortcutsDisabled());
        QCOMPARE(apply(shortcuts, true), false);
        QVERIFY(!shortcuts.systemScreenshotShortcutsDisabled());
    }

    // Walks through one full cycle: bindings in place, emptied by disabling, then restored by
    // another instance that shares nothing with the first but the file of saved bindings and the
    // settings themselves.
    void gnomeKeysAreEmptiedAndTheUsersBindingsRestored()
    {
        QVERIFY(GnomeShellScreenshotKeys::isAvailable());
        resetGnomeBindings();
        // One key gets two bindings of the user's own, so that losing one or changing their order
        // shows; the other two keys stay at their defaults.
        setGnomeBindings("screenshot",
                         {QStringLiteral("<Super>p"), QStringLiteral("<Shift>Print")});
        // The test does not create the "gnome" folder; keeping the bindings must work all the
        // same.
        const QString saved = m_folder.filePath(QStringLiteral("gnome/saved.json"));
        GnomeShellScreenshotKeys domain(saved);
        SystemScreenshotShortcuts shortcuts(domain);
        QVERIFY(!shortcuts.systemScreenshotShortcutsDisabled());

        QCOMPARE(apply(shortcuts, true), true);
        QVERIFY(shortcuts.systemScreenshotShortcutsDisabled());
        // For GNOME, disabled means that all three keys hold an empty list.
        for (const char *key : {"screenshot", "show-screenshot-ui", "screenshot-window"})
            QCOMPARE(gnomeBindings(key), QStringList());

        // A new instance, as after a restart, finds the bindings that were kept.
        GnomeShellScreenshotKeys later(saved);
        SystemScreenshotShortcuts again(later);
        QVERIFY(again.systemScreenshotShortcutsDisabled());
        QCOMPARE(apply(again, false), true);
        QVERIFY(!again.systemScreenshotShortcutsDisabled());
        QCOMPARE(gnomeBindings("screenshot"), (QStringList{"<Super>p", "<Shift>Print"}));
        // These two were never set by the user. The check reads the value in effect, so it holds
        // whether the default was written back or the key was reset.
        QCOMPARE(gnomeBindings("show-screenshot-ui"), QStringList{"Print"});
        QCOMPARE(gnomeBindings("screenshot-window"), QStringList{"<Alt>Print"});
    }

    // The keys are emptied behind the service's back, as if the user had done so. They count as
    // disabled, but the file of kept bindings does not exist, so enabling has to fall back on the
    // schema's defaults.
    void enablingGnomeKeysWithNothingKeptGivesTheDesktopsDefaults()
    {
        resetGnomeBindings();
        for (const char *key : {"screenshot", "show-screenshot-ui", "screenshot-window"})
            setGnomeBindings(key, {});
        GnomeShellScreenshotKeys domain(m_folder.filePath(QStringLiteral("gnome/none.json")));
        SystemScreenshotShortcuts shortcuts(domain);
        QVERIFY(shortcuts.systemScreenshotShortcutsDisabled());
        QCOMPARE(apply(shortcuts, false), true);
        QCOMPARE(gnomeBindings("screenshot"), QStringList{"<Shift>Print"});
        QCOMPARE(gnomeBindings("show-screenshot-ui"), QStringList{"Print"});
    }

    void theDesktopChoosesTheDomain_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<bool>("readsADictionary");
        QTest::addRow("GNOME") << "GNOME" << true;
        // The variable is a colon-separated list, so GNOME must be found as one of its parts and
        // not just as the whole value.
        QTest::addRow("Ubuntu's GNOME") << "ubuntu:GNOME" << true;
        QTest::addRow("Plasma") << "KDE" << false;
        QTest::addRow("none") << "" << false;
    }

    // Tells the domains apart by behaviour: the one for GNOME answers the dictionary's key with a
    // valid value, the one for an unknown desktop with an invalid one. The GNOME rows need the
    // schema from initTestCase().
    void theDesktopChoosesTheDomain()
    {
        QFETCH(QString, desktop);
        QFETCH(bool, readsADictionary);
        qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
        const auto domain =
            createScreenshotKeysDomain(m_folder.filePath(QStringLiteral("choose.json")));
        QCOMPARE(domain->value(QStringLiteral("AppleSymbolicHotKeys")).isValid(), readsADictionary);
        // The environment belongs to the whole process, so the row's desktop would otherwise carry
        // over into later tests.
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    // The script leaves its arguments in a file named after itself: run as activateSettings with
    // -u, it writes "-u" to activateSettings.ran. A tool without the execute permission is passed
    // over silently, whereas one that has it but cannot be started leaves a line in the log.
    void theReloadToolRunsWithItsArgumentWhenExecutable_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QString>("log");
        QTest::addRow("an executable tool")
            << QByteArray("#!/bin/sh\necho \"$*\" > \"$0.ran\"\n") << true << true << QString();
        QTest::addRow("not executable")
            << QByteArray("#!/bin/sh\necho \"$*\" > \"$0.ran\"\n") << false << false << QString();
        // The file passes the check for the execute permission, but its interpreter does not
        // exist, so starting it fails. Only the beginning of the message is compared, as the
        // reason after it depends on the system.
        QTest::addRow("cannot be launched")
            << QByteArray("#!/nonexistent/interpreter\n") << true << false
            << QStringLiteral("[Tessarine] Failed to run activateSettings: ");
    }

    void theReloadToolRunsWithItsArgumentWhenExecutable()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, executable);
        QFETCH(bool, runs);
        QFETCH(QString, log);
        QTemporaryDir folder;
        const QString tool = folder.filePath(QStringLiteral("activateSettings"));
        QFile file(tool);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script);
        // Must come before the switch: the script has to be on disk in full, and Linux refuses to
        // execute a file that is still open for writing.
        file.close();
        // A newly created file has no execute permission, so the "not executable" row needs no
        // step of its own.
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);

        JsonFilePreferenceDomain domain(folder.filePath(QStringLiteral("domain.json")));
        SystemScreenshotShortcuts shortcuts(domain);
        shortcuts.setReloadToolPath(tool);
        // Begins once the setup is done, so the lines counted below come from the switch.
        StdoutCapture capture;
        // True in all three rows: the answer tells whether the preferences were stored, and a tool
        // that does not run leaves it unchanged.
        QCOMPARE(apply(shortcuts, true), true);
        // The tool has finished when the switch reports back.
        QFile ran(tool + QStringLiteral(".ran"));
        QCOMPARE(ran.exists(), runs);
        if (runs) {
            QVERIFY(ran.open(QIODevice::ReadOnly));
            QCOMPARE(ran.readAll().trimmed(), QByteArray("-u"));
        }
        const QStringList lines = capture.lines();
        if (log.isEmpty()) {
            QVERIFY(lines.isEmpty());
        } else {
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.first().startsWith(log), qPrintable(lines.first()));
        }
    }

private:
    // Switches and waits for the answer, which must come after the call has returned.
    bool apply(SystemScreenshotShortcuts &shortcuts, bool disabled)
    {
        // Empty until the callback runs, which keeps "no answer yet" apart from the answer false.
        std::optional<bool> answer;
        shortcuts.setSystemScreenshotShortcutsDisabled(
            disabled, this, [&](bool synchronized) { answer = synchronized; });
        // On failure QVERIFY and QTRY_VERIFY return without a value, which a function returning
        // bool does not allow, so each sits in a lambda of its own. A failure is still recorded
        // against the test, but the function carries on.
        [&] { QVERIFY(!answer.has_value()); }();
        // Runs the event loop until the answer arrives or the time is up.
        [&] { QTRY_VERIFY(answer.has_value()); }();
        // Without an answer the result is false. A test that expects false does not pass by that,
        // since the wait above has already recorded the failure.
        return answer.value_or(false);
    }

    // Holds the compiled schema and the JSON files, and is removed with the test object. The tests
    // keep out of each other's way by using different file names in it.
    QTemporaryDir m_folder;
};

// Needs no display, but does create the application object whose event loop apply() waits on.
QTEST_GUILESS_MAIN(tst_SystemScreenshotShortcuts)
#include "tst_SystemScreenshotShortcuts.moc"
