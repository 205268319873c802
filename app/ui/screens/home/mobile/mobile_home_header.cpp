/*
 * Builds the top block of the home page and paints its two custom buttons, the switcher and the
 * craving button. The constructor lays everything out once with empty texts; setParts then pushes
 * a snapshot of values into the greeting and the switcher and decides whether the craving button
 * takes part in the layout. The switcher holds name and count separately for painting, but also
 * stores them joined as its button text, which accessibility and switcherText read. Taps leave
 * through the two callbacks handed to the constructor.
 */
#include "ui/screens/home/mobile/mobile_home_header.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/painted_button.h"
#include "ui/widgets/search_field_button.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kChevron = 20;
constexpr int kCravingSize = 44;

QFont nameFont(const QWidget* widget)
{
    return controlFont(widget, {22, 700});
}

QFont countFont(const QWidget* widget)
{
    return controlFont(widget, {15, 500});
}

// The cookbook's name with its chevron and, muted, the recipe count; one tap target.
class SwitcherButton final : public PaintedButton {
public:
    using PaintedButton::PaintedButton;

    // The joined text stays complete even when paintEvent has to elide the name, so screen readers
    // and switcherText get the whole name. An empty count means that neither a count nor room for
    // one is painted.
    void setParts(QString name, QString count)
    {
        m_name = std::move(name);
        m_count = std::move(count);
        setText(m_count.isEmpty() ? m_name : m_name + m_count);
        setAccessibleName(text());
        update();
    }

    // The width is only a starting hint, since the constructor gives the switcher an expanding
    // policy. The height counts, because the vertical policy is fixed: the name's font height plus
    // 8.
    QSize sizeHint() const override { return {240, int(QFontMetricsF(nameFont(this)).height()) + 8}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QFont name = nameFont(this);
        const QFont count = countFont(this);
        const double countWidth = m_count.isEmpty() ? 0 : QFontMetricsF(count).horizontalAdvance(m_count) + 2;
        // The name alone gives way when space is short; chevron and count keep their room. At
        // width 240 with a countWidth of 82, the name gets 240 - 20 - 4 - 82 = 134. The max keeps
        // a very narrow button from asking for a negative width.
        const double nameRoom = std::max(0.0, width() - kChevron - 4 - countWidth);
        const QString shown = QFontMetricsF(name).elidedText(m_name, Qt::ElideRight, nameRoom);
        // A short name takes just its own width plus 1, so chevron and count follow it closely
        // instead of sitting at the right edge. A name filling all 134 puts the chevron at 136 and
        // the count at 158, which ends exactly at 240.
        const double nameWidth = std::min(nameRoom, QFontMetricsF(name).horizontalAdvance(shown) + 1);
        painter.setFont(name);
        painter.setPen(colors.ink);
        painter.drawText(QRectF(0, 0, nameWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        paintIcon(painter, this, QRectF(nameWidth + 2, (height() - kChevron) / 2.0, kChevron, kChevron),
            QStringLiteral(":/icons/expand_more.svg"), kChevron, colors.accent);
        if (!m_count.isEmpty()) {
            painter.setFont(count);
            painter.setPen(colors.inkMuted);
            painter.drawText(QRectF(nameWidth + kChevron + 4, 0, countWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                m_count);
        }
        if (hasFocus())
            paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), 6);
    }

private:
    QString m_name;
    QString m_count;
};

// The round sparkle button of the craving wizard.
class CravingButton final : public PaintedButton {
public:
    using PaintedButton::PaintedButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ChromeTones::of(colors).selectedFill);
        painter.drawEllipse(QRectF(rect()));
        QColor icon = colors.accent;
        if (!isEnabled())
            icon.setAlphaF(0.5);
        // The icon is centred by fixed numbers, 11 + 22 + 11 = 44, so they have to change together
        // with kCravingSize.
        paintIcon(painter, this, QRectF(11, 11, 22, 22), QStringLiteral(":/icons/auto_awesome.svg"), 22, icon);
    }
};

} // namespace

MobileHomeHeader::MobileHomeHeader(std::function<void()> openPicker, std::function<void()> openCraving, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mobileHomeHeader"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    m_greeting = new QLabel(this);
    // Plain text keeps characters such as < in a greeting from being read as markup.
    m_greeting->setTextFormat(Qt::PlainText);
    m_greeting->setFont(controlFont(this, {15, 500}));
    // Ignoring the label's width hint lets a long greeting be cut off rather than force the whole
    // header wider.
    m_greeting->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette palette = m_greeting->palette();
    palette.setColor(QPalette::WindowText, appColors(parent ? parent : this).inkSecondary);
    m_greeting->setPalette(palette);
    lines->addWidget(m_greeting);
    m_switcher = new SwitcherButton(std::move(openPicker), this);
    m_switcher->setObjectName(QStringLiteral("cookbookSwitcher"));
    m_switcher->setCursor(Qt::PointingHandCursor);
    m_switcher->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lines->addWidget(m_switcher);
    top->addLayout(lines, 1);
    m_craving = new CravingButton(std::move(openCraving), this);
    m_craving->setObjectName(QStringLiteral("cravingButton"));
    m_craving->setFixedSize(kCravingSize, kCravingSize);
    m_craving->setAccessibleName(l10n->cravingCardTitle());
    m_craving->setToolTip(l10n->cravingCardTitle());
    // A hidden widget takes no room in the layout, so the greeting and switcher have the full
    // width until setParts shows the button.
    m_craving->hide();
    top->addWidget(m_craving, 0, Qt::AlignVCenter);
    column->addLayout(top);
    column->addSpacing(16);
    m_search = new SearchFieldButton(this);
    column->addWidget(m_search);
}

void MobileHomeHeader::setParts(const Parts& parts)
{
    m_parts = parts;
    m_greeting->setText(parts.greeting);
    const auto l10n = contextCatalogue(this);
    // The header file knows only PaintedButton, as SwitcherButton is local to this one. The cast
    // holds because the constructor puts nothing else into m_switcher.
    static_cast<SwitcherButton*>(m_switcher)
        ->setParts(parts.cookbookName,
            parts.recipeCount > 0 ? QStringLiteral(" · ") + l10n->countRecipes(parts.recipeCount) : QString());
    m_craving->setVisible(parts.craving);
}

void MobileHomeHeader::setInset(int inset)
{
    // Only the sides change; 16 above and 0 below repeat the constructor's margins and must stay
    // equal to them.
    layout()->setContentsMargins(inset, 16, inset, 0);
}

QString MobileHomeHeader::switcherText() const
{
    return m_switcher->text();
}

} // namespace quillmere

#include "moc_mobile_home_header.cpp"
