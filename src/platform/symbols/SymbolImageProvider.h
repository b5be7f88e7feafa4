#pragma once

#include <QQuickImageProvider>

#include <memory>

class SymbolTheme;

// Serves symbols to QML as "image://symbol/NAME", with the query items "color=COLOR" for a
// symbol painted in one colour (any name or #rrggbb that QColor reads) and "size=PIXELS"
// for its size when the Image asks for none.
class SymbolImageProvider final : public QQuickImageProvider
{
public:
    explicit SymbolImageProvider(std::shared_ptr<const SymbolTheme> theme);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    std::shared_ptr<const SymbolTheme> m_theme;
};
