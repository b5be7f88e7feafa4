// Text recognition on images drawn here with the interface font, in both themes.
#include "services/OCRManager.h"

#include "platform/PlatformServices.h"
#include "platform/textrecognition/TextRecognizer.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

// Sizes the image from the font's metrics, so that no line is cut off. At 24 px the text starts 48
// px from the left edge, and the widest line ends 48 px from the right one. Above the first line
// there are 24 px; below the last there are 36, because each line height already includes a gap of
// half the pixel size.
QImage renderLines(const QStringList &lines, int pixelSize, QColor text, QColor ground)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int lineHeight = metrics.height() + pixelSize / 2;
    QImage image(width + 4 * pixelSize, lineHeight * int(lines.size()) + 2 * pixelSize,
                 QImage::Format_ARGB32);
    image.fill(ground);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(text);
    // drawText() with a position takes the baseline, not the top of the line, hence the ascent.
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(2 * pixelSize, pixelSize + i * lineHeight + metrics.ascent(), lines[i]);
    return image;
}

// A part of a window: a filled rectangle (when the rectangle is valid) and lines of text
// from the first baseline down, one step apart.
struct WindowPart
{
    // A default rectangle is invalid, so a part given {} here draws only its text and leaves the
    // ground painted before it.
    QRect fill;
    QColor ground;
    QPoint firstBaseline;
    // Zero will do for a part with one line or none; several lines would land on top of each
    // other.
    int step = 0;
    int pixelSize = 13;
    QColor ink;
    QStringList lines;
};

// Paints the parts in list order, each one's fill before its text. A fill therefore has to come
// earlier in the list than any text of another part that lies on it, or it would cover that text.
QImage paintWindow(QSize size, QColor ground, const QList<WindowPart> &parts)
{
    QImage window(size, QImage::Format_RGB32);
    window.fill(ground);
    QPainter painter(&window);
    for (const WindowPart &part : parts) {
        if (part.fill.isValid())
            painter.fillRect(part.fill, part.ground);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(part.pixelSize);
        painter.setFont(font);
        painter.setPen(part.ink);
        for (int i = 0; i < part.lines.size(); ++i)
            painter.drawText(part.firstBaseline + QPoint(0, i * part.step), part.lines[i]);
    }
    return window;
}

// What one call delivered, and on which thread.
struct Delivery
{
    // Empty until the completion has run, so a test waits on count before it looks inside.
    std::optional<OCRTextResult> result;
    QThread *thread = nullptr;
    // A number rather than a flag, so that a test can also check for no call at all or add up two
    // deliveries.
    int count = 0;
};

// Gives QVERIFY2 its message as bytes, which convert to the C string it takes. A result that holds
// a value yields empty bytes and is not asked for an error.
QByteArray errorText(const OCRTextResult &result)
{
    return result ? QByteArray() : result.error().description().toUtf8();
}

// The completion keeps a reference, so the Delivery has to outlive every call that may still come.
OCRManager::Completion recordInto(Delivery &delivery)
{
    return [&delivery](const OCRTextResult &result) {
        delivery.result = result;
        delivery.thread = QThread::currentThread();
        ++delivery.count;
    };
}

// Linux keeps a nice value for each thread and accepts a thread id with PRIO_PROCESS. A process id
// would give the main thread's value instead. A higher number means a lower priority.
int niceValueOfThisThread()
{
    return getpriority(PRIO_PROCESS, id_t(gettid()));
}

// Records the thread each recognition ran on and its nice value, then reports two lines.
class ThreadRecordingRecognizer final : public TextRecognizer
{
public:
    // The manager obtains its recognizers from a factory, and the test never holds one. What they
    // observe therefore goes through pointers to the test's own variables. A null niceValue means
    // that the priority is not recorded.
    explicit ThreadRecordingRecognizer(QThread **ranOn, int *niceValue = nullptr)
        : m_ranOn(ranOn), m_niceValue(niceValue)
    {
    }

