/*
 * Lets the user keep the list of foods that are always at home: type a name, tap a suggested
 * staple, add the missing staples together, search, remove or clear. Every change takes the same
 * path: write to the pantry service, report a failure, then reload. Reload replaces m_names from
 * the service and showNames redraws the staples, list, count and empty state from it, so the page
 * shows what is stored and not what was asked for. Typing in the search field skips that path and
 * rebuilds just the rows.
 */
#include "ui/screens/settings/pantry_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "services/shopping/pantry_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/allergy_info_box.h"
#include "ui/screens/settings/pantry_name_row.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "utils/diagnostics.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

const QStringList& PantryScreen::commonStaples()
{
    // Built on the first call and shared afterwards. The order matters, because the suggestions
    // are offered from the front of this list.
    static const QStringList staples = {QStringLiteral("salt"), QStringLiteral("black pepper"), QStringLiteral("olive oil"),
        QStringLiteral("vegetable oil"), QStringLiteral("butter"), QStringLiteral("flour"), QStringLiteral("sugar"),
        QStringLiteral("baking powder"), QStringLiteral("baking soda"), QStringLiteral("garlic powder"),
        QStringLiteral("onion powder"), QStringLiteral("paprika"), QStringLiteral("cumin"), QStringLiteral("oregano"),
        QStringLiteral("basil"), QStringLiteral("thyme"), QStringLiteral("cinnamon"), QStringLiteral("cayenne"),
        QStringLiteral("red pepper flakes"), QStringLiteral("italian seasoning"), QStringLiteral("bay leaves"),
        QStringLiteral("soy sauce"), QStringLiteral("vinegar"), QStringLiteral("vanilla extract"), QStringLiteral("cornstarch"),
        QStringLiteral("honey"), QStringLiteral("mustard"), QStringLiteral("ketchup"), QStringLiteral("hot sauce"),
        QStringLiteral("worcestershire sauce"), QStringLiteral("rice"), QStringLiteral("pasta"), QStringLiteral("chicken broth"),
        QStringLiteral("eggs"), QStringLiteral("milk"), QStringLiteral("water")};
    return staples;
}

QStringList PantryScreen::missingStaples(const QStringList& names)
{
    QStringList missing;
    for (const QString& staple : commonStaples()) {
        // The comparison is exact and lowers the staple alone, so a name has to be in lower case
        // to count as present: "salt" hides the salt suggestion, "Salt" would not.
        if (!names.contains(staple.toLower()))
            missing.append(staple);
    }
    return missing;
}

