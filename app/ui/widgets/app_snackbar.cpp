/*
 * Builds a toast card as a child of the context's window, slides it in from the top and takes it
 * down on a timeout, a tap, an upward fling, a button or the next toast. The static calls choose
 * icon, colour and duration and meet in show(), which replaces the current card, looks up the
 * marked area and starts the slide before the life timer. To be dismissed, the card emits
 * dismissRequested(); the handler in show() clears s_current and calls leave(). One animation
 * value between 0 and 1 drives place() both ways, in and out.
 */
#include "ui/widgets/app_snackbar.h"

#include "theme/theme_context.h"
#include "ui/widgets/cached_stamp.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/plain_text.h"

#include <QDebug>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr int kTopGap = 24;
constexpr int kMaxWidth = 480;
constexpr int kSideMargin = 16;
constexpr double kFlingSpeed = 100; // px per second, upward
constexpr char kToastAreaProperty[] = "quillmereToastArea";

// Mixes each channel linearly: 0.2 blended towards 1.0 with t = 0.35 gives 0.48. The alpha of both
// colours is dropped, so the result is opaque.
QColor blend(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
        float(from.greenF() + (to.greenF() - from.greenF()) * t),
        float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// The leading mark: a spinner for a loading toast, else the variant's glyph in a tinted square.
class ToastMark final : public QWidget {
public:
    ToastMark(const QString& icon, const QColor& accent, const QColor& text, bool dark,
        bool loading, QWidget* parent)
        : QWidget(parent), m_icon(icon), m_accent(accent), m_text(text), m_dark(dark),
          m_loading(loading)
    {
        setFixedSize(loading ? QSize(20, 20) : QSize(32, 32));
        if (loading) {
            auto* spin = new QTimer(this);
            connect(spin, &QTimer::timeout, this, [this] {
                // Twelve steps of 30 degrees at 80 ms make one turn in 960 ms.
                m_angle = (m_angle + 30) % 360;
                update();
            });
            spin->start(80);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_loading) {
            // Twelve angles, each stroked once and then copied on every turn.
            const QColor ink = withOpacity(m_text, 0.6);
            const qreal ratio = devicePixelRatioF();
            // The key must hold whatever changes the drawing, or a stamp of another colour, size
            // or screen scale would be reused. The ratio goes in as an integer: 1.5 becomes 1536.
            const QString key = stampKey(u"toast-spinner|",
                {m_angle, qint64(ink.rgba()), width(), height(), qint64(std::lround(ratio * 1024))});
            p.drawPixmap(0, 0, cachedStamp(key, size() * ratio, ratio, [&](QPainter& stamp) {
                stamp.setRenderHint(QPainter::Antialiasing);
                stamp.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
                // Angles are in sixteenths of a degree and grow counter-clockwise, so the minus
                // sign turns the arc clockwise.
                stamp.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -m_angle * 16, 270 * 16);
            }));
            return;
        }
        paintStampedShape(p, QRectF(rect()), 9, withOpacity(m_accent, m_dark ? 0.22 : 0.12), QPen(Qt::NoPen));
        paintIcon(p, this, rect(), m_icon, 20, m_dark ? withOpacity(m_accent, 0.9) : m_accent);
    }

private:
    QString m_icon;
    QColor m_accent;
    QColor m_text;
    bool m_dark = false;
    bool m_loading = false;
    int m_angle = 0;
};

} // namespace

QPointer<SnackbarToast> AppSnackbar::s_current;

void AppSnackbar::info(QWidget* context, const QString& message)
{
    show(context, message, {QStringLiteral(":/icons/info.svg"), QColor(0xFF1565C0)});
}

void AppSnackbar::success(QWidget* context, const QString& message)
{
    show(context, message, {QStringLiteral(":/icons/check_circle.svg"), QColor(0xFF2E7D32)});
}

void AppSnackbar::warning(QWidget* context, const QString& message)
{
    show(context, message, {QStringLiteral(":/icons/warning.svg"), QColor(0xFFE65100)});
}

void AppSnackbar::error(QWidget* context, const QString& message)
{
    show(context, message, {QStringLiteral(":/icons/error.svg"), QColor(0xFFC62828)});
}

void AppSnackbar::loading(QWidget* context, const QString& message)
{
    show(context, message, {QString(), QColor(), 30000, true});
}

