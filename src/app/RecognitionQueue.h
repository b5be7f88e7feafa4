#pragma once

#include "model/OCREngineMode.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <deque>

class OCRManager;

// The recognitions waiting for the recognition service. It is handed only a few more than
// it runs at once; a capture's image goes along only when a worker is free for it, and
// every other request waits as its record's id and file, read when its turn comes, so a
// burst of captures costs no more memory than the few that run. What the user asked for (a
// new capture, a re-run) goes, in the order asked, before the backlog of records found
// unrecognised at launch. Main thread.
class RecognitionQueue final : public QObject
{
    Q_OBJECT

public:
    // One capture to recognise, with what its result is applied with, read when it was
    // requested: a later change of the settings leaves it as it is.
    struct Request
    {
        QUuid id;
        QString filePath;
        OCREngineMode mode = OCREngineMode::visionOnly;
        bool autoTag = false;
    };

    // How many the service is handed beyond those it runs, all to be read from their
    // files: a worker that finishes goes on with the next at once instead of waiting for
    // the main thread, which may be busy with a capture, to hand it one.
    static constexpr int handedAhead = 2;

    explicit RecognitionQueue(OCRManager &ocrManager, QObject *parent = nullptr);

    // Recognises the capture after the user's earlier requests. The image, when given, is
    // used only if the recognition can start at once; a request that has to wait keeps
    // just the file.
    void request(const Request &request, const QImage &image = QImage());
    // Recognises these from their files, in the order given, once nothing the user asked
    // for is waiting.
    void requestLater(const QList<Request> &requests);

    // Handed to the service: running, or next in its line.
    int handedOverCount() const { return m_handedOver; }
    int waitingCount() const { return int(m_requested.size() + m_backlog.size()); }

signals:
    // Once per request, on the main thread: the recognised text, "" when it failed.
    void recognised(const RecognitionQueue::Request &request, const QString &text);

private:
    bool canHandOver() const;
    void handOver(const Request &request, const QImage &image);
    void handOverWaiting();

    OCRManager &m_ocrManager;
    std::deque<Request> m_requested;
    std::deque<Request> m_backlog;
    int m_handedOver = 0;
};