PantryScreen::PantryScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("pantryScreen"));
    // The page has to be able to take the focus itself, so that Escape reaches keyPressEvent when
    // no field is active.
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);

    m_menu = new ToolbarIconButton(QStringLiteral(":/icons/more_vert.svg"), l10n->moreLabel(), [this] { openMenu(); }, {}, this);
    m_menu->setObjectName(QStringLiteral("pantryMenu"));
    PageHeader::Parts parts;
    parts.title = l10n->myPantry();
    parts.backButton = new HeaderBackButton(guardedBackFrom, this);
    parts.actions = {m_menu};
    auto* header = new PageHeader(std::move(parts), this);

    m_scroll = new CentredScrollColumn(int(kMaxContentWidth), QMargins(16, 16, 16, 32), this);
    m_scroll->setObjectName(QStringLiteral("pantryScroll"));
    QWidget* body = m_scroll->columnWidget();
    QVBoxLayout* column = m_scroll->column();
    column->setSpacing(12);

    column->addWidget(new AllergyInfoBox(l10n->pantryInfoMessage(), body));

    m_addField = new QLineEdit(body);
    m_addField->setObjectName(QStringLiteral("pantryAddField"));
    m_addField->setPlaceholderText(l10n->pantryAddHint());
    m_addField->setMinimumHeight(44);
    m_addField->addAction(AppIcons::icon(QStringLiteral(":/icons/add.svg"), colors.inkSecondary), QLineEdit::LeadingPosition);
    QAction* confirm =
        m_addField->addAction(AppIcons::icon(QStringLiteral(":/icons/check.svg"), colors.accent), QLineEdit::TrailingPosition);
    confirm->setObjectName(QStringLiteral("pantryAddConfirm"));
    confirm->setToolTip(l10n->actionAdd());
    // The check icon and the Enter key both end in addName, so trimming and the blank test apply
    // to either.
    connect(confirm, &QAction::triggered, this, [this] { addName(m_addField->text()); });
    connect(m_addField, &QLineEdit::returnPressed, this, [this] { addName(m_addField->text()); });
    column->addWidget(m_addField);

    m_staples = new QWidget(body);
    m_staples->setObjectName(QStringLiteral("pantryStaples"));
    auto* staplesColumn = new QVBoxLayout(m_staples);
    staplesColumn->setContentsMargins(0, 4, 0, 0);
    staplesColumn->setSpacing(8);
    auto* staplesTitle = new QLabel(l10n->pantryCommonStaples(), m_staples);
    staplesTitle->setTextFormat(Qt::PlainText);
    staplesTitle->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    staplesColumn->addWidget(staplesTitle);
    auto* chips = new QWidget(m_staples);
    m_chipFlow = new FlowLayout(8, 8, chips);
    m_chipFlow->setContentsMargins(0, 0, 0, 0);
    staplesColumn->addWidget(chips);
    m_addAll = new QPushButton(l10n->pantryAddStaples(), m_staples);
    m_addAll->setObjectName(QStringLiteral("pantryAddAllStaples"));
    m_addAll->setProperty("variant", QStringLiteral("text"));
    m_addAll->setCursor(Qt::PointingHandCursor);
    connect(m_addAll, &QPushButton::clicked, this, &PantryScreen::addAllStaples);
    staplesColumn->addWidget(m_addAll, 0, Qt::AlignLeft);
    column->addWidget(m_staples);

    m_listSection = new QWidget(body);
    auto* listColumn = new QVBoxLayout(m_listSection);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(8);
    auto* divider = new QFrame(m_listSection);
    divider->setFrameShape(QFrame::HLine);
    listColumn->addWidget(divider);
    m_search = new QLineEdit(m_listSection);
    m_search->setObjectName(QStringLiteral("pantrySearch"));
    m_search->setPlaceholderText(l10n->pantrySearchHint());
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumHeight(40);
    m_search->addAction(AppIcons::icon(QStringLiteral(":/icons/search.svg"), colors.inkSecondary), QLineEdit::LeadingPosition);
    // A new search text changes which rows are shown but not the names, so the pantry is not read
    // again and the search field keeps its focus.
    connect(m_search, &QLineEdit::textChanged, this, [this] { showRows(); });
    listColumn->addWidget(m_search);
    m_count = new QLabel(m_listSection);
    m_count->setObjectName(QStringLiteral("pantryCount"));
    m_count->setTextFormat(Qt::PlainText);
    m_count->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(colors.inkMuted.name()));
    listColumn->addWidget(m_count);
    // The rows have a layout of their own, so showRows can empty and refill it without disturbing
    // the search field and the count above.
    m_rowsColumn = new QVBoxLayout;
    m_rowsColumn->setSpacing(0);
    listColumn->addLayout(m_rowsColumn);
    column->addWidget(m_listSection);

    m_empty = new EmptyState(QStringLiteral(":/icons/kitchen.svg"), l10n->pantryEmpty(), l10n->pantryEmptySubtitle(), {}, {}, body);
    m_empty->setObjectName(QStringLiteral("pantryEmpty"));
    column->addWidget(m_empty);
    // Takes up the spare height, so a short page stays at the top instead of spreading its
    // sections apart.
    column->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header);
    page->addWidget(m_scroll, 1);
    // Has to come last: it sets the visibility and text of the widgets created above and would
    // meet unset pointers if it ran earlier.
    reload();
}

QStringList PantryScreen::shownNames() const
{
    // The query is lowered and the match below is case sensitive, so it relies on names in lower
    // case: "Oil" finds "olive oil". An empty query gives the full list.
    const QString query = m_search->text().toLower();
    if (query.isEmpty())
        return m_names;
    QStringList shown;
    for (const QString& name : m_names) {
        if (name.contains(query))
            shown.append(name);
    }
    return shown;
}

void PantryScreen::reload()
{
    // Read afresh after each change, including one that failed, so the page never keeps a name
    // that was not stored or drops one that still is.
    m_names = m_context.pantry().getAll();
    showNames();
}

void PantryScreen::showNames()
{
    const bool hasNames = !m_names.isEmpty();
    // The menu's one entry clears the pantry, so it is hidden when there is nothing to clear.
    m_menu->setVisible(hasNames);
    showStaples();
    m_listSection->setVisible(hasNames);
    m_search->setVisible(m_names.size() > kSearchAbove);
    // Counts the whole pantry, not the rows that match the search.
    m_count->setText(contextCatalogue(this)->pantryItemCount(int(m_names.size())));
    m_empty->setVisible(!hasNames);
    showRows();
}

