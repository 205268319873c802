/*
 * Translates a built theme into the three forms Qt widgets understand: a font, a palette and a
 * style sheet. The palette serves code that paints from colour roles, while the sheet covers the
 * standard controls and the widgets that opt in through dynamic properties such as role, variant,
 * chip and textStyle. The functions read the theme without changing it, and the same theme and
 * scale give the same sheet text, which lets ThemeApplier skip setting a sheet that has not
 * changed.
 */
#include "theme/widget_theme.h"

#include "theme/color_math.h"

#include <QApplication>

namespace quillmere {

namespace {

// Rounds to whole pixels after scaling: 18 at scale 1.25 is 22.5 and becomes "23px". A scale of 1
// keeps a length fixed whatever the text size.
QString px(double value, double scale) { return QString::number(qRound(value * scale)) + "px"; }

} // namespace

// Alpha is written as 0 to 255, which Qt style sheets accept, so half opacity is about 128 and not
// 0.5. A default-constructed QColor comes out as opaque black, so a role used in the sheet has to
// be set.
QString WidgetTheme::css(const QColor& color)
{
    const QColor c = color.toRgb();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

QFont WidgetTheme::font(const TextStyle& style, double textScale)
{
    // Starting from the application font keeps its family when the style names none. Its size is
    // already scaled, but setPixelSize replaces it, so the scale is not applied twice.
    QFont font = QApplication::font();
    if (!style.family.isEmpty())
        font.setFamilies({style.family});
    // The floor of 1 is needed because Qt rejects pixel sizes of zero or less.
    font.setPixelSize(qMax(1, qRound(style.size * textScale)));
    font.setWeight(QFont::Weight(style.weight));
    return font;
}

// setColor without a group writes the active, inactive and disabled groups together, so the
// disabled overrides must come last or they would be overwritten.
QPalette WidgetTheme::palette(const ThemeData& theme)
{
    const ColorScheme& s = theme.colorScheme;
    const ControlStyles& c = theme.controls;
    QPalette p;
    p.setColor(QPalette::Window, theme.scaffoldBackground);
    p.setColor(QPalette::WindowText, s.onSurface);
    // Base is the background of entry widgets, so it takes the text field fill to agree with the
    // style sheet.
    p.setColor(QPalette::Base, c.textField.fill);
    p.setColor(QPalette::AlternateBase, s.surfaceContainerLow);
    p.setColor(QPalette::Text, s.onSurface);
    p.setColor(QPalette::PlaceholderText, s.onSurfaceVariant);
    p.setColor(QPalette::Button, s.surfaceContainerHigh);
    p.setColor(QPalette::ButtonText, s.onSurface);
    p.setColor(QPalette::BrightText, s.error);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::LinkVisited, s.secondary);
    p.setColor(QPalette::ToolTipBase, s.inverseSurface);
    p.setColor(QPalette::ToolTipText, s.onInverseSurface);
    p.setColor(QPalette::Light, s.surfaceContainerHighest);
    p.setColor(QPalette::Midlight, s.surfaceContainerHigh);
    p.setColor(QPalette::Mid, s.outline);
    p.setColor(QPalette::Dark, s.outline);
    p.setColor(QPalette::Shadow, s.shadow);
    // Disabled text follows the usual 38% of the text colour.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, color::withOpacity(s.onSurface, 0.38));
    return p;
}

// Rule order matters: between selectors of equal weight the later rule wins, so general rules come
// first and special ones after them. In the chained calls, each arg() fills the lowest-numbered
// markers left, so the values must follow the marker numbers. Lengths passed through px with the
// scale grow with the text; the others stay fixed.
QString WidgetTheme::styleSheet(const ThemeData& theme, double scale)
{
    const ThemePalette& pal = theme.palette;
    const ColorScheme& s = theme.colorScheme;
    const ControlStyles& c = theme.controls;
    const TextStyles& t = theme.textStyles;
    QString sheet;
    const auto add = [&sheet](const QString& rule) { sheet += rule + QLatin1Char('\n'); };

    // A type selector also matches subclasses, so this reaches every widget. It has to stay first,
    // or it would override the text colours that later type rules set.
    add(QStringLiteral("QWidget { color: %1; }").arg(css(s.onSurface)));
    add(QStringLiteral("QMainWindow, QDialog { background: %1; }").arg(css(theme.scaffoldBackground)));
    // Overrides the background the previous rule gave to dialogs; main windows keep the scaffold
    // colour.
    add(QStringLiteral("QDialog { background: %1; border-radius: %2px; }")
            .arg(css(c.dialog.background))
            .arg(c.dialog.radius));
    // Matches frames whose dynamic property role is "card". Qt does not re-evaluate such selectors
    // when a property changes, so it should be set before the widget is first shown, or the widget
    // polished again.
    add(QStringLiteral("QFrame[role=\"card\"] { background: %1; border-radius: %2px; }")
            .arg(css(c.card.color))
            .arg(c.card.radius));
    add(QStringLiteral("QFrame[role=\"appBar\"] { background: %1; color: %2; }")
            .arg(css(c.appBar.background), css(c.appBar.foreground)));
    add(QStringLiteral("QFrame[role=\"drawer\"] { background: %1; }").arg(css(c.drawer.background)));

    // Filled buttons are the default; text and outlined buttons are asked for by a property.
    // The 400 px cap stays with the layouts (ControlStyles): a style-sheet max-width would
    // override every fixed width a screen sets.
    add(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                       " padding: %4 %5; min-height: %6; }")
            .arg(css(c.filledButton.background), css(c.filledButton.foreground))
            .arg(c.filledButton.radius)
            .arg(px(10, 1), px(16, 1), px(18, scale)));
    // Filled buttons fade to a 12% fill under 38% text, the same share the palette uses for
    // disabled text.
    add(QStringLiteral("QPushButton:disabled { background: %1; color: %2; }")
            .arg(css(color::withOpacity(s.onSurface, 0.12)), css(color::withOpacity(s.onSurface, 0.38))));
    // The extra attribute makes this outweigh the plain QPushButton rule. Only fill and text
    // colour are replaced; padding, radius and minimum height still come from that rule.
    add(QStringLiteral("QPushButton[variant=\"text\"] { background: transparent; color: %1; }")
            .arg(css(c.textButton.foreground)));
    // Restores a border, since the base button rule removes it.
    add(QStringLiteral("QPushButton[variant=\"outlined\"] { background: transparent; color: %1;"
                       " border: 1px solid %2; border-radius: %3px; }")
            .arg(css(c.outlinedButton.foreground), css(c.outlinedButton.border))
            .arg(c.outlinedButton.radius));
    add(QStringLiteral("QPushButton[variant=\"fab\"] { background: %1; color: %2; border-radius: 16px; }")
            .arg(css(c.fab.background), css(c.fab.foreground)));
    // One arg() replaces every %3, so the size fixes all four limits. Half the size as radius
    // makes a circle: 38 gives 19.
    add(QStringLiteral("QToolButton[role=\"back\"] { background: %1; border: none; border-radius: %2px;"
                       " min-width: %3px; max-width: %3px; min-height: %3px; max-height: %3px; }")
            .arg(css(c.backButton.fill))
            .arg(c.backButton.size / 2)
            .arg(c.backButton.size));

