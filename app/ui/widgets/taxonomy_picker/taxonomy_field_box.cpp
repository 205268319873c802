/*
 * Builds a push button that looks like an input field, with its labels laid out inside it. The
 * constructor makes the fixed parts once: caption, leading icon, value area and arrow. showValue()
 * then refills the value area on each call, with either the placeholder or one label per text. The
 * labels let the mouse through, so a click anywhere in the box is a click of the button.
 */
#include "ui/widgets/taxonomy_picker/taxonomy_field_box.h"

#include "theme/theme_context.h"
#include "ui/widgets/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

TaxonomyFieldBox::TaxonomyFieldBox(QString caption, QString placeholder, QWidget* parent)
    : QPushButton(parent), m_placeholder(std::move(placeholder))
{
    // The style sheet selects by this name, so the border and background apply to the box and not
    // to the labels inside it.
    setObjectName(QStringLiteral("taxonomyFieldBox"));
    setMinimumHeight(56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without a theme the outline falls back to gray, and the hover border takes the same colour,
    // so hovering then shows no change.
    const auto theme = themeOf(parent ? parent : this);
    const QString outline = theme ? theme->colorScheme.outline.name() : QStringLiteral("gray");
    setStyleSheet(QStringLiteral("#taxonomyFieldBox { border: 1px solid %1; border-radius: 8px; text-align: left;"
                                 " background: palette(base); }"
                                 "#taxonomyFieldBox:hover { border-color: %2; }")
                      .arg(outline, theme ? theme->colorScheme.primary.name() : outline));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 4, 12, 6);
    column->setSpacing(2);
    m_caption = new QLabel(caption, this);
    QFont small = m_caption->font();
    small.setPixelSize(12);
    m_caption->setFont(small);
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(outline));
    column->addWidget(m_caption);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_leading = new QLabel(this);
    QFont emoji = m_leading->font();
    emoji.setPixelSize(20);
    m_leading->setFont(emoji);
    row->addWidget(m_leading);
    m_values = new QWidget(this);
    // Chips wrap: 6 px between chips, 4 px between runs.
    new FlowLayout(6, 4, m_values);
    // The stretch gives the value area all the spare width, which pushes the arrow to the right
    // edge.
    row->addWidget(m_values, 1);
    auto* arrow = new QLabel(QStringLiteral("\u25BE"), this);
    row->addWidget(arrow);
    column->addLayout(row);
    // A label that took the mouse would keep the press and the hover from the button below it.
    for (QLabel* label : {m_caption, m_leading, arrow})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_values->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts with the placeholder, so the value area is filled before the owner's first call.
    showValue({}, {}, {}, false);
}

QString TaxonomyFieldBox::leadingText() const
{
    return m_leading->text();
}

// Replaces the whole value. The texts are also kept in m_texts, from which shownTexts() and
// showsPlaceholder() answer.
void TaxonomyFieldBox::showValue(const QString& emoji, const QString& fallbackIcon, const QStringList& texts, bool asChips)
{
    m_texts = texts;
    m_leading->setText(emoji.isEmpty() ? fallbackIcon : emoji);
    // The cast relies on the constructor having installed a FlowLayout on m_values; another layout
    // there needs a change here too.
    auto* values = static_cast<FlowLayout*>(m_values->layout());
    values->clear();
    const auto theme = themeOf(this);
    if (texts.isEmpty()) {
        auto* placeholder = new QLabel(m_placeholder, m_values);
        placeholder->setStyleSheet(
            QStringLiteral("color: %1;").arg(theme ? theme->colorScheme.outline.name() : QStringLiteral("gray")));
        values->addWidget(placeholder);
    }
    for (const QString& text : texts) {
        auto* label = new QLabel(text, m_values);
        // A QLabel guesses the format by default; plain text makes a name such as "<b>Soup</b>"
        // appear as typed.
        label->setTextFormat(Qt::PlainText);
        const AppColors colors = appColors(this);
        if (asChips) {
            label->setObjectName(QStringLiteral("taxonomyFieldChip"));
            label->setStyleSheet(QStringLiteral("#taxonomyFieldChip { background: %1; color: %2; border-radius: 6px;"
                                                " padding: 1px 6px; }")
                                     .arg((theme ? theme->colorScheme.secondaryContainer : colors.surfaceHigh).name(),
                                         (theme ? theme->colorScheme.onSecondaryContainer : colors.ink).name()));
        } else {
            label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name()));
        }
        values->addWidget(label);
    }
    // Labels added to a box already on screen start hidden, and show() makes them visible now
    // instead of in a later event turn.
    for (QWidget* child : m_values->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->show();
    }
}

} // namespace quillmere

#include "moc_taxonomy_field_box.cpp"
