#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

// Everything written to standard output while it lives, where the log lines go. Reading
// does not end the capture, so a test may read, act and read again.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        m_file = std::tmpfile();
        ::dup2(::fileno(m_file), STDOUT_FILENO);
    }
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;
    ~StdoutCapture()
    {
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        std::fclose(m_file);
    }

    // What was written so far.
    QByteArray text() const
    {
        std::fflush(stdout);
        QByteArray captured;
        char buffer[4096];
        off_t offset = 0;
        // pread leaves the offset that standard output shares with the file alone.
        for (ssize_t read; (read = ::pread(::fileno(m_file), buffer, sizeof buffer, offset)) > 0;
             offset += read)
            captured.append(buffer, qsizetype(read));
        return captured;
    }

    // The lines written so far, without their line feeds.
    QStringList lines() const
    {
        return QString::fromUtf8(text()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    int m_saved = -1;
    std::FILE *m_file = nullptr;
};
