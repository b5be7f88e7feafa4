// Another application on the test display: a window of its own (WM_CLASS "LedgerNotes")
// that shows the lines given on the command line in large black type on white, and prints
// "ready" once it is on screen and active.
#include <QApplication>
#include <QLabel>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

int main(int argc, char *argv[])
{
    QApplication::setApplicationName(QStringLiteral("LedgerNotes"));
    QApplication application(argc, argv);
    QStringList lines = application.arguments().mid(1);
    if (lines.isEmpty())
        lines << QStringLiteral("Quarterly ledger balanced");

    QLabel label(lines.join(QLatin1Char('\n')));
    label.setWindowTitle(QStringLiteral("Ledger Notes"));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setMargin(40);
    label.setStyleSheet(QStringLiteral("QLabel { background: white; color: black; }"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    label.setFont(font);
    label.setGeometry(160, 140, 1100, 560);
    label.show();
    label.activateWindow();

    QTimer ready;
    ready.setInterval(20);
    QObject::connect(&ready, &QTimer::timeout, [&] {
        if (label.windowHandle() && label.windowHandle()->isExposed() && label.isActiveWindow()) {
            ready.stop();
            QTextStream(stdout) << "ready" << Qt::endl;
        }
    });
    ready.start();
    return application.exec();
}
