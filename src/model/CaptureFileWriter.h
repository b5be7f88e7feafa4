#pragma once

#include "platform/Expected.h"

#include <QDateTime>
#include <QImage>
#include <QString>

class FileManager;

// Writes a capture as a new PNG file in the storage folder under the first free name of
// the naming rule, never replacing a file (not even one that appears between the name
// check and the write). Any thread: it keeps no state of its own, and the file manager's
// calls it makes may run anywhere.
class CaptureFileWriter final
{
public:
    explicit CaptureFileWriter(FileManager &files) : m_files(files) {}

    // The new file's path, or the write error.
    Expected<QString> write(const QImage &image, const QString &folder,
                            const QString &sourceAppName, const QDateTime &instant);

private:
    FileManager &m_files;
};
