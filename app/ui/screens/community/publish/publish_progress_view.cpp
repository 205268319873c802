/*
 * Shows the state of a publish run as one centred column: a waiting page, a success page or an
 * error page. showProgress() stores the newest progress and the cancelled flag, and rebuild()
 * throws the old column away and makes a new one from those two values. The buttons change nothing
 * here; they only emit signals, and the page moves on when the owner calls showProgress() again.
 * Since each update replaces the child widgets, a pointer to one of them must not be kept across
 * updates.
 */
#include "ui/screens/community/publish/publish_progress_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace publish_progress_view_parts {

// The colour is baked into the pixmap, so an icon made here does not follow a theme change; the
// view has to build it anew.
QLabel* iconLabel(const QString& asset, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(asset, size, color, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

// Word wrap lets long translations and error messages grow downwards and not widen the view.
QLabel* centredText(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color, QWidget* parent)
{
    QLabel* label = plainTextLabel(text, pixelSize, weight, color, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace publish_progress_view_parts

using namespace publish_progress_view_parts;

PublishProgressView::PublishProgressView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("publishProgressView"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(24, 32, 24, 32);
    // Building at once gives the view a page before any progress has been reported.
    rebuild();
}

// An empty progress is allowed and is shown as the preparing phase. The cancelled flag matters
// only while uploading, where it decides between the cancel button and the cancelling text.
void PublishProgressView::showProgress(const std::optional<PublishProgress>& progress, bool cancelled)
{
    m_progress = progress;
    m_cancelled = cancelled;
    rebuild();
}

bool PublishProgressView::event(QEvent* event)
{
    // Icons, label colours and the cancel button's style sheet are fixed when they are built, so a
    // new theme needs a new column. The event still goes on to the base class.
    if (event->type() == ThemeApplier::themeChangeEventType())
        rebuild();
    return QWidget::event(event);
}

void PublishProgressView::rebuild()
{
    if (m_content) {
        // Out of the tree at once; deleted after the click that may have asked for this.
        m_content->hide();
        // Detaching also takes the old column out of the layout, and a search of this view by
        // object name then finds only the new widgets, although the old ones live until the event
        // loop deletes them.
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("publishProgressContent"));
    m_layout->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // This stretch and its twin at the end share the spare height equally, which keeps the content
    // in the vertical middle.
    column->addStretch(1);
    const AppColors colors = appColors(this);
    const auto l10n = contextCatalogue(this);
    const PublishProgress progress = m_progress.value_or(PublishProgress::preparing());
    using Phase = PublishProgress::Phase;

    // The phase alone picks the page, so a run that ended with failed pictures still counts as
    // done.
    if (progress.phase == Phase::done) {
        column->addWidget(iconLabel(QStringLiteral(":/icons/check_circle.svg"), colors.accent, 64, m_content), 0, Qt::AlignHCenter);
        QLabel* title = centredText(l10n->communityPublishDone(), 20, QFont::Bold, colors.ink, m_content);
        title->setObjectName(QStringLiteral("publishDoneTitle"));
        column->addWidget(title);
        // Failed pictures do not turn success into an error; they add a line with their number
        // under the title.
        if (progress.failed > 0) {
            QLabel* skipped = centredText(l10n->communityPublishImagesSkipped(progress.failed), 13, QFont::Normal, colors.error, m_content);
            skipped->setObjectName(QStringLiteral("publishImagesSkipped"));
            column->addWidget(skipped);
        }
        auto* done = new QPushButton(l10n->actionDone(), m_content);
        done->setObjectName(QStringLiteral("publishDoneButton"));
        // Connected to the view's own signal, so the owner can connect once and stay connected
        // while the buttons are replaced.
        connect(done, &QPushButton::clicked, this, &PublishProgressView::doneClicked);
        column->addWidget(done, 0, Qt::AlignHCenter);
    } else if (progress.phase == Phase::error) {
        column->addWidget(iconLabel(QStringLiteral(":/icons/error_outlined.svg"), colors.error, 64, m_content), 0, Qt::AlignHCenter);
        column->addWidget(centredText(l10n->communityPublishFailed(), 20, QFont::Bold, colors.ink, m_content));
        // The reason may be the server's own words: plain text only.
        QLabel* reason = centredText(progress.message.value_or(l10n->communityUnknownError()), 14, QFont::Normal, colors.error, m_content);
        reason->setObjectName(QStringLiteral("publishErrorMessage"));
        column->addWidget(reason);
        auto* again = new QPushButton(l10n->communityPublishTryAgain(), m_content);
        again->setObjectName(QStringLiteral("publishTryAgainButton"));
        connect(again, &QPushButton::clicked, this, &PublishProgressView::tryAgainClicked);
        column->addWidget(again, 0, Qt::AlignHCenter);
    } else {
        // Everything that is neither done nor failed lands here: preparing, uploading and
        // publishing share the ring and the background note and differ in label and controls.
        column->addWidget(new ProgressRing(40, [](const AppColors& c) { return c.accent; }, m_content), 0, Qt::AlignHCenter);
        QString label;
        if (progress.phase == Phase::preparing)
            label = l10n->communityPublishPreparing();
        else if (progress.phase == Phase::uploading)
            label = l10n->communityPublishUploading(progress.done, progress.total);
        else
            label = l10n->communityPublishPublishing();
        QLabel* phase = centredText(label, 16, QFont::DemiBold, colors.ink, m_content);
        phase->setObjectName(QStringLiteral("publishPhaseLabel"));
        column->addWidget(phase);
        // A run without pictures has a total of 0, and QProgressBar shows the range 0 to 0 as an
        // endless busy animation, so the bar is left out.
        if (progress.phase == Phase::uploading && progress.total > 0) {
            auto* bar = new QProgressBar(m_content);
            bar->setObjectName(QStringLiteral("publishUploadBar"));
            // The range is the number of pictures, not a percentage: 3 done of 12 fills a quarter
            // of the bar.
            bar->setRange(0, progress.total);
            bar->setValue(progress.done);
            bar->setTextVisible(false);
            bar->setMaximumWidth(360);
            column->addWidget(bar, 0, Qt::AlignHCenter);
            bar->setMinimumWidth(240);
            // Failures are reported while the upload is still going; the done page repeats the
            // number in its own words.
            if (progress.failed > 0) {
                QLabel* rejected = centredText(l10n->communityPublishRejected(progress.failed), 13, QFont::Normal, colors.error, m_content);
                rejected->setObjectName(QStringLiteral("publishRejectedLabel"));
                column->addWidget(rejected);
            }
        }
        QLabel* note = centredText(l10n->communityPublishBackground(), 13, QFont::Normal, colors.inkMuted, m_content);
        note->setObjectName(QStringLiteral("publishBackgroundNote"));
        column->addWidget(note);
        // Cancelling is offered during the upload only; the preparing and publishing phases show
        // no button at all.
        if (progress.phase == Phase::uploading) {
            // Once cancelled, the button gives way to a text, so the user sees that the request
            // was taken and cannot send it twice while the phase is still uploading.
            if (!m_cancelled) {
                auto* cancel = new QPushButton(l10n->communityCancelUpload(), m_content);
                cancel->setObjectName(QStringLiteral("publishCancelButton"));
                cancel->setProperty("variant", QStringLiteral("text"));
                cancel->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.error, 18));
                // The style sheet colours the button's text, while the icon gets the same error
                // colour separately, because a style sheet colour does not tint a pixmap.
                cancel->setStyleSheet(QStringLiteral("color: %1;").arg(colors.error.name()));
                connect(cancel, &QPushButton::clicked, this, &PublishProgressView::cancelClicked);
                column->addWidget(cancel, 0, Qt::AlignHCenter);
            } else {
                QLabel* cancelling = centredText(l10n->communityCancelling(), 13, QFont::Normal, colors.inkMuted, m_content);
                cancelling->setObjectName(QStringLiteral("publishCancellingLabel"));
                column->addWidget(cancelling);
            }
        }
    }
    column->addStretch(1);
}

} // namespace quillmere

#include "moc_publish_progress_view.cpp"