    Expected<QStringList> recognize(const QImage &) override
    {
        *m_ranOn = QThread::currentThread();
        if (m_niceValue)
            *m_niceValue = niceValueOfThisThread();
        // Blanks stand both at the outer ends and next to the line break, so the test can tell
        // trimming the joined text from trimming every line.
        return QStringList{QStringLiteral("  first "), QStringLiteral("second  ")};
    }
    // There is nothing to interrupt, since recognize() returns without waiting.
    void abandon() override {}

private:
    QThread **m_ranOn;
    int *m_niceValue;
};

// Blocks every recognition until it is abandoned, counting those that started.
class BlockingRecognizer final : public TextRecognizer
{
public:
    explicit BlockingRecognizer(std::atomic<int> *started) : m_started(started) {}

    Expected<QStringList> recognize(const QImage &) override
    {
        // Counted before blocking, so a test sees the recognitions that have begun although none
        // has finished. Several workers may add to it at once, hence the atomic.
        ++*m_started;
        std::unique_lock lock(m_mutex);
        // The condition is checked before sleeping, so an abandon() that came first is not missed,
        // and a spurious wake-up does not end the wait. The flag is not reset: once abandoned, a
        // recognizer returns at once from later calls too.
        m_wake.wait(lock, [this] { return m_abandoned; });
        return PlatformError(QStringLiteral("cancelled"));
    }

    void abandon() override
    {
        // Setting the flag under the mutex keeps the change from falling between the waiter's
        // check and its sleep, where the notification would be lost.
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_wake.notify_all();
    }

private:
    std::atomic<int> *m_started;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_abandoned = false;
};

// Holds every recognition until as many run at once as are needed (or ten seconds pass),
// then reports the most common grey of its image, which tells the panels apart.
class GatheringRecognizer final : public TextRecognizer
{
public:
    // Counted jointly by several recognizers, as the factory makes a new one at each call. It
    // therefore lives in the test, which declares it before the manager and so destroys it after
    // the manager.
    struct Gathering
    {
        std::mutex mutex;
        std::condition_variable all;
        int arrived = 0;
        int needed = 0;
        bool complete = false;
    };

    explicit GatheringRecognizer(Gathering *gathering) : m_gathering(gathering) {}

    Expected<QStringList> recognize(const QImage &image) override
    {
        {
            std::unique_lock lock(m_gathering->mutex);
            // With needed at 4, the first three arrivals wait; the fourth sets complete and wakes
            // them, and passes the wait below itself because the flag is already set.
            if (++m_gathering->arrived >= m_gathering->needed) {
                m_gathering->complete = true;
                m_gathering->all.notify_all();
            }
            m_gathering->all.wait_for(lock, std::chrono::seconds(10),
                                      [this] { return m_gathering->complete; });
        }
        // The mutex is free again here, so the recognizers count their pixels side by side. The
        // fill covers far more of a panel than the small mark on it, so the highest count belongs
        // to the fill. The distance of that entry from the start of the array is its grey: a panel
        // filled with 100, 100, 100 gives "ground 100".
        int counts[256] = {};
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y)
            for (int x = 0; x < grey.width(); ++x)
                ++counts[grey.constScanLine(y)[x]];
        return QStringList{
            QStringLiteral("ground %1").arg(std::max_element(counts, counts + 256) - counts)};
    }
    void abandon() override {}

private:
    Gathering *m_gathering;
};

} // namespace

