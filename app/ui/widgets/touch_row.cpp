/*
 * Builds a button row from its parts, left to right, once in the constructor. The icon, texts and
 * chevron are child widgets that paint themselves, so paintEvent draws only the pressed or hover
 * background and the focus frame. Pointers to optional parts stay null when the part is absent.
 */
#include "ui/widgets/touch_row.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

const TextLook kTitle{15.0, 500};
const TextLook kSubtitle{12.5, 400};

} // namespace

TouchRow::TouchRow(Parts parts, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
{
    setMinimumHeight(kMinHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The words are in child labels and the button has no text of its own, so assistive tools get
    // them from here.
    setAccessibleName(parts.title);
    if (!parts.subtitle.isEmpty())
        setAccessibleDescription(parts.subtitle);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 12, 10);
    row->setSpacing(0);
    // Copied out so the colour functions can capture it by value; parts is gone once the
    // constructor returns.
    const bool danger = parts.destructive;
    row->addWidget(new IconView(parts.icon, 21, [danger](const AppColors& c) { return danger ? c.danger : c.inkSecondary; }, this),
        0, Qt::AlignVCenter);
    // The texts start at 16 + 21 + 15 = 52, the same as TouchGroup::kDividerInset, so a change
    // here needs one there.
    row->addSpacing(15);

    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    m_title = new ElidedLabel(parts.title, kTitle, [danger](const AppColors& c) { return danger ? c.danger : c.ink; }, 1, this);
    m_title->setLineHeight(1.25);
    texts->addWidget(m_title);
    if (!parts.subtitle.isEmpty()) {
        texts->addSpacing(2);
        m_subtitle = new ElidedLabel(parts.subtitle, kSubtitle, [](const AppColors& c) { return c.inkMuted; }, 2, this);
        m_subtitle->setLineHeight(1.3);
        m_subtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        texts->addWidget(m_subtitle);
    }
    // The only stretch in the row: the texts take the spare width and push what follows to the
    // right edge.
    row->addLayout(texts, 1);

    if (parts.trailing) {
        row->addSpacing(8);
        row->addWidget(parts.trailing, 0, Qt::AlignVCenter);
    }
    // Added with or without a chevron; without one the right gap is 4 + 12 = 16, equal to the left
    // margin.
    row->addSpacing(4);
    if (parts.chevron) {
        m_chevron = new IconView(QStringLiteral(":/icons/chevron_right.svg"), 20,
            [](const AppColors& c) { return withOpacity(c.inkMuted, 0.7); }, this);
        row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    }
}

void TouchRow::paintEvent(QPaintEvent*)
{
    const ChromeTones tones = ChromeTones::of(this);
    QPainter painter(this);
    if (isDown())
        painter.fillRect(rect(), tones.hairline);
    else if (isHovered())
        painter.fillRect(rect(), tones.hoverFill);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(appColors(this).accent, 2));
        // Inset by half the 2 px pen, so the whole stroke stays inside the row.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

} // namespace quillmere

#include "moc_touch_row.cpp"
