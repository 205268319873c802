/*
 * Builds a settings row whose whole area works a switch. A click on the row is passed on as a
 * click on the switch, so both ways end in the switch's clicked signal, which calls the callback
 * with the new state. Stored values come in through setOn, which does not reach the callback. The
 * labels and the switch are child widgets, while the icon, hover fill and focus ring are painted
 * by the row itself.
 */
#include "ui/screens/settings/settings_switch_row.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kSwitchRowInset = 16;
// Side of the square for the icon. The constructor reserves this room in the left margin and
// paintEvent draws into it, so both have to use the same numbers.
constexpr int kSwitchRowLead = 32;

} // namespace

SettingsSwitchRow::SettingsSwitchRow(Parts parts, std::function<void(bool)> onToggled, QWidget* parent)
    : PaintedButton({}, parent)
    , m_parts(std::move(parts))
{
    setMinimumHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setAccessibleName(m_parts.title);
    // With an icon and no indent the texts start at 16 + 32 + 14 = 62 px, 14 px after the square
    // ends at 48; without an icon they start at 16.
    const int lead = m_parts.icon.isEmpty() ? 0 : kSwitchRowLead + 14;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kSwitchRowInset + m_parts.indent + lead, 10, kSwitchRowInset, 10);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    m_title = new ElidedLabel(m_parts.title, TextLook(15, 500), [](const AppColors& c) { return c.ink; }, 1, this);
    texts->addWidget(m_title);
    if (!m_parts.subtitle.isEmpty())
        texts->addWidget(new ElidedLabel(m_parts.subtitle, TextLook(13, 400), [](const AppColors& c) { return c.inkSecondary; }, 2, this));
    row->addLayout(texts, 1);
    m_switch = new ToggleSwitch(this);
    m_switch->setAccessibleName(m_parts.title);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);

    // The callback is called without a test, so it must not be empty.
    connect(m_switch, &QAbstractButton::clicked, this, [onToggled](bool on) { onToggled(on); });
    // Set here and not through the base constructor, which runs before the switch exists. click()
    // flips the switch and emits clicked, as a direct click does.
    setAction([this] { m_switch->click(); });
}

bool SettingsSwitchRow::isOn() const
{
    return m_switch->isChecked();
}

void SettingsSwitchRow::setOn(bool on)
{
    // setChecked does not emit clicked but does emit toggled; the blocker holds that back too, so
    // showing a stored value looks like no change to listeners.
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(on);
}

QString SettingsSwitchRow::title() const
{
    return m_title->text();
}

void SettingsSwitchRow::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || isHovered())
        painter.fillRect(rect(), ChromeTones::of(this).hoverFill);
    if (!m_parts.icon.isEmpty()) {
        // Centred vertically: in a row 60 px high the square runs from 14 to 46.
        const QRectF box(kSwitchRowInset + m_parts.indent, (height() - kSwitchRowLead) / 2.0, kSwitchRowLead, kSwitchRowLead);
        if (m_parts.badgeColor.isValid()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_parts.badgeColor);
            painter.drawRoundedRect(box, 8, 8);
            paintIcon(painter, this, box, m_parts.icon, 18, Qt::white);
        } else {
            paintIcon(painter, this, box, m_parts.icon, 22, colors.accent);
        }
    }
    if (hasFocus())
        paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), 8);
}

} // namespace quillmere

#include "moc_settings_switch_row.cpp"
