/*
 * Builds a two-part button from two SplitHalf widgets set one pixel apart: the left one opens a
 * new recipe for the stored cookbook id, the right one toggles a menu anchored to itself.
 * SplitHalf draws both looks and tells them apart by whether it has text. The open menu is held in
 * m_open, which toggleMenu() reads to decide between closing and opening. Navigation goes through
 * home_navigation with this widget as the starting point.
 */
#include "ui/screens/home/add_recipe_split_button.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/route_table.h"
#include "theme/theme_context.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/painted_button.h"
#include "ui/widgets/tooltip_controller.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kHeight = 36;
constexpr int kChevronWidth = 34;
constexpr double kRadius = 8;
constexpr int kIcon = 18;
constexpr int kTooltipWaitMs = 600;
constexpr int kMenuShiftLeft = 160;
constexpr int kMenuGap = 4;

// One half of the joined button: the accent fill rounded on its outer corners only.
class SplitHalf final : public PaintedButton {
public:
    // An empty text makes the icon-only chevron half, fixed at 34 wide; with text the width comes
    // from sizeHint().
    SplitHalf(bool leading, QString icon, QString text, std::function<void()> action, QWidget* parent)
        : PaintedButton(std::move(action), parent), m_leading(leading), m_icon(std::move(icon))
    {
        setText(text);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(kHeight);
        if (text.isEmpty())
            setFixedWidth(kChevronWidth);
    }

    QSize sizeHint() const override
    {
        if (text().isEmpty())
            return {kChevronWidth, kHeight};
        // Must match paintEvent: 14 before the icon, 18 for it, 8 between, then the text and 14
        // after it, so a text 80 wide gives 134.
        return {QFontMetrics(font()).horizontalAdvance(text()) + kIcon + 8 + 2 * 14, kHeight};
    }

protected:
    // Sets the font anew on a theme change, as sizeHint() and paintEvent both read font().
    void themeChanged() override { setFont(controlFont(this, {13.5, 600})); }

    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QPainterPath path;
        path.addRoundedRect(box, kRadius, kRadius);
        // Square off the inner side, where the two halves meet.
        path.addRect(m_leading ? box.adjusted(box.width() / 2, 0, 0, 0) : box.adjusted(0, 0, -box.width() / 2, 0));
        // The rounded box and the rectangle overlap; the default odd-even rule would leave that
        // overlap unfilled. simplified() then merges them into one outline.
        path.setFillRule(Qt::WindingFill);
        QColor fill = colors.accent;
        // Pressed is tested first, since a pressed button is usually hovered too.
        if (isDown())
            fill = fill.darker(115);
        else if (isHovered())
            fill = fill.lighter(108);
        painter.fillPath(path.simplified(), fill);
        if (text().isEmpty()) {
            paintIcon(painter, this, box, m_icon, kIcon, colors.onAccent);
        } else {
            const QRectF icon(14, (height() - kIcon) / 2.0, kIcon, kIcon);
            paintIcon(painter, this, icon, m_icon, kIcon, colors.onAccent);
            painter.setPen(colors.onAccent);
            painter.setFont(font());
            painter.drawText(box.adjusted(14 + kIcon + 8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
        }
        if (hasFocus())
            paintFocusRing(painter, this, box.adjusted(1, 1, -1, -1), kRadius, colors.onAccent);
    }

private:
    bool m_leading = true;
    QString m_icon;
};

} // namespace

AddRecipeSplitButton::AddRecipeSplitButton(const QString& cookbookId, QWidget* parent)
    : QWidget(parent), m_cookbookId(cookbookId)
{
    setObjectName(QStringLiteral("addRecipeSplitButton"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    m_add = new SplitHalf(true, QStringLiteral(":/icons/add.svg"), l10n->recipeAdd(),
        [this] { home_navigation::openNewRecipe(this, m_cookbookId); }, this);
    m_add->setFont(controlFont(this, {13.5, 600}));
    m_add->setToolTip(withShortcut(l10n->shortcutNewRecipe(), shortcutLabel(this, QStringLiteral("N"))));
    TooltipController::install(m_add, {kTooltipWaitMs, false, 24});
    m_menu = new SplitHalf(false, QStringLiteral(":/icons/expand_more.svg"), QString(), [this] { toggleMenu(); }, this);
    m_menu->setToolTip(l10n->moreLabel());
    m_menu->setAccessibleName(l10n->moreLabel());
    TooltipController::install(m_menu, {kTooltipWaitMs, false, 24});
    row->addWidget(m_add);
    row->addWidget(m_menu);
}

// Builds a new list at each call. The actions capture this, so they must not be run after the
// button is gone.
std::vector<ContextMenuItem> AddRecipeSplitButton::menuItems()
{
    const auto l10n = contextCatalogue(this);
    std::vector<ContextMenuItem> items;
    items.push_back({QStringLiteral(":/icons/download_outlined.svg"), l10n->importRecipe(),
        [this] { home_navigation::openImport(this, m_cookbookId); }});
    items.push_back({QStringLiteral(":/icons/qr_code_scanner_outlined.svg"), l10n->isbnAddFromBarcode(),
        [this] { home_navigation::push(this, routeLocation(Route::CookbookAddBook)); }});
    items.push_back({QStringLiteral(":/icons/menu_book.svg"), l10n->importGuides(),
        [this] { home_navigation::go(this, routeLocation(Route::ImportGuides)); }});
    return items;
}

AppContextMenu* AddRecipeSplitButton::openMenu() const
{
    return m_open;
}

// m_open is a QPointer, so it turns null once the menu object is destroyed, and the next click
// opens a new one.
void AddRecipeSplitButton::toggleMenu()
{
    if (m_open) {
        m_open->dismiss();
        return;
    }
    ContextMenuStyle style;
    style.iconInk = [](const AppColors& colors) { return colors.inkMuted; };
    m_open = showAnchoredMenu(m_menu, menuItems(), style, kMenuGap);
    // Moves the panel left after it has been placed, stopping at 0: x = 400 becomes 240, while x =
    // 100 would be -60 and becomes 0.
    if (m_open) {
        QWidget* panel = m_open->panel();
        panel->move(std::max(0, panel->x() - kMenuShiftLeft), panel->y());
    }
}

} // namespace quillmere

#include "moc_add_recipe_split_button.cpp"
