/*
 * Holds the steps as one list of rows, m_steps, and edits it either through a card per row or
 * through one text box. In card mode an action changes m_steps, rebuild matches the cards to the
 * rows, and report emits the list; typing in a card skips the rebuild. In text mode m_bulk parses
 * the box's blocks into rows while the cards stay hidden and out of date until leaving rebuilds
 * them. Selection belongs to card mode and is dropped on entering text mode. Cards and callbacks
 * are tied to a row's id, since its index changes with every move.
 */
#include "ui/widgets/recipe_edit_instructions/instructions_editor.h"

#include "l10n/context_catalogue.h"
#include "services/editor/editor_list_edits.h"
#include "services/editor/step_layout.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/recipe_edit_instructions/bulk_steps_box.h"
#include "ui/widgets/recipe_edit_instructions/dashed_add_button.h"
#include "ui/widgets/recipe_edit_instructions/empty_steps_state.h"
#include "ui/widgets/recipe_edit_instructions/growing_text_field.h"
#include "ui/widgets/recipe_edit_instructions/instructions_header.h"
#include "ui/widgets/recipe_edit_instructions/step_card.h"
#include "ui/widgets/recipe_edit_instructions/step_card_list.h"
#include "ui/widgets/recipe_edit_instructions/step_delete_bar.h"
#include "utils/clock.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

InstructionsEditor::InstructionsEditor(const ImagePickerClient& picker, FileExistsCache& files, IdStamps& ids,
    const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_picker(picker)
    , m_files(files)
    , m_ids(ids)
    , m_clock(clock)
{
    // Lets the editor itself hold the focus, which keyPressEvent needs to see Escape in selection
    // mode.
    setFocusPolicy(Qt::ClickFocus);
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_header = new InstructionsHeader(this);
    m_bulkBox = new BulkStepsBox(this);
    m_list = new StepCardList(this);
    m_empty = new EmptyStepsState(this);
    m_addRow = new QWidget(this);
    auto* adds = new QHBoxLayout(m_addRow);
    adds->setContentsMargins(0, 0, 0, 0);
    adds->setSpacing(12);
    m_addStep = new DashedAddButton(QStringLiteral(":/icons/add.svg"), l10n->addStep(), [this] { addStep(); }, m_addRow);
    m_addSection = new DashedAddButton(QStringLiteral(":/icons/segment.svg"), l10n->addSection(), [this] { addSection(); }, m_addRow);
    adds->addWidget(m_addStep, 1);
    adds->addWidget(m_addSection, 1);
    m_deleteBar = new StepDeleteBar(this);
    column->addWidget(m_header);
    column->addWidget(m_bulkBox);
    column->addWidget(m_list);
    column->addWidget(m_empty);
    column->addWidget(m_addRow);
    column->addWidget(m_deleteBar);
    column->addStretch(1);

    connect(m_header, &InstructionsHeader::modeToggled, this, [this] {
        if (isTextMode())
            leaveTextMode();
        else
            enterTextMode();
    });
    connect(m_header, &InstructionsHeader::selectionClosed, this, &InstructionsEditor::clearSelection);
    connect(m_header, &InstructionsHeader::selectAllChosen, this, &InstructionsEditor::selectAll);
    connect(m_list, &StepCardList::dropped, this, &InstructionsEditor::reorder);
    connect(m_empty, &EmptyStepsState::addChosen, this, &InstructionsEditor::addStep);
    // The ids are collected in row order from the rows themselves, so a selected id that has no
    // row any more is left out.
    connect(m_deleteBar, &StepDeleteBar::deleteChosen, this, [this] {
        QStringList ids;
        for (const EditableStep& row : std::as_const(m_steps)) {
            if (m_selectedIds.contains(row.id))
                ids.append(row.id);
        }
        removeRows(ids);
    });
    connect(m_bulkBox, &BulkStepsBox::valueChanged, this, &InstructionsEditor::readBulkText);
    rebuild();
}

InstructionsEditor::~InstructionsEditor() = default;

// isSharedWith compares storage, not contents: the list report emitted is recognised when it comes
// back, while an equal list built elsewhere counts as new and drops the selection. m_hasSteps lets
// the first call through even if both lists are empty.
void InstructionsEditor::setSteps(const QList<EditableStep>& steps)
{
    // The list this editor reported comes back on every rebuild of the recipe editor.
    if (m_hasSteps && steps.isSharedWith(m_steps))
        return;
    m_hasSteps = true;
    m_steps = steps;
    m_selectedIds.clear();
    m_selectionMode = false;
    // In text mode the new rows go through the box: setText leads to readBulkText, which parses
    // them and emits stepsChanged while this call is still running.
    if (isTextMode()) {
        // Parsed again against the rows of entering, like any edit of the text.
        m_bulkBox->setText(BulkStepText::serialize(m_steps));
        return;
    }
    rebuild();
}

void InstructionsEditor::report()
{
    emit stepsChanged(m_steps);
}

qsizetype InstructionsEditor::indexOf(const QString& id) const
{
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        if (m_steps.at(i).id == id)
            return i;
    }
    return -1;
}

