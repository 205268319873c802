/*
 * Builds a settings row with an icon box, two lines of text and either a chevron or a control
 * passed in by the caller. The texts are child labels in a layout whose margins keep room for the
 * icon and chevron, which paintEvent draws. Clicks run the action handed to the button base class.
 * The enabled state is read when colours are worked out, so a disabled tile fades without being
 * rebuilt.
 */
#include "ui/screens/settings/settings_tile.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Used twice, for the layout margins in the constructor and for the painted shapes in paintEvent;
// the two have to agree or the text runs into the icon or chevron.
constexpr int kTileIconBox = 36;
constexpr int kTileSideInset = 16;
constexpr int kTileChevron = 20;

} // namespace

// Only the icon is moved out of parts, so the body can still read the other fields.
SettingsTile::SettingsTile(Parts parts, std::function<void()> action, QWidget* parent)
    : PaintedButton(std::move(action), parent)
    , m_icon(std::move(parts.icon))
    , m_destructive(parts.destructive)
    , m_trailing(parts.trailing)
{
    setMinimumHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(parts.title);

    auto* row = new QHBoxLayout(this);
    // Room for the painted icon box on the left and the chevron on the right.
    row->setContentsMargins(kTileSideInset + kTileIconBox + 16, 10, kTileSideInset + (m_trailing ? 0 : kTileChevron + 8), 10);
    row->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    // Asks isEnabled at the time of the call, not at construction, so the labels follow a later
    // change of the enabled state.
    const auto faded = [this](const QColor& color) { return isEnabled() ? color : withOpacity(color, 0.38); };
    m_title = new ElidedLabel(parts.title, TextLook(15, 500),
        [this, faded](const AppColors& c) { return faded(m_destructive ? c.error : c.ink); }, 1, this);
    texts->addWidget(m_title);
    // Created even for an empty subtitle, but hidden, so that setSubtitle can fill it in later.
    m_subtitle = new ElidedLabel(parts.subtitle, TextLook(13, 400), [faded](const AppColors& c) { return faded(c.inkSecondary); },
        1, this);
    m_subtitle->setVisible(!parts.subtitle.isEmpty());
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    if (m_trailing) {
        m_trailing->setParent(this);
        row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    }
}

QString SettingsTile::title() const
{
    return m_title->text();
}

QString SettingsTile::subtitle() const
{
    return m_subtitle->text();
}

void SettingsTile::setSubtitle(const QString& subtitle)
{
    if (subtitle == m_subtitle->text())
        return;
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

void SettingsTile::setIcon(const QString& icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    // The icon is painted by the tile and not held by a label, so the tile has to ask for the
    // repaint.
    update();
}

void SettingsTile::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isEnabled() && (isDown() || isHovered()))
        painter.fillRect(rect(), ChromeTones::of(this).hoverFill);
    QColor tint = m_destructive ? colors.error : colors.accent;
    if (!isEnabled())
        tint = withOpacity(tint, 0.38);
    const QRectF box(kTileSideInset, (height() - kTileIconBox) / 2.0, kTileIconBox, kTileIconBox);
    painter.setPen(Qt::NoPen);
    // The box follows the fading of the tint: an opaque colour gives 0.10, a disabled tile 0.10 ×
    // 0.38 = 0.038.
    painter.setBrush(withOpacity(tint, 0.10 * tint.alphaF()));
    painter.drawRoundedRect(box, 10, 10);
    paintIcon(painter, this, box, m_icon, 20, tint);
    if (!m_trailing) {
        const QRectF chevron(width() - kTileSideInset - kTileChevron, (height() - kTileChevron) / 2.0, kTileChevron, kTileChevron);
        paintIcon(painter, this, chevron, QStringLiteral(":/icons/chevron_right.svg"), kTileChevron,
            withOpacity(colors.inkMuted, isEnabled() ? 0.5 : 0.2));
    }
    if (hasFocus())
        paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
}

} // namespace quillmere

#include "moc_settings_tile.cpp"