    // Shared by the entry widgets. The focus rule spells out its own list because the suffix has
    // to follow each selector.
    const QString fields = QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit, QTimeEdit");
    // The first arg() call fills %1 to %4 at once, the radius takes %5, and the last call fills
    // the two selection colours.
    add(QStringLiteral("%1 { background: %2; color: %3; border: 1px solid %4; border-radius: %5px;"
                       " padding: 6px 10px; selection-background-color: %6; selection-color: %7; }")
            .arg(fields, css(c.textField.fill), css(pal.bodyText), css(c.textField.enabledBorder))
            .arg(c.textField.radius)
            .arg(css(s.primary), css(s.onPrimary)));
    // The focus state gives this more weight than the rule above, so it replaces the 1px border
    // with the wider one.
    add(QStringLiteral("QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus,"
                       " QDoubleSpinBox:focus { border: %1px solid %2; }")
            .arg(c.textField.focusedWidth)
            .arg(css(c.textField.focusedBorder)));
    // Border and radius are borrowed from the text field so that both line up in a form; only the
    // fill is the drop-down's own.
    add(QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                       " padding: 6px 10px; }")
            .arg(css(c.dropdown.fill), css(pal.bodyText), css(c.textField.enabledBorder))
            .arg(c.textField.radius));
    // The list that opens from a combo box is an item view inside it, hence the descendant
    // selector; it shares the menu look.
    add(QStringLiteral("QMenu, QComboBox QAbstractItemView { background: %1; color: %2; border: 1px solid %3;"
                       " border-radius: %4px; padding: 4px; }")
            .arg(css(c.popupMenu.color), css(pal.bodyText), css(s.outlineVariant))
            .arg(c.popupMenu.radius));
    add(QStringLiteral("QMenu::item { padding: 6px 14px; border-radius: 8px; }"));
    // The same 13% tint of the primary marks selected list rows below, so the two should change
    // together.
    add(QStringLiteral("QMenu::item:selected { background: %1; }").arg(css(color::withOpacity(pal.primary, 0.13))));
    // Uses the same inverse pair as the palette's tool tip roles, and overrides the text colour of
    // the general QWidget rule.
    add(QStringLiteral("QToolTip { background: %1; color: %2; border: none; padding: 4px 8px; }")
            .arg(css(s.inverseSurface), css(s.onInverseSurface)));

    // Transparent views let the window or card behind them show through; dropping the outline
    // removes the focus rectangle around items.
    add(QStringLiteral("QListView, QTreeView, QListWidget, QTreeWidget { background: transparent; border: none;"
                       " outline: none; }"));
    add(QStringLiteral("QListView::item, QTreeView::item { border-radius: %1px; padding: 0 14px;"
                       " background: %2; }")
            .arg(c.listTile.radius)
            .arg(css(c.listTile.tileColor)));
    // The selected state outweighs the item rule above, so the tile colour is replaced while
    // radius and padding remain.
    add(QStringLiteral("QListView::item:selected, QTreeView::item:selected { background: %1; color: %2; }")
            .arg(css(color::withOpacity(pal.primary, 0.13)), css(pal.bodyText)));
    // 4 and 5 are the values of QFrame::HLine and QFrame::VLine.
    add(QStringLiteral("QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"] { color: %1; background: %1;"
                       " border: none; max-height: 1px; }")
            .arg(css(c.divider.color)));

    // The transparent 2px bottom border reserves the space the selected tab's indicator fills, so
    // labels do not move when the selection changes.
    add(QStringLiteral("QTabBar::tab { background: transparent; color: %1; padding: 8px 14px;"
                       " border: none; border-bottom: 2px solid transparent; }")
            .arg(css(c.tabBar.unselectedLabel)));
    add(QStringLiteral("QTabBar::tab:selected { color: %1; border-bottom: 2px solid %2; }")
            .arg(css(c.tabBar.selectedLabel), css(c.tabBar.indicator)));
    // The transparent text colour hides the percentage, which would not fit in a bar 4px high.
    add(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; max-height: 4px;"
                       " text-align: center; color: transparent; }")
            .arg(css(c.progress.track)));
    // Repeats the 2px radius of the track, half its 4px height, so the filled part has the same
    // rounded ends.
    add(QStringLiteral("QProgressBar::chunk { background: %1; border-radius: 2px; }")
            .arg(css(c.progress.indicator)));
    // One rule serves both directions: the width is the thickness of a vertical bar, the height
    // that of a horizontal one.
    add(QStringLiteral("QScrollBar:vertical, QScrollBar:horizontal { background: transparent; border: none;"
                       " width: 10px; height: 10px; }"));
    // The 24px minimum keeps the handle large enough to grab when the content is very long.
    add(QStringLiteral("QScrollBar::handle { background: %1; border-radius: 4px; min-height: 24px; min-width: 24px; }")
            .arg(css(color::withOpacity(pal.bodyText, 0.25))));
    // Zero size removes the arrow buttons at the ends.
    add(QStringLiteral("QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"));
    add(QStringLiteral("QLabel[chip=\"true\"] { background: %1; color: %2; border-radius: 8px; padding: 4px 10px; }")
            .arg(css(c.chip.background), css(c.chip.label)));
    // The family is quoted because font names may contain spaces. The scale is applied here
    // because a size set in a style sheet takes precedence over the application font.
    add(QStringLiteral("QLabel[textStyle=\"headlineSmall\"] { font-family: \"%1\"; font-size: %2; color: %3; }")
            .arg(t.headlineSmall.family, px(t.headlineSmall.size, scale), css(t.headlineSmall.color)));
    add(QStringLiteral("QLabel[textStyle=\"titleLarge\"] { font-family: \"%1\"; font-size: %2; color: %3; }")
            .arg(t.titleLarge.family, px(t.titleLarge.size, scale), css(t.titleLarge.color)));
    return sheet;
}

} // namespace quillmere