// Each callback captures the id by value and looks the row up when it fires, so a card stays bound
// to its row after others are moved, added or removed.
StepCard* InstructionsEditor::makeCard(const QString& id)
{
    auto* card = new StepCard(id, m_picker, m_files, m_list);
    connect(card, &StepCard::textEdited, this, [this, id](const QString& text) { updateText(id, text); });
    connect(card, &StepCard::photoChanged, this, [this, id](const QString& path) { updatePhoto(id, path); });
    connect(card, &StepCard::longPressed, this, [this, id] { startSelection(id); });
    connect(card, &StepCard::tapped, this, [this, id] { toggleSelection(id); });
    connect(card, &StepCard::convertToHeadingChosen, this, [this, id] { convert(id, true); });
    connect(card, &StepCard::convertToStepChosen, this, [this, id] { convert(id, false); });
    connect(card, &StepCard::duplicateChosen, this, [this, id] { duplicate(id); });
    connect(card, &StepCard::deleteChosen, this, [this, id] { removeRows({id}); });
    m_cards.insert(id, card);
    return card;
}

// Brings the cards in line with m_steps, keeping those whose id is still there. With cards A, B, C
// and rows C, A, D, a card is made for D, the order becomes C, A, D, and B is deleted. Ids must be
// unique: two rows with one id would share a card and put it into the order twice.
void InstructionsEditor::rebuild()
{
    ++m_rebuilds;
    const QList<StepCardLayout> layouts = stepCardLayouts(m_steps);
    QList<StepCard*> order;
    order.reserve(m_steps.size());
    QSet<QString> alive;
    for (qsizetype i = 0; i < m_steps.size(); ++i) {
        const EditableStep& row = m_steps.at(i);
        StepCard* card = m_cards.value(row.id);
        if (!card)
            card = makeCard(row.id);
        card->showRow(row, layouts.at(i), m_selectionMode, m_selectedIds.contains(row.id));
        order.append(card);
        alive.insert(row.id);
    }
    // A gone row takes its card, and with it its text field and focus, along.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (alive.contains(it.key())) {
            ++it;
            continue;
        }
        // At once, not later: a photo pick still open for it must find the card gone.
        delete it.value();
        it = m_cards.erase(it);
    }
    m_list->setCards(order);
    m_list->setDragEnabled(!m_selectionMode);
    showChrome();
}

// Sets the header and what is visible from the rows, the selection and the mode. It leaves the
// cards alone, so entering text mode can call it without a rebuild.
void InstructionsEditor::showChrome()
{
    const bool text = isTextMode();
    const bool empty = m_steps.isEmpty();
    if (m_selectionMode) {
        m_header->showSelection(m_selectedIds.size(), m_steps.size());
    } else {
        // Headings are rows too and are counted apart: 7 rows with 2 headings show as 5 steps and
        // 2 sections.
        qsizetype sections = 0;
        for (const EditableStep& row : std::as_const(m_steps))
            sections += row.isHeader ? 1 : 0;
        m_header->showTitle(text, m_steps.size() - sections, sections);
    }
    m_bulkBox->setVisible(text);
    m_list->setVisible(!text && !empty);
    m_empty->setVisible(!text && empty);
    m_addRow->setVisible(!text && !m_selectionMode);
    m_deleteBar->setVisible(m_selectionMode && !text);
    m_deleteBar->setCount(m_selectedIds.size());
}

