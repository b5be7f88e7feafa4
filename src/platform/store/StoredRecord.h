#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// One row of the store's table ScreenshotItem: its sixteen columns, in the table's order,
// as Qt values. Dates read from the store are in UTC.
struct StoredRecord
{
    QUuid id;
    QString filePath;
    QString fileName;
    QDateTime creationDate;
    QString sourceAppName;
    std::optional<QString> sourceAppBundleID;
    QString ocrText;
    QString aiSummary;
    QString ocrEngineUsed;
    QStringList tags;
    bool isPinned = false;
    qint64 fileSize = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    QString captureTypeRaw;
    bool ocrCompleted = false;

    bool operator==(const StoredRecord &) const = default;
};
