/*
 * Encodes the image once in memory, then tries the names for counters 1, 2, 3 and so on until one
 * of them can be created. An encoding failure returns before any file is created.
 */
#include "model/CaptureFileWriter.h"

#include "model/ScreenshotFileNamer.h"
#include "platform/files/FileManager.h"
#include "platform/png/PngWriter.h"

#include <QDir>

Expected<QString> CaptureFileWriter::write(const QImage &image, const QString &folder,
                                           const QString &sourceAppName, const QDateTime &instant)
{
    const QString time = ScreenshotFileNamer::formattedTime(instant);
    const QString label = ScreenshotFileNamer::sourceLabel(sourceAppName);
    const std::optional<QByteArray> png = PngWriter::encode(image);
    if (!png) {
        return PlatformError{
            QStringLiteral("The file “%1” couldn’t be saved: the image could not be encoded.")
                .arg(ScreenshotFileNamer::fileName(time, label, 1))};
    }

    const QDir directory(folder);
    for (qint64 counter = 1;; ++counter) {
        const QString path =
            directory.filePath(ScreenshotFileNamer::fileName(time, label, counter));
        // This only spares a write attempt; the result of createFile() is what decides whether the
        // name was free.
        if (m_files.exists(path))
            continue;
        const Expected<void> created = m_files.createFile(path, *png);
        if (created)
            return path;
        // Another file took the name after the check, so the next counter is tried. Other errors
        // end the loop, which would otherwise repeat them endlessly.
        if (created.error().kind() != PlatformError::Kind::alreadyExists)
            return created.error();
    }
}