void InstructionsEditor::updateText(const QString& id, const QString& text)
{
    const qsizetype index = indexOf(id);
    // Text equal to the row's reports nothing. The write below detaches m_steps from the list last
    // emitted, so a listener's copy keeps its old text.
    if (index < 0 || m_steps.at(index).text == text)
        return;
    // No rebuild: the card already shows what was typed.
    m_steps[index].text = text;
    report();
}

void InstructionsEditor::updatePhoto(const QString& id, const QString& path)
{
    const qsizetype index = indexOf(id);
    if (index < 0 || m_steps.at(index).isHeader)
        return;
    // An empty path means the photo was taken away and is stored as no value, not as an empty
    // string.
    m_steps[index].imagePath = path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    rebuild();
    report();
}

void InstructionsEditor::convert(const QString& id, bool toHeading)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    if (toHeading)
        convertStepToHeading(m_steps[index]);
    else
        convertHeadingToStep(m_steps[index]);
    // report comes after rebuild, here and in the other edits, so that a listener is called only
    // once rows and cards agree.
    rebuild();
    report();
}

void InstructionsEditor::duplicate(const QString& id)
{
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    duplicateStep(m_steps, index, m_ids);
    rebuild();
    report();
}

void InstructionsEditor::addStep()
{
    // Qualified because the member of the same name hides the free function. The index returned is
    // where the new row now stands.
    const qsizetype index = quillmere::addStep(m_steps, m_ids);
    rebuild();
    report();
    focusLater(m_steps.at(index).id);
}

void InstructionsEditor::addSection()
{
    const qsizetype index = addStepHeading(m_steps, m_ids);
    rebuild();
    report();
    focusLater(m_steps.at(index).id);
}

void InstructionsEditor::focusLater(const QString& id)
{
    // After the next frame, once the new card has its place.
    QPointer<InstructionsEditor> self(this);
    // The id is captured and not the card, because a rebuild before the timer fires may delete
    // that card; it is looked up again then.
    QTimer::singleShot(0, this, [self, id] {
        if (!self)
            return;
        if (StepCard* card = self->cardFor(id))
            card->focusText();
    });
}

// Asks first and removes the rows once the answer is in. ids is taken by value because the
// coroutine goes on after the caller's list may be gone.
QCoro::Task<> InstructionsEditor::removeRows(QStringList ids)
{
    if (ids.isEmpty())
        co_return;
    const auto l10n = contextCatalogue(this);
    ChoiceDialogParts parts;
    const bool one = ids.size() == 1;
    parts.title = one ? l10n->deleteStep() : l10n->deleteSteps();
    parts.message = one ? l10n->stepWillBeRemoved() : l10n->stepsWillBeRemoved(ids.size());
    parts.declineLabel = l10n->actionCancel();
    parts.confirmLabel = l10n->actionDelete();
    parts.destructive = true;
    // The editor can be destroyed while the question is open, so everything after the co_await
    // goes through self.
    QPointer<InstructionsEditor> self(this);
    auto asking = askChoice(this, std::move(parts));
    const std::optional<bool> answer = co_await std::move(asking);
    // An empty answer counts as a refusal, like false.
    if (!self || answer != true)
        co_return;
    removeSteps(self->m_steps, ids);
    // Only the removed ids leave the selection, so deleting one card keeps the others selected;
    // the mode ends once none is left.
    for (const QString& id : std::as_const(ids))
        self->m_selectedIds.remove(id);
    if (self->m_selectedIds.isEmpty())
        self->m_selectionMode = false;
    self->rebuild();
    self->report();
}

