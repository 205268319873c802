#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace quillmere {

// Pieces the import guides and the FAQ build their pages from. Each returns a new widget under
// `parent`; colours follow the theme. GUI thread.

// The amber of tips and the quick-tip card.
inline constexpr quint32 kTipAmber = 0xFFFFA000;

// A category or section heading: the icon, then the title in capitals, small, letter-spaced, muted.
QWidget* makeSectionHeading(const QString& icon, const QString& title, const QString& locale, QWidget* parent);

// A card or header's icon on a rounded tile tinted with the accent.
QWidget* makeAccentTile(const QString& icon, const QColor& accent, int box, int iconSize, QWidget* parent);

// A banner on a soft gradient of the theme's accent: icon, bold title and subtitle, centred.
QWidget* makeHeroBanner(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent);

// A step's tip: an amber box with a light bulb and the text.
QWidget* makeTipBox(const QString& text, QWidget* parent);

// A pill: a small icon and a short text in the colour, on a light tint of it.
QWidget* makeMetaPill(const QString& icon, const QString& text, const QColor& color, QWidget* parent);

// The header panel of a detail page: tile, large bold title and subtitle centred on a tint of
// the accent; the caller adds its pills below through the returned panel's layout.
QWidget* makeDetailHeader(const QString& icon, const QColor& accent, const QString& title, const QString& subtitle,
    QWidget* parent);

// What a search that found nothing shows, centred: a muted search-off icon and the message.
QWidget* makeNoResults(const QString& message, QWidget* parent);

} // namespace quillmere
