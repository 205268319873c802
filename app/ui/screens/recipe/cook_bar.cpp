/*
 * Lays out and paints the bar that steps a recipe's scale and starts cooking. After construction
 * m_scale changes only in setScale(): a click on minus or plus computes a candidate with
 * cookBarStep() and passes it to the setScale action, and the label moves once the owner calls
 * CookBar::setScale() with the value it settled on. That call ends in refresh(), which
 * re-evaluates the minus button and the label's width. The label is painted by a callback that
 * asks label() and labelColor() each time, so no widget holds a copy of the text.
 */
#include "ui/screens/recipe/cook_bar.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/haptics.h"
#include "services/recipe_view/scale_controls.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/clickable.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kGroupHeight = 48;
// The label's width is clamped to this range. With two 40 pixel buttons and margins of 2 on each
// side, the stepper asks for 140 to 204 pixels.
constexpr int kLabelMin = 56;
constexpr int kLabelMax = 120;

// Takes the font by value, so the caller's font stays as it was. Painting and measuring both build
// their fonts here.
QFont sized(QFont font, int pixels, QFont::Weight weight)
{
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// The stepper's frame: a thin border in the ink at 14% with corners of radius 12.
class StepperGroup final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color::withOpacity(appColors(this).ink, 0.14), 1));
        painter.setBrush(Qt::NoBrush);
        // The half pixel inset centres the 1 pixel pen on the outermost pixels; without it half of
        // the stroke would fall outside the widget and be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

// haptics is kept by reference and must outlive the bar. The actions may be empty functions; each
// is tested before it is called.
CookBar::CookBar(std::optional<QString> servings, double scale, Actions actions, Haptics& haptics, QWidget* parent)
    : QWidget(parent), m_servings(std::move(servings)), m_scale(scale), m_actions(std::move(actions)), m_haptics(haptics)
{
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    // Fixed at construction, so refresh() measures the same string that the label paints.
    m_caption = QLocale().toLower(l10n->recipeFieldServings());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);

    m_group = new StepperGroup(this);
    m_group->setFixedHeight(kGroupHeight);
    auto* stepper = new QHBoxLayout(m_group);
    stepper->setContentsMargins(2, 0, 2, 0);
    stepper->setSpacing(0);
    // The icons are coloured once with this value, whereas the label and the frame read the theme
    // again at each paint.
    const QColor ink = appColors(parent ? parent : this).ink;
    const auto stepButton = [&](const QString& icon) {
        auto* button = new QPushButton(m_group);
        button->setProperty("variant", QStringLiteral("text"));
        button->setIcon(AppIcons::icon(icon, ink, 20));
        button->setIconSize(QSize(20, 20));
        button->setToolTip(l10n->scaleRecipe());
        button->setAccessibleName(l10n->scaleRecipe());
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(40, 40);
        return button;
    };
    m_minus = stepButton(QStringLiteral(":/icons/remove.svg"));
    m_plus = stepButton(QStringLiteral(":/icons/add.svg"));
    m_label = new Clickable(
        [this](QPainter& painter, const QRect& box, bool highlighted) {
            const AppColors colors = appColors(this);
            if (highlighted) {
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(color::withOpacity(colors.ink, 0.06));
                painter.drawRoundedRect(QRectF(box), 8, 8);
            }
            // These two fonts must match the ones in refresh(), or the measured width no longer
            // fits the painted text.
            const QFont labelFont = sized(font(), 15, QFont::Bold);
            const QFont captionFont = sized(font(), 11, QFont::Normal);
            const QFontMetrics labelMetrics(labelFont);
            const QFontMetrics captionMetrics(captionFont);
            // Centres the two lines as one block. In a box 44 high with line heights of 18 and 13,
            // top is 13 / 2 = 6 and the caption starts at 24.
            const int top = (box.height() - labelMetrics.height() - captionMetrics.height()) / 2;
            painter.setFont(labelFont);
            painter.setPen(labelColor());
            // The text may use the box less 4 pixels on each side. At the widest label, 120, that
            // leaves 112, and longer text ends in an ellipsis.
            painter.drawText(QRect(box.left() + 4, top, box.width() - 8, labelMetrics.height()), Qt::AlignCenter,
                labelMetrics.elidedText(label(), Qt::ElideRight, box.width() - 8));
            painter.setFont(captionFont);
            painter.setPen(colors.inkMuted);
            painter.drawText(QRect(box.left() + 4, top + labelMetrics.height(), box.width() - 8, captionMetrics.height()),
                Qt::AlignCenter, captionMetrics.elidedText(m_caption, Qt::ElideRight, box.width() - 8));
        },
        [this] {
            if (m_actions.openSheet)
                m_actions.openSheet();
        },
        l10n->scaleRecipe(), m_group);
    m_label->setCursor(Qt::PointingHandCursor);
    stepper->addWidget(m_minus);
    stepper->addWidget(m_label);
    stepper->addWidget(m_plus);
    row->addWidget(m_group);

    m_cook = new QPushButton(l10n->startCooking(), this);
    m_cook->setIcon(AppIcons::icon(QStringLiteral(":/icons/local_fire_department.svg"), appColors(parent ? parent : this).onAccent, 20));
    m_cook->setMinimumHeight(48);
    m_cook->setFont(sized(m_cook->font(), 15, QFont::Bold));
    m_cook->setCursor(Qt::PointingHandCursor);
    m_cook->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The stretch gives the cook button the width the stepper doesn't need.
    row->addWidget(m_cook, 1);

    connect(m_minus, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_plus, &QPushButton::clicked, this, [this] { step(+1); });
    connect(m_cook, &QPushButton::clicked, this, [this] {
        if (m_actions.cook)
            m_actions.cook();
    });
    // Comes last because it dereferences m_minus and m_label and gives the label its first size.
    refresh();
}

