/*
 * Decides once whether to ask for a backup, then paints a tinted panel behind two labels and two
 * buttons. The constructor builds the children, hides the banner and starts evaluate(), a
 * coroutine that waits for a recipe count and then shows the banner or leaves it hidden; both
 * outcomes set m_evaluated and emit evaluated(). The main button leads to the account route, the
 * close button stores a snooze and hides the banner. Text colours live in the label palettes and
 * are renewed by applyInk(), whereas the panel reads its colours while painting.
 */
#include "ui/screens/home/backup_reminder_banner.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/auth_notifier.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "services/backup/backup_reminder_service.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/painted_button.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kBannerIcon = 22;
constexpr double kBannerRadius = 12;

QColor tertiaryContainer(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme ? theme->colorScheme.tertiaryContainer : appColors(widget).surfaceHigh;
}

QColor onTertiaryContainer(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme ? theme->colorScheme.onTertiaryContainer : appColors(widget).ink;
}

// The banner's compact filled button.
class FilledCompactButton final : public PaintedButton {
public:
    FilledCompactButton(const QString& text, std::function<void()> action, QWidget* parent)
        : PaintedButton(std::move(action), parent)
    {
        setText(text);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // Measures with the same font paintEvent uses, so the text fits between 14 of padding on
        // either side.
        return {QFontMetrics(controlFont(this, {13, 600})).horizontalAdvance(text()) + 2 * 14, 32};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = colors.accent;
        if (isDown())
            fill = fill.darker(115);
        else if (isHovered())
            fill = fill.lighter(108);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setFont(controlFont(this, {13, 600}));
        painter.setPen(colors.onAccent);
        painter.drawText(rect(), Qt::AlignCenter, text());
        if (hasFocus())
            paintFocusRing(painter, this, QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0, colors.onAccent);
    }
};

} // namespace

BackupReminderBanner::BackupReminderBanner(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("backupReminderBanner"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    // The panel's own margins are painted around the content: 16 at the sides and 8 above.
    row->setContentsMargins(16 + 16, 8 + 12, 16 + 8, 12);
    row->setSpacing(12);
    // Keeps the icon's place free: paintEvent draws it 22 wide at the left, and 6 more separate it
    // from the text.
    row->addSpacing(kBannerIcon + 6);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    m_title = new QLabel(l10n->backupReminderTitle(), this);
    m_title->setFont(controlFont(this, {14, 600}));
    m_detail = new QLabel(this);
    m_detail->setWordWrap(true);
    m_detail->setFont(controlFont(this, {12.5, 400}));
    text->addWidget(m_title);
    text->addWidget(m_detail);
    row->addLayout(text, 1);
    m_action = new FilledCompactButton(l10n->backupReminderAction(), [this] { backupNow(); }, this);
    row->addWidget(m_action, 0, Qt::AlignVCenter);
    m_snooze = new ToolbarIconButton(QStringLiteral(":/icons/close.svg"), l10n->backupReminderSnooze(),
        [this] { snooze(); }, {}, this);
    row->addWidget(m_snooze, 0, Qt::AlignVCenter);
    // Hidden before the check, because evaluate() runs at once up to its first wait and may need
    // the children made above. For a signed-in user it finishes inside this constructor, before
    // anyone can connect to evaluated(), so isEvaluated() is the way to learn of that case.
    hide();
    evaluate();
}

QCoro::Task<> BackupReminderBanner::evaluate()
{
    // The banner may be deleted while the count is pending. The coroutine can still resume after
    // that, so it keeps this guarded pointer and tests it before touching a member again.
    QPointer<BackupReminderBanner> self(this);
    const auto finish = [self] {
        if (!self)
            return;
        self->m_evaluated = true;
        emit self->evaluated();
    };
    if (m_context.auth().value().isSignedIn()) {
        finish();
        co_return;
    }
    qint64 recipes = 0;
    try {
        // Only whether there are enough is asked: a count that stops there, not the library.
        auto counting = m_context.database().recipeDao().countLiveRecipesUpTo(BackupReminderService::kMinimumRecipes);
        recipes = co_await counting;
    } catch (...) {
        // A failed count leaves recipes at 0, which is below the minimum, so the banner stays
        // hidden but the check still counts as finished.
        error_report::log(u"Backup", u"Could not count the recipes", std::current_exception());
    }
    if (!self)
        co_return;
    const BackupReminderService reminder(m_context.preferences(), m_context.clock());
    if (recipes < BackupReminderService::kMinimumRecipes || !reminder.shouldRemind()) {
        finish();
        co_return;
    }
    m_days = reminder.daysSinceLastBackup();
    const auto l10n = contextCatalogue(this);
    // No value selects the text for a user who never backed up.
    m_detail->setText(m_days ? l10n->backupReminderDaysAgo(*m_days) : l10n->backupReminderNever());
    m_showing = true;
    applyInk();
    show();
    finish();
}

void BackupReminderBanner::backupNow()
{
    home_navigation::push(this, routeLocation(Route::Account));
}

void BackupReminderBanner::snooze()
{
    BackupReminderService reminder(m_context.preferences(), m_context.clock());
    // If the snooze is not accepted the banner stays up, so it does not vanish without effect.
    if (!reminder.snoozeReminder())
        return;
    m_showing = false;
    hide();
}

void BackupReminderBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The constructor's content margins build on these insets, so 16 + 16 there is 16 outside and
    // 16 inside the panel.
    const QRectF panel = QRectF(rect()).adjusted(16, 8, -16, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(tertiaryContainer(this), 0.6));
    painter.drawRoundedRect(panel, kBannerRadius, kBannerRadius);
    const QColor ink = onTertiaryContainer(this);
    // Centred on the panel, not the widget: at a height of 80 the panel runs from 8 to 80, its
    // middle is 44 and the icon spans 33 to 55.
    paintIcon(painter, this, QRectF(panel.left() + 16, panel.center().y() - kBannerIcon / 2.0, kBannerIcon, kBannerIcon),
        QStringLiteral(":/icons/cloud_outlined.svg"), kBannerIcon, ink);
}

void BackupReminderBanner::applyInk()
{
    const QColor ink = onTertiaryContainer(this);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, ink);
    m_title->setPalette(palette);
    palette.setColor(QPalette::WindowText, withOpacity(ink, 0.8));
    m_detail->setPalette(palette);
}

bool BackupReminderBanner::event(QEvent* event)
{
    // The inks are looked up through the widget, so a new parent can change them just as a new
    // theme can.
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        applyInk();
    return QWidget::event(event);
}

} // namespace quillmere

#include "moc_backup_reminder_banner.cpp"