void AppSnackbar::successWithAction(QWidget* context, const QString& message,
    const QString& actionLabel, std::function<void()> onAction, const QString& secondLabel, std::function<void()> onSecond)
{
    show(context, message, {QStringLiteral(":/icons/check_circle.svg"), QColor(0xFF2E7D32), kActionMs}, actionLabel,
        std::move(onAction));
    // s_current is null here when show() found no window, since the previous toast has been
    // cleared by then.
    if (s_current && !secondLabel.isEmpty() && onSecond)
        s_current->addSecondAction(secondLabel, std::move(onSecond));
}

void AppSnackbar::errorWithAction(QWidget* context, const QString& message,
    const QString& actionLabel, std::function<void()> onAction)
{
    show(context, message, {QStringLiteral(":/icons/error.svg"), QColor(0xFFC62828), kActionMs}, actionLabel,
        std::move(onAction));
}

void AppSnackbar::persistentWithAction(QWidget* context, const QString& message,
    const QString& actionLabel, std::function<void()> onAction)
{
    show(context, message, {QStringLiteral(":/icons/info.svg"), QColor(0xFF1565C0), 0, false, true}, actionLabel,
        std::move(onAction));
}

void AppSnackbar::dismiss()
{
    dismissCurrent();
}

void AppSnackbar::markArea(QWidget* area)
{
    if (area)
        area->setProperty(kToastAreaProperty, true);
}

SnackbarToast* AppSnackbar::current()
{
    return s_current.data();
}

void AppSnackbar::show(QWidget* context, const QString& message, const Look& look,
    const QString& actionLabel, std::function<void()> onAction)
{
    // Runs before the window check, so a call without a usable context still takes the old toast
    // down.
    dismissCurrent();
    QWidget* window = context ? context->window() : nullptr;
    if (!window) {
        qDebug().noquote() << "[AppSnackbar] no Overlay for context — snackbar skipped";
        return;
    }
    auto* toast = new SnackbarToast(window, message, look.icon, look.accent, look.isLoading,
        actionLabel, std::move(onAction));
    // The first visible marked widget wins, and it is looked up once per toast. It must be set
    // before startEntering(), which places the card at once.
    for (QWidget* area : window->findChildren<QWidget*>()) {
        if (area->property(kToastAreaProperty).toBool() && area->isVisible()) {
            toast->setArea(area);
            break;
        }
    }
    // The comparison keeps a toast that is already leaving from taking down its successor: a late
    // tap on the old card finds another pointer, or null, in s_current.
    QObject::connect(toast, &SnackbarToast::dismissRequested, toast, [toast] {
        if (s_current == toast)
            dismissCurrent();
    });
    s_current = toast;
    toast->startEntering();
    // loading() passes exactly 30000, so its toast gets no timer and stays until it is dismissed
    // or replaced. A persistent toast is left out as well, since its duration of 0 would end it at
    // once.
    if (!look.persistent && !(look.isLoading && look.durationMs >= 30000))
        toast->startLifeTimer(look.durationMs);
}

void AppSnackbar::dismissCurrent()
{
    SnackbarToast* toast = s_current.data();
    if (!toast)
        return;
    // Cleared before leave(), because the card may live on for its exit slide while a new toast
    // already becomes the current one.
    s_current = nullptr;
    toast->leave();
}

