#pragma once

#include "platform/textrecognition/TextRecognizer.h"
#include "services/OCRTextResult.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <chrono>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Recognises the text in captures, on the device. Recognitions run on a thread pool of
// its own at a low scheduling priority, several at a time, never on the caller's thread;
// each one resumes its caller exactly once, on the caller's thread. A capture is read panel
// by panel (a sidebar, a list, a toolbar), and the panels of one capture are read on as
// many workers as are free, so a full screen takes about as long as its largest panel.
// Engines are expensive to start, so they are kept and reused while captures come, and
// let go of once none has come for a while: a resident process idles light.
class OCRManager final : public QObject
{
    Q_OBJECT

public:
    using RecognizerFactory = TextRecognizerFactory;
    using Completion = std::function<void(const OCRTextResult &result)>;

    // Recognises with the engines the factory makes (called on worker threads).
    explicit OCRManager(RecognizerFactory makeRecognizer, QObject *parent = nullptr);
    // Drops the recognitions that have not started, stops the running ones early and
    // never calls their completions.
    ~OCRManager() override;

    // Recognises the text of image. Call from the manager's thread; completion runs there, once,
    // with the text (lines joined by "\n", trimmed; "" when the image holds no text) or the
    // engine's error, unless context is destroyed first.
    void extractText(const QImage &image, QObject *context, Completion completion);
    // As extractText(), for an image file; a missing or unreadable file is an error that
    // names the file and the reason.
    void extractTextFromFile(const QString &filePath, QObject *context, Completion completion);

    // How many recognitions run at the same time at most (each holds an engine).
    int maxConcurrentRecognitions() const;

    // How long the engines are kept once no recognition runs.
    static constexpr std::chrono::milliseconds defaultEngineKeepTime = std::chrono::minutes(1);
    void setEngineKeepTime(std::chrono::milliseconds keepTime);
    // Engines started and not let go of, idle or reading.
    int engineCount() const;

private:
    // The image to read, or why there is none; called on a worker.
    using ImageSource = std::function<Expected<QImage>()>;
    struct Recognition;
    class PanelReader;
    void submit(ImageSource load, QObject *context, Completion completion);
    // Loads the image and splits it into panels; false when there is nothing to read (the
    // result, empty or an error, is delivered then).
    bool startReading(Recognition &recognition);
    // Reads panels of the recognition until none is left; the reader that finishes the last
    // one delivers the result. The first reader also calls helpers for the free workers.
    void readPanels(const std::shared_ptr<Recognition> &recognition, bool first);
    void deliver(Recognition &recognition);
    // On the caller's thread, once per recognition that delivers.
    void recognitionEnded();
    void releaseIdleEngines();
    // Null once the manager shuts down.
    std::unique_ptr<TextRecognizer> takeRecognizer();
    // Keeps the engine for the next recognition; false when the manager shuts down and
    // the result is no longer wanted.
    bool returnRecognizer(std::unique_ptr<TextRecognizer> recognizer);

    RecognizerFactory m_makeRecognizer;
    int m_runningRecognitions = 0;
    QTimer m_engineKeepTimer;
    mutable std::mutex m_recognizersMutex;
    std::vector<std::unique_ptr<TextRecognizer>> m_idleRecognizers;
    std::vector<TextRecognizer *> m_allRecognizers;
    bool m_shuttingDown = false;
    // Declared last: destroyed first, once no work item can touch the members above.
    QThreadPool m_pool;
};
