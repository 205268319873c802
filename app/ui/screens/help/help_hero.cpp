/*
 * Paints a rounded gradient panel behind a centred icon and two lines of text. The texts are read
 * from the catalogue once, in the constructor, while the background colours are looked up at each
 * paint, so a repaint is enough for the wash to follow a theme change.
 */
#include "ui/screens/help/help_hero.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

HelpHero::HelpHero(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("helpHero"));
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addWidget(new IconView(QStringLiteral(":/icons/support_agent_outlined.svg"), 48,
        [](const AppColors& c) { return c.accent; }, this), 0, Qt::AlignHCenter);
    auto* title = new ElidedLabel(l10n->menuHowCanWeHelp(), TextLook(22, 700), [](const AppColors& c) { return c.ink; }, 1, this);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* line = new ElidedLabel(l10n->menuGetInTouch(), TextLook(14, 400), [](const AppColors& c) { return c.inkSecondary; }, 2, this);
    line->setAlignment(Qt::AlignHCenter);
    column->addWidget(line);
}

void HelpHero::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    // Without a theme the light values apply. Dark uses stronger opacities, 0.20 against 0.08 at
    // the first corner, as a faint tint hardly shows on a dark page.
    const bool dark = theme && theme->brightness == Brightness::dark;
    // Spans the current rect from corner to corner, so it is made anew for each paint and follows
    // the panel's size.
    QLinearGradient wash(rect().topLeft(), rect().bottomRight());
    wash.setColorAt(0, color::withOpacity(colors.accent, dark ? 0.20 : 0.08));
    wash.setColorAt(1, color::withOpacity(colors.inkSecondary, dark ? 0.10 : 0.04));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(rect()), 20, 20);
}

} // namespace quillmere

#include "moc_help_hero.cpp"
