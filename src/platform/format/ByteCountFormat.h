#pragma once

#include <QString>

// A byte count as file sizes are shown to the user, in decimal units (1 KB = 1,000 bytes):
// "Zero KB", "1 byte", "999 bytes", "2 KB", "1.5 MB", "1.23 GB". Kilobytes have no
// decimals, megabytes one, larger units two; trailing zeros are dropped.
QString formatFileByteCount(qint64 bytes);
