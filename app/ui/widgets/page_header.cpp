/*
 * Builds a page's top bar once, in the constructor, from the parts the page hands over; afterwards
 * it only reports its size and paints its background. An outer column sets the insets around a
 * fixed-height row, and the row lays the back button, the title column and the actions side by
 * side. Whether there is a subtitle is settled at construction and drives both heights.
 */
#include "ui/widgets/page_header.h"

#include "theme/theme_context.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/header_back_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kInsetLeft = 28;
constexpr int kInsetTop = 18;
constexpr int kInsetRight = 20;
constexpr int kInsetBottom = 12;
constexpr int kRowHeight = 36;
// Added to the bar and the row alike, so the spare 4 remain: 18 + 54 + 12 is 84 of 88.
constexpr int kSubtitleExtra = 18;
constexpr int kPreferredHeight = 70;

const TextLook kPageTitle{24.0, 600, -0.3};
const TextLook kSmallBody{12.0, 400};

} // namespace

PageHeader::PageHeader(Parts parts, QWidget* parent)
    : QWidget(parent)
    , m_hasSubtitle(!parts.subtitle.isEmpty())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Reads m_hasSubtitle, which the initialiser list has already set.
    setFixedHeight(preferredHeight());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kInsetLeft, kInsetTop, kInsetRight, kInsetBottom);
    m_row = new QWidget(this);
    m_row->setFixedHeight(rowHeight());
    outer->addWidget(m_row);
    outer->addStretch(); // the preferred height leaves 4 below the insets

    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (parts.backButton) {
        row->addWidget(parts.backButton, 0, Qt::AlignVCenter);
        row->addSpacing(8);
    }
    auto* titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    titles->addStretch();
    // A given view wins over the title text, and titleLabel() then stays null.
    if (parts.titleView) {
        titles->addWidget(parts.titleView);
    } else {
        m_title = new ElidedLabel(parts.title, kPageTitle, [](const AppColors& c) { return c.ink; });
        m_title->setLineHeight(1.15);
        titles->addWidget(m_title);
    }
    if (m_hasSubtitle) {
        titles->addSpacing(2);
        m_subtitle = new ElidedLabel(parts.subtitle, kSmallBody, [](const AppColors& c) { return c.inkMuted; });
        titles->addWidget(m_subtitle);
    }
    titles->addStretch();
    // The stretch factor gives the titles the spare width and so pushes the actions to the end.
    row->addLayout(titles, 1);
    for (std::size_t i = 0; i < parts.actions.size(); ++i) {
        // Three actions take 12 + 6 + 6 of spacing.
        row->addSpacing(i == 0 ? 12 : 6);
        row->addWidget(parts.actions[i], 0, Qt::AlignVCenter);
    }
}

int PageHeader::preferredHeight() const
{
    return kPreferredHeight + (m_hasSubtitle ? kSubtitleExtra : 0);
}

int PageHeader::rowHeight() const
{
    return kRowHeight + (m_hasSubtitle ? kSubtitleExtra : 0);
}

QSize PageHeader::sizeHint() const
{
    return {QWidget::sizeHint().width(), preferredHeight()};
}

void PageHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), appColors(this).canvas);
}

} // namespace quillmere

#include "moc_page_header.cpp"
