/*
 * Builds the whole line first, so the process-wide mutex is held only for the write and flush.
 */
#include "platform/log/Log.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

void tessarineLog(const QString &message)
{
    static QMutex mutex;
    const QByteArray line = QByteArrayLiteral("[Tessarine] ") + message.toUtf8() + '\n';
    QMutexLocker locker(&mutex);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}
