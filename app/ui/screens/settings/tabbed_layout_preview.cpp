/*
 * Paints the segment strip and page dots by hand around a real sliding page view, and keeps them
 * in step with it. Control runs one way: a release on a segment asks the view to move, the view
 * reports pageChanged, and follow() records the new index and starts the animation. That animation
 * drives m_progress, from which segmentFill() derives the fills, dot widths and colours that
 * paintEvent uses. Segments, labels, icons and pages share one index order and must be changed
 * together.
 */
#include "ui/screens/settings/tabbed_layout_preview.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/tabbed_preview_page.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/sliding_page_view.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kPreviewStripHeight = 30;
constexpr int kTabDotsHeight = 16;
constexpr double kTabDotWide = 12;
constexpr double kTabDotNarrow = 6;

// The index must be 0 to 2, in the same order as the labels in paintEvent and the pages given to
// the view.
QString tabSegmentIcon(int index)
{
    static const QString icons[] = {QStringLiteral(":/icons/local_fire_department.svg"), QStringLiteral(":/icons/checklist.svg"),
        QStringLiteral(":/icons/format_list_numbered.svg")};
    return icons[index];
}

} // namespace

TabbedLayoutPreview::TabbedLayoutPreview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabbedLayoutPreview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const auto l10n = contextCatalogue(parent);

    auto* column = new QVBoxLayout(this);
    // The strip and dots are painted, not laid out, so the margins keep child widgets off them.
    // The top one is 8 + 30 + 4 = 42: the strip covers 8 to 38 and a 4 px gap follows.
    column->setContentsMargins(0, 8 + kPreviewStripHeight + 4, 0, kTabDotsHeight);
    column->setSpacing(4);
    auto* hint = new QHBoxLayout;
    hint->setContentsMargins(10, 0, 10, 0);
    hint->setSpacing(4);
    hint->addWidget(new IconView(QStringLiteral(":/icons/swap_horiz.svg"), 12, [](const AppColors& c) { return c.inkMuted; }, this));
    hint->addWidget(new ElidedLabel(l10n->swipeToSwitch(), TextLook(10, 400), [](const AppColors& c) { return c.inkMuted; }, 1, this), 1);
    column->addLayout(hint);
    // A segment's index is passed straight to animateToPage(), so this order decides which page a
    // click opens.
    m_view = new SlidingPageView({new TabbedPreviewPage(TabbedPreviewPage::Kind::nutrition),
                                     new TabbedPreviewPage(TabbedPreviewPage::Kind::ingredients),
                                     new TabbedPreviewPage(TabbedPreviewPage::Kind::instructions)},
        kInitialPage, this);
    m_view->setObjectName(QStringLiteral("tabbedPreviewPages"));
    column->addWidget(m_view, 1);

    m_follow = new QVariantAnimation(this);
    m_follow->setDuration(kFollowMs);
    m_follow->setEasingCurve(standardEasing());
    m_follow->setStartValue(0.0);
    m_follow->setEndValue(1.0);
    connect(m_follow, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
    connect(m_view, &SlidingPageView::pageChanged, this, &TabbedLayoutPreview::follow);
}

QSize TabbedLayoutPreview::sizeHint() const
{
    return {300, 200};
}

// Going from page 1 to 2 sets m_previous to 1, m_index to 2 and m_progress to 0; segment 2 then
// fills while segment 1 empties. A report of the current page is ignored, which keeps the two
// indices different after the first change.
void TabbedLayoutPreview::follow(int page)
{
    if (page == m_index)
        return;
    m_previous = m_index;
    m_index = page;
    m_progress = 0;
    // start() does nothing on an animation that is already running, so it is stopped first to make
    // a quick second change begin again from 0.
    m_follow->stop();
    m_follow->start();
    update();
}

// Painting and hit testing both use this rectangle, so they cannot drift apart. At a width of 300
// the strip is 284 px wide and each segment about 94.7, which puts segment 1 at about 102.7.
QRectF TabbedLayoutPreview::segmentRect(int index) const
{
    const QRectF strip(8, 8, width() - 16, kPreviewStripHeight);
    const double w = strip.width() / 3;
    return {strip.left() + index * w, strip.top(), w, strip.height()};
}