void PantryScreen::showStaples()
{
    for (QPushButton* chip : std::as_const(m_chips)) {
        m_chipFlow->removeWidget(chip);
        // The chip may be the one whose click led here through addName and reload. Deleting it at
        // once would destroy the sender while its signal is still being delivered, so it goes when
        // control returns to the event loop.
        chip->deleteLater();
    }
    m_chips.clear();
    const QStringList missing = missingStaples(m_names);
    m_staples->setVisible(!missing.isEmpty());
    const QColor plus = appColors(this).accent;
    QWidget* chips = m_chipFlow->parentWidget();
    // Shows at most kShownStaples chips from the front of the missing ones. Adding one reloads the
    // page, so the next missing staple moves up into view.
    for (const QString& staple : missing.mid(0, kShownStaples)) {
        auto* chip = new QPushButton(staple, chips);
        chip->setObjectName(QStringLiteral("pantryStaple"));
        chip->setProperty("variant", QStringLiteral("outlined"));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), plus, 16));
        connect(chip, &QPushButton::clicked, this, [this, staple] { addName(staple); });
        m_chipFlow->addWidget(chip);
        m_chips.append(chip);
    }
    // Offered when the pantry already holds something and more than kAddAllAbove staples are
    // missing. The button adds all the missing staples, including those without a chip.
    m_addAll->setVisible(!m_names.isEmpty() && missing.size() > kAddAllAbove);
}

void PantryScreen::showRows()
{
    for (PantryNameRow* row : std::as_const(m_rows)) {
        m_rowsColumn->removeWidget(row);
        // A row may be removing itself: it goes once its event is over.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    const QStringList shown = shownNames();
    m_rows.reserve(shown.size());
    for (const QString& name : shown) {
        // The name is captured by value because removing it replaces m_names while the action is
        // still running. The copy lives in the row, whose deletion is deferred, so the reference
        // passed to removeName stays valid throughout.
        auto* row = new PantryNameRow(name, [this, name] { removeName(name); }, m_listSection);
        m_rowsColumn->addWidget(row);
        m_rows.append(row);
    }
}

void PantryScreen::addName(const QString& text)
{
    // Surrounding spaces are dropped first, so a text of nothing but spaces counts as empty and
    // writes nothing.
    const QString name = text.trimmed();
    if (name.isEmpty())
        return;
    const PreferenceWriteResult stored = m_context.pantry().addItem(name);
    report(stored.ok, stored.error);
    m_addField->clear();
    reload();
}

void PantryScreen::removeName(const QString& name)
{
    const PreferenceWriteResult stored = m_context.pantry().removeItem(name);
    report(stored.ok, stored.error);
    reload();
}

void PantryScreen::addAllStaples()
{
    // The count is taken before the write and compared after the reload, so the message gives the
    // real growth of the list: 5 names before and 38 after are reported as 33 added. It has to be
    // read here, as reload replaces m_names.
    const qsizetype before = m_names.size();
    const PreferenceWriteResult stored = m_context.pantry().addItems(missingStaples(m_names));
    report(stored.ok, stored.error);
    reload();
    if (stored.ok)
        AppSnackbar::success(this, contextCatalogue(this)->pantryAddedStaples(int(m_names.size() - before)));
}

void PantryScreen::openMenu()
{
    const auto l10n = contextCatalogue(this);
    showAnchoredMenu(m_menu, {{QStringLiteral(":/icons/delete_sweep.svg"), l10n->pantryClearAll(), [this] { clearAfterAsking(); }}},
        {}, 4);
}

void PantryScreen::clearAfterAsking()
{
    // The page may be closed while the question is open. The guarded pointer then becomes null,
    // and the coroutine can tell before it touches the page.
    QPointer<PantryScreen> self(this);
    const auto l10n = contextCatalogue(this);
    ChoiceDialogParts parts{l10n->pantryClearTitle(), l10n->pantryClearMessage(), l10n->actionCancel(), l10n->actionClear(), true};
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine frame. Captures would belong to the temporary lambda, which is
    // gone once this statement ends, while the coroutine may still be waiting for the answer.
    [](QPointer<PantryScreen> self, ChoiceDialogParts parts) -> QCoro::Task<> {
        auto asking = askChoice(self, std::move(parts));
        const std::optional<bool> answer = co_await std::move(asking);
        // An empty answer and a plain no both differ from true, so the pantry is cleared on an
        // explicit yes and in no other case.
        if (!self || answer != true)
            co_return;
        const PreferenceWriteResult stored = self->m_context.pantry().clear();
        self->report(stored.ok, stored.error);
        self->reload();
    }(self, std::move(parts));
}

void PantryScreen::report(bool stored, const QString& error)
{
    // Success is silent here. A failure is logged with its cause, while the user sees a general
    // message; callers carry on and reload either way.
    if (stored)
        return;
    logLine(u"Pantry", QStringLiteral("pantry not stored: ") + error);
    AppSnackbar::error(this, contextCatalogue(this)->errorGeneric());
}

void PantryScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves by the same guarded route as the back button in the header. A key that a
    // focused child leaves unhandled is passed up to the page and arrives here too.
    if (event->key() == Qt::Key_Escape) {
        guardedBackFrom(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_pantry_screen.cpp"
