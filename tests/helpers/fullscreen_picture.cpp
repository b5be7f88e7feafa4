// Another application on the test display: shows the picture file it is given full screen
// (window title "Picture"), top-left corner at the screen's, and prints "ready" once the
// picture is on screen and its window is active.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

namespace {

class PictureWindow final : public QRasterWindow
{
public:
    explicit PictureWindow(QImage picture) : m_picture(std::move(picture))
    {
        setTitle(QStringLiteral("Picture"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
        painter.drawImage(0, 0, m_picture);
        m_painted = true;
    }

public:
    bool m_painted = false;

private:
    QImage m_picture;
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QImage picture(application.arguments().value(1));
    if (picture.isNull()) {
        QTextStream(stderr) << "usage: fullscreen_picture PICTURE.png" << Qt::endl;
        return 2;
    }
    PictureWindow window(picture);
    window.showFullScreen();
    window.requestActivate();

    QTimer ready;
    ready.setInterval(20);
    QObject::connect(&ready, &QTimer::timeout, [&] {
        if (window.isExposed() && window.m_painted && window.isActive() &&
            window.geometry() == window.screen()->geometry()) {
            ready.stop();
            QTextStream(stdout) << "ready" << Qt::endl;
        }
    });
    ready.start();
    return application.exec();
}
