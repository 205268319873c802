/*
 * Shows whether the user cooked a recipe and lets a tap change it before the server has answered.
 * load() fetches the state once at construction; flip() shows the new mark, sends it, then takes
 * over the server's answer or steps back. Both are coroutines that go through show(), the one
 * place where mark, count, accessible name and animation target change together. They hold a
 * QPointer because the widget may be destroyed while they wait, so it must be tested after each
 * co_await.
 */
#include "ui/screens/community/cooked_toggle.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/community/community_service.h"
#include "theme/theme_context.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kIcon = 18;
constexpr int kPadH = 14;
constexpr int kHeight = 36;

// The local guess of the count: 4 becomes 5 on marking and 3 on unmarking, and 0 stays 0 on
// unmarking. Counts from the server do not pass through here.
qint64 moved(qint64 count, bool up)
{
    return std::clamp<qint64>(count + (up ? 1 : -1), 0, CookedToggle::kMaxCount);
}

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

CookedToggle::CookedToggle(const CommunityService& community, QString recipeId, qint64 initialCount, QWidget* parent)
    : QAbstractButton(parent), m_community(community), m_recipeId(std::move(recipeId)), m_count(initialCount)
{
    setObjectName(QStringLiteral("cookedToggle"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_blend = new QVariantAnimation(this);
    m_blend->setDuration(kBlendMs);
    connect(m_blend, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, [this] { flip(this); });
    setAccessibleName(label());
    load(this);
}

QString CookedToggle::label() const
{
    const auto l10n = contextCatalogue(this);
    QString text = m_cooked ? l10n->communityICookedThisActive() : l10n->communityICookedThis();
    if (m_count > 0)
        text += QStringLiteral(" · ") + QString::number(m_count);
    return text;
}

// Only a changed mark restarts the blend; a new count alone just updates the text. The blend
// starts at the progress now painted, so a refusal arriving at 0.6 runs from 0.6 back to 0 without
// a jump.
void CookedToggle::show(bool cooked, qint64 count)
{
    const bool changed = cooked != m_cooked;
    m_cooked = cooked;
    m_count = count;
    if (changed) {
        m_blend->stop();
        m_blend->setStartValue(m_progress);
        m_blend->setEndValue(cooked ? 1.0 : 0.0);
        m_blend->start();
    }
    setAccessibleName(label());
    updateGeometry();
    update();
}

// Without an answer the button keeps the unmarked state and the initial count it was built with.
QCoro::Task<void> CookedToggle::load(QPointer<CookedToggle> self)
{
    auto asking = self->m_community.getRecipeCookedState(self->m_recipeId);
    const std::optional<CookedState> state = co_await std::move(asking);
    // A tap that came first wins over the first look.
    if (!self || !state || self->m_busy)
        co_return;
    self->show(state->cooked, state->cookCount);
}

QCoro::Task<void> CookedToggle::flip(QPointer<CookedToggle> self)
{
    if (self->m_busy)
        co_return;
    const bool next = !self->m_cooked;
    // Set before the request goes out: further taps return early, and a load() answer arriving
    // meanwhile is dropped.
    self->m_busy = true;
    self->show(next, moved(self->m_count, next));
    auto sending = self->m_community.setRecipeCooked(self->m_recipeId, next);
    const std::optional<CookedState> state = co_await std::move(sending);
    if (!self)
        co_return;
    self->m_busy = false;
    if (!state) {
        // Nothing else calls show() while busy, so the count is still the guess made above and one
        // step the other way undoes it: 4, 5, then 4 again.
        self->show(!next, moved(self->m_count, !next));
        AppSnackbar::error(self, contextCatalogue(self)->errorGeneric());
        co_return;
    }
    // The server's count replaces the guess, as other users may have changed it meanwhile.
    self->show(state->cooked, state->cookCount);
}

QSize CookedToggle::sizeHint() const
{
    const QFont font = controlFont(this, TextLook(14, 600));
    return {kPadH + kIcon + 6 + QFontMetrics(font).horizontalAdvance(label()) + kPadH, kHeight};
}

void CookedToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<ThemeData> theme = themeOf(this);
    const AppColors colors = appColors(this);
    const QColor primary = theme && theme->colorScheme.primary.isValid() ? theme->colorScheme.primary : colors.accent;
    const QColor outline = theme && theme->colorScheme.outline.isValid() ? theme->colorScheme.outline : colors.inkMuted;
    QColor tint = primary;
    tint.setAlphaF(0.12f);
    // The primary colour at zero alpha, so the fill changes only in opacity: halfway its alpha is
    // 0.06.
    QColor clear = primary;
    clear.setAlphaF(0.0f);
    QColor faint = outline;
    faint.setAlphaF(0.5f);
    const double t = m_progress;

    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath pill;
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(pill, mix(clear, tint, t));
    painter.setPen(QPen(mix(faint, primary, t), 1.2));
    painter.drawPath(pill);
    if (hasFocus()) {
        painter.setPen(QPen(primary, 2));
        painter.drawPath(pill);
    }

    const QRect icon(kPadH, (height() - kIcon) / 2, kIcon, kIcon);
    // Icon and text colour follow the mark at once; only the fill and outline blend.
    paintIcon(painter, this, icon,
        m_cooked ? QStringLiteral(":/icons/local_fire_department.svg") : QStringLiteral(":/icons/local_fire_department_outlined.svg"),
        kIcon, m_cooked ? primary : outline);
    painter.setFont(controlFont(this, TextLook(14, 600)));
    painter.setPen(m_cooked ? primary : colors.inkSecondary);
    // QRect::right() is left + width - 1, here 31, so the text starts at 38, which is the padding,
    // icon and gap of 14 + 18 + 6 in sizeHint(). The rectangle is 2 px wider than the measured
    // text.
    painter.drawText(QRect(icon.right() + 7, 0, width() - icon.right() - 7 - kPadH + 2, height()),
        Qt::AlignVCenter | Qt::AlignLeft, label());
}

} // namespace quillmere

#include "moc_cooked_toggle.cpp"
