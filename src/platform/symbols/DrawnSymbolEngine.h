#pragma once

#include <QIconEngine>
#include <QPainterPath>
#include <QString>

// The symbols whose shape the freedesktop icon themes do not have, drawn here: the filled
// circle with a cross ("xmark.circle.fill"; the themes have only the bare cross), and the
// pin as an outline ("pin") beside the filled pin ("pin.fill"; the themes have one pin).
// Each is one shape in one colour at any size, like the themes' symbolic icons.
class DrawnSymbolEngine final : public QIconEngine
{
public:
    explicit DrawnSymbolEngine(const QString &symbolName);

    // Whether the symbol is drawn here rather than taken from the icon theme.
    static bool draws(const QString &symbolName);
    // The symbol's shape in a 16 × 16 box; empty for a symbol not drawn here.
    static QPainterPath shape(const QString &symbolName);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;

private:
    QString m_symbolName;
    QPainterPath m_shape;
};
