/*
 * Offers two ways to add a cookbook, each a button row that leads to its own route.
 * showNewCookbookChooser finds the navigator from the calling widget, opens the chooser in an
 * adaptive sheet and waits for the sheet to end. The constructor lays out the handle, the title
 * and the rows through addRow; a click on a row closes the sheet first and then pushes the row's
 * location.
 */
#include "ui/widgets/new_cookbook_chooser/new_cookbook_chooser.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/layout_button.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

NewCookbookChooser::NewCookbookChooser(std::optional<Navigator> navigator, QWidget* parent)
    : QWidget(parent), m_navigator(std::move(navigator))
{
    const auto l10n = contextCatalogue(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(4);
    column->addWidget(new SheetHandle(8, 8, this));
    auto* title = new QLabel(l10n->cookbookAdd(), this);
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(this).ink.name(QColor::HexArgb)));
    title->setContentsMargins(8, 0, 8, 8);
    column->addWidget(title);
    // The rows appear in the order of these calls, since addRow appends to the column. The column
    // must therefore be set on this widget before the first call.
    m_create = addRow(QStringLiteral(":/icons/create_new_folder.svg"), l10n->isbnCreateBlank(),
        l10n->isbnCreateBlankSubtitle(), routeLocation(Route::CookbookEdit, {QStringLiteral("new")}));
    m_barcode = addRow(QStringLiteral(":/icons/menu_book.svg"), l10n->isbnAddFromBarcode(),
        l10n->isbnAddFromBarcodeSubtitle(), routeLocation(Route::CookbookAddBook));
}

QPushButton* NewCookbookChooser::addRow(const QString& icon, const QString& title, const QString& subtitle,
    const QString& location)
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    // Outside a theme the badge falls back on the app colours; both colours switch together, so
    // the icon is not paired with a background from the other set.
    const QColor badge = theme ? theme->colorScheme.primaryContainer : colors.surfaceHigh;
    const QColor onBadge = theme ? theme->colorScheme.onPrimaryContainer : colors.accent;
    // The row's face is a layout of labels, not button text, so it needs a button that takes its
    // size from that layout.
    auto* row = new LayoutButton(this);
    row->setObjectName(QStringLiteral("cookbookChooserRow"));
    row->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, so a screen reader gets the title from here.
    row->setAccessibleName(title);
    // Selecting by object name keeps the row's border and hover background off the labels inside
    // it, which would otherwise inherit a plain rule.
    row->setStyleSheet(QStringLiteral("#cookbookChooserRow { border: none; border-radius: 12px; background: transparent; "
                                      "text-align: left; } #cookbookChooserRow:hover { background: %1; }")
                           .arg(colors.surfaceHigh.name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 12, 8, 12);
    line->setSpacing(14);
    auto* circle = new QLabel(row);
    circle->setFixedSize(44, 44);
    circle->setAlignment(Qt::AlignCenter);
    // Drawn for 24 logical pixels at the screen's ratio, so the icon stays sharp on a scaled
    // display.
    circle->setPixmap(AppIcons::pixmap(icon, 24, onBadge, devicePixelRatioF()));
    // The radius is half of the fixed 44, which makes the square label a circle; the two must
    // change together.
    circle->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;").arg(badge.name(QColor::HexArgb)));
    line->addWidget(circle);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new QLabel(title, row);
    heading->setTextFormat(Qt::PlainText);
    QFont headingFont = heading->font();
    headingFont.setPixelSize(15);
    headingFont.setWeight(QFont::DemiBold);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name(QColor::HexArgb)));
    texts->addWidget(heading);
    auto* below = new QLabel(subtitle, row);
    below->setTextFormat(Qt::PlainText);
    below->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name(QColor::HexArgb)));
    texts->addWidget(below);
    line->addLayout(texts, 1);
    // With the labels out of the mouse's way, a press anywhere on the row reaches the button.
    for (QLabel* label : {circle, heading, below})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The cast holds because the constructor installs a QVBoxLayout and nothing here replaces it.
    static_cast<QVBoxLayout*>(layout())->addWidget(row);
    connect(row, &QPushButton::clicked, this, [this, location] {
        // The navigator handed over at construction comes first; the search from this widget is
        // for a chooser made without one. It is copied before the sheet closes, so the push below
        // does not depend on a lookup from a closed sheet.
        const std::optional<Navigator> navigator = m_navigator ? m_navigator : Navigator::of(this);
        // Closed first, so that Back from the new screen does not show the chooser again.
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(true);
        // Without a navigator or its router, the click only closes the sheet.
        if (navigator && navigator->router)
            navigator->router->push(location);
    });
    return row;
}

QCoro::Task<void> showNewCookbookChooser(QWidget* context)
{
    // Looked up from the caller's widget and captured by value, so the rows navigate where the
    // chooser was opened from, and the copy does not hang on this coroutine's frame.
    const std::optional<Navigator> navigator = Navigator::of(context);
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [navigator](QWidget* host) {
        return new NewCookbookChooser(navigator, host);
    });
    // The answer is not used: the clicked row does its own navigation, and the caller learns only
    // that the chooser is done.
    co_await sheetResult(sheet);
}

} // namespace quillmere

#include "moc_new_cookbook_chooser.cpp"
