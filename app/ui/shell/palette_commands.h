#pragma once

#include "services/palette/palette_ranking.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace quillmere {

class ShellCommands;

enum class PaletteSection { Recent, GoTo, Actions, Recipes, Search };

// One row of the command palette. A row without an action is shown dimmed with the reason as
// its second line and does nothing when chosen.
struct PaletteItem {
    QString icon;
    QString title;
    QString subtitle;
    QString shortcut; // key cap text, empty for none
    PaletteSection section = PaletteSection::Actions;
    QString keywords; // blank-separated, in English like the rest of the palette's words
    std::function<void()> action;
    QString unavailableReason;

    PaletteCommandText text() const { return {title, subtitle, keywords}; }
};

// The palette's twenty-one commands in table order (nine places, twelve actions), in the language of
// the scope above `window`. `close` runs first in every action that leaves the palette.
QList<PaletteItem> paletteCommands(const QWidget* window, ShellCommands& commands, std::function<void()> close);

// The header above a section's first row; none for the search row.
QString paletteSectionLabel(const QObject* context, PaletteSection section);

} // namespace quillmere
