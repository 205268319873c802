/*
 * Lets the user try text sizes on a preview while each step is applied at once. A slider move
 * becomes a factor, is shown, goes to the apply callback, and the factor that comes back is shown
 * in its place. showValue is the one path that updates slider, percentage and preview together,
 * and it silences the slider so that a correction is not taken for a new step.
 */
#include "ui/screens/settings/text_scale_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/font_size_sheet.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/plain_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace quillmere {

namespace {

// The slider works in whole tenths because QSlider holds integers: 8 stands for 0.8 and 13 for
// 1.3.
constexpr int kScaleTenthsMin = 8;
constexpr int kScaleTenthsMax = 13;

QLabel* scaleSheetLabel(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent)
{
    QLabel* label = plainTextLabel(text, pixelSize, QFont::Weight(weight), color, parent);
    return label;
}

} // namespace

TextScaleSheet::TextScaleSheet(double stored, std::function<double(double)> apply, QWidget* parent)
    : QWidget(parent)
    , m_apply(std::move(apply))
    , m_value(stored)
{
    setObjectName(QStringLiteral("textScaleSheet"));
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(0);
    column->addWidget(new SheetHandle(0, 20, this));
    QLabel* title = scaleSheetLabel(l10n->textSize(), 18, 700, colors.ink, this);
    title->setObjectName(QStringLiteral("settingsPickerTitle"));
    column->addWidget(title);
    column->addSpacing(8);
    auto* subtitle = scaleSheetLabel(l10n->settingsTextSizeSubtitle(), 13, 400, colors.inkSecondary, this);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addSpacing(24);

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("textScalePreview"));
    // The id selector limits the rule to the card, so the labels inside do not get a background of
    // their own; it must match the object name set above.
    card->setStyleSheet(QStringLiteral("#textScalePreview { background: %1; border-radius: 12px; }").arg(colors.surfaceHigh.name()));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 16, 16, 16);
    cardColumn->setSpacing(0);
    // The order counts: showValue pairs these labels by index with its base sizes 12, 16 and 14.
    m_preview = {scaleSheetLabel(l10n->importPreview(), 12, 400, colors.inkMuted, card),
        scaleSheetLabel(l10n->textSizePreviewRecipe(), 16, 700, colors.ink, card),
        scaleSheetLabel(l10n->textSizePreviewIngredients(), 14, 400, colors.inkSecondary, card)};
    for (QLabel* line : m_preview)
        line->setWordWrap(true);
    cardColumn->addWidget(m_preview[0]);
    cardColumn->addSpacing(4);
    cardColumn->addWidget(m_preview[1]);
    cardColumn->addSpacing(2);
    cardColumn->addWidget(m_preview[2]);
    column->addWidget(card);
    column->addSpacing(24);

    auto* row = new QHBoxLayout;
    row->addWidget(scaleSheetLabel(QStringLiteral("A"), 12, 700, colors.inkMuted, this));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("textScaleSlider"));
    m_slider->setRange(kScaleTenthsMin, kScaleTenthsMax);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    row->addWidget(m_slider, 1);
    row->addWidget(scaleSheetLabel(QStringLiteral("A"), 20, 700, colors.inkMuted, this));
    column->addLayout(row);
    column->addSpacing(4);
    m_percent = scaleSheetLabel({}, 14, 600, colors.accent, this);
    m_percent->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_percent);
    column->addSpacing(16);
    column->addStretch(1);

    // Comes before the connection below. setRange has already moved the slider from 0 up to 8, and
    // neither that jump nor this first display may reach apply.
    showValue(stored);
    // Slider position 11 gives 1.1, which is shown before apply runs. If apply then answers 1.0,
    // the second showValue moves the slider back to 10 and m_value follows. Without a callback the
    // chosen value simply stays.
    connect(m_slider, &QSlider::valueChanged, this, [this](int tenths) {
        m_value = tenths / 10.0;
        showValue(m_value);
        if (m_apply)
            showValue(m_value = m_apply(m_value));
    });
}

QString TextScaleSheet::sliderLabel() const
{
    // The tooltip is where showValue keeps the slider's text, so there is no second copy to keep
    // in step.
    return m_slider->toolTip();
}

void TextScaleSheet::showValue(double value)
{
    {
        // Without the blocker setValue would emit valueChanged and call apply again from inside
        // the handler. The inner scope ends the silence as soon as the slider is set.
        const QSignalBlocker quiet(m_slider);
        // Rounds to the nearest step, so a stored 1.16 puts the slider at 12; QSlider itself
        // clamps to 8..13.
        m_slider->setValue(int(std::lround(value * 10)));
    }
    const QString percent = FontSizeSheet::percentLabel(value);
    m_slider->setToolTip(percent);
    m_percent->setText(percent);
    // Unscaled pixel sizes, one for each preview label. Scaling starts from these and not from the
    // label's present font, so repeated steps do not compound: at 1.3 the title is 16 * 1.3 =
    // 20.8, drawn at 21. The lower bound of 1 is there because QFont refuses a pixel size of zero
    // or less.
    const int sizes[] = {12, 16, 14};
    for (qsizetype i = 0; i < m_preview.size(); ++i) {
        QFont font = m_preview[i]->font();
        font.setPixelSize(std::max(1, int(std::lround(sizes[i] * value))));
        m_preview[i]->setFont(font);
    }
}

AdaptiveSheet* TextScaleSheet::open(QWidget* context, double stored, std::function<double(double)> apply)
{
    // Both lambdas hold copies of the size and the callback, so neither depends on the locals of
    // this call.
    return showAdaptiveSheet(context, [stored, apply](QWidget* host) {
        return new DialogScrollHost([stored, apply](QScrollArea* scroller) { return new TextScaleSheet(stored, apply, scroller); },
            host);
    });
}

} // namespace quillmere

#include "moc_text_scale_sheet.cpp"
