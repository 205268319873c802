/*
 * Builds a sideways-scrolling strip of chips from the group table and keeps its height equal to
 * that of a chip. A tap goes straight to the callback and changes no selection here; the owner
 * answers by calling `setSelected`, which matches chips to groups by position.
 */
#include "ui/screens/substitutions/substitution_chip_row.h"

#include "theme/theme_applier.h"
#include "ui/screens/substitutions/substitution_categories.h"
#include "ui/widgets/touch_chip.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace quillmere {

namespace {

constexpr int kChipGap = 8;
constexpr int kRowInset = 16;

} // namespace

SubstitutionChipRow::SubstitutionChipRow(const QString& allLabel, Tap onTap, QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("substitutionChips"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip fills a wide viewport, where the trailing stretch takes the spare room and keeps
    // the chips to the left.
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(kRowInset, 0, kRowInset, 0);
    layout->setSpacing(kChipGap);

    // The callback is copied into the chip because taps come long after this constructor ends.
    // With no category, `!category` is true, so "All" starts selected.
    const auto add = [&](const QString& label, std::optional<QString> category) {
        auto* chip = new TouchChip(label, !category, [onTap, category] { onTap(category); }, strip);
        chip->setFilledSelection(true);
        layout->addWidget(chip);
        m_chips.append(chip);
    };
    add(allLabel, std::nullopt);
    for (const SubstitutionCategory& category : substitutionCategories())
        add(QString::fromUtf16(category.name), QString::fromUtf16(category.name));
    layout->addStretch(1);
    setWidget(strip);
    fitHeight();
}

void SubstitutionChipRow::fitHeight()
{
    // Needs at least one chip, so the constructor calls it after filling the list.
    setFixedHeight(m_chips.first()->sizeHint().height());
}

bool SubstitutionChipRow::event(QEvent* event)
{
    // The chips' height follows the theme's text scale and the theme a new parent brings.
    if (event->type() == ThemeApplier::themeChangeEventType() || event->type() == QEvent::ParentChange)
        fitHeight();
    return QScrollArea::event(event);
}

void SubstitutionChipRow::setSelected(const std::optional<QString>& category)
{
    const std::span<const SubstitutionCategory> categories = substitutionCategories();
    m_chips.first()->setSelected(!category);
    // Chip 0 is "All", so group i sits at chip i + 1. A name outside the table leaves all chips
    // unselected.
    for (qsizetype i = 0; i < qsizetype(categories.size()); ++i)
        m_chips.at(i + 1)->setSelected(category && *category == QStringView(categories[i].name));
}

void SubstitutionChipRow::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    const int before = bar->value();
    // A turn of 120 moves the row 60 pixels; a positive turn goes back towards the start. The bar
    // clamps the value, which is how the check below notices an end.
    bar->setValue(before - step / 2);
    // At either end the turn belongs to whatever holds the row.
    if (bar->value() == before)
        event->ignore();
    else
        event->accept();
}

} // namespace quillmere

#include "moc_substitution_chip_row.cpp"
