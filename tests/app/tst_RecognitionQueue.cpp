// The recognitions waiting for the recognition service: a few more handed to it than it
// runs at once, only those that run holding their capture's image and the others their
// file, the user's requests before the backlog, and one result for each request.
#include "app/RecognitionQueue.h"

#include "platform/PlatformServices.h"
#include "platform/textrecognition/TextRecognizer.h"
#include "services/OCRManager.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>

namespace {

// Holds every recognition until the test lets one through; each reads as "w" and the
// width of the image it was given.
class Gate
{
public:
    void letThrough(int count)
    {
        std::lock_guard lock(m_mutex);
        m_permits += count;
        m_wake.notify_all();
    }
    QList<int> widthsSeen()
    {
        std::lock_guard lock(m_mutex);
        return m_widths;
    }
    Expected<QStringList> pass(const QImage &image)
    {
        std::unique_lock lock(m_mutex);
        m_widths << image.width();
        m_wake.wait(lock, [this] { return m_permits > 0 || m_abandoned; });
        if (m_abandoned)
            return PlatformError(QStringLiteral("ended"));
        --m_permits;
        return QStringList{QStringLiteral("w%1").arg(image.width())};
    }
    void abandon()
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_permits = 0;
    bool m_abandoned = false;
    QList<int> m_widths;
};

class GatedRecognizer final : public TextRecognizer
{
public:
    explicit GatedRecognizer(Gate &gate) : m_gate(gate) {}
    Expected<QStringList> recognize(const QImage &image) override { return m_gate.pass(image); }
    void abandon() override { m_gate.abandon(); }

private:
    Gate &m_gate;
};

struct Result
{
    QUuid id;
    QString text;
};

struct Fixture
{
    Fixture()
        : ocr([this] { return std::make_unique<GatedRecognizer>(gate); }), queue(ocr),
          concurrency(ocr.maxConcurrentRecognitions())
    {
        QObject::connect(&queue, &RecognitionQueue::recognised,
                         [this](const RecognitionQueue::Request &request, const QString &text) {
                             results << Result{request.id, text};
                         });
    }
    ~Fixture() { gate.abandon(); }

    // A request whose file holds an image of this width.
    RecognitionQueue::Request requestWithFile(int width)
    {
        const QString path = folder.filePath(QStringLiteral("capture-%1.png").arg(width));
        QImage image(width, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        if (!image.save(path))
            qFatal("cannot write %s", qPrintable(path));
        return {QUuid::createUuid(), path, OCREngineMode::visionOnly, false};
    }

    QString textOf(const QUuid &id) const
    {
        for (const Result &result : results)
            if (result.id == id)
                return result.text;
        return QStringLiteral("(none)");
    }

    QTemporaryDir folder;
    Gate gate;
    OCRManager ocr{PlatformServices::defaultTextRecognizers()};
    RecognitionQueue queue;
    const int concurrency;
    QList<Result> results;
};

QImage imageOfWidth(int width)
{
    QImage image(width, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class tst_RecognitionQueue : public QObject
{
    Q_OBJECT

private slots:
    void waitingRecognitionsHoldTheirFileNotTheImage()
    {
        Fixture fixture;
        const int handedOver = fixture.concurrency + RecognitionQueue::handedAhead;
        const int count = handedOver + 3;
        QList<RecognitionQueue::Request> requests;
        QList<QImage> images;
        for (int i = 0; i < count; ++i) {
            // The file is wider than the image handed in, so the result tells which was read.
            requests << fixture.requestWithFile(1000 + i);
            images << imageOfWidth(100 + i);
            fixture.queue.request(requests.last(), images.last());
        }
        QCOMPARE(fixture.queue.handedOverCount(), handedOver);
        QCOMPARE(fixture.queue.waitingCount(), 3);
        // A copy of an image held anywhere else keeps this one from being detached. Those
        // that run may already have dropped theirs once split into panels; the results below
        // show they were read from the image handed in.
        for (int i = fixture.concurrency; i < count; ++i)
            QVERIFY2(images[i].isDetached(), qPrintable(QStringLiteral("request %1").arg(i)));

        fixture.gate.letThrough(count);
        QTRY_COMPARE(fixture.results.size(), count);
        for (int i = 0; i < count; ++i) {
            const int width = i < fixture.concurrency ? 100 + i : 1000 + i;
            QCOMPARE(fixture.textOf(requests[i].id), QStringLiteral("w%1").arg(width));
            QVERIFY(images[i].isDetached());
        }
        QCOMPARE(fixture.queue.handedOverCount(), 0);
        QCOMPARE(fixture.queue.waitingCount(), 0);
    }

    void theUsersRequestsGoBeforeTheBacklog()
    {
        Fixture fixture;
        const int handedOver = fixture.concurrency + RecognitionQueue::handedAhead;
        QList<RecognitionQueue::Request> backlog;
        for (int i = 0; i < handedOver + 2; ++i)
            backlog << fixture.requestWithFile(500 + i);
        fixture.queue.requestLater(backlog);
        QTRY_COMPARE(fixture.gate.widthsSeen().size(), fixture.concurrency);
        fixture.queue.request(fixture.requestWithFile(901), imageOfWidth(10));
        fixture.queue.request(fixture.requestWithFile(902));
        QCOMPARE(fixture.queue.waitingCount(), 4);

        // One at a time, so each start follows the one before it.
        const int total = handedOver + 4;
        for (int started = fixture.concurrency; started < total; ++started) {
            fixture.gate.letThrough(1);
            QTRY_COMPARE(fixture.gate.widthsSeen().size(), started + 1);
        }
        const QList<int> widths = fixture.gate.widthsSeen();
        QList<int> first = widths.mid(0, fixture.concurrency);
        std::sort(first.begin(), first.end());
        QList<int> expected;
        for (int i = 0; i < fixture.concurrency; ++i)
            expected << 500 + i;
        QCOMPARE(first, expected);
        // Those already in the service's line, then the user's, then the rest of the
        // backlog; a waiting capture reads its file: its image was not kept.
        expected.clear();
        for (int i = fixture.concurrency; i < handedOver; ++i)
            expected << 500 + i;
        expected << 901 << 902 << 500 + handedOver << 501 + handedOver;
        QCOMPARE(widths.mid(fixture.concurrency), expected);
        fixture.gate.letThrough(total);
        QTRY_COMPARE(fixture.results.size(), total);
    }

    void aFailedRecognitionGivesNoText()
    {
        Fixture fixture;
        const RecognitionQueue::Request missing{QUuid::createUuid(),
                                                fixture.folder.filePath(QStringLiteral("gone.png")),
                                                OCREngineMode::hybridVisionAndMLX, true};
        fixture.queue.requestLater({missing});
        QTRY_COMPARE(fixture.results.size(), 1);
        QCOMPARE(fixture.results.first().id, missing.id);
        QCOMPARE(fixture.results.first().text, QString());
        QCOMPARE(fixture.queue.handedOverCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_RecognitionQueue)
#include "tst_RecognitionQueue.moc"
