/*
 * Renders an enhanced recipe from JSON in one pass: title, description, ingredients, then steps.
 * listOf() stands in an empty list when one is missing or has the wrong type, so its section shows
 * just the title. Each entry adds one row and one string, to m_ingredientTexts or m_stepNumbers,
 * so a string's index is the entry's position in its list. The JSON is read only during
 * construction and not kept.
 */
#include "ui/screens/recipe/enhance_result_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/recipe_view/enhance_answer.h"
#include "theme/theme_context.h"
#include "ui/screens/recipe/enhance_section_title.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// The default colour is invalid, which means no style sheet is set and the label keeps its
// inherited text colour.
QLabel* textLabel(const QString& text, QWidget* parent, bool bold = false, const QColor& color = {})
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    if (color.isValid())
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

// Returns a reference either into enhanced, which must outlive its use, or to the shared empty
// array. That array is static so the reference stays valid after the return.
const Json& listOf(const Json& enhanced, const char* key)
{
    static const Json empty = Json::array();
    if (!enhanced.is_object())
        return empty;
    const auto found = enhanced.find(key);
    return found != enhanced.end() && found->is_array() ? *found : empty;
}

} // namespace

EnhanceResultView::EnhanceResultView(const Json& enhanced, const QString& storedTitle, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("enhanceResultView"));
    const auto theme = themeOf(parent);
    const ColorScheme scheme = theme ? theme->colorScheme : ColorScheme{};
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    const QString answered = enhanceFieldText(enhanced, "title");
    m_title = textLabel(answered.isEmpty() ? storedTitle : answered, this, true);
    // Starts from the label's own font, so the bold set by textLabel() is kept.
    QFont big = m_title->font();
    big.setPixelSize(24);
    m_title->setFont(big);
    column->addWidget(m_title);
    // The order matters: operator[] on a const object needs an existing key, so contains() is
    // asked first. A description that isn't a string is left out.
    if (enhanced.is_object() && enhanced.contains("description") && enhanced["description"].is_string()) {
        const QString description = enhanceFieldText(enhanced, "description");
        if (!description.trimmed().isEmpty())
            column->addWidget(textLabel(description, this));
    }

    column->addWidget(new EnhanceSectionTitle(contextCatalogue(parent)->ingredientsTitle(), this));
    for (const Json& entry : listOf(enhanced, "ingredients")) {
        const QString name = enhanceFieldText(entry, "name");
        // A heading takes the full width and is recorded by its name alone, without the bar that
        // separates amount from name.
        if (isEnhanceHeadingEntry(entry)) {
            column->addWidget(textLabel(name, this, true, scheme.primary));
            m_ingredientTexts << name;
            continue;
        }
        QStringList prefix;
        // Empty parts are skipped, so no stray space appears. "200", "g" and "flour" show "200 g"
        // and record "200 g|flour"; "2" and "eggs" without a unit record "2|eggs"; "salt" alone
        // records "|salt".
        for (const char* key : {"amount", "unit"}) {
            const QString part = enhanceFieldText(entry, key).trimmed();
            if (!part.isEmpty())
                prefix << part;
        }
        auto* row = new QHBoxLayout();
        row->setSpacing(8);
        auto* amount = textLabel(prefix.join(QLatin1Char(' ')), this, true);
        // Fixed even for an empty amount, so the names line up in one column.
        amount->setFixedWidth(70);
        row->addWidget(amount, 0, Qt::AlignTop);
        row->addWidget(textLabel(name, this), 1);
        column->addLayout(row);
        m_ingredientTexts << prefix.join(QLatin1Char(' ')) + QLatin1Char('|') + name;
    }

    column->addWidget(new EnhanceSectionTitle(contextCatalogue(parent)->instructionsTitle(), this));
    int number = 0;
    // Step headings fall back to the primary colour when the scheme has no tertiary one.
    const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.primary;
    for (const Json& entry : listOf(enhanced, "steps")) {
        const QString instruction = enhanceFieldText(entry, "instruction");
        if (isEnhanceHeadingEntry(entry)) {
            // Restarts the count for the steps below. Two steps, a heading and one more step
            // record "1", "2", "" and "1".
            number = 0;
            column->addWidget(textLabel(instruction, this, true, tertiary));
            m_stepNumbers << QString();
            continue;
        }
        ++number;
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        auto* disc = new QLabel(QString::number(number), this);
        disc->setObjectName(QStringLiteral("enhanceStepNumber"));
        disc->setAlignment(Qt::AlignCenter);
        // Half of this side is the 12 pixel radius in the style sheet, which makes the square a
        // circle.
        disc->setFixedSize(24, 24);
        disc->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; font-weight: bold; }")
                .arg(scheme.primary.name(), scheme.onPrimary.name()));
        row->addWidget(disc, 0, Qt::AlignTop);
        row->addWidget(textLabel(instruction, this), 1);
        column->addLayout(row);
        m_stepNumbers << QString::number(number);
    }
}

} // namespace quillmere

#include "moc_enhance_result_view.cpp"
