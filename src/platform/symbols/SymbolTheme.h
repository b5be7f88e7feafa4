#pragma once

#include <QIcon>
#include <QString>

// The named system symbols the views show ("crop", "pin.fill", …). Main thread.
class SymbolTheme
{
public:
    virtual ~SymbolTheme() = default;

    // The icon for a symbol name; a null icon when the symbol is unknown.
    virtual QIcon icon(const QString &symbolName) const = 0;
};
