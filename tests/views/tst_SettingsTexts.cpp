// What the settings window's tabs and the onboarding decide that needs no service: the
// tabs' raw values and symbols, the General tab's permission row and folder path, the
// clean-up texts with their counts, and the model section's rows, states and buttons.
#include "model/CleanupResult.h"
#include "views/AIOCRSettingsTexts.h"
#include "views/AutoCleanupSettingsState.h"
#include "views/GeneralSettingsTexts.h"
#include "views/PermissionOnboardingTexts.h"
#include "views/SettingsTab.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

class tst_SettingsTexts : public QObject
{
    Q_OBJECT

private slots:
    void settingsTabs()
    {
        QStringList titles, icons;
        // Each tab must survive the way to its raw value and back. Collecting the values in the
        // same loop also fixes the order of the tabs.
        for (SettingsTab tab : allSettingsTabs) {
            titles << toRawValue(tab);
            icons << icon(tab);
            QCOMPARE(settingsTabFromRawValue(toRawValue(tab)), tab);
        }
        QCOMPARE(titles, (QStringList{"General", "AI & OCR", "Shortcuts", "Auto-Cleanup"}));
        QCOMPARE(icons, (QStringList{"gearshape", "sparkles", "keyboard", "trash.circle"}));
        // The raw value must match exactly: another case, a trailing space and a null string are
        // refused with nullopt instead of being mapped to some tab.
        QCOMPARE(settingsTabFromRawValue(QStringLiteral("shortcuts")), std::nullopt);
        QCOMPARE(settingsTabFromRawValue(QStringLiteral("Shortcuts ")), std::nullopt);
        QCOMPARE(settingsTabFromRawValue(QString()), std::nullopt);
        // The type behind the tab list must offer the same number of tabs as the constant array.
        QCOMPARE(SettingsTabs().tabs().size(), 4);
    }

    void permissionRow()
    {
        // The four texts depend on the permission flag alone, so the row can be checked for both
        // states without a permission manager.
        const GeneralSettingsTexts texts;
        QCOMPARE(texts.permissionLabel(true), QStringLiteral("Screen Recording Allowed"));
        QCOMPARE(texts.permissionSymbol(true), QStringLiteral("checkmark.shield.fill"));
        QCOMPARE(texts.permissionColorRole(true), QStringLiteral("green"));
        QCOMPARE(texts.permissionButton(true), QStringLiteral("Open System Settings"));
        QCOMPARE(texts.permissionLabel(false), QStringLiteral("Screen Recording Required"));
        QCOMPARE(texts.permissionSymbol(false), QStringLiteral("exclamationmark.shield.fill"));
        QCOMPARE(texts.permissionColorRole(false), QStringLiteral("orange"));
        QCOMPARE(texts.permissionButton(false), QStringLiteral("Grant Access…"));
        // Resetting is offered only when the current folder differs from the default one.
        QVERIFY(!texts.canResetStorageFolder("/home/u/Pictures/Tessarine",
                                             "/home/u/Pictures/Tessarine"));
        // The paths are compared as text: a trailing slash alone makes them differ, so the reset
        // is offered here.
        QVERIFY(texts.canResetStorageFolder("/home/u/Pictures/Tessarine/",
                                            "/home/u/Pictures/Tessarine"));
    }

    void aLongPathKeepsItsStartAndEndInTwoLines()
    {
        const GeneralSettingsTexts texts;
        // A fixed-width font gives each character the same width, so what fits in 300 depends on
        // the number of characters and not on which ones they are.
        const QFont font(QStringLiteral("DejaVu Sans Mono"), 12);
        const qreal width = 300;
        const QString shortPath = QStringLiteral("/home/u/Pictures/Tessarine");
        // A path that fits comes back unchanged, with no line break and no ellipsis.
        QCOMPARE(texts.middleElided(shortPath, font, width, 2), shortPath);

        // The path gets 127 characters: 7 for the start, 110 for twelve folders and 10 for the
        // last part. That is more than two lines of this width hold.
        QString longPath = QStringLiteral("/home/u");
        for (int i = 0; i < 12; ++i)
            longPath += QStringLiteral("/folder-%1").arg(i);
        longPath += QStringLiteral("/Tessarine");
        // The result is one string whose lines are separated by a line feed, so splitting it gives
        // the lines as they are shown.
        const QStringList lines =
            texts.middleElided(longPath, font, width, 2).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        // Measured with the same font that was passed in, since the width limit has a meaning only
        // for that font.
        const QFontMetricsF metrics(font);
        for (const QString &line : lines)
            QVERIFY(metrics.horizontalAdvance(line) <= width);
        // The break can fall anywhere, even within a folder name, so the lines are joined before
        // the start, the ellipsis and the end are looked for.
        const QString elided = lines.join(QString());
        QVERIFY(elided.contains(QChar(0x2026)));
        QVERIFY(elided.startsWith(QStringLiteral("/home/u/folder-0")));
        QVERIFY(elided.endsWith(QStringLiteral("folder-11/Tessarine")));
        // As much as fits: one more character would need a third line.
        const QString start = elided.section(QChar(0x2026), 0, 0);
        // The part before the ellipsis must be a true beginning of the path and the part after it
        // a true end, so nothing is changed, only left out of the middle.
        const QString end = elided.section(QChar(0x2026), 1);
        QVERIFY(longPath.startsWith(start) && longPath.endsWith(end));
        // Puts back one character of the left-out middle. Given three lines, the text must use all
        // of them, which its two line breaks show, so the two-line result was as long as it could
        // be.
        const QString longer = longPath.left(start.size() + 1) + QChar(0x2026) + end;
        QCOMPARE(texts.middleElided(longer, font, width, 3).count(QLatin1Char('\n')), 2);

        // A path that needs its two lines keeps them, whole.
        const QString twoLines = longPath.left(50);
        QCOMPARE(texts.middleElided(twoLines, font, width, 2).remove(QLatin1Char('\n')), twoLines);
    }

