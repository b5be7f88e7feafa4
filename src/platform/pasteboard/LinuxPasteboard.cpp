/*
 * Places images and text on the desktop clipboard through Qt, each call replacing what was there.
 */
#include "platform/pasteboard/LinuxPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void LinuxPasteboard::setImage(const QImage &image, const QByteArray &pngData)
{
    auto *contents = new QMimeData;
    contents->setImageData(image);
    if (!pngData.isEmpty())
        contents->setData(QStringLiteral("image/png"), pngData);
    // The clipboard takes ownership of contents, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(contents);
}

void LinuxPasteboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}
