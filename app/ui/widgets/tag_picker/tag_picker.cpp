/*
 * Shows the chosen tags as chips and keeps the selection that the tag sheet edits. Chip removals,
 * sheet toggles and newly created tags change m_selection and then go through report(), which
 * redraws before it emits changed(). Changes of the tag list itself come in through
 * SeededTagList::changed and redraw without emitting, since the choice is the same. showState() is
 * the one place that derives the state, the chips and the visible page from the list and the
 * selection. Creating a tag is asynchronous and may outlast the widget, so it works through a
 * QPointer.
 */
#include "ui/widgets/tag_picker/tag_picker.h"

#include "database/tags_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/tag_picker/seeded_tag_list.h"
#include "ui/widgets/tag_picker/tag_picker_chip.h"
#include "ui/widgets/tag_picker/tag_picker_prompt.h"
#include "ui/widgets/tag_picker/tag_selector_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kEmptyHeight = 40;

} // namespace

TagPicker::TagPicker(TagsDao& tags, IdStamps& ids, QStringList selectedTagIds, QWidget* parent)
    : QWidget(parent), m_dao(tags), m_ids(ids), m_selection(selectedTagIds)
{
    setObjectName(QStringLiteral("tagPicker"));
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    const auto theme = themeOf(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    const QColor primary = theme ? theme->colorScheme.primary : colors.accent;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(l10n->recipeFieldTags(), this);
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setPixelSize(16);
    bold.setBold(true);
    title->setFont(bold);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, colors.ink);
    title->setPalette(titlePalette);
    header->addWidget(title, 1);
    m_add = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/add.svg"), primary, 18), l10n->tagsAdd(), this);
    m_add->setProperty("variant", QStringLiteral("text"));
    m_add->setFlat(true);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                        " padding: 6px 8px; }")
            .arg(primary.name()));
    header->addWidget(m_add);
    column->addLayout(header);
    connect(m_add, &QPushButton::clicked, this, [this] { showTagSelector(); });

    // The pages are added in the order of the State values: loading 0, failed 1, chips 2, prompt
    // 3. showState() uses the state as the page index, so a new state needs its page at the same
    // place.
    auto* body = new QWidget(this);
    m_pages = new QVBoxLayout(body);
    m_pages->setContentsMargins(0, 0, 0, 0);
    auto* blank = new QWidget(body);
    blank->setFixedHeight(kEmptyHeight);
    m_pages->addWidget(blank); // loading
    auto* failed = new QWidget(body);
    failed->setFixedHeight(kEmptyHeight);
    m_pages->addWidget(failed);
    m_chipBox = new QWidget(body);
    m_chipFlow = new FlowLayout(8, 8, m_chipBox);
    m_pages->addWidget(m_chipBox);
    m_prompt = new TagPickerPrompt(l10n->tagsNoTags(), body);
    m_pages->addWidget(m_prompt);
    column->addWidget(body);
    connect(m_prompt, &QAbstractButton::clicked, this, [this] { showTagSelector(); });

    // Made last, because showState() uses the pages, the chip box and the prompt built above. The
    // direct call sets the first page without waiting for a signal.
    m_tags = new SeededTagList(m_dao, this);
    connect(m_tags, &SeededTagList::changed, this, &TagPicker::showState);
    showState();
}

TagPicker::~TagPicker() = default;

// Rebuilds the field from the current tag list and selection; it is safe to call repeatedly
// because it derives everything anew.
void TagPicker::showState()
{
    const QList<Tag>* tags = m_tags->tags();
    const QList<Tag> chosen = tags ? TagChoices::chosenChips(*tags, m_selection.ids()) : QList<Tag>();
    // An error is tested first and so wins even when a list is at hand. The prompt also appears
    // when ids are selected but chosenChips() finds no tag for them.
    if (m_tags->value().hasError())
        m_state = State::failed;
    else if (!tags)
        m_state = State::loading;
    else
        m_state = chosen.isEmpty() ? State::prompt : State::chips;

    m_chipFlow->clear();
    // The chips are made anew at each call, so a list taken from chips() earlier is out of date
    // afterwards.
    m_chips.clear();
    for (const Tag& tag : chosen) {
        auto* chip = new TagPickerChip(tag, m_chipBox);
        connect(chip, &TagPickerChip::removeRequested, this, &TagPicker::removeTag);
        m_chipFlow->addWidget(chip);
        chip->show(); // a chip added to a shown box would wait for the next event turn
        m_chips << chip;
    }
    // Only the current page takes room, so the empty area keeps its own height.
    for (int i = 0; i < m_pages->count(); ++i) {
        if (QWidget* page = m_pages->itemAt(i)->widget())
            page->setVisible(i == int(m_state));
    }
    m_chipBox->updateGeometry();
    updateGeometry();
}

void TagPicker::report()
{
    // Redrawn before the signal, so a listener that asks for state() or chips() sees the new
    // choice.
    showState();
    emit changed(m_selection.ids());
}

void TagPicker::removeTag(const QString& id)
{
    m_selection.remove(id);
    report();
}

TagSelectorSheet* TagPicker::showTagSelector()
{
    // The callbacks are handed to the sheet and may be called after this field is gone; the
    // guarded pointer then reads as null and they do nothing.
    const QPointer<TagPicker> self(this);
    TagSelectorSheet::Callbacks callbacks;
    callbacks.onToggle = [self](const QString& id, bool selected) {
        if (!self)
            return;
        self->m_selection.setChosen(id, selected);
        self->report();
    };
    callbacks.onCreate = [self](const TagDraft& draft) {
        if (self)
            createNewTag(self, draft);
    };
    // The sheet gets the ids as they are now and ticks its own copy. Later toggles come back one
    // at a time through onToggle.
    return TagSelectorSheet::open(this, m_dao, m_selection.ids(), std::move(callbacks));
}

// Static, with its arguments taken by value: they live in the coroutine's frame, so the guard and
// the draft stay valid across the suspension. The caller must pass a live field, because self is
// used before the first check.
QCoro::Task<void> TagPicker::createNewTag(QPointer<TagPicker> self, TagDraft draft)
{
    // A draft that yields no row ends here, with nothing written and nothing chosen.
    const std::optional<TagsCompanion> row = TagChoices::newTagRow(draft.name, draft.colorText, draft.icon, self->m_ids);
    if (!row)
        co_return;
    const QString id = row->id.value();
    try {
        co_await self->m_dao.insertTag(*row);
    } catch (...) {
        // A failed insert says nothing and chooses nothing.
        error_report::log(u"Tags", u"Creating a tag failed", std::current_exception());
        co_return;
    }
    // The field may have been destroyed while the insert was awaited, so its members are out of
    // reach until this check has passed.
    if (!self)
        co_return;
    // Chosen after the insert has succeeded, so a failed one leaves no id behind in the selection.
    self->m_selection.choose(id);
    self->report();
}

} // namespace quillmere

#include "moc_tag_picker.cpp"