    // The same preview feeds the summary, the button and the confirmation, so one row holds the
    // expected text of each.
    void cleanupTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("trashButton");
        // With nothing to clean, the button has no brackets at all, while the button of the
        // confirmation still names its size, written "Zero KB".
        QTest::addRow("nothing eligible at 30 days")
            << 0 << qint64(0) << 30 << "No unpinned screenshots older than 30 days."
            << "Clean Up Now"
            << "Move 0 old screenshots to Trash?"
            << "Move to Trash (Zero KB)";
        // Units are decimal: 1500000 bytes are 1.5 MB. The summary says "1 file", but the title
        // keeps its plural for a count of 1.
        QTest::addRow("one file") << 1 << qint64(1500000) << 7 << "1 file • 1.5 MB will be freed"
                                  << "Clean Up Now (1 • 1.5 MB)"
                                  << "Move 1 old screenshots to Trash?"
                                  << "Move to Trash (1.5 MB)";
        // A whole value has no decimals: 2000 bytes are "2 KB", not "2.0 KB".
        QTest::addRow("two files") << 2 << qint64(2000) << 14 << "2 files • 2 KB will be freed"
                                   << "Clean Up Now (2 • 2 KB)"
                                   << "Move 2 old screenshots to Trash?"
                                   << "Move to Trash (2 KB)";
        // 12345 is written without a thousands separator in each text. Gigabytes can show two
        // decimals: 1230000000 bytes are 1.23 GB.
        QTest::addRow("counts without grouping")
            << 12345 << qint64(1230000000) << 90 << "12345 files • 1.23 GB will be freed"
            << "Clean Up Now (12345 • 1.23 GB)"
            << "Move 12345 old screenshots to Trash?"
            << "Move to Trash (1.23 GB)";
    }

    void cleanupTexts()
    {
        QFETCH(int, count);
        QFETCH(qint64, bytes);
        QFETCH(int, days);
        QFETCH(QString, summary);
        QFETCH(QString, button);
        QFETCH(QString, title);
        const CleanupPreview preview{count, bytes};
        // The conversion returns an optional that is read directly, so the days of a row must be
        // one of the periods offered; the rows use 7, 14, 30 and 90.
        const RetentionPeriod period = *retentionPeriodFromRawValue(days);
        // These are static functions of their arguments, so neither a settings object nor a
        // storage manager is needed.
        QCOMPARE(AutoCleanupSettingsState::summary(preview, period), summary);
        QCOMPARE(AutoCleanupSettingsState::cleanUpButton(preview), button);
        QCOMPARE(AutoCleanupSettingsState::confirmationTitle(count), title);
        QCOMPARE(AutoCleanupSettingsState::confirmationMessage(period),
                 QStringLiteral("Unpinned screenshots older than %1 days will be moved to the "
                                "macOS Trash. Pinned screenshots will not be affected.")
                     .arg(days));
        QFETCH(QString, trashButton);
        QCOMPARE(AutoCleanupSettingsState::moveToTrashButton(preview), trashButton);
    }

    void cleanupBanner_data()
    {
        QTest::addColumn<int>("trashed");
        QTest::addColumn<qint64>("freed");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("banner");
        // "screenshot" is singular for exactly 1 and plural for 0, as the next row shows.
        QTest::addRow("one moved")
            << 1 << qint64(1200000) << 0 << "Moved 1 screenshot to Trash (1.2 MB freed).";
        QTest::addRow("none moved")
            << 0 << qint64(0) << 0 << "Moved 0 screenshots to Trash (Zero KB freed).";
        // The sentence about failures is added only when the count is above 0. It stands after the
        // freed size and does not change the number moved.
        QTest::addRow("some failed") << 3 << qint64(1200000) << 2
                                     << "Moved 3 screenshots to Trash (1.2 MB freed). 2 could not "
                                        "be moved.";
        QTest::addRow("every move failed")
            << 0 << qint64(0) << 1
            << "Moved 0 screenshots to Trash (Zero KB freed). 1 could not be moved.";
    }

    void cleanupBanner()
    {
        QFETCH(int, trashed);
        QFETCH(qint64, freed);
        QFETCH(int, failed);
        QFETCH(QString, banner);
        // The result is filled by position: moved, bytes freed, failed. Two of the three are plain
        // ints, so a changed order in the struct could still compile and give wrong texts.
        QCOMPARE(AutoCleanupSettingsState::banner(CleanupResult{trashed, freed, failed}), banner);
    }

    void lastCleanupCheck()
    {
        // The expected time is formatted with the same locale and not written out, because the
        // character before AM or PM differs between versions of the locale data.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // A fixed local time. The second check adds 7 seconds, and 15:04:07 must still read 15:04
        // in the C locale, whose short time includes seconds.
        const QDateTime date(QDate(2025, 1, 5), QTime(15, 4));
        QCOMPARE(AutoCleanupSettingsState::lastCleanupCheck(date, english),
                 QStringLiteral("Last cleanup check: Jan 5, 2025 ") +
                     english.toString(QTime(15, 4), QLocale::ShortFormat));
        // Without the seconds of a locale whose short time has them.
        QCOMPARE(AutoCleanupSettingsState::lastCleanupCheck(date.addSecs(7), QLocale::c()),
                 QStringLiteral("Last cleanup check: 5 Jan 2025 15:04"));
    }

    // The amount cached picks the title when the model is not loaded: 0 gives "Download & Load
    // Model", more gives "Load into Memory". In these rows the button is enabled only where it
    // unloads or cancels.
    void modelStates_data()
    {
        QTest::addColumn<QString>("stateCase");
        QTest::addColumn<qint64>("cached");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("deleteShown");
        QTest::addRow("unavailable, nothing cached")
            << "unavailable" << qint64(0) << "exclamationmark.triangle.fill" << false
            << "Download & Load Model" << false << false;
        QTest::addRow("unavailable with weights on disk")
            << "unavailable" << qint64(5) << "exclamationmark.triangle.fill" << false
            << "Load into Memory" << false << true;
        // Once the model is ready, the button unloads it and the cached weights can be deleted as
        // well.
        QTest::addRow("ready") << "ready" << qint64(5) << "checkmark.circle.fill" << false
                               << "Unload from Memory" << true << true;
        // A busy state has no symbol. Weights are cached here, yet they cannot be deleted while
        // the download runs.
        QTest::addRow("downloading")
            << "downloading" << qint64(5) << "" << true << "Cancel" << true << false;
        QTest::addRow("loading") << "loading" << qint64(0) << "" << true << "Cancel" << true
                                 << false;
        QTest::addRow("not downloaded") << "notDownloaded" << qint64(0) << "arrow.down.circle"
                                        << false << "Download & Load Model" << false << false;
        // Any amount above 0 counts as cached, so 1 is enough for the load title and the delete
        // button.
        QTest::addRow("on disk") << "downloadedOnDisk" << qint64(1) << "internaldrive.fill" << false
                                 << "Load into Memory" << false << true;
        QTest::addRow("error") << "error" << qint64(0) << "exclamationmark.triangle.fill" << false
                               << "Download & Load Model" << false << false;
    }

    void modelStates()
    {
        QFETCH(QString, stateCase);
        QFETCH(qint64, cached);
        QFETCH(QString, symbol);
        QFETCH(bool, busy);
        QFETCH(QString, button);
        QFETCH(bool, enabled);
        QFETCH(bool, deleteShown);
        const AIOCRSettingsTexts texts;
        // The icon is a map, as QML reads it. A key that is absent yields an empty string or
        // false, so it satisfies a row that expects just that.
        const QVariantMap icon = texts.stateIcon(stateCase);
        QCOMPARE(icon.value("symbol").toString(), symbol);
        QCOMPARE(icon.value("busy").toBool(), busy);
        const QVariantMap state = texts.stateButton(stateCase, cached);
        QCOMPARE(state.value("title").toString(), button);
        QCOMPARE(state.value("enabled").toBool(), enabled);
        // Takes both the state and the cached amount: a busy state hides the button, and so does
        // an amount of 0.
        QCOMPARE(texts.showsDeleteButton(stateCase, cached), deleteShown);
    }

    void modelSectionsAndPickers()
    {
        const AIOCRSettingsTexts texts;
        // The mode that needs no model hides the model sections, unless weights are still cached:
        // with 1 they are shown again. The other two modes show them even with 0.
        QVERIFY(!texts.showsModelSections(OCREngineMode::visionOnly, 0));
        QVERIFY(texts.showsModelSections(OCREngineMode::visionOnly, 1));
        QVERIFY(texts.showsModelSections(OCREngineMode::hybridVisionAndMLX, 0));
        QVERIFY(texts.showsModelSections(OCREngineMode::mlxVLMOnly, 0));

        QStringList presets;
        // Each row is a map, and its title already contains the approximate size. The order
        // matters, because the indexes checked below are positions in this list.
        for (const QVariant &row : texts.presets())
            presets << row.toMap().value("title").toString();
        QCOMPARE(presets,
                 (QStringList{"Apple FastVLM 0.5B (~1.1 GB)", "Qwen2.5-VL 3B (4-bit) (~2.2 GB)",
                              "Qwen3-VL 4B (4-bit) (~2.8 GB)", "Gemma 3 4B (4-bit) (~2.7 GB)",
                              "Custom HuggingFace MLX Model (Varies)"}));
        // The custom entry has no description of its own, so the view gets an empty string.
        QCOMPARE(texts.presetDescription(MLXVLMPreset::custom), QString());
        QCOMPARE(texts.engineIndex(OCREngineMode::mlxVLMOnly), 2);
        // Counted from 0, this preset is the fourth title in the list above. Moving a preset in
        // the list must change its index too.
        QCOMPARE(texts.presetIndex(MLXVLMPreset::gemma3_4B), 3);

        QList<int> minutes;
        for (const QVariant &row : texts.idleUnloadChoices())
            minutes << row.toMap().value("minutes").toInt();
        // 0 is the last choice and not the first, so the list is not sorted by number and its
        // index is 3.
        QCOMPARE(minutes, (QList<int>{5, 10, 30, 0}));
        QCOMPARE(texts.idleUnloadIndex(0), 3);
        // 7 is not among the choices. The answer is -1, which a combo box takes as no selection,
        // instead of the nearest choice.
        QCOMPARE(texts.idleUnloadIndex(7), -1);

        // A custom name made only of white space counts as empty, so the title names the model id
        // used as a fallback.
        QCOMPARE(
            texts.deleteConfirmationTitle(MLXVLMPreset::custom, QStringLiteral("  \n")),
            QStringLiteral("Delete cached weights for mlx-community/Qwen2.5-VL-3B-Instruct-4bit?"));
        // Blanks around a custom name are removed before it is shown.
        QCOMPARE(texts.deleteConfirmationTitle(MLXVLMPreset::custom, QStringLiteral(" me/model ")),
                 QStringLiteral("Delete cached weights for me/model?"));
        // The size arrives as finished text and is put in as it is, without being formatted again.
        QCOMPARE(texts.deleteConfirmationButton(QStringLiteral("1.5 GB")),
                 QStringLiteral("Delete Cached Weights (1.5 GB)"));
    }

    void onboarding()
    {
        const PermissionOnboardingTexts texts;
        // The count is checked first, since the access to index 2 below needs three steps.
        QCOMPARE(texts.steps().size(), 3);
        // The step quotes the label of the default button, which is checked at the end of this
        // test. If one of the two texts changes, the other has to follow.
        QCOMPARE(texts.steps().first(),
                 QStringLiteral("Click \"Request Access\" or open System Settings below."));
        QVERIFY(texts.steps().at(2).contains(QStringLiteral("\"Quit & Reopen\"")));
        QCOMPARE(texts.statusText(true), QStringLiteral("Screen Recording permission is granted!"));
        QCOMPARE(texts.statusSymbol(false), QStringLiteral("exclamationmark.triangle.fill"));
        QCOMPARE(texts.statusText(false),
                 QStringLiteral("Waiting for Screen Recording permission…"));
        // The label follows the permission just as the status text does, so the button and the
        // status cannot tell different states.
        QCOMPARE(texts.defaultButton(true), QStringLiteral("Get Started"));
        QCOMPARE(texts.defaultButton(false), QStringLiteral("Request Access"));
    }
};

// QFont and QFontMetricsF need a GUI application, so the variant without one would not do here,
// although no window is opened.
QTEST_MAIN(tst_SettingsTexts)
#include "tst_SettingsTexts.moc"
