/*
 * Holds either an image with its PNG bytes or a text: each setter clears what the other stored,
 * and both raise the same writeCount.
 */
#pragma once

#include "platform/pasteboard/Pasteboard.h"

// A clipboard that keeps what it was given.
class FakePasteboard final : public Pasteboard
{
public:
    void setImage(const QImage &newImage, const QByteArray &newPngData) override
    {
        ++writeCount;
        image = newImage;
        pngData = newPngData;
        text.clear();
    }
    void setText(const QString &newText) override
    {
        ++writeCount;
        image = QImage();
        pngData.clear();
        text = newText;
    }

    QImage image;
    QByteArray pngData;
    QString text;
    int writeCount = 0;
};
