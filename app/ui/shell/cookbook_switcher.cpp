/*
 * Draws the sidebar button that names the current cookbook, or the app when none is selected.
 * setCookbooks() and setCollapsed() store their input and both end in rebuildPicture(), which
 * renews the picture child when needed and sets width, tooltip and accessible name. paintEvent()
 * paints the fill, the name and the chevron around that child. A click only calls the callback
 * given at construction, with the button as its argument.
 */
#include "ui/shell/cookbook_switcher.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "services/images/file_exists_cache.h"
#include "services/images/network_image_cache.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"
#include "ui/shell/app_icon_tile.h"
#include "ui/widgets/cookbook_placeholder_image.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/tooltip_controller.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

CookbookThumb::CookbookThumb(AppContext& context, const Cookbook& cookbook, int edge, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(edge, edge);
    // Lets presses and hovering through to the button under the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString path = cookbook.imagePath.value_or(QString());
    // With no path or no file there, the placeholder is the whole content and m_picture is not
    // set.
    if (path.isEmpty() || !context.fileExists().exists(path)) {
        layout->addWidget(new CookbookPlaceholderImage(edge, edge, false, this));
        return;
    }
    NetworkImageView::Options options;
    options.decodeHeight = kDecodeHeight;
    options.cornerRadius = 0.24 * edge;
    m_picture = new NetworkImageView(context.networkImages(), options, this);
    m_picture->setFallback(new CookbookPlaceholderImage(edge, edge, false));
    m_picture->setSource(path);
    layout->addWidget(m_picture);
}

// The result points into the given list, so it is valid only while that list lives unchanged. It
// is null when nothing is selected or the id is not in the list.
const Cookbook* currentCookbook(const QList<Cookbook>& cookbooks, const std::optional<QString>& selectedId)
{
    if (!selectedId)
        return nullptr;
    for (const Cookbook& cookbook : cookbooks) {
        if (cookbook.id == *selectedId)
            return &cookbook;
    }
    return nullptr;
}

CookbookSwitcher::CookbookSwitcher(AppContext& context, std::function<void(QWidget*)> onOpenMenu, QWidget* parent)
    : SidebarButton(parent), m_context(context)
{
    setObjectName(QStringLiteral("cookbook-switcher"));
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this, onOpenMenu] { onOpenMenu(this); });
    TooltipController::install(this, TooltipPlacement{kTooltipWaitMs});
    // Gives the button the app's title and icon until the first real list arrives.
    setCookbooks({}, std::nullopt);
}

void CookbookSwitcher::setCookbooks(const QList<Cookbook>& cookbooks, const std::optional<QString>& selectedId)
{
    m_cookbooks = cookbooks;
    m_selectedId = selectedId;
    const Cookbook* current = currentCookbook(m_cookbooks, m_selectedId);
    const auto l10n = contextCatalogue(this);
    m_name = current ? current->name : l10n->appTitle();
    m_showsAppIcon = current == nullptr;
    rebuildPicture();
}

void CookbookSwitcher::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    rebuildPicture();
}

void CookbookSwitcher::rebuildPicture()
{
    const int edge = m_collapsed ? 28 : 26;
    const Cookbook* current = currentCookbook(m_cookbooks, m_selectedId);
    // Every watched change reaches here; the picture file is read again only when the picture
    // itself changes.
    const QString pictureKey = QString::number(edge)
        + (current ? QLatin1Char('\n') + current->id + QLatin1Char('\n') + current->imagePath.value_or(QString())
                    + QLatin1Char('\n') + QString::number(current->updatedAt.value_or(current->createdAt).toMSecsSinceEpoch())
                   : QString());
    if (!m_picture || pictureKey != m_pictureKey) {
        delete m_picture;
        if (current)
            m_picture = new CookbookThumb(m_context, *current, edge, this);
        else
            m_picture = new AppIconTile(edge, 0.24 * edge, this);
        m_pictureKey = pictureKey;
        // Collapsed, the 28 picture sits at (40 - 28) / 2 = 6 both ways; expanded, the 26 one sits
        // at x = 6, y = 7.
        m_picture->move(m_collapsed ? (40 - edge) / 2 : 6, (40 - edge) / 2);
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_picture->show();
    }
    if (m_collapsed) {
        setFixedWidth(40);
        setToolTip(m_name);
    } else {
        // setFixedWidth() set both limits, so both must be lifted for the button to stretch again.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        const auto l10n = contextCatalogue(this);
        setToolTip(l10n->sidebarSwitchCookbook());
    }
    setAccessibleName(m_name);
    update();
}

void CookbookSwitcher::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintStateFill(painter, false);
    if (m_collapsed)
        return;
    const QRect chevron(width() - 22, 0, 16, height());
    paintIcon(painter, this, chevron, QStringLiteral(":/icons/unfold_more.svg"), 16, colors.inkMuted);
    QFont nameFont(QStringLiteral("Fraunces"));
    nameFont.setPixelSize(15);
    nameFont.setWeight(QFont::DemiBold);
    painter.setFont(nameFont);
    painter.setPen(colors.ink);
    // The name starts at 40, right of the picture, and ends 4 before the chevron: at a width of
    // 240 the chevron begins at 218 and the name gets 218 - 44 = 174. A very narrow button gives 0
    // instead of a negative width.
    const QRect nameRect(40, 0, std::max(0, chevron.left() - 44), height());
    painter.drawText(nameRect, Qt::AlignVCenter, QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, nameRect.width()));
}

} // namespace quillmere

#include "moc_cookbook_switcher.cpp"
