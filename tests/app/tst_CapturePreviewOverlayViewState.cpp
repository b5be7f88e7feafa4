// What the preview's view decides: the header, the faces of its four buttons, the tag
// editor's rules and what it reports about hovering and editing.
#include "app/CapturePreviewOverlayViewState.h"
#include "model/ScreenshotItem.h"

#include <QSignalSpy>
#include <QTest>

using Face = CapturePreviewOverlayViewState::ButtonFace;
// The faces table stores a QList<Face> as a test data column, which goes through the meta type
// system. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(QList<Face>)

namespace {

// What the view state asked of its owner, in the order it asked. Because the lists keep repeats,
// comparing a whole list checks the count and order of calls as well as their content. The
// callbacks hold a reference to this object, so each test declares it before the state that calls
// them.
struct Calls
{
    QStringList actions;
    QStringList tags;
    QList<bool> pauses;
};

// The braces fill the struct by position: the inner group takes copy, pin, tag, delete and open,
// then come the pause report and dismiss. The callbacks without arguments share one signature, so
// swapping two of them still compiles and only shows up as a wrong name in the recorded list.
CapturePreviewOverlayViewState::Actions recording(Calls &calls)
{
    return {{[&calls] { calls.actions << QStringLiteral("copy"); },
             [&calls] { calls.actions << QStringLiteral("pin"); },
             [&calls](const QString &tag) { calls.tags << tag; },
             [&calls] { calls.actions << QStringLiteral("delete"); },
             [&calls] { calls.actions << QStringLiteral("open"); }},
            [&calls](bool paused) { calls.pauses << paused; },
            [&calls] { calls.actions << QStringLiteral("dismiss"); }};
}

} // namespace

// Each test builds a state from a fresh ScreenshotItem and recording callbacks, drives it through
// its public methods, then compares both what it exposes and what it called. The recorded
// callbacks change neither the item nor the state, so whatever changes in the state is its own
// doing.
class tst_CapturePreviewOverlayViewState : public QObject
{
    Q_OBJECT

private slots:
    void header_data()
    {
        QTest::addColumn<QString>("captureTypeRaw");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("sizeText");
        QTest::addRow("area") << "area" << 640 << 480 << "crop"
                              << "640 × 480 px";
        QTest::addRow("window") << "window" << 1 << 1 << "macwindow"
                                << "1 × 1 px";
        QTest::addRow("full screen")
            << "fullScreen" << 1920 << 1080 << "rectangle.dashed.and.paperclip"
            << "1920 × 1080 px";
        // The raw type is matched with its case: "fullscreen" is not "fullScreen" and falls back
        // to the area symbol. One zero side is enough to lose the size, here 0 × 1080.
        QTest::addRow("a misspelt type reads as area, no size")
            << "fullscreen" << 0 << 1080 << "crop"
            << "Unknown size";
    }