double TabbedLayoutPreview::segmentFill(int index) const
{
    // The two are equal only until the first page change, when the opening page is simply full.
    if (m_index == m_previous)
        return index == m_index ? 1.0 : 0.0;
    if (index == m_index)
        return m_progress;
    if (index == m_previous)
        return 1.0 - m_progress;
    return 0.0;
}

// The fills of the three indices add up to 1, so the dots together stay 24 px wide: 12 + 6 + 6 at
// rest, 9 + 9 + 6 halfway. The row therefore does not shift during the animation.
double TabbedLayoutPreview::dotWidth(int index) const
{
    return kTabDotNarrow + (kTabDotWide - kTabDotNarrow) * segmentFill(index);
}

void TabbedLayoutPreview::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    const QColor container = theme ? theme->colorScheme.primaryContainer : withOpacity(colors.accent, 0.18);
    const QColor onContainer = theme ? theme->colorScheme.onPrimaryContainer : colors.accent;
    const auto l10n = contextCatalogue(this);
    const QString labels[] = {l10n->nutritionTitle(), l10n->ingredientsTitle(), l10n->instructionsTitle()};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(colors.inkMuted, 0.08));
    const QRectF strip = segmentRect(0).united(segmentRect(2));
    painter.drawRoundedRect(strip, 8, 8);
    for (int i = 0; i < 3; ++i) {
        const QRectF segment = segmentRect(i).adjusted(2, 2, -2, -2);
        const double fill = segmentFill(i);
        if (fill > 0) {
            QColor tone = container;
            // Scaling the colour's own alpha keeps a translucent container translucent: 0.18 at
            // half fill becomes 0.09.
            tone.setAlphaF(tone.alphaF() * fill);
            painter.setPen(Qt::NoPen);
            painter.setBrush(tone);
            painter.drawRoundedRect(segment, 6, 6);
        }
        // Ink and font weight switch at half fill instead of blending, so old and new segment swap
        // looks midway.
        const QColor ink = fill >= 0.5 ? onContainer : colors.inkMuted;
        const QFont font = controlFont(this, TextLook(10, fill >= 0.5 ? 700 : 500));
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        // The 22 px cover the 14 px icon, the 3 px gap and 5 px to spare. The width is measured
        // after eliding, so icon and label are centred as one block.
        const QString label = metrics.elidedText(labels[i], Qt::ElideRight, segment.width() - 22);
        const double contentWidth = 14 + 3 + metrics.horizontalAdvance(label);
        const double left = segment.center().x() - contentWidth / 2;
        paintIcon(painter, this, QRectF(left, segment.center().y() - 7, 14, 14), tabSegmentIcon(i), 14, ink);
        painter.setPen(ink);
        painter.drawText(QRectF(left + 17, segment.top(), segment.width(), segment.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    }

    // Two gaps of 4 px plus the 24 px of dots make 32, so at a width of 300 the row starts at 134.
    double total = 2 * 4;
    for (int i = 0; i < 3; ++i)
        total += dotWidth(i);
    double x = width() / 2.0 - total / 2;
    const double y = height() - kTabDotsHeight / 2.0 - 3;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        const double w = dotWidth(i);
        const double fill = segmentFill(i);
        painter.setBrush(color::mix(withOpacity(colors.inkMuted, 0.35), colors.accent, fill));
        painter.drawRoundedRect(QRectF(x, y, w, 6), 3, 3);
        x += w + 4;
    }
}

void TabbedLayoutPreview::mousePressEvent(QMouseEvent* event)
{
    // A press on the strip is the strip's, not the card's around it.
    for (int i = 0; i < 3; ++i) {
        if (segmentRect(i).contains(event->position())) {
            // Accepting the press also makes Qt deliver the matching release to this widget, where
            // the page change happens.
            event->accept();
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

// The release position decides the page: pressing on segment 0 and letting go on segment 2 opens
// page 2. m_index is left alone here, since follow() sets it once the view reports the change.
void TabbedLayoutPreview::mouseReleaseEvent(QMouseEvent* event)
{
    for (int i = 0; i < 3; ++i) {
        if (segmentRect(i).contains(event->position())) {
            m_view->animateToPage(i);
            event->accept();
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace quillmere

#include "moc_tabbed_layout_preview.cpp"