// The tests come in two kinds. Those on m_manager read drawn text with the platform's default
// recognizers; the others build a manager of their own around a fake recognizer, to control when a
// recognition ends or to see where it ran. Results arrive through the event loop, so a test has to
// keep it running, usually with a QTRY macro, until its Delivery has been filled.
class tst_OCRManager : public QObject
{
    Q_OBJECT

private slots:
    void readsTheExactLines_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        const QColor dark(0x1d, 0x1d, 0x1f);
        const QColor light(0xf5, 0xf5, 0xf7);
        QTest::addRow("13 px, dark on light") << 13 << dark << light;
        QTest::addRow("13 px, light on dark") << 13 << light << dark;
        QTest::addRow("24 px, dark on light") << 24 << dark << light;
        QTest::addRow("24 px, light on dark") << 24 << light << dark;
    }

    void readsTheExactLines()
    {
        QFETCH(int, pixelSize);
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        const QStringList lines{QStringLiteral("Quarterly budget review"),
                                QStringLiteral("Send the invoice by Friday")};
        Delivery delivery;
        m_manager->extractText(renderLines(lines, pixelSize, text, ground), this,
                               recordInto(delivery));
        // Waiting this way keeps the event loop running, which the delivery to this thread needs.
        // Real recognition can take longer than the macro's default of five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(delivery.count, 1, 20000);
        QVERIFY2(delivery.result->hasValue(), errorText(*delivery.result));
        QCOMPARE(delivery.result->value(), lines.join(QLatin1Char('\n')));
    }

    // Lines of a sidebar sit at other heights than the list beside it; read as one block,
    // the two would be joined into mixed lines. Tesseract, handed a rectangle of a page with
    // SetRectangle, reads a rectangle as wide as the page from the page's own rows, shifted
    // by the rectangle's distance from the bottom edge: full-width panels above the bottom
    // edge would come out with fragments of the lines above or below them.
    void readsAWindowPanelByPanel_data()
    {
        QTest::addColumn<QImage>("window");
        QTest::addColumn<QStringList>("lines");
        const QStringList sidebar{QStringLiteral("Favourites"), QStringLiteral("Documents"),
                                  QStringLiteral("Downloads")};
        const QStringList list{QStringLiteral("Quarterly budget review"),
                               QStringLiteral("Holiday pictures from Lisbon"),
                               QStringLiteral("Invoice for the garden")};
        const QColor light(0xe8, 0xe8, 0xea);
        // The sidebar's baselines are at 40, 74 and 108, the list's at 52, 80 and 108. The third
        // lines share a row, so reading straight across would join "Downloads" with "Invoice for
        // the garden". The expected text is the whole sidebar first, then the whole list.
        QTest::addRow("a dark sidebar beside a list")
            << paintWindow({900, 300}, QColor(0x1e, 0x1e, 0x1e),
                           {{{0, 0, 200, 300}, QColor(0x2b, 0x2b, 0x2d), {}, 0, 13, {}, {}},
                            {{200, 0, 1, 300}, QColor(0x3a, 0x3a, 0x3c), {}, 0, 13, {}, {}},
                            {{}, {}, {20, 40}, 34, 13, light, sidebar},
                            {{}, {}, {230, 52}, 28, 13, light, list}})
            << sidebar + list;

        const QStringList header{QStringLiteral("Harbour Logistics dashboard")};
        const QStringList rows{QStringLiteral("Quarterly budget review"),
                               QStringLiteral("Invoice number 4471 approved"),
                               QStringLiteral("Meeting notes from Thursday"),
                               QStringLiteral("Shipping manifest for Rotterdam")};
        const QStringList footer{QStringLiteral("Connected to the warehouse server")};
        const QColor dark(0x1d, 0x1d, 0x1f);
        // The header ends at 70, which is 490 px above the bottom edge, and the white middle ends
        // at 420, which is 140 px above it. The rows have their baselines at 130, 196, 262 and
        // 328, so a shift by either distance would bring in the wrong lines or none.
        QTest::addRow("full-width panels that end above the bottom edge")
            << paintWindow({1000, 560}, Qt::white,
                           {{{0, 0, 1000, 70},
                             QColor(0x24, 0x3b, 0x53),
                             {30, 42},
                             0,
                             16,
                             Qt::white,
                             header},
                            {{}, {}, {30, 130}, 66, 16, dark, rows},
                            {{0, 420, 1000, 140},
                             QColor(0xe8, 0xe8, 0xe7),
                             {30, 470},
                             0,
                             16,
                             dark,
                             footer}})
            << header + rows + footer;
    }

    void readsAWindowPanelByPanel()
    {
        QFETCH(QImage, window);
        QFETCH(QStringList, lines);
        Delivery delivery;
        m_manager->extractText(window, this, recordInto(delivery));
        QTRY_COMPARE_WITH_TIMEOUT(delivery.count, 1, 20000);
        QVERIFY2(delivery.result->hasValue(), errorText(*delivery.result));
        QCOMPARE(delivery.result->value(), lines.join(QLatin1Char('\n')));
    }

    // The panels of one capture are read at the same time, one per worker, and their lines
    // come back in reading order, whatever order they were read in.
    void readsThePanelsOfOneCaptureOnSeveralWorkersAndKeepsTheirOrder()
    {
        GatheringRecognizer::Gathering gathering;
        OCRManager manager([&] { return std::make_unique<GatheringRecognizer>(&gathering); });
        const int panels = manager.maxConcurrentRecognitions();
        // Known only once the manager exists, and set before extractText(), so that it is in place
        // when the first recognition reads it.
        gathering.needed = panels;
        // Columns of growing width, so that the largest (read first) is the last to show.
        QImage window(panels * (panels + 1) * 60 / 2 + panels, 300, QImage::Format_RGB32);
        // The black stays visible as a gap of one pixel to the right of each column and so parts
        // the panels. With four panels the columns are 60, 120, 180 and 240 px wide, which
        // together with four gaps makes the width of 604.
        window.fill(Qt::black);
        QPainter painter(&window);
        QStringList expected;
        int left = 0;
        for (int i = 0; i < panels; ++i) {
            // Each column gets a grey of its own, 60, 100, 140 and so on, by which the result
            // names it. A colour channel ends at 255, so this formula serves up to five columns,
            // the fifth being 220.
            const int shade = 60 + i * 40;
            const int width = (i + 1) * 60;
            painter.fillRect(left, 0, width, 300, QColor(shade, shade, shade));
            painter.fillRect(left + 20, 140, 12, 12, Qt::white); // something to read
            expected << QStringLiteral("ground %1").arg(shade);
            left += width + 1;
        }
        painter.end();

        Delivery delivery;
        manager.extractText(window, this, recordInto(delivery));
        QTRY_COMPARE_WITH_TIMEOUT(delivery.count, 1, 20000);
        // Checked before the text, because correct lines in the correct order would not show
        // whether the panels were read side by side.
        QVERIFY2(gathering.complete, "the panels were not read at the same time");
        QCOMPARE(delivery.result->value(), expected.join(QLatin1Char('\n')));
    }

    void aBlankImageGivesTheEmptyText_data()
    {
        QTest::addColumn<QColor>("ground");
        QTest::addRow("white") << QColor(Qt::white);
        QTest::addRow("black") << QColor(Qt::black);
        // Qt::transparent is black with an alpha of zero, so this row differs from the one above
        // only in its alpha channel.
        QTest::addRow("transparent") << QColor(Qt::transparent);
    }

    void aBlankImageGivesTheEmptyText()
    {
        QFETCH(QColor, ground);
        QImage blank(800, 600, QImage::Format_ARGB32);
        blank.fill(ground);
        Delivery delivery;
        m_manager->extractText(blank, this, recordInto(delivery));
        QTRY_COMPARE_WITH_TIMEOUT(delivery.count, 1, 20000);
        QVERIFY(delivery.result->hasValue());
        // Finding nothing to read counts as a success with an empty text, not as an error.
        QCOMPARE(delivery.result->value(), QString());
    }

    void readsAFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("capture.png"));
        // save() takes the format from the suffix, and PNG keeps the pixels as they were drawn.
        QVERIFY(
            renderLines({QStringLiteral("Saved capture")}, 18, Qt::black, Qt::white).save(path));
        Delivery delivery;
        m_manager->extractTextFromFile(path, this, recordInto(delivery));
        QTRY_COMPARE_WITH_TIMEOUT(delivery.count, 1, 20000);
        QCOMPARE(delivery.result->value(), QStringLiteral("Saved capture"));
    }

    void aFileThatCannotBeReadIsAnError_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");
        QTest::addRow("missing") << QStringLiteral("missing.png") << QByteArray()
                                 << QStringLiteral("does not exist");
        QTest::addRow("not an image") << QStringLiteral("notes.png") << QByteArray("just some text")
                                      << QStringLiteral("could not be read");
    }

    void aFileThatCannotBeReadIsAnError()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // Empty contents stand for a file that is not there at all, so nothing is written for that
        // row.
        if (!contents.isEmpty()) {
            // The file object ends with this block, which flushes and closes the file before the
            // manager opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        Delivery delivery;
        m_manager->extractTextFromFile(path, this, recordInto(delivery));
        QTRY_COMPARE_WITH_TIMEOUT(delivery.count, 1, 20000);
        QVERIFY(!delivery.result->hasValue());
        const QString description = delivery.result->error().description();
        // The message must name the file as well as the reason.
        QVERIFY2(description.contains(path), qPrintable(description));
        QVERIFY2(description.contains(reason), qPrintable(description));
    }

    void twoCallsStartedTogetherBothCompleteWithTheirOwnText()
    {
        const QStringList first{QStringLiteral("Alpha release notes")};
        const QStringList second{QStringLiteral("Weekly planning board")};
        Delivery one;
        Delivery two;
        m_manager->extractText(renderLines(first, 16, Qt::black, Qt::white), this, recordInto(one));
        m_manager->extractText(renderLines(second, 16, Qt::white, Qt::black), this,
                               recordInto(two));
        // Adding the counts waits for both calls, whichever of them finishes first.
        QTRY_COMPARE_WITH_TIMEOUT(one.count + two.count, 2, 20000);
        QCOMPARE(one.result->value(), first.join(QLatin1Char('\n')));
        QCOMPARE(two.result->value(), second.join(QLatin1Char('\n')));
        QCOMPARE(one.thread, QThread::currentThread());
        QCOMPARE(two.thread, QThread::currentThread());
    }

    void recognisesOffTheCallersThreadAndJoinsTrimmedLines()
    {
        QThread *ranOn = nullptr;
        int niceValue = 0;
        OCRManager manager(
            [&] { return std::make_unique<ThreadRecordingRecognizer>(&ranOn, &niceValue); });
        Delivery delivery;
        manager.extractText(QImage(10, 10, QImage::Format_RGB32), this, recordInto(delivery));
        QTRY_COMPARE(delivery.count, 1);
        QVERIFY(ranOn != nullptr);
        QVERIFY2(niceValue > niceValueOfThisThread(), "workers run at a lower priority");
        QVERIFY(ranOn != QThread::currentThread());
        QCOMPARE(delivery.thread, QThread::currentThread());
        // Only the ends of the joined text are trimmed: "  first \nsecond  " loses its outer
        // blanks, but the one before the line break stays.
        QCOMPARE(delivery.result->value(), QStringLiteral("first \nsecond"));
    }

    void aDestroyedContextIsNotCalled()
    {
        QThread *ranOn = nullptr;
        OCRManager manager(
            [&ranOn] { return std::make_unique<ThreadRecordingRecognizer>(&ranOn); });
        Delivery delivery;
        auto *context = new QObject;
        manager.extractText(QImage(10, 10, QImage::Format_RGB32), context, recordInto(delivery));
        // The event loop has not run since the call, so the context goes while the delivery is
        // still to come.
        delete context;
        Delivery later;
        // Waiting for a call that must not come has no natural end. This second call, with a
        // living context, provides one.
        manager.extractText(QImage(10, 10, QImage::Format_RGB32), this, recordInto(later));
        QTRY_COMPARE(later.count, 1);
        QCOMPARE(delivery.count, 0);
    }

    void quittingDropsQueuedWorkAndStopsRunningWork()
    {
        std::atomic<int> started = 0;
        // Declared outside the block so that it outlives the manager, and a completion arriving
        // late would still be counted.
        Delivery delivery;
        int workers = 0;
        {
            OCRManager manager(
                [&started] { return std::make_unique<BlockingRecognizer>(&started); });
            workers = manager.maxConcurrentRecognitions();
            // Ten more than can run at once, so that some are still queued when the manager goes.
            for (int i = 0; i < workers + 10; ++i)
                manager.extractText(QImage(10, 10, QImage::Format_RGB32), this,
                                    recordInto(delivery));
            // By now every worker is blocked inside recognize(), which returns only after
            // abandon(). Leaving the block thus shows that destroying the manager stops running
            // work instead of waiting for it forever.
            QTRY_COMPARE(started.load(), workers);
        }
        // The same number as before: none of the ten queued recognitions began while the manager
        // was shutting down.
        QCOMPARE(started.load(), workers);
        // Gives any completion posted to this thread the chance to run and be counted.
        QCoreApplication::processEvents();
        QCOMPARE(delivery.count, 0);
    }

    // Copies of a QImage share their pixels, and isDetached() is true only when no other copy
    // shares them. It therefore tells from outside whether the manager still holds the capture.
    void aRunningRecognitionNoLongerHoldsTheCapture()
    {
        std::atomic<int> started = 0;
        OCRManager manager([&started] { return std::make_unique<BlockingRecognizer>(&started); });
        QImage capture(1920, 1080, QImage::Format_RGB32);
        capture.fill(Qt::black);
        QPainter painter(&capture);
        painter.fillRect(900, 500, 12, 12, Qt::white);
        // Copying a QImage while it is being painted on makes a deep copy. The capture would then
        // be detached from the start, and the check at the end would prove nothing.
        painter.end();
        manager.extractText(capture, this, [](const OCRTextResult &) {});
        QTRY_VERIFY(started.load() > 0);
        // Once split into panels the whole image is no longer needed: a burst of captures
        // read slowly must not keep every one of them in memory.
        QVERIFY(capture.isDetached());
    }

    void enginesAreLetGoOfOnlyOnceNoRecognitionRunsForAWhile()
    {
        QThread *ranOn = nullptr;
        // Counts the engines ever made, while engineCount() gives those being kept. After the
        // first call both are 1; the second call leaves made at 1; after the pause engineCount()
        // is 0, and the third call brings made to 2.
        std::atomic<int> made = 0;
        OCRManager manager([&] {
            ++made;
            return std::make_unique<ThreadRecordingRecognizer>(&ranOn);
        });
        // Must be set before the first recognition. It is short enough for the test to wait out,
        // yet leaves time to start the second call.
        manager.setEngineKeepTime(std::chrono::milliseconds(200));
        const QImage image = renderLines({QStringLiteral("Kept")}, 20, Qt::black, Qt::white);
        Delivery first;
        manager.extractText(image, this, recordInto(first));
        QTRY_COMPARE(first.count, 1);
        QCOMPARE(manager.engineCount(), 1);

        // A recognition started before the keep time ends reuses the engine and keeps it.
        Delivery second;
        manager.extractText(image, this, recordInto(second));
        QTRY_COMPARE(second.count, 1);
        QCOMPARE(made.load(), 1);

        QTRY_COMPARE(manager.engineCount(), 0);
        Delivery third;
        manager.extractText(image, this, recordInto(third));
        QTRY_COMPARE(third.count, 1);
        QVERIFY(third.result->hasValue());
        QCOMPARE(made.load(), 2);
    }

    void aReadingEngineIsNotLetGoOf()
    {
        std::atomic<int> started = 0;
        OCRManager manager([&started] { return std::make_unique<BlockingRecognizer>(&started); });
        // With no keep time at all, only the running recognition can be what holds the engine.
        manager.setEngineKeepTime(std::chrono::milliseconds(0));
        Delivery delivery;
        manager.extractText(QImage(10, 10, QImage::Format_RGB32), this, recordInto(delivery));
        QTRY_COMPARE(started.load(), 1);
        // qWait() runs the event loop meanwhile, so a timer meant to let the engine go would have
        // fired.
        QTest::qWait(50);
        QCOMPARE(manager.engineCount(), 1);
    }

    // Qt Test calls this once before the first test and cleanupTestCase() once after the last,
    // wherever they stand in the class. The tests on m_manager thus share one manager and the
    // engines it keeps.
    void initTestCase()
    {
        m_manager = std::make_unique<OCRManager>(PlatformServices::defaultTextRecognizers());
    }
    void cleanupTestCase() { m_manager.reset(); }

private:
    std::unique_ptr<OCRManager> m_manager;
};

// Creates a GUI application, which the fonts and the text drawing need.
QTEST_MAIN(tst_OCRManager)
#include "tst_OCRManager.moc"
