/*
 * Builds one step page as a column: the step line, an optional box of ingredient chips, and the
 * instruction, which takes the height left over. The constructor creates the widgets and their
 * colours, then applyFonts() sets the sizes and the instruction's text, and runs again when the
 * scale changes. The chip box gets its size in resizeEvent(), since its height depends on how the
 * chips wrap at the given width. A step without chips has no box, so m_chipBox stays null and is
 * checked before use.
 */
#include "ui/screens/cooking/cooking_step_view.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/flow_layout.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kChipBoxMaxWidth = 760;
constexpr int kInstructionMaxWidth = 720;
constexpr double kChipBoxHeightShare = 0.35;

// The viewport fills itself with the colour under it: a viewport left unfilled counts as opaque
// all the same, and nothing would paint below it.
QScrollArea* plainScrollArea(QWidget* parent, const QColor& background)
{
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // The content widget follows the viewport's width, so text and chips wrap instead of running
    // off sideways, where no scroll bar would reach them.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area takes no keyboard focus, so clicking or tabbing does not move the focus into it.
    area->setFocusPolicy(Qt::NoFocus);
    QPalette palette = area->viewport()->palette();
    palette.setColor(QPalette::Window, background);
    area->viewport()->setPalette(palette);
    area->viewport()->setAutoFillBackground(true);
    return area;
}

} // namespace

CookingStepView::CookingStepView(Content content, double fontScale, QWidget* parent)
    : QWidget(parent), m_content(std::move(content)), m_fontScale(fontScale)
{
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 8);
    column->setSpacing(16);

    m_stepLine = new QLabel(m_content.stepLine, this);
    m_stepLine->setAlignment(Qt::AlignHCenter);
    m_stepLine->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name(QColor::HexArgb)));
    column->addWidget(m_stepLine);

    if (!m_content.chips.isEmpty()) {
        m_chipBox = plainScrollArea(this, colors.surface);
        m_chipBox->setObjectName(QStringLiteral("cookingChipBox"));
        m_chipBox->setMaximumWidth(kChipBoxMaxWidth);
        // The object name in the selector keeps the border on the box itself; a bare rule would
        // also reach the widgets inside it.
        m_chipBox->setStyleSheet(QStringLiteral("QScrollArea#cookingChipBox { background: %1; border: 1px solid %2;"
                                                " border-radius: 12px; }")
                                     .arg(colors.surface.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(8, 6, chips);
        flow->setContentsMargins(12, 12, 12, 12);
        // The first three places are filled with colours below, while %4 stays open for the
        // radius, which is known only once the chip's font is set. The half-filled sheet travels
        // with the chip as a property, so applyFonts() can complete it afresh for each scale.
        const QString chipStyle = QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3;"
                                                 " border-radius: %4px; padding: 4px 12px; }");
        for (const QString& label : m_content.chips) {
            auto* chip = new QLabel(label, chips);
            chip->setProperty("chipStyle", chipStyle.arg(colors.accent.name(QColor::HexArgb),
                                               color::withOpacity(colors.accent, 0.15).name(QColor::HexArgb),
                                               color::withOpacity(colors.accent, 0.30).name(QColor::HexArgb)));
            flow->addWidget(chip);
            m_chips.append(chip);
        }
        // The scroll area takes ownership of the chip holder, which was created without a parent.
        m_chipBox->setWidget(chips);
        column->addWidget(m_chipBox, 0, Qt::AlignHCenter);
    }

    auto* text = plainScrollArea(this, colors.canvas);
    auto* holder = new QWidget;
    auto* centred = new QVBoxLayout(holder);
    centred->setContentsMargins(0, 0, 0, 0);
    m_instruction = new QLabel(holder);
    m_instruction->setWordWrap(true);
    m_instruction->setTextFormat(Qt::RichText);
    m_instruction->setAlignment(Qt::AlignCenter);
    m_instruction->setMaximumWidth(kInstructionMaxWidth);
    m_instruction->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_instruction->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The 1:100:1 stretches give the label nearly the whole row on narrow windows. Once it reaches
    // its maximum width, the side stretches share the rest and keep it centred.
    row->addWidget(m_instruction, 100);
    row->addStretch(1);
    centred->addStretch(1);
    centred->addLayout(row);
    centred->addStretch(1);
    text->setWidget(holder);
    column->addWidget(text, 1);
    applyFonts();
}

void CookingStepView::setFontScale(double fontScale)
{
    if (qFuzzyCompare(fontScale, m_fontScale))
        return;
    m_fontScale = fontScale;
    applyFonts();
}

void CookingStepView::applyFonts()
{
    QFont line = font();
    line.setPixelSize(16);
    m_stepLine->setFont(line);
    // At a scale of 1.5 this is 19.5, rounded to 20 pixels; at 0.5 it would be 7, so the floor of
    // 8 applies.
    const int chipPixels = std::max(8, int(std::lround(13 * m_fontScale)));
    for (QLabel* chip : m_chips) {
        QFont chipFont = font();
        chipFont.setPixelSize(chipPixels);
        chip->setFont(chipFont);
        // Fully rounded ends: the radius is half the chip's height.
        const int radius = (QFontMetrics(chipFont).height() + 10) / 2;
        chip->setStyleSheet(chip->property("chipStyle").toString().arg(radius));
    }
    QFont text = font();
    text.setPixelSize(std::max(10, int(std::lround(28 * m_fontScale))));
    m_instruction->setFont(text);
    // Escaping comes before the line breaks are put in, so a "<" or "&" in the recipe shows as
    // typed while the <br> tags still work as markup.
    m_instruction->setText(QStringLiteral("<div style=\"line-height: 140%;\">%1</div>")
                               .arg(m_content.instruction.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
    if (m_chipBox)
        m_chipBox->updateGeometry();
}

void CookingStepView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_chipBox || !m_chipBox->widget())
        return;
    const int windowHeight = window() ? window()->height() : height();
    // The 48 is the column's left and right margins of 24 each.
    const int width = std::min(kChipBoxMaxWidth, event->size().width() - 48);
    // The added 2 makes room for the box's one-pixel border at top and bottom.
    const int wanted = m_chipBox->widget()->layout()->heightForWidth(width) + 2;
    m_chipBox->setFixedWidth(std::max(0, width));
    // In a window 800 pixels high the box stops at 280 and scrolls beyond that; fewer chips get
    // just the height they need.
    m_chipBox->setFixedHeight(std::min(wanted, int(windowHeight * kChipBoxHeightShare)));
}

} // namespace quillmere

#include "moc_cooking_step_view.cpp"
