/*
 * Paints a synthetic desktop window into a QImage, region by region, with positions derived from
 * the requested size. One generator with a fixed seed feeds the words and then the translucent
 * ellipses, so the order of the drawing steps is part of the result. Drawing text needs a running
 * QGuiApplication, and the glyphs depend on the installed fonts.
 */
#pragma once

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>

// A picture of a desktop window as a capture would hold it: a title bar, a sidebar with
// coloured icons, paragraphs of anti-aliased text, a code block and a photo-like gradient.
// PNG sizes and timings of noise say nothing about screenshots; this does.
inline QImage screenshotLikeImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; filling it first makes each one defined and opaque.
    image.fill(QColor(0xf6, 0xf5, 0xf4));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The fixed seed repeats the same sequence on each call, so timings of one build compare like
    // with like.
    QRandomGenerator random(42);

    painter.fillRect(0, 0, width, 38, QColor(0x30, 0x30, 0x36));
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold));
    painter.drawText(QRect(0, 0, width, 38), Qt::AlignCenter,
                     QStringLiteral("Quarterly report — Editor"));

    // At 1920×1080 the sidebar is 1920 / 7 = 274 pixels wide, and the loop below draws 34 rows:
    // the last has i = 33, as 60 + 33 * 30 = 1050 is still below 1080.
    const int sidebar = width / 7;
    painter.fillRect(0, 38, sidebar, height - 38, QColor(0xea, 0xe8, 0xe6));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    for (int i = 0; 60 + i * 30 < height; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 220));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(14, 56 + i * 30, 18, 18, 4, 4);
        painter.setPen(QColor(0x24, 0x24, 0x24));
        painter.drawText(42, 70 + i * 30, QStringLiteral("Folder %1 — notes").arg(i + 1));
    }

    static const QStringList words =
        QStringLiteral(
            "the quick brown fox jumps over lazy dog invoice total amount due payment received "
            "meeting agenda project timeline release notes version build failed passed screen "
            "window capture library search text recognition settings folder")
            .split(u' ');
    const int left = sidebar + 32;
    // At a width of 1920 this is 1152 - 306 = 846 pixels. The loop below counts about 7 pixels to
    // a character, so it adds words until a line has at least 846 / 7 = 120 characters.
    const int textWidth = width * 3 / 5 - left;
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    int y = 80;
    for (int paragraph = 0; y < height * 2 / 3; ++paragraph) {
        painter.setPen(paragraph % 3 == 0 ? QColor(0x1a, 0x5f, 0xb4) : QColor(0x24, 0x24, 0x24));
        // y runs on across paragraphs, and both loops test it, so the text stops in the middle of
        // a paragraph when it reaches two thirds of the height. At a height of 1080 the seventh
        // paragraph is the last: it starts at 644 and its fourth line is at 704, below the limit
        // of 720.
        for (int line = 0; line < 4 && y < height * 2 / 3; ++line, y += 20) {
            QString text;
            while (text.size() < textWidth / 7)
                text += words.at(int(random.bounded(words.size()))) + u' ';
            painter.drawText(left, y, text);
        }
        y += 14;
    }

    const QRect code(left, height * 2 / 3 + 10, textWidth, height / 3 - 40);
    painter.fillRect(code, QColor(0x28, 0x2c, 0x34));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    // The baseline has to stay above the bottom of the block. At a height of 1080 the block spans
    // 730 to 1049, which leaves room for 18 lines, the last at 754 + 17 * 17 = 1043.
    for (int line = 0; code.top() + 24 + line * 17 < code.bottom(); ++line) {
        painter.setPen(QColor::fromHsv((line * 53) % 360, 90, 230));
        painter.drawText(
            code.left() + 12, code.top() + 24 + line * 17,
            QStringLiteral("    result.append(item->fileName()); // line %1").arg(line));
    }

    const QRect photo(width * 3 / 5 + 24, 80, width * 2 / 5 - 48, height / 2);
    QLinearGradient sky(photo.topLeft(), photo.bottomRight());
    sky.setColorAt(0, QColor(0x35, 0x84, 0xe4));
    sky.setColorAt(0.6, QColor(0xf6, 0xd3, 0x2d));
    sky.setColorAt(1, QColor(0x26, 0xa2, 0x69));
    painter.fillRect(photo, sky);
    for (int i = 0; i < 40; ++i) {
        // The fourth value is the alpha: at 120 of 255 the ellipses blend with the gradient and
        // with each other, giving many in-between colours.
        painter.setBrush(QColor::fromHsv(int(random.bounded(360)), 120, 200, 120));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(photo.left() + int(random.bounded(photo.width())),
                                   photo.top() + int(random.bounded(photo.height()))),
                            20 + int(random.bounded(40)), 20 + int(random.bounded(40)));
    }
    for (int i = 0; i < 4; ++i) {
        // Four buttons at a step of 150 take 580 pixels, which fits the 720 of the photo at a
        // width of 1920.
        const QRect button(photo.left() + i * 150, photo.bottom() + 30, 130, 34);
        QLinearGradient shade(button.topLeft(), button.bottomLeft());
        shade.setColorAt(0, QColor(0xff, 0xff, 0xff));
        shade.setColorAt(1, QColor(0xd8, 0xd6, 0xd4));
        painter.setBrush(shade);
        painter.setPen(QColor(0xb0, 0xae, 0xac));
        painter.drawRoundedRect(button, 6, 6);
        painter.setPen(QColor(0x24, 0x24, 0x24));
        painter.drawText(button, Qt::AlignCenter, QStringLiteral("Action %1").arg(i + 1));
    }
    // Finishes painting before the image is handed to the caller, so that no painter is still
    // active on it.
    painter.end();
    return image;
}