SnackbarToast::SnackbarToast(QWidget* window, const QString& message, const QString& icon,
    const QColor& accent, bool isLoading, const QString& actionLabel,
    std::function<void()> onAction)
    : QWidget(window)
    , m_isLoading(isLoading)
{
    const AppColors colors = appColors(window);
    m_surface = colors.surface;
    m_text = colors.ink;
    // Dark mode is judged from the canvas colour's lightness and decides the tints of the card,
    // the mark and the button text.
    m_dark = colors.canvas.lightnessF() < 0.5;
    m_accent = accent.isValid() ? accent : withOpacity(m_text, 0.7);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(new ToastMark(icon, m_accent, m_text, m_dark, isLoading, this), 0,
        Qt::AlignVCenter);
    m_message = new QLabel(this);
    setPlainText(*m_message, message);
    m_message->setWordWrap(true);
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::Medium);
    m_message->setFont(f);
    QPalette pal = m_message->palette();
    pal.setColor(QPalette::WindowText, withOpacity(m_text, 0.9));
    m_message->setPalette(pal);
    // Presses on the text go to the card, so a tap or fling may start on the message too.
    m_message->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_message, 1);
    if (!actionLabel.isEmpty() && onAction) {
        m_actionButton = new QPushButton(actionLabel, this);
        m_actionButton->setFlat(true);
        m_actionButton->setCursor(Qt::PointingHandCursor);
        QFont bf = font();
        bf.setPixelSize(13);
        bf.setBold(true);
        m_actionButton->setFont(bf);
        // On a dark surface the accent is lightened by 35 percent towards white to keep the label
        // readable.
        const QColor ink = m_dark ? blend(m_accent, Qt::white, 0.35) : m_accent;
        m_actionButton->setStyleSheet(
            QStringLiteral("QPushButton{color:%1;border:none;padding:4px 8px;background:transparent;}")
                .arg(ink.name()));
        connect(m_actionButton, &QPushButton::clicked, this, [this, onAction] {
            // The dismissal comes first, so a toast shown by the action becomes the current one
            // after this card has gone. leave() only schedules the deletion, so the card still
            // exists when the action starts.
            emit dismissRequested();
            onAction();
        });
        row->addWidget(m_actionButton, 0, Qt::AlignVCenter);
    }

    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& v) { place(v.toDouble()); });
    // The window's resizes are watched because the card is in no layout of the window and has to
    // be placed again by hand.
    window->installEventFilter(this);
}

void SnackbarToast::addSecondAction(const QString& label, std::function<void()> onAction)
{
    // Needs the first button, whose font and style it takes over; a further call after the second
    // button exists does nothing.
    if (!m_actionButton || m_secondButton)
        return;
    m_secondButton = new QPushButton(label, this);
    m_secondButton->setFlat(true);
    m_secondButton->setCursor(Qt::PointingHandCursor);
    m_secondButton->setFont(m_actionButton->font());
    m_secondButton->setStyleSheet(m_actionButton->styleSheet());
    connect(m_secondButton, &QPushButton::clicked, this, [this, onAction = std::move(onAction)] {
        emit dismissRequested();
        onAction();
    });
    if (auto* row = qobject_cast<QHBoxLayout*>(layout()))
        row->addWidget(m_secondButton, 0, Qt::AlignVCenter);
    // The card may already be sliding in at this point; place() measures the layout afresh on its
    // next call and so picks up the wider row.
    adjustSize();
}

QString SnackbarToast::message() const
{
    return m_message->text();
}

// Takes the content's width up to 480 px or the window less its margins, and centres it. In a 1000
// px window a 300 px card stands at x = 350; in a 400 px window the limit is 368.
QRect SnackbarToast::restingGeometry() const
{
    const QWidget* window = parentWidget();
    const int width = std::min(kMaxWidth, window->width() - 2 * kSideMargin);
    const int hug = std::min(width, std::max(layout()->minimumSize().width(), sizeHint().width()));
    // Measured at the width the card takes: a message that wraps there needs every line.
    const int wrapped = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(hug) : 0;
    const int height = std::max(wrapped, layout()->totalMinimumSize().height());
    const int top = areaTop() + kTopGap + 4;
    return {(window->width() - hug) / 2, top, hug, height};
}

int SnackbarToast::areaTop() const
{
    if (!m_area || !m_area->isVisible() || !parentWidget())
        return 0;
    // Mapped to window coordinates, since the area may be nested several widgets deep.
    return m_area->mapTo(parentWidget(), QPoint()).y();
}

void SnackbarToast::place(double progress)
{
    const QRect rest = restingGeometry();
    // Slides down from behind the area's top edge, its gap above included; what is still above
    // that edge is not drawn.
    const int top = areaTop();
    // QRect::bottom() is one less than the true edge, hence the + 1. With the area's top at 40 and
    // a card 56 high resting at 68, the travel is 84; at progress 0.5 the card is at y = 26 and
    // the mask hides its upper 14 px.
    const int travel = rest.bottom() + 1 - top;
    setGeometry(rest.translated(0, int(-travel * (1.0 - progress))));
    if (top > 0)
        setMask(QRegion(0, top - y(), width(), std::max(0, height() - (top - y()))));
    update();
}

void SnackbarToast::startEntering()
{
    m_phase = Phase::Entering;
    m_animation->setDuration(AppSnackbar::kEnterMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setDirection(QAbstractAnimation::Forward);
    // Connected once for both directions; the phase tells which run has ended. The entry makes the
    // card ready for a sliding exit, and the exit deletes it.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        if (m_phase == Phase::Entering)
            m_phase = Phase::Shown;
        else if (m_phase == Phase::Leaving)
            deleteLater();
    });
    // Placed at its starting position before it is shown, so it does not flash at a default
    // position.
    place(0);
    QWidget::show();
    raise();
    m_animation->start();
}

