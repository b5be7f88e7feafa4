#pragma once

#include <QMetaType>
#include <QObject>

// The outcome of one retention clean-up run.
struct CleanupResult
{
    Q_GADGET
    Q_PROPERTY(int trashedCount MEMBER trashedCount FINAL)
    Q_PROPERTY(qint64 freedBytes MEMBER freedBytes FINAL)
    Q_PROPERTY(int failedCount MEMBER failedCount FINAL)

public:
    // Captures removed from the library: files moved to the Trash plus records whose file
    // was already gone.
    int trashedCount = 0;
    // The stored sizes of the files that went to the Trash.
    qint64 freedBytes = 0;
    // Captures whose file is there but could not be moved; they stay in the library.
    int failedCount = 0;

    friend bool operator==(const CleanupResult &, const CleanupResult &) = default;
};

// What a clean-up run would remove now.
struct CleanupPreview
{
    Q_GADGET
    Q_PROPERTY(int count MEMBER count FINAL)
    Q_PROPERTY(qint64 bytes MEMBER bytes FINAL)

public:
    int count = 0;
    qint64 bytes = 0;

    friend bool operator==(const CleanupPreview &, const CleanupPreview &) = default;
};
