/*
 * Builds the scaling panel and keeps its slider, chips, headline and subline in step with one
 * stored scale. Slider moves, preset chips and the custom dialog all end in apply, which stores
 * the value, redraws through refresh and then calls the owner's action. refresh derives everything
 * shown from the scale, so no control holds a value of its own that could drift. setTrack writes
 * to the slider silently, which keeps this loop from feeding itself.
 */
#include "ui/screens/recipe/scale_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/recipe_view/servings_scaling.h"
#include "theme/theme_context.h"
#include "ui/screens/recipe/custom_scale_dialog.h"
#include "ui/screens/recipe/scale_chip_view.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_chrome.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace quillmere {

namespace {

QLabel* styledLabel(const QString& text, int pixels, QFont::Weight weight, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Plain text keeps characters such as < in a label from being read as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

} // namespace

ScaleSheet::ScaleSheet(double scale, std::optional<QString> servings, std::function<void(double)> onApply, QWidget* parent)
    : QWidget(parent), m_scale(scaleSheetStart(scale)), m_servings(std::move(servings)), m_apply(std::move(onApply))
{
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(0);
    column->addWidget(new SheetHandle(0, 18, this));

    auto* headline = new QHBoxLayout;
    m_title = styledLabel(l10n->scaleRecipe(), 22, QFont::Bold, this);
    m_value = styledLabel({}, 22, QFont::ExtraBold, this);
    headline->addWidget(m_title, 1);
    headline->addWidget(m_value);
    column->addLayout(headline);
    column->addSpacing(2);
    m_subline = styledLabel({}, 12, QFont::Normal, this);
    column->addWidget(m_subline);
    column->addSpacing(8);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setPageStep(1);
    m_slider->setSingleStep(1);
    column->addWidget(m_slider);
    column->addSpacing(4);

    auto* chips = new QWidget(this);
    auto* chipRows = new QGridLayout(chips);
    chipRows->setContentsMargins(0, 0, 0, 0);
    chipRows->setSpacing(8);
    const QList<ScaleChip> chipValues = scaleSheetChips(m_scale, *l10n);
    for (qsizetype i = 0; i < chipValues.size(); ++i) {
        const ScaleChip& value = chipValues[i];
        // Copied out because the click handler runs long after this local list is gone; an empty
        // preset marks the chip that asks for a custom value.
        const std::optional<double> preset = value.preset;
        auto* chip = new ScaleChipView(value.label, value.selected, [this, preset] {
            if (preset)
                apply(*preset);
            else
                promptCustom();
        }, chips);
        m_chips.append(chip);
        // Three chips to a row: index 4 lands in row 1, column 1.
        chipRows->addWidget(chip, int(i / 3), int(i % 3), Qt::AlignLeft);
    }
    // The chips fill columns 0 to 2, so the empty fourth column takes the spare width and they
    // stay packed to the left.
    chipRows->setColumnStretch(3, 1);
    column->addWidget(chips);
    column->addSpacing(20);

    m_done = new QPushButton(l10n->actionDone(), this);
    m_done->setMinimumHeight(44);
    m_done->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_done);

    connect(m_done, &QPushButton::clicked, this, [this] {
        // The panel may stand outside an adaptive sheet, and then Done has nothing to close.
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    connect(m_slider, &QSlider::valueChanged, this, [this](int) { apply(sliderValue()); });
    // The track that waited for the end of a drag takes its place now.
    connect(m_slider, &QSlider::sliderReleased, this, [this] { refresh(); });
    // The track has to be filled in before sliderValue can be used, as that divides by its
    // divisions.
    setTrack(scaleSlider(m_scale));
    refresh();
}

AdaptiveSheet* ScaleSheet::open(QWidget* context, double scale, std::optional<QString> servings,
    std::function<void(double)> onApply)
{
    return showAdaptiveSheet(context, [scale, servings, onApply](QWidget* host) {
        return new ScaleSheet(scale, servings, onApply, host);
    });
}

AdaptiveSheet* ScaleSheet::customDialog() const
{
    return m_custom;
}

double ScaleSheet::sliderValue() const
{
    // The slider counts whole steps from the minimum. With a track from 0.25 to 8 in 31 divisions
    // a step is 0.25, so position 3 means 0.25 + 3 * 0.25 = 1.
    const double step = (m_track.maximum - m_track.minimum) / m_track.divisions;
    return m_track.minimum + m_slider->value() * step;
}

QString ScaleSheet::headline() const
{
    return scaleSheetHeadline(m_servings, m_scale, *contextCatalogue(this));
}

QString ScaleSheet::subline() const
{
    return scaleSheetSubline(m_servings, m_scale, *contextCatalogue(this));
}

QColor ScaleSheet::headlineColor() const
{
    const AppColors colors = appColors(this);
    return m_scale != 1.0 ? colors.accent : colors.ink;
}

void ScaleSheet::apply(double value)
{
    // The value that comes back from applySheetScale, not the raw input, is what is stored, shown
    // and reported. The display is refreshed before the action runs, so the action finds the sheet
    // already up to date.
    m_scale = applySheetScale(value);
    refresh();
    if (m_apply)
        m_apply(m_scale);
}

void ScaleSheet::setTrack(const ScaleSlider& track)
{
    m_track = track;
    // Setting the range or value would otherwise emit valueChanged, which calls apply, and a mere
    // display update would be reported as a new scale.
    const QSignalBlocker quiet(m_slider);
    // The range comes before the value because the slider clamps a value to the range it has at
    // that moment.
    m_slider->setRange(0, track.divisions);
    const double step = (track.maximum - track.minimum) / track.divisions;
    // Rounding to the nearest step absorbs floating-point error that a plain cast would cut down
    // to the step below: 1.5 on a track from 0.25 by 0.25 is position 5.
    m_slider->setValue(int(std::lround((track.value - track.minimum) / step)));
}

void ScaleSheet::refresh()
{
    const ScaleSlider track = scaleSlider(m_scale);
    // While the handle is held the track stays as it is; the value already follows the pointer.
    if (!m_slider->isSliderDown())
        setTrack(track);
    m_slider->setToolTip(formatScale(m_scale));
    m_value->setText(headline());
    QPalette valuePalette = m_value->palette();
    valuePalette.setColor(QPalette::WindowText, headlineColor());
    m_value->setPalette(valuePalette);
    m_subline->setText(subline());
    QPalette sublinePalette = m_subline->palette();
    sublinePalette.setColor(QPalette::WindowText, appColors(this).inkMuted);
    m_subline->setPalette(sublinePalette);
    const QList<ScaleChip> chipValues = scaleSheetChips(m_scale, *contextCatalogue(this));
    // Chips are matched to the fresh list by position, so the list must keep its order from one
    // scale to the next. The second bound covers a list longer than the chips made at the start.
    for (qsizetype i = 0; i < chipValues.size() && i < m_chips.size(); ++i)
        m_chips[i]->setSelected(chipValues[i].selected);
}

void ScaleSheet::promptCustom()
{
    m_custom = CustomScaleDialog::open(this, m_scale);
    if (!m_custom)
        return;
    connect(m_custom, &AdaptiveSheet::finished, this, [this](const QVariant& result) {
        // A dialog closed without a result hands over an invalid value; converting that would give
        // 0, so the scale is left alone.
        if (result.isValid())
            apply(result.toDouble());
    });
}

} // namespace quillmere

#include "moc_scale_sheet.cpp"
