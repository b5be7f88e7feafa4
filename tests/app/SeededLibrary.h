#pragma once

// A library as a run that ended early leaves it: records in the store file whose captures
// are on disk, some of them never recognised.
#include "platform/store/ModelContainer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

struct SeededCapture
{
    QString text;          // drawn into the capture
    qint64 ageSeconds = 0; // how long before now it was taken
    bool recognised = false;
    QUuid id = QUuid::createUuid();
};

// Writes a PNG of each capture's text into capturesFolder and a record of it into the store
// at storePath; a recognised one gets "kept: " and its text as its recognised text.
inline void seedLibrary(const QString &storePath, const QString &capturesFolder,
                        const QList<SeededCapture> &captures)
{
    QDir().mkpath(QFileInfo(storePath).path());
    QDir().mkpath(capturesFolder);
    auto container = ModelContainer::open(storePath);
    QVERIFY2(container, qPrintable(container ? QString() : container.error().description()));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const SeededCapture &capture : captures) {
        QImage image(900, 160, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(40, 40 + QFontMetrics(font).ascent(), capture.text);
        painter.end();
        const QDateTime created = now.addSecs(-capture.ageSeconds);
        const QString fileName = QStringLiteral("Tessarine_%1_Editor_%2.png")
                                     .arg(created.toString(u"yyyy-MM-dd_HH-mm-ss"))
                                     .arg(capture.id.toString(QUuid::WithoutBraces).left(8));
        const QString path = QDir(capturesFolder).filePath(fileName);
        QVERIFY(image.save(path));

        StoredRecord record;
        record.id = capture.id;
        record.filePath = path;
        record.fileName = fileName;
        record.creationDate = created;
        record.sourceAppName = QStringLiteral("Editor");
        record.tags = {QStringLiteral("Editor")};
        record.fileSize = QFileInfo(path).size();
        record.pixelWidth = image.width();
        record.pixelHeight = image.height();
        record.captureTypeRaw = QStringLiteral("fullScreen");
        if (capture.recognised) {
            record.ocrText = QStringLiteral("kept: ") + capture.text;
            record.ocrEngineUsed = QStringLiteral("Apple Vision");
        }
        record.ocrCompleted = capture.recognised;
        const auto inserted = (*container)->insert(record);
        QVERIFY2(inserted, qPrintable(inserted.errorDescription()));
    }
}
