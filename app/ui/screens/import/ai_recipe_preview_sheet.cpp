/*
 * Lays out a column of handle, counted header, scrolling card list and a bottom bar with the error
 * label and import button. The constructor builds the cards and the wording once from the given
 * recipes; afterwards setImporting and setError only switch the state of the bar. A click leaves
 * as importRequested and nothing here starts the import, so the owner answers it by calling those
 * two. They are independent: neither resets what the other has set.
 */
#include "ui/screens/import/ai_recipe_preview_sheet.h"

#include "theme/widget_theme.h"
#include "ui/screens/import/ai_recipe_preview_card.h"
#include "ui/screens/import/preview_palette.h"
#include "ui/screens/import/tinted_button_icon.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sheet_chrome.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Asked of the dialog so that it grows to its height cap, as a sheet filling it would.
constexpr int kDialogFillHeight = 4000;

} // namespace

// Exactly 1 takes the singular, so an empty list reads "0 Recipes Found".
QString AiRecipePreviewSheet::headerText(qsizetype count)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? QStringLiteral("Recipe") : QStringLiteral("Recipes"))
        + QStringLiteral(" Found");
}

// Also used by setImporting(false), which rebuilds the label from m_count once "Importing..." is
// over.
QString AiRecipePreviewSheet::buttonText(qsizetype count)
{
    return count < 2 ? QStringLiteral("Import to Cookbook") : QStringLiteral("Import %1 Recipes").arg(count);
}

AiRecipePreviewSheet::AiRecipePreviewSheet(const QList<Json>& recipes, bool fillsDialog, QWidget* parent)
    : QWidget(parent), m_count(recipes.size()), m_fillsDialog(fillsDialog)
{
    setObjectName(QStringLiteral("aiRecipePreviewSheet"));
    // Read once: the divider, bar border and error colours below are written into style sheets
    // from this scheme.
    const ColorScheme scheme = previewScheme(parent);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new SheetHandle(8, 4, this));

    auto* headerRow = new QHBoxLayout;
    headerRow->setContentsMargins(20, 8, 20, 12);
    headerRow->setSpacing(8);
    headerRow->addWidget(new IconView(QStringLiteral(":/icons/auto_awesome.svg"), 22,
        [](const AppColors& c) { return c.accent; }, this));
    m_header = new QLabel(headerText(m_count), this);
    m_header->setTextFormat(Qt::PlainText);
    QFont headerFont = m_header->font();
    headerFont.setPixelSize(18);
    headerFont.setBold(true);
    m_header->setFont(headerFont);
    headerRow->addWidget(m_header, 1);
    page->addLayout(headerRow);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(WidgetTheme::css(scheme.outlineVariant)));
    page->addWidget(divider);

    m_list = new QScrollArea(this);
    // The body follows the viewport's size, so the cards take the list's width and the stretch
    // after the last card takes spare height.
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMinimumHeight(80);
    auto* listBody = new QWidget(m_list);
    listBody->setObjectName(QStringLiteral("aiPreviewList"));
    // The id selector keeps the transparent background on the body; a bare rule would also apply
    // to the cards inside it.
    listBody->setStyleSheet(QStringLiteral("#aiPreviewList { background: transparent; }"));
    m_list->viewport()->setAutoFillBackground(false);
    auto* cards = new QVBoxLayout(listBody);
    cards->setContentsMargins(16, 12, 16, 12);
    cards->setSpacing(10);
    for (const Json& recipe : recipes) {
        auto* card = new AiRecipePreviewCard(recipe, AiRecipePreviewCard::itemIngredientCount(recipe),
            AiRecipePreviewCard::stepEntryCount(recipe), listBody);
        cards->addWidget(card);
        m_cards.append(card);
    }
    cards->addStretch(1);
    m_list->setWidget(listBody);
    page->addWidget(m_list, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("aiPreviewBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#aiPreviewBottomBar { border-top: 1px solid %1; }")
            .arg(WidgetTheme::css(scheme.outlineVariant)));
    auto* barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(16, 12, 16, 16);
    barColumn->setSpacing(8);
    m_error = new QLabel(bar);
    m_error->setObjectName(QStringLiteral("aiPreviewError"));
    // Shown literally, so an error text holding angle brackets is not read as markup.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QColor errorFill = scheme.error;
    // The same colour at 10% opacity fills the box behind the full-strength text.
    errorFill.setAlphaF(0.1f);
    m_error->setStyleSheet(QStringLiteral("#aiPreviewError { color: %1; background: %2; border-radius: 10px; padding: 8px 10px; }")
            .arg(WidgetTheme::css(scheme.error), WidgetTheme::css(errorFill)));
    m_error->hide();
    barColumn->addWidget(m_error);
    m_button = new QPushButton(tintedButtonIcon(parent, QStringLiteral(":/icons/add.svg"), ButtonInk::filled),
        buttonText(m_count), bar);
    m_button->setObjectName(QStringLiteral("aiPreviewImportButton"));
    m_button->setMinimumHeight(50);
    m_button->setDefault(true);
    barColumn->addWidget(m_button);
    // A child of the button outside any layout; setImporting places it by hand.
    m_spinner = new ProgressRing(16, [](const AppColors& c) { return c.inkMuted; }, m_button);
    m_spinner->hide();
    page->addWidget(bar);

    connect(m_button, &QPushButton::clicked, this, &AiRecipePreviewSheet::importRequested);
}

void AiRecipePreviewSheet::setImporting(bool importing)
{
    // A disabled button emits no clicked for a mouse press, so the user cannot request a second
    // import while one runs.
    m_button->setEnabled(!importing);
    m_button->setText(importing ? QStringLiteral("Importing...") : buttonText(m_count));
    m_button->setIcon(importing ? QIcon() : tintedButtonIcon(this, QStringLiteral(":/icons/add.svg"), ButtonInk::filled));
    if (importing) {
        // The ring sits just before the centred text.
        const int textWidth = m_button->fontMetrics().horizontalAdvance(m_button->text());
        // The text measured is the one set above. With a 300 px button, 90 px of text and a 16 px
        // ring, x is 105 - 16 - 8 = 81.
        const int x = (m_button->width() - textWidth) / 2 - m_spinner->width() - 8;
        // On a narrow button x can turn negative; the ring then stays 8 px from the left edge.
        m_spinner->move(std::max(8, x), (m_button->height() - m_spinner->height()) / 2);
    }
    m_spinner->setVisible(importing);
}

// No value clears and hides the label; a present but empty string still shows it, so pass nullopt
// to remove an error.
void AiRecipePreviewSheet::setError(const std::optional<QString>& error)
{
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
}

QSize AiRecipePreviewSheet::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    // Only the height is replaced; the width stays the layout's own hint.
    if (m_fillsDialog)
        hint.setHeight(kDialogFillHeight);
    return hint;
}

} // namespace quillmere

#include "moc_ai_recipe_preview_sheet.cpp"
