#pragma once

#include <QString>

// Writes one diagnostic line, "[Tessarine] " + message, to standard output and flushes it.
// Safe to call from any thread; lines from different threads never interleave.
void tessarineLog(const QString &message);
