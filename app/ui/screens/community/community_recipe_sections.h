#pragma once

#include "services/community/community_records.h"
#include "ui/screens/community/community_recipe_text.h"

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

namespace quillmere {

class NetworkImageCache;

// The blocks of a community recipe's page, each a plain widget built once from the recipe's
// fields: section titles, the stats bar, ingredient rows, step cards and step headings. Server
// texts are plain text. GUI thread.
namespace community_recipe_sections {

// The theme colours the community recipe views draw with, the app's own where the theme has
// none; `softBox` is the highest container colour at 50 %.
struct Inks {
    QColor ink;
    QColor primary;
    QColor onPrimary;
    QColor onSurface;
    QColor onSurfaceVariant;
    QColor outline;
    QColor softBox;
};
Inks inksOf(const QWidget* widget);

// A rounded box in one colour, for the stats bar and the notes.
QWidget* softBox(const QColor& fill, double radius, QWidget* parent);

// Where step pictures come from.
struct Pictures {
    NetworkImageCache& cache;
    QString apiBaseUrl;
    QString publicationId;
};

// The icon (18, primary) and the text in the medium title style, bold.
QWidget* sectionHeader(const QString& icon, const QString& text, QWidget* parent);
// The stats in one evenly spread row on a soft box; null without any.
QWidget* statsBar(const QList<community_recipe_text::StatItem>& items, QWidget* parent);
// A heading's name in the primary colour, or the emoji, the amount and unit, the name and the
// notes in brackets.
QWidget* ingredientRow(const CommunityIngredient& ingredient, QWidget* parent);
// The numbered circle, the instruction, the duration (also 0) and the step's picture.
QWidget* stepCard(const CommunityStep& step, int number, const Pictures& pictures, QWidget* parent);
QWidget* stepSectionHeader(const QString& text, QWidget* parent);
// Five stars of `size`, the first `rating` filled in amber.
QWidget* stars(qint64 rating, int size, QWidget* parent);

} // namespace community_recipe_sections

} // namespace quillmere
