/*
 * Builds the cookbook switcher from a copy of the cookbook list and wires each row and button to
 * one of two exits. choose() selects a cookbook and finishes the sheet with its id;
 * closeThenPush() finishes it without a result and then navigates. SheetRow paints the shade and
 * focus ring shared by the rows and the foot actions, and its subclasses fill in the content.
 * show() takes the snapshot and hands a builder to the adaptive sheet, which supplies the host.
 */
#include "ui/screens/home/mobile/cookbook_switcher_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "router/route_table.h"
#include "theme/theme_context.h"
#include "ui/screens/home/cookbook_cover_picture.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/screens/home/home_writes.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/painted_button.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kRowHeight = 60;
constexpr int kActionHeight = 52;
constexpr double kThumbWidth = 36;
constexpr double kThumbHeight = 48;

constexpr int kCoverDecodeHeight = 96;
constexpr double kThumbRadius = 6;

// A full-width row of the sheet: the hover shade and the focus ring around what the row paints.
class SheetRow : public PaintedButton {
public:
    SheetRow(const QString& label, int height, std::function<void()> action, QWidget* parent)
        : PaintedButton(std::move(action), parent)
    {
        setText(label);
        setAccessibleName(label);
        setFixedHeight(height);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The hook for subclasses. It runs between the hover shade and the focus ring, so content
    // covers the shade and the ring stays on top; paintEvent() is final to keep that order.
    virtual void paintContent(QPainter& painter, const AppColors& colors) = 0;

    void paintEvent(QPaintEvent*) final
    {
        const AppColors colors = appColors(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isHovered())
            painter.fillRect(rect(), ChromeTones::of(colors).hoverFill);
        paintContent(painter, colors);
        if (hasFocus())
            paintFocusRing(painter, this, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
    }
};

// One cookbook: its cover, small, the name and, for the current one, the check mark; the edit
// button sits over its right end.
class PickerRow final : public SheetRow {
public:
    PickerRow(AppContext& context, const Cookbook& cookbook, bool current, std::function<void()> action,
        QWidget* parent)
        : SheetRow(cookbook.name, kRowHeight, std::move(action), parent), m_current(current)
    {
        // The cover is a child widget, not painted content. The row's layout, added later by the
        // sheet, holds only the edit button, so resizeEvent() has to place the cover.
        m_cover = makeCookbookCoverPicture(context, cookbook, kCoverDecodeHeight, kThumbRadius, this);
    }

    QWidget* cover() const { return m_cover; }

protected:
    void resizeEvent(QResizeEvent*) override { m_cover->setGeometry(thumbRect().toAlignedRect()); }

    void paintContent(QPainter& painter, const AppColors& colors) override
    {
        const double left = thumbRect().right() + 14;
        // Keeps 56 free for the edit button and 28 more for the check mark. In a row 360 wide the
        // name starts at 20 + 36 + 14 = 70 and ends at 304, or at 276 when current; longer names
        // are elided.
        const double right = width() - 56 - (m_current ? 28 : 0);
        const QFont font = controlFont(this, {15, m_current ? 700 : 500});
        painter.setFont(font);
        painter.setPen(colors.ink);
        painter.drawText(QRectF(left, 0, right - left, height()), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(font).elidedText(text(), Qt::ElideRight, right - left));
        // Sits in the 28 kept free above: for a row 360 wide it spans 280 to 300, left of the edit
        // button's space.
        if (m_current)
            paintIcon(painter, this, QRectF(right + 4, height() / 2.0 - 10, 20, 20), QStringLiteral(":/icons/check.svg"),
                20, colors.accent);
    }

private:
    // Centres the cover in the row: (60 - 48) / 2 leaves 6 above and below. Painting and placing
    // both use this, so the name follows the cover if its size changes.
    QRectF thumbRect() const { return {20, (height() - kThumbHeight) / 2, kThumbWidth, kThumbHeight}; }

    bool m_current = false;
    QWidget* m_cover = nullptr;
};

// A full-width action at the foot of the sheet, icon and label in the accent.
class SheetAction final : public SheetRow {
public:
    SheetAction(QString icon, const QString& label, std::function<void()> action, QWidget* parent)
        : SheetRow(label, kActionHeight, std::move(action), parent), m_icon(std::move(icon))
    {
    }

protected:
    void paintContent(QPainter& painter, const AppColors& colors) override
    {
        paintIcon(painter, this, QRectF(20, height() / 2.0 - 11, 22, 22), m_icon, 22, colors.accent);
        painter.setFont(controlFont(this, {15, 600}));
        painter.setPen(colors.accent);
        // The label starts at a fixed 56, clear of the icon, which ends at 20 + 22 = 42.
        painter.drawText(QRectF(56, 0, width() - 60, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    QString m_icon;
};

} // namespace

CookbookSwitcherSheet::CookbookSwitcherSheet(AppContext& context, QList<Cookbook> cookbooks,
    std::optional<QString> currentId, QWidget* host)
    : QWidget(host), m_context(context)
{
    setObjectName(QStringLiteral("cookbookSwitcherSheet"));
    const auto l10n = contextCatalogue(host);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    column->addWidget(new SheetHandle(12, 0, this));
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(20, 8, 12, 8);
    auto* title = new QLabel(l10n->sidebarSwitchCookbook(), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(controlFont(this, {18, 700}));
    titleRow->addWidget(title, 1);
    m_manage = new HomeTextButton(l10n->manage(), [this] { closeThenPush(routeLocation(Route::Cookbooks)); }, this);
    titleRow->addWidget(m_manage);
    column->addLayout(titleRow);

    // Created without a parent; the scroll area takes ownership in setWidget() below.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const Cookbook& cookbook : cookbooks) {
        // A copy for the lambdas, which run long after the loop and the constructor's list are
        // gone.
        const QString id = cookbook.id;
        // An empty currentId equals no id, so then no row is marked as current.
        auto* row = new PickerRow(m_context, cookbook, currentId == id, [this, id] { choose(id); }, list);
        // As a child of the row the button takes the clicks on its own area, so editing does not
        // also select the cookbook.
        auto* edit = new ToolbarIconButton(QStringLiteral(":/icons/edit.svg"), l10n->actionEdit(),
            [this, id] { closeThenPush(routeLocation(Route::CookbookEdit, {id})); }, {}, row);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 12, 0);
        rowLayout->addStretch(1);
        rowLayout->addWidget(edit);
        rows->addWidget(row);
        m_rows.append(row);
        m_covers.append(row->cover());
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns the fill on for the widget it is given; done earlier,
    // it would be undone and the list would hide the sheet's background.
    list->setAutoFillBackground(false);
    // The rows scroll once they pass 80% of the window, less the sheet's own lines.
    const int windowHeight = host->window() ? host->window()->height() : 800;
    // Adds up to 12 + 56 + 1 + 104 + 8 = 181. These are the heights of the parts laid out around
    // the list, so a change to those parts belongs here too.
    const int chrome = 12 + 56 + 1 + 2 * kActionHeight + 8;
    // A window 800 high leaves 640 - 181 = 459, enough for seven rows of 60; an eighth makes the
    // list scroll. In a very low window at least one row stays visible: 250 gives 200 - 181 = 19,
    // raised to 60.
    scroll->setMaximumHeight(std::max(kRowHeight, int(windowHeight * 0.8) - chrome));
    // Keeps the layout from squeezing a short list: three cookbooks ask for 180, while ten ask for
    // 600 and get the maximum. No cookbooks give 0.
    scroll->setMinimumHeight(std::min(int(cookbooks.size()) * kRowHeight, scroll->maximumHeight()));
    column->addWidget(scroll);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    // The divider is an empty widget that shows only through its filled background, so it needs
    // both the fill and this colour. The colour is read once, when the sheet is built.
    palette.setColor(QPalette::Window, ChromeTones::of(appColors(host)).hairline);
    divider->setPalette(palette);
    column->addWidget(divider);
    // The edit route serves for new cookbooks too, with "new" in the place of the id.
    m_newCookbook = new SheetAction(QStringLiteral(":/icons/add.svg"), l10n->cookbookAdd(),
        [this] { closeThenPush(routeLocation(Route::CookbookEdit, {QStringLiteral("new")})); }, this);
    column->addWidget(m_newCookbook);
    m_scan = new SheetAction(QStringLiteral(":/icons/qr_code_scanner_outlined.svg"), l10n->isbnAddFromBarcode(),
        [this] { closeThenPush(routeLocation(Route::CookbookAddBook)); }, this);
    column->addWidget(m_scan);
}

AdaptiveSheet* CookbookSwitcherSheet::show(QWidget* from, AppContext& context)
{
    CookbookProviders& cookbooks = context.cookbooks();
    const QList<Cookbook>* known = cookbooks.cookbooks().value().valueOrNull();
    // While the list has not been read the sheet still opens, without rows but with its actions.
    QList<Cookbook> list = known ? *known : QList<Cookbook>();
    std::optional<QString> current = cookbooks.selectedCookbookId().value();
    // The list and the id are captured by value, so the builder does not depend on this function's
    // locals; the context is captured by reference and must outlive the sheet.
    return showAdaptiveSheet(from, [&context, list, current](QWidget* host) -> QWidget* {
        return new CookbookSwitcherSheet(context, list, current, host);
    });
}

void CookbookSwitcherSheet::choose(const QString& cookbookId)
{
    home_writes::selectCookbook(m_context, cookbookId);
    // Outside an adaptive sheet the cookbook is still selected and there is nothing to close.
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(cookbookId);
}

void CookbookSwitcherSheet::closeThenPush(const QString& location)
{
    // The push goes through the window's navigation, which outlives the sheet.
    QPointer<QWidget> window = this->window();
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this)) {
        // Read before finish(), so that the push does not need the sheet afterwards. Without a
        // parent the window takes its place, held by a QPointer that turns null if the window is
        // destroyed.
        QWidget* anchor = sheet->parentWidget();
        sheet->finish();
        home_navigation::push(anchor ? anchor : window.data(), location);
        return;
    }
    home_navigation::push(this, location);
}

} // namespace quillmere

#include "moc_cookbook_switcher_sheet.cpp"
