#pragma once

#include <QByteArray>

#include <cstdio>
#include <unistd.h>

// Everything written to standard output while it lives, where the log lines go.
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
        restore();
        std::fclose(m_file);
    }

    // What was written so far; capturing ends here.
    QByteArray text()
    {
        restore();
        std::rewind(m_file);
        QByteArray captured;
        char buffer[4096];
        size_t read;
        while ((read = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            captured.append(buffer, qsizetype(read));
        return captured;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    int m_saved = -1;
    std::FILE *m_file = nullptr;
};