void InstructionsEditor::reorder(int oldIndex, int newIndex)
{
    // A card let go where it was picked up moves nothing.
    if (m_selectionMode || isTextMode() || oldIndex == newIndex)
        return;
    // A false result leaves the cards as they are and reports nothing.
    if (!reorderStepBlock(m_steps, oldIndex, newIndex))
        return;
    rebuild();
    report();
}

void InstructionsEditor::startSelection(const QString& id)
{
    if (m_selectionMode || isTextMode() || indexOf(id) < 0)
        return;
    m_selectedIds = {id};
    m_selectionMode = true;
    rebuild();
    // The fields are hidden now; Escape reaches the editor.
    setFocus(Qt::OtherFocusReason);
}

void InstructionsEditor::toggleSelection(const QString& id)
{
    if (!m_selectionMode)
        return;
    // remove tells whether the id was there, so one call both tests and deselects. With A and B
    // selected, tapping B leaves A; tapping A then empties the set and ends selection mode.
    if (!m_selectedIds.remove(id))
        m_selectedIds.insert(id);
    if (m_selectedIds.isEmpty())
        m_selectionMode = false;
    rebuild();
}

void InstructionsEditor::selectAll()
{
    if (!m_selectionMode)
        return;
    for (const EditableStep& row : std::as_const(m_steps))
        m_selectedIds.insert(row.id);
    rebuild();
}

void InstructionsEditor::clearSelection()
{
    if (!m_selectionMode)
        return;
    m_selectedIds.clear();
    m_selectionMode = false;
    rebuild();
}

void InstructionsEditor::keyPressEvent(QKeyEvent* event)
{
    // Escape is consumed only while selecting; otherwise the base class gets it and can pass it on
    // to the parent.
    if (event->key() == Qt::Key_Escape && m_selectionMode) {
        clearSelection();
        return;
    }
    QWidget::keyPressEvent(event);
}

void InstructionsEditor::enterTextMode()
{
    if (isTextMode())
        return;
    m_selectedIds.clear();
    m_selectionMode = false;
    // m_bulk keeps the rows as they are on entering and must exist before the box is filled.
    // Clearing m_parsedEdits makes the first report let through afterwards parse the text,
    // whatever the box's edit count is.
    m_bulk.emplace(m_steps);
    m_parsedEdits.reset();
    // Entering reports nothing: the rows change only once the text is touched.
    m_fillingBulkText = true;
    m_bulkBox->setText(BulkStepText::serialize(m_steps));
    m_fillingBulkText = false;
    showChrome();
    // The focus waits for the event loop, and by then text mode may have been left; the visibility
    // check keeps a hidden box from taking it.
    QPointer<BulkStepsBox> box(m_bulkBox);
    QTimer::singleShot(0, this, [box] {
        if (box && box->isVisible())
            box->field()->setFocus(Qt::OtherFocusReason);
    });
}

void InstructionsEditor::leaveTextMode()
{
    if (!isTextMode())
        return;
    // Dropped before rebuild, so that showChrome already sees card mode. m_steps holds the last
    // parse, so the text needs no further reading.
    m_bulk.reset();
    rebuild();
    report();
}

void InstructionsEditor::readBulkText()
{
    if (m_fillingBulkText || !m_bulk)
        return;
    // A cursor moved on its own leaves the text as it was parsed, and so the rows.
    if (m_parsedEdits != m_bulkBox->edits()) {
        // Each parse starts from the rows m_bulk took on entering, not from the previous parse,
        // and reads the blocks the box has already cut.
        m_steps = m_bulk->parse(m_bulkBox->blocks(), m_clock.nowMs());
        m_parsedEdits = m_bulkBox->edits();
    }
    // Reached after a mere cursor move too: the count and the list are then reported again
    // unchanged.
    qsizetype sections = 0;
    for (const EditableStep& row : std::as_const(m_steps))
        sections += row.isHeader ? 1 : 0;
    // The cards are hidden: only the count follows the text.
    m_header->showCount(m_steps.size() - sections, sections);
    report();
}

} // namespace quillmere

#include "moc_instructions_editor.cpp"
