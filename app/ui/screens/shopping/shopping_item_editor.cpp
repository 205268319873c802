/*
 * Builds the form of one shopping item and carries out what the user chooses there: rename, new
 * category, delete or move. Each action works on the copy of the item taken when the form was
 * built, not on later changes to the row. Rename and delete start their write and close the sheet
 * without waiting, so the file-local coroutines own their arguments and log their failures. The
 * move waits for its answers instead, and checks guarded pointers after suspending, since the form
 * or the screen may be gone by then. The DAO is held by reference throughout and must outlive
 * those coroutines and the undo action.
 */
#include "ui/screens/shopping/shopping_item_editor.h"

#include "database/shopping_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/shopping_category_dropdown.h"
#include "ui/screens/shopping/shopping_choice_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"
#include "utils/diagnostics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace quillmere {

namespace {

void logEditorFailure(const QString& what)
{
    logLine(u"Shopping", what);
}

// Started by save() and left running: a QCoro task begins at the call and goes on after its handle
// is dropped. The id and name are taken by value because the caller's locals and the editor may be
// gone before the write ends.
QCoro::Task<void> writeName(ShoppingDao& dao, QString id, QString name)
{
    // Nobody awaits this task, so an exception that left it would go unnoticed; the log line is
    // its one trace.
    try {
        auto writing = dao.updateItem(id, name);
        co_await std::move(writing);
    } catch (...) {
        logEditorFailure(QStringLiteral("Renaming an item failed"));
    }
}

// The rows the delete took out, once it has run.
using DeletedRows = std::shared_ptr<std::optional<QList<ShoppingListItem>>>;

// Fills deleted only when the delete succeeds; until then, and after a failure, the optional stays
// empty, which is how the undo tells the two cases apart.
QCoro::Task<void> deleteRow(ShoppingDao& dao, QString id, DeletedRows deleted)
{
    try {
        auto deleting = dao.deleteItems({id});
        *deleted = co_await std::move(deleting);
    } catch (...) {
        logEditorFailure(QStringLiteral("Deleting an item failed"));
    }
}

// Run from the undo action, after the editor has closed, so it takes its own copy of the rows and
// needs nothing from the widget.
QCoro::Task<void> restoreRows(ShoppingDao& dao, QList<ShoppingListItem> rows)
{
    try {
        auto restoring = dao.restoreItems(rows);
        co_await std::move(restoring);
    } catch (...) {
        logEditorFailure(QStringLiteral("Undoing a delete failed"));
    }
}

} // namespace

// The theme and texts are read from parent, because this widget is still being built. Nothing here
// refreshes them later, so the form keeps the language and colours it was opened with.
ShoppingItemEditor::ShoppingItemEditor(Services services, ShoppingListItem item,
    const IngredientCategoryMappings& userMappings, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_item(std::move(item))
{
    setObjectName(QStringLiteral("shoppingItemEditor"));
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 20);
    column->setSpacing(14);
    column->addWidget(new SheetHandle(8, 4, this));
    auto* title = new QLabel(l10n->shoppingEditItem(), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);

    auto* nameLabel = new QLabel(l10n->shoppingItemName(), this);
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(colors.inkMuted.name(QColor::HexArgb)));
    column->addWidget(nameLabel);
    m_name = new QLineEdit(m_item.name, this);
    m_name->setObjectName(QStringLiteral("shoppingItemEditorName"));
    m_name->setMinimumHeight(44);
    m_name->setAccessibleName(l10n->shoppingItemName());
    nameLabel->setBuddy(m_name);
    column->addWidget(m_name);

    // A category stored on the item wins; without one the dropdown starts at the category worked
    // out from the name and the user's own mappings.
    const QString selected = m_item.shoppingCategoryId ? *m_item.shoppingCategoryId
                                                       : getShoppingCategory(m_item.name, userMappings);
    m_dropdown = new ShoppingCategoryDropdown(m_services.categories, selected,
        [this](const QString& id) { chooseCategory(id); }, this);
    column->addWidget(m_dropdown);

    // The task returned by moveToList() is dropped here, so that coroutine has to handle its own
    // failures and the loss of this widget.
    m_move = new TouchRow({QStringLiteral(":/icons/drive_file_move_outlined.svg"), l10n->shoppingMoveToList(), {},
                              nullptr, false, false},
        [this] { moveToList(); }, this);
    m_move->setObjectName(QStringLiteral("shoppingItemEditorMove"));
    column->addWidget(m_move);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_delete = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/delete_outlined.svg"), colors.error),
        l10n->actionDelete(), this);
    m_delete->setObjectName(QStringLiteral("shoppingItemEditorDelete"));
    m_delete->setMinimumHeight(44);
    m_delete->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 10px; "
                                           "background: transparent; padding: 6px 12px; }")
                                .arg(colors.error.name(QColor::HexArgb)));
    m_save = new QPushButton(l10n->actionSave(), this);
    m_save->setObjectName(QStringLiteral("shoppingItemEditorSave"));
    m_save->setMinimumHeight(44);
    m_save->setDefault(true);
    m_save->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 10px; "
                                         "padding: 6px 12px; font-weight: 600; }")
                              .arg(colors.onAccent.name(QColor::HexArgb), colors.accent.name(QColor::HexArgb)));
    buttons->addWidget(m_delete, 1);
    buttons->addWidget(m_save, 1);
    column->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &ShoppingItemEditor::save);
    connect(m_name, &QLineEdit::returnPressed, this, &ShoppingItemEditor::save);
    connect(m_delete, &QPushButton::clicked, this, &ShoppingItemEditor::deleteItem);
}

