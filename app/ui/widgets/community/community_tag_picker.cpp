/*
 * Keeps a tag selection and the widgets that show it in step. An edit goes into the selection
 * object first, then refresh redraws the counter, chips and add button from it, and last
 * tagsChanged tells the owner. A list handed in through setTags takes the same path without the
 * signal, so an owner's update does not come back to it as an edit. Curated chips are built once
 * and only change state, while custom chips are rebuilt on every refresh.
 */
#include "ui/widgets/community/community_tag_picker.h"

#include "data/community_tag_data.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/community/community_tag_chip.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

CommunityTagPicker::CommunityTagPicker(const QStringList& tags, QWidget* parent)
    : QWidget(parent)
    , m_selection(tags)
{
    setObjectName(QStringLiteral("communityTagPicker"));
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("communityTagCounter"));
    m_counter->setTextFormat(Qt::PlainText);
    m_counter->setFont(controlFont(this, {12, 400}));
    column->addWidget(m_counter);

    auto* chipBox = new QWidget(this);
    m_chips = new FlowLayout(8, 4, chipBox);
    m_chips->setContentsMargins(0, 0, 0, 0);
    for (const CommunityTag& curated : CommunityTagData::tags()) {
        // The action captures this string by value, so it still has its tag after the loop has
        // ended.
        const QString tag = curated.tag;
        auto* chip = new CommunityTagChip(tag, curated.label, curated.emoji, false, [this, tag] { toggle(tag); }, chipBox);
        m_chips->addWidget(chip);
        m_curated.append(chip);
    }
    column->addWidget(chipBox);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("communityTagField"));
    m_field->setPlaceholderText(l10n->communityTagHint());
    connect(m_field, &QLineEdit::returnPressed, this, &CommunityTagPicker::addCustomTag);
    row->addWidget(m_field, 1);
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("communityTagAdd"));
    m_add->setAccessibleName(l10n->actionAdd());
    m_add->setToolTip(l10n->actionAdd());
    m_add->setFixedSize(36, 36);
    connect(m_add, &QPushButton::clicked, this, &CommunityTagPicker::addCustomTag);
    row->addWidget(m_add);
    column->addLayout(row);

    // Comes last because refresh writes to the counter, the add button and the chip layout, and it
    // gives the curated chips, all created unselected, their real state.
    refresh();
}

void CommunityTagPicker::setTags(const QStringList& tags, quint64 generation)
{
    if (m_selection.follow(tags, generation))
        refresh();
}

void CommunityTagPicker::toggle(const QString& tag)
{
    if (m_selection.toggle(tag))
        refresh();
    // Sent outside the condition, so a listener must not take the signal as proof that the list
    // changed.
    emit tagsChanged(m_selection.tags());
}

void CommunityTagPicker::addCustomTag()
{
    // Any other outcome leaves the typed text in the field for correction and sends no signal,
    // unlike a refused tap.
    if (m_selection.addCustom(m_field->text()) != CommunityTagSelection::CustomOutcome::Added)
        return;
    m_field->clear();
    refresh();
    emit tagsChanged(m_selection.tags());
}

void CommunityTagPicker::refresh()
{
    const QStringList& tags = m_selection.tags();
    m_counter->setVisible(!tags.isEmpty());
    m_counter->setText(m_selection.counterText());
    const AppColors colors = appColors(this);
    // HexArgb keeps the colour's alpha in the sheet, which the plain name() would drop.
    m_counter->setStyleSheet(
        QStringLiteral("color: %1;").arg((m_selection.atLimit() ? colors.error : colors.inkMuted).name(QColor::HexArgb)));
    // A widget's own sheet replaces the theme's button rule, so it names its fill itself.
    m_add->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), colors.onAccent, 18));
    // The radius is half the button's fixed side of 36, which makes it a circle; change the two
    // together.
    m_add->setStyleSheet(QStringLiteral("QPushButton { background: %1; padding: 0; border: none; border-radius: 18px; min-height: 0; }")
                             .arg(colors.accent.name()));
    for (CommunityTagChip* chip : std::as_const(m_curated))
        chip->setSelected(m_selection.isSelected(chip->tag()));

    // A custom chip may be the one being clicked: take it out now, delete it once its click is over.
    for (CommunityTagChip* chip : std::as_const(m_custom)) {
        m_chips->removeWidget(chip);
        chip->hide();
        // The clicked chip holds the action that is running right now, so deleting it at once
        // would destroy that function during its own call.
        chip->deleteLater();
    }
    // Without this the next refresh would reach for chips that have been deleted by then.
    m_custom.clear();
    QWidget* chipBox = m_chips->parentWidget();
    for (const QString& tag : tags) {
        // A curated tag already has its chip. With five tags chosen, three of them curated, two
        // custom chips are made.
        if (CommunityTagData::find(tag))
            continue;
        auto* chip = new CommunityTagChip(tag, tag, QString(), true, [this, tag] { toggle(tag); }, chipBox);
        m_chips->addWidget(chip);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        chip->show();
        m_custom.append(chip);
    }
    // The new set of chips may wrap to another number of rows, so the cached layout is dropped and
    // the picker's own parent is told to ask for its size again.
    m_chips->invalidate();
    updateGeometry();
}

} // namespace quillmere

#include "moc_community_tag_picker.cpp"
