/*
 * Draws and arranges the row of outlined buttons. One routine, arrange, both measures and places
 * them: heightForWidth and sizeHint run it without applying, resizeEvent runs it with applying, so
 * the height reported to the layout matches the geometry set later. The compact or wide mode is
 * picked once in the constructor and decides the look, the size policy and the branch arrange
 * takes.
 */
#include "ui/screens/recipe/recipe_action_bar.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/recipe/unit_conversion_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/painted_button.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kGap = 8;

struct Look {
    int minHeight;
    double radius;
    int icon;
};

constexpr Look kCompact{46, 12, 18};
constexpr Look kWide{34, 8, 17};

// An outlined button with an icon and a one-line label; an active one is filled with the
// selected fill and drawn in the accent.
class ActionBarButton final : public PaintedButton {
public:
    ActionBarButton(QString icon, const QString& label, bool active, Look look, std::function<void()> action, QWidget* parent)
        : PaintedButton(std::move(action), parent), m_icon(std::move(icon)), m_active(active), m_look(look)
    {
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
    }

    // The cache is keyed on text and font, so a change of either measures again; the icon size is
    // fixed at construction and needs no key.
    QSize sizeHint() const override
    {
        // The bar asks each button's hint for every width it is offered; measuring shapes the label.
        if (!m_hinted || m_hintText != text() || m_hintFont != font()) {
            m_hinted = true;
            m_hintText = text();
            m_hintFont = font();
            // With the 18 px icon and a label 60 wide this gives 18 + 8 + 60 + 28 = 114. A font 20
            // high gives 46 in the compact look, but 20 + 16 = 36 in the wide one, above its
            // minimum of 34.
            m_hint = {m_look.icon + 8 + fontMetrics().horizontalAdvance(text()) + 28,
                std::max(m_look.minHeight, fontMetrics().height() + 16)};
        }
        return m_hint;
    }
    QSize minimumSizeHint() const override { return {m_look.icon + 24, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const AppColors colors = appColors(this);
        const QColor ink = m_active ? colors.accent : colors.ink;
        // The half pixel inset puts the 1 px border on whole pixels, which keeps it sharp under
        // antialiasing.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = m_active ? color::withOpacity(colors.accent, 0.12) : QColor(Qt::transparent);
        // Hover or press replaces the fill instead of adding a layer: 0.12 becomes 0.18 when
        // active, transparent becomes 0.06 otherwise.
        if (isHovered() || isDown())
            fill = color::withOpacity(colors.accent, m_active ? 0.18 : 0.06);
        painter.setBrush(fill);
        painter.setPen(QPen(m_active ? colors.accent : color::withOpacity(colors.ink, 0.18), 1));
        painter.drawRoundedRect(box, m_look.radius, m_look.radius);
        const QFontMetrics metrics = fontMetrics();
        // Can go negative in a very narrow button, hence the clamp to 0 below.
        const int room = width() - 16 - m_look.icon - 6;
        const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, room));
        const int content = m_look.icon + 6 + metrics.horizontalAdvance(label);
        // Icon and elided label are centred as one group: at width 114 with a 60 wide label the
        // content is 84, so it starts at 15.
        const int left = (width() - content) / 2;
        painter.drawPixmap(QPointF(left, (height() - m_look.icon) / 2.0),
            AppIcons::pixmap(m_icon, m_look.icon, ink, devicePixelRatioF()));
        painter.setPen(ink);
        painter.drawText(QRect(left + m_look.icon + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    }

private:
    QString m_icon;
    bool m_active = false;
    Look m_look;
    mutable bool m_hinted = false;
    mutable QString m_hintText;
    mutable QFont m_hintFont;
    mutable QSize m_hint;
};

} // namespace

RecipeActionBar::RecipeActionBar(UnitConversion conversion, Actions actions, bool expandedSidebar, QWidget* parent)
    : QWidget(parent), m_conversion(conversion), m_actions(std::move(actions)), m_compact(!expandedSidebar)
{
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    const Look look = m_compact ? kCompact : kWide;
    // The callbacks are tested at each click because calling an empty std::function throws; a
    // button without one does nothing.
    m_buttons = {
        new ActionBarButton(QStringLiteral(":/icons/calendar_month.svg"), l10n->mealPlanButton(), false, look, [this] {
            if (m_actions.mealPlan)
                m_actions.mealPlan();
        }, this),
        new ActionBarButton(QStringLiteral(":/icons/add_shopping_cart.svg"), l10n->groceriesButton(), false, look, [this] {
            if (m_actions.groceries)
                m_actions.groceries();
        }, this),
        new ActionBarButton(QStringLiteral(":/icons/swap_horiz.svg"), l10n->convertUnitsButton(), isConvertActive(), look,
            [this] { showConvertDialog(); }, this),
    };
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Only the wrapping layout changes height with width; the compact row keeps one height.
    policy.setHeightForWidth(!m_compact);
    setSizePolicy(policy);
}

void RecipeActionBar::showConvertDialog()
{
    // The pointer is cleared when the sheet is destroyed, so conversionSheet() does not return a
    // dead one.
    m_sheet = UnitConversionSheet::open(this, m_conversion, m_actions.setConversion);
    if (m_sheet)
        connect(m_sheet, &QObject::destroyed, this, [this] { m_sheet = nullptr; });
}

int RecipeActionBar::arrange(int width, bool apply) const
{
    if (m_compact) {
        // One row, equal shares, 8 apart.
        const int height = m_buttons.first()->sizeHint().height();
        // A width of 376 gives (376 - 16) / 3 = 120 each, at 0, 128 and 256.
        const double share = (width - kGap * (m_buttons.size() - 1)) / double(m_buttons.size());
        for (qsizetype i = 0; apply && i < m_buttons.size(); ++i)
            m_buttons[i]->setGeometry(int(i * (share + kGap)), 0, int(share), height);
        return height;
    }
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QAbstractButton* button : m_buttons) {
        const QSize hint = button->sizeHint();
        // The x > 0 test keeps a button wider than the bar on its own row instead of leaving an
        // empty row above it. Hints of 114, 130 and 120 in a width of 260 put two buttons on the
        // first row and wrap the third.
        if (x > 0 && x + hint.width() > width) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        if (apply)
            button->setGeometry(x, y, std::min(hint.width(), width), hint.height());
        x += hint.width() + kGap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    return y + rowHeight;
}

int RecipeActionBar::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize RecipeActionBar::sizeHint() const
{
    int width = 0;
    // The sum with gaps is exactly the width at which nothing wraps, so the height asked for next
    // is that of one row.
    for (QAbstractButton* button : m_buttons)
        width += button->sizeHint().width() + (width > 0 ? kGap : 0);
    return {width, arrange(width, false)};
}

QSize RecipeActionBar::minimumSizeHint() const
{
    return {0, m_buttons.first()->sizeHint().height()};
}

void RecipeActionBar::resizeEvent(QResizeEvent*)
{
    arrange(width(), true);
}

} // namespace quillmere

#include "moc_recipe_action_bar.cpp"
