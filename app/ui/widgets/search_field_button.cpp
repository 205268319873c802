/*
 * Draws a search box that is really a button and opens the search page when pressed. The
 * constructor hands openSearch() to the base class as the button's action. sizeHint() and
 * paintEvent() use the same lead, icon and gap constants and the same font, so the preferred width
 * matches what is painted.
 */
#include "ui/widgets/search_field_button.h"

#include "l10n/app_localizations.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <algorithm>
#include <QFontMetrics>
#include <QPainter>

namespace quillmere {

namespace {

constexpr double kFieldRadius = 12;
constexpr int kLead = 14;
constexpr int kIconSize = 21;
constexpr int kGap = 10;
const TextLook kPrompt{15.0, 400};

} // namespace

SearchFieldButton::SearchFieldButton(QWidget* parent)
    : PaintedButton({}, parent)
{
    setAction([this] { openSearch(); });
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(prompt());
}

QString SearchFieldButton::prompt() const
{
    const auto l10n = contextCatalogue(this);
    return l10n->searchHint();
}

QSize SearchFieldButton::sizeHint() const
{
    const QFontMetrics metrics(controlFont(this, kPrompt));
    // With a prompt 120 wide this gives 14 + 21 + 10 + 120 + 14 = 179.
    return {kLead + kIconSize + kGap + metrics.horizontalAdvance(prompt()) + kLead, kHeight};
}

void SearchFieldButton::themeChanged()
{
    // The accessible name is a stored copy and has to be set again, while painting and sizing ask
    // prompt() each time.
    setAccessibleName(prompt());
}

void SearchFieldButton::openSearch()
{
    // Outside a navigator, or with no router in it, a press does nothing.
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (navigator && navigator->router)
        navigator->router->push(routeLocation(Route::Search));
}

void SearchFieldButton::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tones.hairline, 1));
    painter.setBrush(withOpacity(colors.ink, isDown() ? 0.08 : 0.045));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, kFieldRadius, kFieldRadius);
    const QRectF iconBox(kLead, 0, kIconSize, height());
    paintIcon(painter, this, iconBox, QStringLiteral(":/icons/search.svg"), kIconSize, colors.inkMuted);
    const QFont font = controlFont(this, kPrompt);
    painter.setFont(font);
    painter.setPen(colors.inkMuted);
    const int textLeft = kLead + kIconSize + kGap;
    // At width 300 the text gets 300 - 45 - 14 = 241. Below width 59 the difference is negative,
    // and the clamp makes the room 0.
    const int room = std::max(0, width() - textLeft - kLead);
    painter.drawText(QRect(textLeft, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(prompt(), Qt::ElideRight, room));
    if (hasFocus())
        paintFocusRing(painter, this, rect(), kFieldRadius);
}

} // namespace quillmere

#include "moc_search_field_button.cpp"
