#pragma once

#include "platform/pasteboard/Pasteboard.h"

// The X11 CLIPBOARD selection through QClipboard. Other applications ask for "image/png"
// and get our own encoder's bytes, not a second, slower encoding by Qt.
class LinuxPasteboard final : public Pasteboard
{
public:
    void setImage(const QImage &image, const QByteArray &pngData) override;
    void setText(const QString &text) override;
};
