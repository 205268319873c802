/*
 * Lays the cookbooks out as a row of covers followed by a tile for adding one. setCookbooks brings
 * the data and setPageLayout the page's inset and width class; both end in rebuild when something
 * that shapes the covers has changed. rebuild makes every cover and the tile anew from the stored
 * members and hands them to the row, so pointers got from covers() or addTile() should not be kept
 * across it.
 */
#include "ui/screens/home/mobile/mobile_cookbook_shelf.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/route_table.h"
#include "theme/theme_context.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_section_title.h"
#include "ui/screens/home/home_writes.h"
#include "ui/screens/home/mobile/mobile_home_rules.h"
#include "ui/screens/home/mobile/sideways_row.h"
#include "ui/screens/home/shelf_cover.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/new_cookbook_chooser/new_cookbook_chooser.h"
#include "ui/widgets/painted_button.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kCoverGap = 12;
constexpr double kRadius = 8;

// The tile after the covers: a faint frame of the cover's size with an add icon, and
// "New Cookbook" under it.
class AddCookbookTile final : public PaintedButton {
public:
    AddCookbookTile(int coverWidth, int coverHeight, std::function<void()> action)
        : PaintedButton(std::move(action)), m_coverHeight(coverHeight)
    {
        setText(contextCatalogue(this)->cookbookAdd());
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        // The name line is 20 high and starts kNameGap below the frame; paintEvent draws the text
        // in the same place, so the two sums must stay alike or the name is cut off.
        setFixedSize(coverWidth, coverHeight + ShelfCover::kNameGap + 20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppColors colors = appColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = colors.ink;
        fill.setAlphaF(isHovered() ? 0.06 : 0.03);
        // Half a pixel inwards on each side puts the 1 wide outline on pixel centres, so it stays
        // sharp and inside the widget. At a width of 112 the frame runs from 0.5 to 111.5, and the
        // 28 wide icon starts at 56 - 14 = 42.
        const QRectF frame = QRectF(0, 0, width(), m_coverHeight).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(ChromeTones::of(colors).hairline, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(frame, kRadius, kRadius);
        paintIcon(painter, this, QRectF(frame.center().x() - 14, frame.center().y() - 14, 28, 28),
            QStringLiteral(":/icons/add.svg"), 28, colors.inkMuted);
        painter.setFont(controlFont(this, {13, 500}));
        painter.setPen(colors.ink);
        painter.drawText(QRectF(0, m_coverHeight + ShelfCover::kNameGap, width(), 20), Qt::AlignLeft | Qt::AlignVCenter,
            text());
        if (hasFocus())
            paintFocusRing(painter, this, frame, kRadius);
    }

private:
    int m_coverHeight = 0;
};

} // namespace

MobileCookbookShelf::MobileCookbookShelf(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("mobileCookbookShelf"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new HomeSectionTitle(contextCatalogue(parent ? parent : this)->navCookbooks(), this);
    m_title->setSeeAll([this] { home_navigation::push(this, routeLocation(Route::Cookbooks)); });
    column->addWidget(m_title);
    m_row = new SidewaysRow(kCoverGap, this);
    column->addWidget(m_row);
    hide();
}

int MobileCookbookShelf::coverWidth() const
{
    return int(MobileHomeRules::shelfCoverWidth(m_wide));
}

QList<ShelfCover*> MobileCookbookShelf::covers() const
{
    QList<ShelfCover*> covers;
    // The row also holds the add tile; the cast fails for it, which leaves just the covers in
    // shelf order.
    for (QWidget* item : m_row->items()) {
        if (auto* cover = qobject_cast<ShelfCover*>(item))
            covers.append(cover);
    }
    return covers;
}

void MobileCookbookShelf::setCookbooks(const QList<Cookbook>& cookbooks, const std::optional<QString>& selectedId)
{
    // An unchanged list and selection keep the present widgets. m_built lets the first call
    // through even when both are empty and so equal to the initial members.
    if (m_built && cookbooks == m_cookbooks && selectedId == m_selectedId)
        return;
    m_cookbooks = cookbooks;
    m_selectedId = selectedId;
    rebuild();
}

void MobileCookbookShelf::setPageLayout(int inset, bool wide)
{
    m_title->setContentsMargins(inset, 0, inset, 0);
    m_row->setInset(inset);
    // The inset is applied on each call without new widgets. The cover size depends on wide, so
    // only a change of it, or the first layout, rebuilds.
    if (wide != m_wide || !m_built) {
        m_wide = wide;
        rebuild();
    }
}

void MobileCookbookShelf::rebuild()
{
    m_built = true;
    // Cleared until the new tile exists, so addTile() does not hand out the old one meanwhile.
    m_addTile = nullptr;
    setVisible(!m_cookbooks.isEmpty());
    const int width = coverWidth();
    const int height = int(MobileHomeRules::shelfCoverHeight(m_wide));
    QList<QWidget*> items;
    for (const Cookbook& cookbook : std::as_const(m_cookbooks)) {
        // Copied for the callback, because cookbook refers to a list that setCookbooks replaces.
        // With nothing selected, m_selectedId equals no id and no cover is marked.
        const QString id = cookbook.id;
        auto* cover = new ShelfCover(m_context, cookbook, m_selectedId == id, [this, id] {
            // The location pushed next carries no cookbook id, so the choice is made first.
            home_writes::selectCookbook(m_context, id);
            home_navigation::push(this, routeLocation(Route::RecipeList));
        });
        // The cover works out its own full height for the width, whereas the tile gets the bare
        // cover height and adds its name line itself.
        cover->setFixedSize(width, cover->heightFor(width));
        items.append(cover);
    }
    m_addTile = new AddCookbookTile(width, height, [this] { showNewCookbookChooser(this); });
    items.append(m_addTile);
    m_row->setItems(items);
}

} // namespace quillmere

#include "moc_mobile_cookbook_shelf.cpp"
