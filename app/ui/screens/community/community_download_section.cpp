/*
 * Builds the download controls of a publication and switches them between an idle and a busy look.
 * The constructor wires each button to a callback handed in by the owner, so a click starts
 * nothing by itself here. The owner then reports the state back through setDownloading, which
 * swaps the main button's own text and icon for an overlay with a ring and progress text. The idle
 * label and the presence of pictures are remembered from construction, because the way back to
 * idle needs both.
 */
#include "ui/screens/community/community_download_section.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/progress_ring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

// Of imageCount just the test against zero is kept: 0 hides the options button for the life of the
// section, 1 or more shows it whenever no download runs.
CommunityDownloadSection::CommunityDownloadSection(qint64 recipeCount, qint64 imageCount, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_hasPictures(imageCount > 0)
{
    setObjectName(QStringLiteral("communityDownloadSection"));
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_label = l10n->cookbookDownloadAll(int(recipeCount));
    m_main = new QPushButton(m_label, this);
    m_main->setObjectName(QStringLiteral("communityDownloadAll"));
    m_main->setIcon(AppIcons::icon(QStringLiteral(":/icons/download.svg"), colors.onAccent, 18));
    m_main->setFixedHeight(48);
    m_main->setCursor(Qt::PointingHandCursor);
    // The callback is copied into the lambda because the Actions parameter is gone once the
    // constructor returns. An unset callback makes the click do nothing; calling an empty
    // std::function would throw.
    connect(m_main, &QPushButton::clicked, this, [run = actions.downloadAll] {
        if (run)
            run();
    });
    // The ring and the text sit over the disabled button while a download runs.
    m_busy = new QWidget(m_main);
    m_busy->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* busyRow = new QHBoxLayout(m_busy);
    busyRow->setContentsMargins(16, 0, 16, 0);
    busyRow->setSpacing(10);
    busyRow->addStretch(1);
    m_ring = new ProgressRing(18, [](const AppColors&) { return QColor(Qt::white); }, m_busy);
    busyRow->addWidget(m_ring);
    m_progress = new QLabel(m_busy);
    m_progress->setObjectName(QStringLiteral("communityDownloadProgress"));
    m_progress->setTextFormat(Qt::PlainText);
    busyRow->addWidget(m_progress);
    busyRow->addStretch(1);
    m_busy->hide();
    row->addWidget(m_main, 1);
    m_options = new QPushButton(this);
    m_options->setObjectName(QStringLiteral("communityDownloadOptions"));
    m_options->setProperty("variant", QStringLiteral("outlined"));
    m_options->setIcon(AppIcons::icon(QStringLiteral(":/icons/expand_more.svg"), colors.accent, 22));
    m_options->setFixedSize(48, 48);
    m_options->setToolTip(l10n->communityDownloadOptions());
    m_options->setAccessibleName(l10n->communityDownloadOptions());
    connect(m_options, &QPushButton::clicked, this, [run = actions.moreOptions] {
        if (run)
            run();
    });
    m_options->setVisible(m_hasPictures);
    row->addWidget(m_options);
    column->addLayout(row);
    m_select = new QPushButton(l10n->communitySelectIndividualRecipes(), this);
    m_select->setObjectName(QStringLiteral("communitySelectRecipes"));
    m_select->setProperty("variant", QStringLiteral("outlined"));
    m_select->setIcon(AppIcons::icon(QStringLiteral(":/icons/checklist.svg"), colors.accent, 18));
    m_select->setFixedHeight(44);
    m_select->setCursor(Qt::PointingHandCursor);
    connect(m_select, &QPushButton::clicked, this, [run = actions.selectRecipes] {
        if (run)
            run();
    });
    column->addWidget(m_select);
}

void CommunityDownloadSection::setDownloading(bool downloading, const QString& progressText)
{
    m_main->setEnabled(!downloading);
    // The button's own text and icon have to go while busy, since the overlay is a child drawn on
    // the same face and they would show behind the ring.
    m_main->setText(downloading ? QString() : m_label);
    m_main->setIcon(downloading ? QIcon() : AppIcons::icon(QStringLiteral(":/icons/download.svg"), appColors(this).onAccent, 18));
    m_busy->setVisible(downloading);
    // The overlay is in no layout of the button, so it gets its size by hand, from the button's
    // size at the time of this call.
    m_busy->setGeometry(m_main->rect());
    m_busy->raise();
    m_progress->setText(progressText);
    m_progress->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(this).ink.name()));
    // Both conditions are needed: without the picture test, the end of a download would bring out
    // an options button that the constructor had hidden.
    m_options->setVisible(m_hasPictures && !downloading);
    m_select->setEnabled(!downloading);
    // The theme's outlined rule outranks its disabled one, so the faded look is set here.
    m_select->setStyleSheet(downloading ? QStringLiteral("QPushButton { color: %1; border-color: %1; }")
                                              .arg(appColors(this).inkMuted.name())
                                        : QString());
}

} // namespace quillmere

#include "moc_community_download_section.cpp"
