#pragma once

#include "platform/symbols/SymbolTheme.h"

// Symbols drawn from the desktop's icon theme by freedesktop icon names, with Adwaita as the
// fallback theme so that every symbol has a picture on a desktop without a full theme; the
// few shapes no theme has are drawn (DrawnSymbolEngine).
class FreedesktopSymbolTheme final : public SymbolTheme
{
public:
    FreedesktopSymbolTheme();

    QIcon icon(const QString &symbolName) const override;

    // The freedesktop icon name that stands for a symbol; empty when there is none (the
    // drawn symbols among them).
    static QString iconName(const QString &symbolName);
};