    void header()
    {
        QFETCH(QString, captureTypeRaw);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, symbol);
        QFETCH(QString, sizeText);
        ScreenshotItem item;
        item.setCaptureTypeRaw(captureTypeRaw);
        item.setPixelWidth(width);
        item.setPixelHeight(height);
        item.setSourceAppName(QStringLiteral("Files"));
        Calls calls;
        CapturePreviewOverlayViewState state(&item, {}, false, recording(calls));
        QCOMPARE(state.typeSymbol(), symbol);
        QCOMPARE(state.sizeText(), sizeText);
        QCOMPARE(state.sourceAppName(), QStringLiteral("Files"));
    }

    void buttonFaces_data()
    {
        QTest::addColumn<bool>("copied");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("addingTag");
        QTest::addColumn<QList<Face>>("faces");
        const Face copy{"copy", "doc.on.doc", "Copy", "primary"};
        const Face copied{"copy", "checkmark", "Copied", "green"};
        const Face pin{"pin", "pin", "Pin", "primary"};
        const Face pinned{"pin", "pin.fill", "Pinned", "orange"};
        const Face tag{"tag", "tag", "Tag", "primary"};
        const Face tagging{"tag", "tag", "Tag", "accent"};
        const Face remove{"delete", "trash", "Delete", "red"};
        QTest::addRow("at rest") << false << false << false << QList<Face>{copy, pin, tag, remove};
        QTest::addRow("copied") << true << false << false << QList<Face>{copied, pin, tag, remove};
        QTest::addRow("pinned") << false << true << false << QList<Face>{copy, pinned, tag, remove};
        QTest::addRow("editing a tag")
            << false << false << true << QList<Face>{copy, pin, tagging, remove};
    }

    // The faces depend on nothing but the three flags, so the static function is called without an
    // item or a state. The list order is part of the result: copy, pin, tag, delete.
    void buttonFaces()
    {
        QFETCH(bool, copied);
        QFETCH(bool, pinned);
        QFETCH(bool, addingTag);
        QFETCH(QList<Face>, faces);
        QCOMPARE(CapturePreviewOverlayViewState::buttonFaces(copied, pinned, addingTag), faces);
    }

    // The third constructor argument starts the copied feedback as already on. Triggering copy
    // again still runs the action each time, but the faces stay as they were, so no change signal
    // is due.
    void copyTurnsGreenForGoodAndCopiesEachTime()
    {
        ScreenshotItem item;
        Calls calls;
        CapturePreviewOverlayViewState state(&item, {}, true, recording(calls));
        QVERIFY(state.copiedFeedback());
        QSignalSpy buttons(&state, &CapturePreviewOverlayViewState::actionButtonsChanged);
        state.trigger(QStringLiteral("copy"));
        state.trigger(QStringLiteral("copy"));
        QCOMPARE(calls.actions, (QStringList{QStringLiteral("copy"), QStringLiteral("copy")}));
        QCOMPARE(buttons.count(), 0);
        // The buttons reach QML as a list of maps; copy is the first, and its title shows that the
        // feedback is still on.
        QCOMPARE(state.actionButtons().first().toMap().value(QStringLiteral("title")),
                 QVariant(QStringLiteral("Copied")));
    }

    // The item only supplies the starting value. After the first toggle the local flag is false
    // while the item still says pinned, since the recorded callback leaves it alone. The second
    // toggle flips the local flag back to true although the item now says unpinned.
    void pinTogglesAtOnceWithoutFollowingTheRecord()
    {
        ScreenshotItem item;
        item.setIsPinned(true);
        Calls calls;
        CapturePreviewOverlayViewState state(&item, {}, false, recording(calls));
        QVERIFY(state.isPinnedLocal());
        state.togglePin();
        QVERIFY(!state.isPinnedLocal());
        QCOMPARE(calls.actions, QStringList{QStringLiteral("pin")});
        item.setIsPinned(false);
        state.togglePin();
        QVERIFY(state.isPinnedLocal());
    }

    void theTagEditorPausesAndAddsTrimmedTags()
    {
        ScreenshotItem item;
        Calls calls;
        CapturePreviewOverlayViewState state(&item, {}, false, recording(calls));
        state.toggleTagEditor();
        QVERIFY(state.isAddingTag());
        QCOMPARE(calls.pauses, QList<bool>{true});

        // Text of nothing but whitespace cannot be committed. Calling commitTag() anyway passes no
        // tag on and leaves the editor open.
        state.setNewTagText(QStringLiteral(" \n\t "));
        QVERIFY(!state.canCommitTag());
        state.commitTag();
        QVERIFY(calls.tags.isEmpty());
        QVERIFY(state.isAddingTag());

        // A successful commit trims both ends, passes on "Receipts", empties the field and closes
        // the editor. The pointer was never over the preview, so closing reports false.
        state.setNewTagText(QStringLiteral("  Receipts\n"));
        QVERIFY(state.canCommitTag());
        state.commitTag();
        QCOMPARE(calls.tags, QStringList{QStringLiteral("Receipts")});
        QCOMPARE(state.newTagText(), QString());
        QVERIFY(!state.isAddingTag());
        QCOMPARE(calls.pauses, (QList<bool>{true, false}));
    }

    // The pause holds while the pointer is over the preview or the editor is open, and each change
    // of either is reported even if the answer stays the same. Hover on, editor open and hover off
    // give true, true, true; the commit then gives false. Setting the text reports nothing.
    void hoverAndEditingTogetherDecideThePause()
    {
        ScreenshotItem item;
        Calls calls;
        CapturePreviewOverlayViewState state(&item, {}, false, recording(calls));
        state.setHovered(true);
        state.toggleTagEditor();
        state.setHovered(false); // the editor is still open
        state.setNewTagText(QStringLiteral("x"));
        state.commitTag(); // pointer away, editor closed
        QCOMPARE(calls.pauses, (QList<bool>{true, true, true, false}));
        state.setHovered(true);
        state.toggleTagEditor();
        state.toggleTagEditor(); // closed again with the pointer still over it
        // Skips the four reports checked above. Hovering, opening and closing each report true, as
        // the pointer never left.
        QCOMPARE(calls.pauses.mid(4), (QList<bool>{true, true, true}));
    }

    // Delete goes through trigger() by its button id, while opening the library and dismissing
    // have methods of their own. The single ordered list shows that each ran once.
    void theOtherButtonsPassTheirActionOn()
    {
        ScreenshotItem item;
        Calls calls;
        CapturePreviewOverlayViewState state(&item, {}, false, recording(calls));
        state.trigger(QStringLiteral("delete"));
        state.openLibrary();
        state.dismiss();
        QCOMPARE(calls.actions, (QStringList{QStringLiteral("delete"), QStringLiteral("open"),
                                             QStringLiteral("dismiss")}));
    }
};

// No window is made here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_CapturePreviewOverlayViewState)
#include "tst_CapturePreviewOverlayViewState.moc"
