#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTextStream>

// Until the application shell exists, the program tells where Tessarine keeps its files.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tessarine"));
    QTextStream out(stdout);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    out << "Settings: " << QDir(config).filePath(QStringLiteral("Tessarine/Tessarine.conf")) << '\n'
        << "Store: " << QDir(data).filePath(QStringLiteral("Tessarine/Tessarine.store")) << '\n'
        << "Captures: " << QDir(pictures).filePath(QStringLiteral("Tessarine")) << '\n';
    return 0;
}
