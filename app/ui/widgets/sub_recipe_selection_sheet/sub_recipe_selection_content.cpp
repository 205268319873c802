/*
 * Shows a list of recipes with check boxes for one action and finishes the surrounding sheet with
 * the chosen ids. Each entry starts out selected. The rows' boxes, the set of selected ids and the
 * count on the confirm button have to agree: a change goes from the box to the set, and refresh
 * then updates the button. Cancelling finishes the sheet without a value, which sets it apart from
 * a confirmed choice.
 */
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_content.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_row.h"

#include <QCheckBox>

#include <algorithm>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// There is no default case, so a compiler that checks enum switches can point out an action added
// later. The empty text is for values outside the four.
QString titleOf(SubRecipeAction action, const AppLocalizations& l10n)
{
    switch (action) {
    case SubRecipeAction::copy: return l10n.subRecipeSheetCopyTitle();
    case SubRecipeAction::move: return l10n.subRecipeSheetMoveTitle();
    case SubRecipeAction::remove: return l10n.subRecipeSheetDeleteTitle();
    case SubRecipeAction::publish: return l10n.subRecipeSheetPublishTitle();
    }
    return {};
}

// Gives only the verb; refresh adds the number of selected entries to it.
QString confirmOf(SubRecipeAction action, const AppLocalizations& l10n)
{
    switch (action) {
    case SubRecipeAction::copy: return l10n.copyLabel();
    case SubRecipeAction::move: return l10n.actionMove();
    case SubRecipeAction::remove: return l10n.actionDelete();
    case SubRecipeAction::publish: return l10n.communityPublish();
    }
    return {};
}

} // namespace

SubRecipeSelectionContent::SubRecipeSelectionContent(QList<SubRecipeSelectionItem> items, SubRecipeAction action,
    RecipeImageServices images, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_action(action)
{
    setObjectName(QStringLiteral("subRecipeSelectionSheet"));
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    column->addWidget(new SheetHandle(0, 4, this), 0, Qt::AlignHCenter);

    m_title = new QLabel(titleOf(action, *l10n), this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(18);
    m_title->setFont(titleFont);
    column->addWidget(m_title);

    // The main recipe is left out of this count although it has a row and can be selected. With
    // one main recipe and three others the subtitle says 3, while the button starts at 4.
    const auto subCount = std::count_if(m_items.cbegin(), m_items.cend(), [](const auto& item) { return !item.isMain; });
    m_subtitle = new QLabel(l10n->subRecipeSheetSubtitle(qint64(subCount)), this);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    m_subtitle->setWordWrap(true);
    QFont small = m_subtitle->font();
    small.setPixelSize(13);
    m_subtitle->setFont(small);
    m_subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
    column->addWidget(m_subtitle);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(4);
    for (const SubRecipeSelectionItem& item : m_items) {
        // Selected from the start, so the user takes entries away rather than adding them.
        m_selected.insert(item.id);
        const QString id = item.id;
        // The callback finds its row by id through m_rows, because the row pointer has no value
        // yet while the constructor's arguments are being evaluated.
        auto* row = new SubRecipeSelectionRow(item, action, images, [this, id] {
            // The row's box has already changed; the set follows it.
            for (SubRecipeSelectionRow* one : std::as_const(m_rows)) {
                if (one->item().id == id) {
                    if (one->isChecked())
                        m_selected.insert(id);
                    else
                        m_selected.remove(id);
                }
            }
            refresh();
        }, list);
        rows->addWidget(row);
        m_rows.append(row);
    }
    // Takes up spare height below the rows, so a short list stays at the top and its rows are not
    // spread apart.
    rows->addStretch(1);
    scroll->setWidget(list);
    // Only as tall as the rows, until the sheet's own limit makes the list scroll.
    scroll->setMinimumHeight(qMin(list->sizeHint().height(), 320));
    column->addWidget(scroll, 1);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    auto* buttons = new QHBoxLayout();
    m_cancel = new QPushButton(l10n->actionCancel(), this);
    m_cancel->setObjectName(QStringLiteral("subRecipeCancel"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    m_confirm = new QPushButton(this);
    m_confirm->setObjectName(QStringLiteral("subRecipeConfirm"));
    // Only removal gets the error colour. Its style needs a disabled rule as well, or the button
    // would stay red with nothing selected.
    if (action == SubRecipeAction::remove) {
        m_confirm->setIcon(AppIcons::icon(QStringLiteral(":/icons/delete_outlined.svg"), QColor(Qt::white), 18));
        m_confirm->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #ffffff; }"
                                                "QPushButton:disabled { background: %2; color: %3; }")
                .arg(colors.error.name(), colors.border.name(), colors.inkMuted.name()));
    }
    m_confirm->setMinimumHeight(40);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    // Finishes without an argument, so no list of ids is given, not even an empty one.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    connect(m_confirm, &QPushButton::clicked, this, &SubRecipeSelectionContent::confirm);
    // The confirm button has no text until this first call, which needs the rows to be in the set
    // already.
    refresh();
}

// Walks the items and not the set, so the ids come in list order whatever the order of the clicks.
// With A, B and C listed and B unchecked, the answer is A, C even if A was ticked last.
QStringList SubRecipeSelectionContent::selectedIds() const
{
    QStringList out;
    for (const SubRecipeSelectionItem& item : m_items) {
        if (m_selected.contains(item.id))
            out << item.id;
    }
    return out;
}

// Flips the row's box and then reads it back to update the set. Adding or removing an id twice
// changes nothing, so it does not matter whether setChecked also runs the row's callback. An
// unknown id leaves the selection as it is.
void SubRecipeSelectionContent::toggle(const QString& id)
{
    for (SubRecipeSelectionRow* row : std::as_const(m_rows)) {
        if (row->item().id == id) {
            row->setChecked(!row->isChecked());
            if (row->isChecked())
                m_selected.insert(id);
            else
                m_selected.remove(id);
        }
    }
    refresh();
}

// Must follow every change to m_selected: it writes the count, such as " (3)", and disables the
// button at zero.
void SubRecipeSelectionContent::refresh()
{
    const auto l10n = contextCatalogue(this);
    m_confirm->setText(confirmOf(m_action, *l10n) + QStringLiteral(" (") + QString::number(m_selected.size()) + QLatin1Char(')'));
    m_confirm->setEnabled(!m_selected.isEmpty());
}

void SubRecipeSelectionContent::confirm()
{
    // The button is disabled for an empty selection, but this method does not rely on that: an
    // empty list is not sent as an answer.
    if (m_selected.isEmpty())
        return;
    // The ids travel as a string list inside the QVariant. Outside a sheet there is nothing to
    // finish and the call has no effect.
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(QVariant(selectedIds()));
}

} // namespace quillmere

#include "moc_sub_recipe_selection_content.cpp"
