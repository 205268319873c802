/*
 * Shows the recipe text scale and writes changes back through the notifier. A slider move or a
 * reset goes to the notifier; its change signal, or a failed write, comes back through
 * showScale(), which sets the slider, the percentage and the preview fonts together. The notifier
 * is held by reference and must outlive the sheet. The scale is a factor, which the slider holds
 * in tenths.
 */
#include "ui/widgets/font_size_sheet.h"

#include "l10n/app_localizations.h"
#include "providers/recipe_font_scale_notifier.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/adaptive_sheet.h"
#include "utils/diagnostics.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace quillmere {
namespace {

// The slider works in tenths: 8 to 16 is 0.8 to 1.6 in its 8 divisions.
constexpr int kTenths = 10;

QLabel* sizedLabel(const QString& text, int pixelSize, QFont::Weight weight, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

} // namespace

FontSizeSheet::FontSizeSheet(RecipeFontScaleNotifier& scale, const Texts& texts, QWidget* parent)
    : QWidget(parent), m_scale(scale)
{
    auto* column = new QVBoxLayout(this);
    // Grow with the preview rather than clip it at large scales.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    column->addWidget(sizedLabel(texts.textSize, 22, QFont::Bold, this));

    auto* preview = new QFrame(this);
    preview->setObjectName(QStringLiteral("fontSizePreview"));
    preview->setStyleSheet(
        QStringLiteral("#fontSizePreview { background: palette(alternate-base); border-radius: 12px; }"));
    auto* previewColumn = new QVBoxLayout(preview);
    m_preview = {sizedLabel(texts.ingredientPreview, 16, QFont::Medium, preview),
        sizedLabel(QStringLiteral("• 2 cups all-purpose flour"), 15, QFont::Normal, preview),
        sizedLabel(QStringLiteral("• 1 tsp vanilla extract"), 15, QFont::Normal, preview)};
    for (QLabel* line : m_preview)
        previewColumn->addWidget(line);
    column->addWidget(preview);

    auto* row = new QHBoxLayout;
    row->addWidget(sizedLabel(QStringLiteral("A"), 14, QFont::Normal, this));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(int(RecipeFontScaleNotifier::minScale * kTenths),
        int(RecipeFontScaleNotifier::maxScale * kTenths));
    m_slider->setSingleStep(1);
    // The default page step of 10 would jump across the whole range of 8 steps.
    m_slider->setPageStep(1);
    row->addWidget(m_slider, 1);
    m_sliderLabel = sizedLabel({}, 14, QFont::Normal, this);
    m_sliderLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserves room for the label at the top of the range, so the slider keeps its length as the
    // text grows from 80% to 160%.
    m_sliderLabel->setMinimumWidth(m_sliderLabel->fontMetrics().horizontalAdvance(percentLabel(1.6)));
    row->addWidget(m_sliderLabel);
    row->addWidget(sizedLabel(QStringLiteral("A"), 22, QFont::Bold, this));
    column->addLayout(row);

    m_resetButton = new QPushButton(texts.resetToDefault, this);
    m_resetButton->setFlat(true);
    column->addWidget(m_resetButton, 0, Qt::AlignHCenter);

    showScale(m_scale.value());
    connect(m_slider, &QSlider::valueChanged, this,
        [this](int tenths) { keepOrShowStored(m_scale.setScale(double(tenths) / kTenths)); });
    connect(m_resetButton, &QPushButton::clicked, this, [this] { keepOrShowStored(m_scale.reset()); });
    connect(&m_scale.state(), &ChangeNotifier::changed, this, [this] { showScale(m_scale.value()); });
}

FontSizeSheet::~FontSizeSheet() = default;

QString FontSizeSheet::percentLabel(double scale)
{
    // Rounds rather than truncates, so a product that floating point leaves just under a whole
    // percent does not lose one.
    return QString::number(std::lround(scale * 100)) + u'%';
}

void FontSizeSheet::keepOrShowStored(const PreferenceWriteResult& written)
{
    // Success draws nothing here; the changed connection is there for that. After a failure the
    // slider already stands at the refused value and has to be put back.
    if (written.ok)
        return;
    logLine(u"Settings", QStringLiteral("font scale not stored: ") + written.error);
    showScale(m_scale.value());
}

void FontSizeSheet::showScale(double scale)
{
    {
        // Without the blocker, showing a scale would emit valueChanged and store it again, rounded
        // to tenths: 1.25 puts the slider at 13, which would be stored as 1.3.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(int(std::lround(scale * kTenths)));
    }
    m_sliderLabel->setText(percentLabel(scale));
    // Base sizes in the order of m_preview, equal to those given in the constructor. A preview
    // line added there needs an entry here, or the loop reads past the array. At scale 1.6 the
    // first line comes to 25.6, rounded to 26 pixels.
    const int sizes[] = {16, 15, 15};
    for (qsizetype i = 0; i < m_preview.size(); ++i) {
        QFont font = m_preview[i]->font();
        font.setPixelSize(std::max(1, int(std::lround(sizes[i] * scale))));
        m_preview[i]->setFont(font);
    }
}

AdaptiveSheet* showFontSizeSheet(QWidget* context, RecipeFontScaleNotifier& scale)
{
    const auto l10n = contextCatalogue(context);
    const FontSizeSheet::Texts texts{l10n->textSize(), l10n->ingredientPreview(), l10n->resetToDefault()};
    return showAdaptiveSheet(context, [&scale, texts](QWidget* host) {
        return new FontSizeSheet(scale, texts, host);
    });
}

} // namespace quillmere

#include "moc_font_size_sheet.cpp"