void SnackbarToast::startLifeTimer(int durationMs)
{
    m_lifeTimer = new QTimer(this);
    m_lifeTimer->setSingleShot(true);
    m_lifeTimer->setInterval(durationMs);
    connect(m_lifeTimer, &QTimer::timeout, this, &SnackbarToast::dismissRequested);
    // A pointer already resting on a card with an action holds the timer back; leaveEvent() starts
    // it later.
    if (!(m_actionButton && underMouse()))
        m_lifeTimer->start();
}

// A toast with an action waits while the pointer rests on it: the user is on the way to its
// button. Leaving starts its whole time again.
void SnackbarToast::enterEvent(QEnterEvent* event)
{
    if (m_lifeTimer && m_actionButton && m_phase != Phase::Leaving)
        m_lifeTimer->stop();
    QWidget::enterEvent(event);
}

void SnackbarToast::leaveEvent(QEvent* event)
{
    if (m_lifeTimer && m_actionButton && m_phase != Phase::Leaving)
        m_lifeTimer->start();
    QWidget::leaveEvent(event);
}

void SnackbarToast::leave()
{
    if (m_lifeTimer)
        m_lifeTimer->stop();
    // Only a card that has finished entering slides out. Running the same animation backward
    // retraces the path, quick at first: halfway through the 200 ms the InCubic value is 0.125, so
    // seven eighths of the way is done.
    if (m_phase == Phase::Shown && m_animation->state() != QAbstractAnimation::Running) {
        m_phase = Phase::Leaving;
        m_animation->setDuration(AppSnackbar::kLeaveMs);
        m_animation->setEasingCurve(QEasingCurve::InCubic);
        m_animation->setDirection(QAbstractAnimation::Backward);
        m_animation->start();
        return;
    }
    // Still sliding in: gone at once.
    m_phase = Phase::Leaving;
    // Stopping midway does not emit finished(), so the deletion has to be scheduled here.
    m_animation->stop();
    hide();
    deleteLater();
}

void SnackbarToast::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so that the 1 px border falls on whole pixels and is not cut off at
    // the widget's edge.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintStampedShape(p, card, 14, blend(m_surface, m_accent, m_dark ? 0.10 : 0.07),
        QPen(withOpacity(m_accent, m_dark ? 0.2 : 0.15), 1));
}

void SnackbarToast::mousePressEvent(QMouseEvent* event)
{
    // Global positions are used for the drag, so it is measured independently of the card, which
    // may itself be moving.
    m_pressPos = m_lastPos = event->globalPosition();
    m_lastMs = qint64(event->timestamp());
    m_velocityY = 0;
    m_dragging = false;
    event->accept();
}

void SnackbarToast::mouseMoveEvent(QMouseEvent* event)
{
    const qint64 ms = qint64(event->timestamp());
    const QPointF pos = event->globalPosition();
    // Up to 4 px of vertical movement still counts as a tap. Once passed, the press stays a drag
    // until release, even if the pointer returns.
    if (std::abs(pos.y() - m_pressPos.y()) > 4)
        m_dragging = true;
    // The speed comes from the latest pair of moves: 12 px up in 8 ms is -1500 px per second.
    // Events with equal timestamps keep the previous speed, which avoids a division by zero.
    if (ms > m_lastMs)
        m_velocityY = (pos.y() - m_lastPos.y()) * 1000.0 / double(ms - m_lastMs);
    m_lastPos = pos;
    m_lastMs = ms;
}

void SnackbarToast::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        // Releasing outside the card cancels the tap.
        if (rect().contains(event->position().toPoint()))
            emit dismissRequested(); // a tap on the card
        return;
    }
    m_dragging = false;
    // Upward speeds are negative, so a downward or slow drag leaves the toast in place.
    if (m_velocityY < -kFlingSpeed)
        emit dismissRequested();
}

bool SnackbarToast::eventFilter(QObject* watched, QEvent* event)
{
    // Placing with the animation's current value recentres the card without restarting a slide in
    // progress. A leaving card is skipped, as its own animation goes on placing it.
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_phase != Phase::Leaving)
        place(m_animation->currentValue().toDouble());
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_app_snackbar.cpp"
