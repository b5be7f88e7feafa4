#pragma once

#include <QQuickImageProvider>

#include <memory>

class SymbolTheme;

// Serves symbols to QML as "image://symbol/NAME", or "image://symbol/NAME?color=COLOR" for a
// symbol painted in one colour (any name or #rrggbb that QColor reads).
class SymbolImageProvider final : public QQuickImageProvider
{
public:
    explicit SymbolImageProvider(std::shared_ptr<const SymbolTheme> theme);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    std::shared_ptr<const SymbolTheme> m_theme;
};
