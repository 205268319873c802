/*
 * Builds two stacked sign-in buttons whose faces are labels laid out inside the push buttons, and
 * passes clicks to the callbacks given at construction. Loading and Apple availability are kept as
 * separate flags, and both setters combine them for the Apple button, so they can be called in
 * either order. Colours and heights live in style sheets that are rebuilt from the current theme
 * at construction and again on palette or style changes.
 */
#include "ui/widgets/sign_in_buttons.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/widgets/progress_ring.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// A button whose face is a row of labels (a lead glyph and the text), centred.
QPushButton* labelledButton(const QString& lead, int leadSize, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, only child labels, so a screen reader needs the name
    // given here.
    button->setAccessibleName(text);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    // This stretch and the one after the labels keep the face centred. It also takes index 0 of
    // the row, which puts the lead glyph at index 1.
    row->addStretch(1);
    for (const auto& [part, size, weight] : {std::tuple{lead, leadSize, QFont::Bold}, std::tuple{text, 15, QFont::DemiBold}}) {
        // An empty lead adds no label and no spacing, so the text alone is centred.
        if (part.isEmpty())
            continue;
        auto* label = new QLabel(part, button);
        label->setTextFormat(Qt::PlainText);
        // The labels lie over the button; without this they would take part of its hover and
        // clicks.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font = label->font();
        font.setPixelSize(size);
        font.setWeight(weight);
        label->setFont(font);
        row->addWidget(label);
    }
    row->addStretch(1);
    return button;
}

} // namespace

SignInButtons::SignInButtons(const Look& look, std::function<void()> onGoogle, std::function<void()> onApple,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("signInButtons"));
    const auto l10n = contextCatalogue(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(look.spacing);
    m_google = labelledButton(QStringLiteral("G"), look.letterSize, l10n->continueWithGoogle(), this);
    m_google->setObjectName(QStringLiteral("signInGoogle"));
    // The lead label is created before the text label, so the first QLabel found is the G.
    m_letter = m_google->findChild<QLabel*>();
    m_ring = new ProgressRing(look.letterSize + 1, [](const AppColors& c) { return c.ink; }, m_google);
    m_ring->hide();
    // Index 1 is just after the leading stretch, in the place of the G. setLoading shows one of
    // the two at a time, so the text hardly moves.
    static_cast<QHBoxLayout*>(m_google->layout())->insertWidget(1, m_ring);
    // There is no Apple logo among the bundled glyphs; the text says which button it is.
    m_apple = labelledButton(QString(), 0, l10n->continueWithApple(), this);
    m_apple->setObjectName(QStringLiteral("signInApple"));
    m_height = look.height;
    for (QPushButton* button : {m_google, m_apple}) {
        button->setFixedHeight(look.height);
        column->addWidget(button);
    }
    // Both callbacks must be set, as calling an empty std::function throws.
    connect(m_google, &QPushButton::clicked, this, [onGoogle = std::move(onGoogle)] { onGoogle(); });
    connect(m_apple, &QPushButton::clicked, this, [onApple = std::move(onApple)] { onApple(); });
    // Comes last because it needs both buttons and m_height.
    applyTheme();
}

void SignInButtons::setLoading(bool loading)
{
    m_loading = loading;
    m_google->setEnabled(!loading);
    // When loading ends on a desktop without Apple sign-in, only the Google button is enabled
    // again.
    m_apple->setEnabled(!loading && m_appleAvailable);
    m_letter->setVisible(!loading);
    m_ring->setVisible(loading);
}

void SignInButtons::setAppleAvailable(bool available)
{
    m_appleAvailable = available;
    // Availability that arrives during a sign-in is remembered but does not enable the button;
    // setLoading(false) applies it.
    m_apple->setEnabled(!m_loading && available);
    // A disabled button shows its tooltip only when asked to.
    m_apple->setAttribute(Qt::WA_AlwaysShowToolTips, !available);
    m_apple->setToolTip(available ? QString() : contextCatalogue(this)->signInAppleUnavailable());
}

void SignInButtons::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyTheme();
}

// The Google style takes 2 off the height because its 1 px border is added above and below the
// content: 46 gives 44 plus 2. The Apple style has no border and uses the full height, so both
// buttons come out equal.
void SignInButtons::applyTheme()
{
    const AppColors colors = appColors(this);
    const std::optional<ThemeData> theme = themeOf(this);
    // Without a theme the palette decides: a window colour of lightness 30, on a scale to 255,
    // counts as dark and gives a white Apple button with black text.
    const bool dark = theme ? theme->brightness == Brightness::dark : palette().window().color().lightness() < 128;
    const QColor appleFill = dark ? QColor(Qt::white) : QColor(Qt::black);
    const QColor appleInk = dark ? QColor(Qt::black) : QColor(Qt::white);
    // Set only when they change: a style sheet set sends the change event that lands here. The
    // heights are in the sheet too: a style sheet's min-height replaces a fixed height on polish.
    const QString google = QStringLiteral("QPushButton#signInGoogle { background: transparent; border: 1px solid %1;"
                                          " border-radius: 12px; padding: 0; min-height: %3px; max-height: %3px; }"
                                          " QPushButton#signInGoogle QLabel { color: %2; background: transparent; }")
                               .arg(colors.border.name(QColor::HexArgb), colors.ink.name(QColor::HexArgb))
                               .arg(m_height - 2);
    // Each arg call fills the lowest numbered markers still open, so the calls must stay in this
    // order: fill and ink, height, then the two disabled colours.
    const QString apple = QStringLiteral("QPushButton#signInApple { background: %1; border: none; border-radius: 12px;"
                                         " padding: 0; min-height: %3px; max-height: %3px; }"
                                         " QPushButton#signInApple QLabel { color: %2; background: transparent; }"
                                         " QPushButton#signInApple:disabled { background: %4; }"
                                         " QPushButton#signInApple:disabled QLabel { color: %5; }")
                              .arg(appleFill.name(QColor::HexArgb), appleInk.name(QColor::HexArgb))
                              .arg(m_height)
                              .arg(colors.border.name(QColor::HexArgb), colors.inkMuted.name(QColor::HexArgb));
    if (m_google->styleSheet() != google)
        m_google->setStyleSheet(google);
    if (m_apple->styleSheet() != apple)
        m_apple->setStyleSheet(apple);
}

} // namespace quillmere

#include "moc_sign_in_buttons.cpp"
