// Writes its second argument as a new file at the path of its first, through the Linux
// file layer, and exits 0 on success; for tests that watch the system calls it makes.
#include "platform/files/LinuxFileManager.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    LinuxFileManager files;
    const auto created = files.createFile(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]));
    if (!created)
        std::fprintf(stderr, "%s\n", qPrintable(created.errorDescription()));
    return created ? 0 : 1;
}
