/*
 * Shows the ingredients as a scrolling column of headings and tickable rows. The ticks belong to
 * the owner: a click only passes the row's id to the toggle callback, and the row changes when the
 * owner hands the full set of ids to setChecked. Rows and their ids sit in two lists that share
 * one index.
 */
#include "ui/screens/cooking/cooking_ingredients_view.h"

#include "theme/app_icons.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

// Shared by rows and headings, so their edges line up in a wide window.
constexpr int kMaxWidth = 700;

// One row: the circle or check, and the text, struck through and muted once ticked.
class IngredientCheckRow final : public QAbstractButton {
public:
    IngredientCheckRow(const QString& text, QWidget* parent) : QAbstractButton(parent)
    {
        setText(text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(text);
        setFontScale(1.0);
    }

    void setFontScale(double scale)
    {
        QFont big = font();
        // Rounded, with a floor of 10 pixels: a scale of 1.5 gives 27, a scale of 0.5 gives 9,
        // raised to 10.
        big.setPixelSize(std::max(10, int(std::lround(18 * scale))));
        big.setStrikeOut(isChecked());
        setFont(big);
        // The row's height follows from its font, so the layout has to ask for it again.
        updateGeometry();
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The 72 pixels are the text's margins in paintEvent, 56 on the left and 16 on the right.
        // If the two differ, the text wraps differently from what was measured and may be cut off.
        // The height of 10000 only leaves room for wrapping.
        const QRect text = QFontMetrics(font()).boundingRect(QRect(0, 0, std::max(1, width - 72), 10000),
            Qt::TextWordWrap, this->text());
        // Text up to 24 pixels high gets the minimum of 52; text 60 high gets 88.
        return std::max(52, text.height() + 28);
    }
    QSize sizeHint() const override { return {kMaxWidth, heightForWidth(kMaxWidth)}; }

protected:
    // QAbstractButton calls this from setChecked with the new state already in place, so the
    // strike-through follows every tick the owner sets.
    void checkStateSet() override
    {
        QFont struck = font();
        struck.setStrikeOut(isChecked());
        setFont(struck);
    }
    // The base class would flip the tick on a click, ahead of the owner's answer; clicked is still
    // emitted.
    void nextCheckState() override {} // the owner ticks and hands the set back

    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isChecked() ? color::withOpacity(colors.surface, 0.5) : colors.surface);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        const QString icon = isChecked() ? QStringLiteral(":/icons/check_circle.svg")
                                         : QStringLiteral(":/icons/radio_button_unchecked.svg");
        const QColor iconColor = isChecked() ? colors.accent : colors.inkMuted;
        painter.drawPixmap(QRect(16, (height() - 26) / 2, 26, 26),
            AppIcons::pixmap(icon, 26, iconColor, devicePixelRatioF()));
        painter.setPen(isChecked() ? colors.inkMuted : colors.ink);
        painter.setFont(font());
        // The icon ends at 42, 16 plus 26, which leaves a gap of 14 before the text.
        painter.drawText(rect().adjusted(56, 0, -16, 0), Qt::AlignVCenter | Qt::TextWordWrap, text());
    }
};

} // namespace

CookingIngredientsView::CookingIngredientsView(QList<Row> rows, std::function<void(const QString& id)> toggle,
    QWidget* parent)
    : QWidget(parent), m_rows(std::move(rows))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFocusPolicy(Qt::NoFocus);
    // Filled with the page's colour: an unfilled viewport still hides what is below it.
    QPalette palette = area->viewport()->palette();
    palette.setColor(QPalette::Window, appColors(parent ? parent : this).canvas);
    area->viewport()->setPalette(palette);
    area->viewport()->setAutoFillBackground(true);
    outer->addWidget(area);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    const AppColors colors = appColors(parent ? parent : this);
    for (const Row& row : m_rows) {
        if (row.heading) {
            auto* heading = new QLabel(row.text, list);
            heading->setObjectName(QStringLiteral("cookingIngredientHeading"));
            heading->setTextFormat(Qt::PlainText);
            heading->setWordWrap(true);
            heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            heading->setMaximumWidth(kMaxWidth);
            heading->setAccessibleName(row.text);
            QPalette ink = heading->palette();
            ink.setColor(QPalette::WindowText, colors.accent);
            heading->setPalette(ink);
            // Space above a heading that follows rows, so it reads as the start of a group.
            heading->setContentsMargins(16, m_headings.isEmpty() && m_buttons.isEmpty() ? 0 : 12, 16, 0);
            // As wide as the rows and lined up with them.
            heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            column->addWidget(heading, 0, Qt::AlignHCenter);
            m_headings.append(heading);
            // Headings stay out of the button lists, so they can't be clicked and setChecked
            // passes them by.
            continue;
        }
        auto* button = new IngredientCheckRow(row.text, list);
        button->setMaximumWidth(kMaxWidth);
        // toggle must not be empty, because it is called without a test. Each row holds its own
        // copy of it and of the id.
        connect(button, &QAbstractButton::clicked, this, [toggle, id = row.id] { toggle(id); });
        column->addWidget(button, 0, Qt::AlignHCenter);
        m_buttons.append(button);
        // Appended together with the button, since setChecked looks up both by the same index.
        m_buttonIds.append(row.id);
    }
    column->addStretch(1);
    area->setWidget(list);
}

// Sets every row, not just the changed ones: a row whose id is missing from the set is unticked,
// ids without a row are ignored, and rows with the same id are ticked together.
void CookingIngredientsView::setChecked(const QSet<QString>& checkedIds)
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(checkedIds.contains(m_buttonIds[i]));
}

// Headings get their size, weight and capitals only here, so the owner should call this once even
// for a scale of 1; rows already set their font when made.
void CookingIngredientsView::setFontScale(double fontScale)
{
    // The cast holds because the constructor appends nothing but IngredientCheckRow objects to
    // m_buttons.
    for (QAbstractButton* button : m_buttons)
        static_cast<IngredientCheckRow*>(button)->setFontScale(fontScale);
    for (QLabel* heading : m_headings) {
        QFont font = heading->font();
        font.setPixelSize(std::max(10, int(std::lround(15 * fontScale))));
        font.setWeight(QFont::DemiBold);
        font.setCapitalization(QFont::AllUppercase);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        heading->setFont(font);
    }
}

} // namespace quillmere

#include "moc_cooking_ingredients_view.cpp"
