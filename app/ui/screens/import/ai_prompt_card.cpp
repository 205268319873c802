/*
 * Builds the prompt card as a column of heading, explanation, copy button, toggle and the prompt
 * itself, on a tinted frame it paints. The card decides nothing on a press: it forwards the click
 * as a signal and changes its look only when setCopied or setPromptShown is called. Both setters
 * also run at the end of the constructor to give the buttons their first text and icon.
 */
#include "ui/screens/import/ai_prompt_card.h"

#include "theme/widget_theme.h"
#include "ui/screens/import/preview_palette.h"
#include "ui/screens/import/tinted_button_icon.h"
#include "ui/widgets/icon_view.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

AiPromptCard::AiPromptCard(const QString& heading, const QString& prompt, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("aiPromptCard"));
    // Colours taken from this copy go into style sheets and stay as they were at construction;
    // paintEvent fetches its own.
    const ColorScheme scheme = previewScheme(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(10);

    auto* headRow = new QHBoxLayout;
    headRow->setSpacing(10);
    headRow->addWidget(new IconView(QStringLiteral(":/icons/auto_awesome.svg"), 24,
        [](const AppColors& c) { return c.accent; }, this));
    auto* title = new QLabel(heading, this);
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    title->setFont(titleFont);
    headRow->addWidget(title, 1);
    column->addLayout(headRow);

    auto* explanation = new QLabel(QStringLiteral("Copy this prompt, paste it into any AI (ChatGPT, Claude, Gemini) along "
                                                  "with your recipe, then paste the response below."),
        this);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    explanation->setStyleSheet(QStringLiteral("color: %1;").arg(WidgetTheme::css(scheme.onSurfaceVariant)));
    column->addWidget(explanation);

    m_copy = new QPushButton(this);
    m_copy->setObjectName(QStringLiteral("aiCopyPromptButton"));
    m_copy->setMinimumHeight(44);
    column->addWidget(m_copy);

    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(QStringLiteral("aiViewPromptToggle"));
    m_toggle->setProperty("variant", QStringLiteral("text"));
    m_toggle->setFlat(true);
    QFont toggleFont = m_toggle->font();
    toggleFont.setPixelSize(12);
    m_toggle->setFont(toggleFont);
    m_toggle->setLayoutDirection(Qt::RightToLeft); // the chevron after the words
    column->addWidget(m_toggle, 0, Qt::AlignHCenter);

    m_prompt = new QLabel(prompt, this);
    m_prompt->setObjectName(QStringLiteral("aiPromptText"));
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setWordWrap(true);
    // Lets the user select the prompt by hand as well as through the copy button.
    m_prompt->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    m_prompt->setFont(mono);
    QColor well = scheme.onSurface;
    well.setAlphaF(0.05f);
    // The id selector keeps the background and padding on this label alone.
    m_prompt->setStyleSheet(QStringLiteral("#aiPromptText { background: %1; border-radius: 8px; padding: 10px; }")
            .arg(WidgetTheme::css(well)));
    m_prompt->hide();
    column->addWidget(m_prompt);

    // A click is passed on without touching the card, so the owner's flag and the shown state
    // change together when the owner calls the setter.
    connect(m_copy, &QPushButton::clicked, this, &AiPromptCard::copyRequested);
    connect(m_toggle, &QPushButton::clicked, this, &AiPromptCard::promptToggled);
    // These need all three members, since they write to the buttons and the prompt label without a
    // null check; keep them after the widgets are created.
    setCopied(false);
    setPromptShown(false);
}

// Text and icon are swapped together. The card runs no timer, so "Copied!" stays until a call with
// false.
void AiPromptCard::setCopied(bool copied)
{
    m_copy->setText(copied ? QStringLiteral("Copied!") : QStringLiteral("Copy Prompt"));
    m_copy->setIcon(tintedButtonIcon(this, copied ? QStringLiteral(":/icons/check.svg") : QStringLiteral(":/icons/content_copy.svg"),
        ButtonInk::filled));
}

// Updates the toggle and the prompt's visibility from the one flag, so the wording and chevron
// match what is on screen.
void AiPromptCard::setPromptShown(bool shown)
{
    m_toggle->setText(shown ? QStringLiteral("Hide prompt") : QStringLiteral("View prompt"));
    m_toggle->setIcon(tintedButtonIcon(this, shown ? QStringLiteral(":/icons/expand_less.svg") : QStringLiteral(":/icons/expand_more.svg"),
        ButtonInk::text, 16));
    m_prompt->setVisible(shown);
}

void AiPromptCard::paintEvent(QPaintEvent*)
{
    const ColorScheme scheme = previewScheme(this);
    QColor fill = scheme.primary;
    fill.setAlphaF(0.07f);
    QColor border = scheme.primary;
    border.setAlphaF(0.25f);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // The 1 px pen is centred on the outline, so the half-pixel inset keeps the whole border
    // inside the widget: at a width of 200 the path runs from 0.5 to 199.5 and the stroke covers 0
    // to 200.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

} // namespace quillmere

#include "moc_ai_prompt_card.cpp"