// Doesn't call the setScale action, so the owner can call this from its own handler without a
// loop.
void CookBar::setScale(double scale)
{
    m_scale = scale;
    refresh();
}

QString CookBar::label() const
{
    return cookBarLabel(m_servings, m_scale);
}

// The accent colour marks a scaled recipe; isNoticeablyScaled() decides, so the colour doesn't
// hang on an exact comparison with 1.
QColor CookBar::labelColor() const
{
    const AppColors colors = appColors(this);
    return isNoticeablyScaled(m_scale) ? colors.accent : colors.ink;
}

// Leaves m_scale alone: if the owner doesn't answer with setScale(), the next click starts from
// the same value again. The haptic click comes first, whether or not an action is set.
void CookBar::step(int direction)
{
    m_haptics.selectionClick();
    const double next = cookBarStep(m_servings, m_scale, direction);
    if (m_actions.setScale)
        m_actions.setScale(next);
}

void CookBar::refresh()
{
    // Only minus is ever disabled here; plus has no upper check in this class.
    m_minus->setEnabled(cookBarCanDecrease(m_servings, m_scale));
    const QFontMetrics labelMetrics(sized(font(), 15, QFont::Bold));
    const QFontMetrics captionMetrics(sized(font(), 11, QFont::Normal));
    // The wider of the two lines plus 16, then clamped. Widths of 70 and 50 give 86; 30 and 25
    // give 46, raised to 56; 130 gives 146, cut to 120, and the text is elided.
    const int natural = std::max(labelMetrics.horizontalAdvance(label()), captionMetrics.horizontalAdvance(m_caption)) + 16;
    m_label->setFixedSize(std::clamp(natural, kLabelMin, kLabelMax), kGroupHeight - 4);
    // A new scale can change the text or colour while the size stays the same, and an unchanged
    // size causes no repaint by itself.
    m_label->update();
}

void CookBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const AppColors colors = appColors(this);
    // The fill must come before the line, which it would otherwise cover. At y 0.5 the line lies
    // on the centre of the top pixel row.
    painter.fillRect(rect(), colors.canvas);
    painter.setPen(QPen(colors.border, 1));
    painter.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
}

} // namespace quillmere

#include "moc_cook_bar.cpp"
