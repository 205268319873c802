/*
 * Shows the library's tags as rows with check boxes that mirror the list controller's selection.
 * Two sources drive it: a new tag list rebuilds the rows, while a change in the controller only
 * updates the ticks. A user's tick goes to the controller, whose changed signal comes back to
 * syncChecks(). The selection is thus kept in the controller alone, and rows can be thrown away
 * and made again without losing it.
 */
#include "ui/screens/library/recipe_tag_sheet.h"

#include "l10n/app_localizations.h"
#include "services/editor/tag_color.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/screens/library/recipe_list_controller.h"
#include "ui/widgets/progress_ring.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace quillmere {

namespace {

QLabel* dot(const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(12, 12);
    // A radius of 6 on a 12 px square makes a full circle. HexArgb keeps the colour's alpha, which
    // the plain name would drop.
    label->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(color.name(QColor::HexArgb)));
    return label;
}

} // namespace

RecipeTagSheet::RecipeTagSheet(const TagsDao& tags, RecipeListController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
    // The texts are looked up from the parent when there is one, since the sheet itself is still
    // under construction.
    const auto l10n = AppLocalizations::of(parent ? parent : this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 16);
    auto* heading = new QHBoxLayout();
    auto* title = new QLabel(l10n->recipeFieldTags(), this);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    heading->addWidget(title);
    heading->addStretch();
    m_clear = new QPushButton(l10n->actionClear(), this);
    m_clear->setFlat(true);
    connect(m_clear, &QPushButton::clicked, this, [this] { m_controller.clearTags(); });
    heading->addWidget(m_clear);
    layout->addLayout(heading);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 8, 0, 8);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    setMinimumSize(320, 300);

    connect(&m_controller, &RecipeListController::changed, this, &RecipeTagSheet::syncChecks);
    m_stream = tags.watchAllTags();
    // The callback holds a guarded pointer, so a list delivered after the sheet is destroyed is
    // ignored.
    QPointer<RecipeTagSheet> self(this);
    m_stream->listen([self](const QList<Tag>& all) {
        if (!self)
            return;
        self->m_tags = all;
        self->rebuild();
    });
    // Fills the sheet at once, with the progress ring if no list has come yet. It needs m_rows and
    // m_clear, so it has to follow their creation.
    rebuild();
}

QColor RecipeTagSheet::dotColor(const std::optional<QString>& stored, const QColor& fallback)
{
    return stored ? readTagColor(*stored, fallback) : fallback;
}

QCheckBox* RecipeTagSheet::checkBoxOf(const QString& tagId) const
{
    // An unknown id, or one asked for before the rows exist, gives a null pointer.
    return m_checks.value(tagId);
}

void RecipeTagSheet::rebuild()
{
    // Taking an item from the layout does not delete its widget, so both are deleted here. The
    // final stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The boxes were deleted with their rows, so their pointers must go before syncChecks() walks
    // the map.
    m_checks.clear();
    QWidget* list = m_rows->parentWidget();
    // No value means the first list is still awaited, which is different from a library that has
    // no tags.
    if (!m_tags) {
        m_rows->addWidget(new ProgressRing(28, [](const AppColors& c) { return c.accent; }, list), 0, Qt::AlignCenter);
    } else if (m_tags->isEmpty()) {
        auto* none = new QLabel(AppLocalizations::of(this)->tagsNoTags(), list);
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(this).inkMuted.name()));
        m_rows->addWidget(none);
    } else {
        const QColor primary = appColors(this).accent;
        for (const Tag& tag : std::as_const(*m_tags)) {
            auto* row = new QWidget(list);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 2, 0, 2);
            if (tag.icon && !tag.icon->isEmpty()) {
                auto* icon = new QLabel(*tag.icon, row);
                QFont f = emojiFont(icon->font());
                f.setPixelSize(18);
                icon->setFont(f);
                h->addWidget(icon);
                h->addSpacing(8);
            }
            h->addWidget(dot(dotColor(tag.color, primary), row));
            h->addSpacing(10);
            h->addWidget(new QLabel(tag.name, row), 1);
            auto* check = new QCheckBox(row);
            // The visible name is a separate label, so the box needs the name itself for screen
            // readers.
            check->setAccessibleName(tag.name);
            // The id is copied into the handler because the tag list may be replaced while the row
            // lives.
            connect(check, &QCheckBox::toggled, this,
                [this, id = tag.id](bool on) { m_controller.setTagSelected(id, on); });
            h->addWidget(check);
            m_checks.insert(tag.id, check);
            m_rows->addWidget(row);
        }
    }
    m_rows->addStretch();
    // New boxes start unticked, so the controller's selection is applied after each rebuild.
    syncChecks();
}

void RecipeTagSheet::syncChecks()
{
    m_clear->setVisible(!m_controller.selectedTags().isEmpty());
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it) {
        // Without the blocker, setChecked() would emit toggled and send the controller's own state
        // back to it as if the user had ticked the box.
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(m_controller.selectedTags().contains(it.key()));
    }
}

} // namespace quillmere

#include "moc_recipe_tag_sheet.cpp"