// The builder owns copies of the services, item and mappings, so it does not depend on the
// caller's objects; only the DAO and the live categories inside Services remain references.
AdaptiveSheet* ShoppingItemEditor::show(QWidget* context, Services services, ShoppingListItem item,
    IngredientCategoryMappings userMappings)
{
    return showAdaptiveSheet(context, [services = std::move(services), item = std::move(item),
                                          userMappings = std::move(userMappings)](QWidget* host) {
        return new ShoppingItemEditor(services, item, userMappings, host);
    });
}

// Ends the surrounding sheet rather than hiding this widget alone; outside an adaptive sheet it
// does nothing. It hides QWidget::close() for calls made within this class.
void ShoppingItemEditor::close()
{
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish();
}

void ShoppingItemEditor::save()
{
    // A name of nothing but spaces trims to empty: no write is started and the sheet closes with
    // the old name kept.
    const QString name = m_name->text().trimmed();
    if (!name.isEmpty())
        writeName(m_services.dao, m_item.id, name);
    close();
}

void ShoppingItemEditor::chooseCategory(const QString& categoryId)
{
    // The name the editor opened with: an unsaved rename is dropped.
    if (m_services.onCategoryChanged)
        m_services.onCategoryChanged(m_item.id, m_item.name, categoryId);
    close();
}

// Everything needed after close() is copied into locals first, because closing the sheet may take
// this widget and its members with it.
void ShoppingItemEditor::deleteItem()
{
    ShoppingDao& dao = m_services.dao;
    // Shared by the delete coroutine and the undo action, so the result stays alive whichever of
    // them finishes last.
    auto deleted = std::make_shared<std::optional<QList<ShoppingListItem>>>();
    deleteRow(dao, m_item.id, deleted);
    QPointer<QWidget> screen = m_services.screen;
    const ShoppingListItem opened = m_item;
    close();
    if (!screen)
        return;
    const auto l10n = contextCatalogue(screen);
    // The action reads deleted when the user taps Undo, not when the toast appears, so a delete
    // that finishes in between still supplies its rows.
    AppSnackbar::successWithAction(screen, l10n->shoppingItemRemoved(), l10n->actionUndo(), [&dao, deleted, opened] {
        // The row as the delete found it; the one the editor opened with if the delete has not
        // answered yet (the restore runs after it all the same).
        restoreRows(dao, deleted->has_value() ? **deleted : QList<ShoppingListItem>{opened});
    });
}

// Reads the possible targets, asks for one, then writes the move. What the later steps need is
// copied before the first suspension, so a move already chosen is carried out even if the editor
// has gone meanwhile.
QCoro::Task<void> ShoppingItemEditor::moveToList()
{
    QPointer<ShoppingItemEditor> self(this);
    QPointer<QWidget> screen = m_services.screen;
    ShoppingDao& dao = m_services.dao;
    const QString itemId = m_item.id;
    std::optional<QList<ShoppingList>> targets;
    try {
        auto reading = m_services.moveTargets();
        targets = co_await std::move(reading);
    } catch (...) {
        logEditorFailure(QStringLiteral("Lists for the move could not be read"));
    }
    // An empty optional means the read failed, which ends here with just the log line; an empty
    // list means the read worked but there is nowhere to move to, which is told to the user.
    if (!self || !targets)
        co_return;
    const auto l10n = contextCatalogue(self);
    if (targets->isEmpty()) {
        AppSnackbar::info(screen ? screen.data() : self.data(), l10n->shoppingNoOtherLists());
        co_return;
    }
    QList<ShoppingChoice> choices;
    for (const ShoppingList& list : *targets)
        choices.append({QStringLiteral(":/icons/list.svg"), list.name, list.id});
    auto asking = ShoppingChoiceSheet::ask(self, l10n->shoppingMoveToList(), choices);
    const std::optional<QString> chosen = co_await std::move(asking);
    if (!chosen)
        co_return;
    // The choice comes back as an id, so the name for the toast is looked up among the targets.
    QString name;
    for (const ShoppingList& list : *targets) {
        if (list.id == *chosen)
            name = list.name;
    }
    // Stays false both when the write throws and when it returns no value, so either case counts
    // as not moved.
    bool moved = false;
    try {
        auto moving = dao.moveItemToList(itemId, *chosen);
        moved = (co_await std::move(moving)).has_value();
    } catch (...) {
        logEditorFailure(QStringLiteral("Moving an item failed"));
    }
    // A failed move leaves the editor open and says nothing.
    if (!moved)
        co_return;
    // The editor and the screen are checked separately: the toast can still appear after the
    // editor has gone, but not on a screen that is hidden.
    if (self)
        self->close();
    if (screen && screen->isVisible())
        AppSnackbar::success(screen, l10n->shoppingMovedToList(name));
}

} // namespace quillmere

#include "moc_shopping_item_editor.cpp"
