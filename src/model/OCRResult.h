#pragma once

#include <QString>
#include <QStringList>

// What one text recognition found, as the storage manager stores it in a record.
struct OCRResult
{
    QString text;
    QString summary;
    QStringList tags;
    // Stored in the record's ocrEngineUsed.
    QString engineLabel;

    friend bool operator==(const OCRResult &, const OCRResult &) = default;
};
