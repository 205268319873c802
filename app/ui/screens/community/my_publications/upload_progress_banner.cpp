/*
 * Paints a tinted strip with a small ring, a phase line and a fixed note. showProgress stores the
 * latest PublishProgress, sets the phase text and decides between the spinning child widget and a
 * ring drawn by hand; fraction makes that choice for both showProgress and paintEvent, so the two
 * agree. Colours are read from the theme at paint time, while the labels keep theirs in palettes
 * that applyTheme renews on a theme change.
 */
#include "ui/screens/community/my_publications/upload_progress_banner.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

UploadProgressBanner::UploadProgressBanner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("uploadProgressBanner"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    // Keeps the ring's place in the row while the spinner is hidden. paintEvent draws the filled
    // ring over this widget's geometry.
    m_ringSpace = new QWidget(this);
    m_ringSpace->setFixedSize(kRingSize, kRingSize);
    m_ringSpace->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* ringLayout = new QHBoxLayout(m_ringSpace);
    ringLayout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ProgressRing(kRingSize, [](const AppColors& c) { return c.accent; }, m_ringSpace);
    ringLayout->addWidget(m_spinner);
    row->addWidget(m_ringSpace, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_phase = new QLabel(this);
    m_phase->setObjectName(QStringLiteral("uploadProgressPhase"));
    m_phase->setTextFormat(Qt::PlainText);
    QFont phaseFont = m_phase->font();
    phaseFont.setPixelSize(14);
    phaseFont.setWeight(QFont::DemiBold);
    m_phase->setFont(phaseFont);
    m_note = new QLabel(contextCatalogue(this)->communityPublishBackground(), this);
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    QFont noteFont = m_note->font();
    noteFont.setPixelSize(12);
    m_note->setFont(noteFont);
    texts->addWidget(m_phase);
    texts->addWidget(m_note);
    row->addLayout(texts, 1);
    applyTheme();
    // Shows the initial m_progress, so the phase label has text before the first report arrives.
    showProgress(m_progress);
}

void UploadProgressBanner::showProgress(const PublishProgress& progress)
{
    // Stored first, because fraction() below and the later repaint read the member, not the
    // argument.
    m_progress = progress;
    const auto l10n = contextCatalogue(this);
    switch (progress.phase) {
    case PublishProgress::Phase::uploading:
        m_phase->setText(l10n->communityPublishUploading(progress.done, progress.total));
        break;
    case PublishProgress::Phase::publishing:
        m_phase->setText(l10n->communityPublishPublishing());
        break;
    default:
        m_phase->setText(l10n->communityPublishPreparing());
        break;
    }
    // Tests whether there is a fraction, not its value: 0 of 5 gives 0.0 and hides the spinner.
    m_spinner->setVisible(!fraction());
    update();
}

std::optional<double> UploadProgressBanner::fraction() const
{
    // Also keeps the division below from a zero total.
    if (m_progress.total < 1)
        return std::nullopt;
    return std::clamp(double(m_progress.done) / m_progress.total, 0.0, 1.0);
}

void UploadProgressBanner::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    QColor tint = colors.accent;
    // The accent stands in for its lighter container colour, so at half the strength.
    tint.setAlphaF(0.15);
    painter.fillRect(rect(), tint);
    const std::optional<double> filled = fraction();
    if (!filled)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The 22 px square shrinks to 18, so the 3 px pen, reaching 1.5 px outwards, stays inside it.
    const QRectF ring = QRectF(m_ringSpace->geometry()).adjusted(2, 2, -2, -2);
    QColor track = colors.accent;
    track.setAlphaF(0.25);
    painter.setPen(QPen(track, 3));
    painter.drawEllipse(ring);
    painter.setPen(QPen(colors.accent, 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. The start is
    // therefore twelve o'clock and the minus sign runs clockwise: 1 of 4 gives -1440, a quarter
    // turn.
    painter.drawArc(ring, 90 * 16, -int(*filled * 360 * 16));
}

bool UploadProgressBanner::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType())
        applyTheme();
    return QWidget::event(event);
}

void UploadProgressBanner::applyTheme()
{
    const AppColors colors = appColors(this);
    QPalette phase = m_phase->palette();
    phase.setColor(QPalette::WindowText, colors.ink);
    m_phase->setPalette(phase);
    QPalette note = m_note->palette();
    note.setColor(QPalette::WindowText, colors.inkMuted);
    m_note->setPalette(note);
}

} // namespace quillmere

#include "moc_upload_progress_banner.cpp"
