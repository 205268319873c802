/*
 * Builds the small composite widgets that help pages share, each function filling a freshly made
 * container with icons and labels and returning it. Colours are passed on as functions of
 * AppColors rather than as values; a fixed accent is wrapped in a function that ignores its
 * argument. Callers get a plain QWidget, so the object names and the kind of layout set here are
 * what they depend on to reach inside.
 */
#include "ui/screens/help/guide_parts.h"

#include "theme/color_math.h"
#include "ui/screens/help/tinted_panel.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/selectable_text.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Has the signature of the theme colour functions but does not consult the theme: tips have the
// same amber in every one.
QColor amber(const AppColors&)
{
    return color::fromArgb(kTipAmber);
}

} // namespace

QWidget* makeSectionHeading(const QString& icon, const QString& title, const QString& locale, QWidget* parent)
{
    auto* heading = new QWidget(parent);
    heading->setObjectName(QStringLiteral("sectionHeading"));
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(8);
    const auto muted = [](const AppColors& c) { return c.inkMuted; };
    row->addWidget(new IconView(icon, 16, muted, heading));
    // The given locale decides the capitals, so a Turkish "i" can become "İ" instead of "I".
    auto* label = new ElidedLabel(QLocale(locale).toUpper(title), TextLook(12, 600, 1.0), muted, 1, heading);
    label->setObjectName(QStringLiteral("sectionHeadingTitle"));
    // The stretch gives the title all the width the icon leaves, so it is cut short only when the
    // row is really too narrow.
    row->addWidget(label, 1);
    return heading;
}

QWidget* makeAccentTile(const QString& icon, const QColor& accent, int box, int iconSize, QWidget* parent)
{
    // The accent is captured by value, because the caller's colour may be gone when the panel asks
    // for it again. The third panel number is a quarter of the box, 14 for a box of 56, so it
    // scales with the tile.
    auto* tile = new TintedPanel([accent](const AppColors&) { return accent; }, {0.14, 0.14, box / 4.0, 0}, parent);
    tile->setFixedSize(box, box);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new IconView(icon, iconSize, [accent](const AppColors&) { return accent; }, tile), 0, Qt::AlignCenter);
    // Mouse events pass through the tile and its icon to the widget beneath, so a clickable card
    // also reacts where the tile covers it.
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    return tile;
}

QWidget* makeHeroBanner(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent)
{
    auto* banner = new TintedPanel([](const AppColors& c) { return c.accent; }, {0.16, 0.05, 20, 0}, parent);
    banner->setObjectName(QStringLiteral("heroBanner"));
    auto* column = new QVBoxLayout(banner);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addWidget(new IconView(icon, 36, [](const AppColors& c) { return c.accent; }, banner), 0, Qt::AlignHCenter);
    auto* heading = new SelectableText(title, TextLook(20, 700), [](const AppColors& c) { return c.ink; }, banner);
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto* line = new SelectableText(subtitle, TextLook(14, 400), [](const AppColors& c) { return c.inkSecondary; }, banner);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    return banner;
}

QWidget* makeTipBox(const QString& text, QWidget* parent)
{
    auto* box = new TintedPanel(amber, {0.14, 0.14, 10, 0.4}, parent);
    box->setObjectName(QStringLiteral("tipBox"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    // Aligned to the top, so the bulb stays beside the first line when a long tip wraps.
    row->addWidget(new IconView(QStringLiteral(":/icons/lightbulb_outlined.svg"), 18, amber, box), 0, Qt::AlignTop);
    auto* tip = new SelectableText(text, TextLook(13.5, 400), [](const AppColors& c) { return c.ink; }, box);
    tip->setObjectName(QStringLiteral("tipText"));
    row->addWidget(tip, 1);
    return box;
}

QWidget* makeMetaPill(const QString& icon, const QString& text, const QColor& color, QWidget* parent)
{
    // One function colours the tint, the icon and the text, which keeps the three in step.
    const auto ink = [color](const AppColors&) { return color; };
    auto* pill = new TintedPanel(ink, {0.12, 0.12, 14, 0}, parent);
    pill->setObjectName(QStringLiteral("metaPill"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(10, 5, 12, 5);
    row->setSpacing(6);
    row->addWidget(new IconView(icon, 14, ink, pill));
    auto* label = new ElidedLabel(text, TextLook(12.5, 600), ink, 1, pill);
    // HelpStepsPage::pillTexts() finds the label by this name, so a rename has to be made there
    // too.
    label->setObjectName(QStringLiteral("metaPillText"));
    row->addWidget(label);
    return pill;
}

QWidget* makeDetailHeader(const QString& icon, const QColor& accent, const QString& title, const QString& subtitle,
    QWidget* parent)
{
    auto* panel = new TintedPanel([accent](const AppColors&) { return accent; }, {0.16, 0.04, 20, 0.25}, parent);
    panel->setObjectName(QStringLiteral("detailHeader"));
    // Has to stay a QVBoxLayout: HelpStepsPage casts the panel's layout to that type to put its
    // pills under the subtitle.
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(8);
    column->addWidget(makeAccentTile(icon, accent, 56, 30, panel), 0, Qt::AlignHCenter);
    auto* heading = new SelectableText(title, TextLook(22, 700), [](const AppColors& c) { return c.ink; }, panel);
    heading->setAlignment(Qt::AlignHCenter);
    heading->setObjectName(QStringLiteral("detailTitle"));
    column->addWidget(heading);
    auto* line = new SelectableText(subtitle, TextLook(14, 400), [](const AppColors& c) { return c.inkSecondary; }, panel);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
    return panel;
}

QWidget* makeNoResults(const QString& message, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("noResults"));
    auto* column = new QVBoxLayout(box);
    // Equal stretches here and at the end hold the icon and message in the middle of whatever
    // height the page gives.
    column->addStretch(1);
    const auto muted = [](const AppColors& c) { return c.inkMuted; };
    column->addWidget(new IconView(QStringLiteral(":/icons/search_off.svg"), 56, muted, box), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto* text = new ElidedLabel(message, TextLook(16, 500), muted, 2, box);
    text->setObjectName(QStringLiteral("noResultsText"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return box;
}

} // namespace quillmere
