/*
 * Builds the page's widgets once, in the constructor; after that `setRecipe` only exchanges their
 * contents and `applySizes` only their fonts, picture height and spacing, so one page can show any
 * number of recipes in turn. The text scrolls as the content widget, while the page number lies on
 * the viewport outside any layout and has to be placed by hand whenever its text or the viewport's
 * size changes.
 */
#include "ui/screens/onboarding/book_recipe_page.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/screens/onboarding/book_picture_frame.h"
#include "ui/screens/onboarding/book_recipes.h"
#include "ui/screens/onboarding/book_style.h"
#include "ui/screens/onboarding/flourish_rule.h"
#include "ui/screens/onboarding/preparation_opening.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quillmere {

namespace {

QLabel* bookLabel(QWidget* parent, Qt::Alignment alignment = Qt::AlignHCenter)
{
    auto* label = new QLabel(parent);
    // Recipe text is shown literally, even if it holds characters that look like markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    return label;
}

// A style sheet, not the palette: the dark theme's sheet would repaint a palette colour.
void setInk(QLabel* label, const QColor& ink)
{
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ink.name(QColor::HexArgb)));
}

// Each line after a gold bullet.
QString bulleted(const BookRecipe& recipe, int from, int to)
{
    // Takes the ingredients from `from` up to but not including `to`; an empty range gives an
    // empty string. The text is escaped because the columns are rich text, where a bare < or &
    // would be read as markup.
    const QString bullet = QStringLiteral("<span style=\"color:%1\">&bull;</span>&nbsp;&nbsp;").arg(book_style::kDarkGold.name());
    QStringList lines;
    for (int i = from; i < to; ++i)
        lines.append(bullet + QString::fromUtf8(recipe.ingredients.at(i)).toHtmlEscaped());
    return lines.join(QStringLiteral("<br>"));
}

} // namespace

BookRecipePage::BookRecipePage(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("bookRecipePage"));
    setFrameShape(QFrame::NoFrame);
    // The pager takes the arrow keys; the page only scrolls by wheel.
    setFocusPolicy(Qt::NoFocus);
    // The content follows the viewport's width, so long lines wrap and only vertical scrolling
    // remains.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The parchment shows through the page.
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));

    m_content = new QWidget(this);
    m_content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(8, 8, 8, 28);
    m_picture = new BookPictureFrame(m_content);
    m_title = bookLabel(m_content);
    setInk(m_title, book_style::kTitleInk);
    m_subtitle = bookLabel(m_content);
    setInk(m_subtitle, book_style::kSubtitleInk);

    // The headings are read from the catalogue here only, so they keep the wording they had when
    // the page was built.
    const auto l10n = contextCatalogue(this);
    const auto header = [&](const QString& text) {
        auto* label = bookLabel(m_content);
        label->setText(text.toUpper());
        setInk(label, book_style::kHeaderInk);
        // Remembered so that `applySizes` can reach the headings, which have no members of their
        // own.
        m_headers.append(label);
        return label;
    };
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    m_leftColumn = bookLabel(m_content, Qt::AlignLeft | Qt::AlignTop);
    m_rightColumn = bookLabel(m_content, Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* side : {m_leftColumn, m_rightColumn}) {
        // Overrides the plain text set by `bookLabel`, as the bullets are HTML.
        side->setTextFormat(Qt::RichText);
        setInk(side, book_style::kBodyInk);
        columns->addWidget(side, 1, Qt::AlignTop);
    }
    auto* excerpt = new PreparationOpening(m_content);
    // Stored as a plain QWidget; the casts back to PreparationOpening elsewhere hold because this
    // is the only assignment.
    m_excerpt = excerpt;

    column->addWidget(m_picture);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    m_rules.append(new FlourishRule(m_content));
    column->addWidget(m_rules.last());
    column->addWidget(header(l10n->ingredientsTitle()));
    column->addLayout(columns);
    m_rules.append(new FlourishRule(m_content));
    column->addWidget(m_rules.last());
    column->addWidget(header(l10n->preparationTitle()));
    column->addWidget(excerpt);
    // Takes up spare height, so a short recipe stays at the top instead of spreading out.
    column->addStretch(1);
    setWidget(m_content);

    // A child of the viewport, not of the content, so it stays in the corner while the text
    // scrolls beneath it.
    m_badge = new QLabel(viewport());
    m_badge->setObjectName(QStringLiteral("bookPageBadge"));
    m_badge->setFont(book_style::serif(15, false, true));
    setInk(m_badge, book_style::kDarkGold);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Comes last because it touches the picture, the labels and the layout created above.
    applySizes();
}

void BookRecipePage::setRecipe(const BookRecipe& recipe, int pageNumber)
{
    m_pageNumber = pageNumber;
    m_picture->setPicture(QStringLiteral("assets/images/default_recipes/") + QString::fromUtf8(recipe.picture),
        QString::fromUtf8(recipe.title));
    m_title->setText(QString::fromUtf8(recipe.title));
    m_subtitle->setText(QString::fromUtf8(recipe.subtitle));
    const int n = int(recipe.ingredients.size());
    // Rounds up, so an odd ingredient goes to the left: 8 split into 4 and 4, 7 into 4 and 3.
    const int firstColumn = (n + 1) / 2;
    m_leftColumn->setText(bulleted(recipe, 0, firstColumn));
    m_rightColumn->setText(bulleted(recipe, firstColumn, n));
    static_cast<PreparationOpening*>(m_excerpt)->setText(QString::fromUtf8(recipe.excerpt));
    m_badge->setText(romanNumeral(pageNumber));
    // No layout sizes the badge, and `placeBadge` works from its width; VIII needs more room than
    // I.
    m_badge->adjustSize();
    // The page is reused, so it would otherwise open at the scroll offset of the recipe before.
    verticalScrollBar()->setValue(0);
    placeBadge();
}

void BookRecipePage::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    applySizes();
}

QString BookRecipePage::title() const
{
    return m_title->text();
}

QString BookRecipePage::badgeText() const
{
    return m_badge->text();
}

bool BookRecipePage::showsGeneratedTile() const
{
    return m_picture->showsGeneratedTile();
}

void BookRecipePage::applySizes()
{
    const double body = m_compact ? 13.5 : 14.5;
    m_picture->setPictureHeight(m_compact ? 84 : 130);
    m_title->setFont(book_style::serif(m_compact ? 24 : 27, true));
    // The subtitle stays 1.5 above the body size: 15 when compact, 16 otherwise.
    m_subtitle->setFont(book_style::serif(body + 1.5, false, true));
    for (QLabel* header : m_headers)
        header->setFont(book_style::uncial(m_compact ? 13 : 14, 3));
    for (QLabel* side : {m_leftColumn, m_rightColumn})
        side->setFont(book_style::serif(body));
    static_cast<PreparationOpening*>(m_excerpt)->setTextSize(body);
    m_content->layout()->setSpacing(m_compact ? 4 : 10);
}

void BookRecipePage::resizeEvent(QResizeEvent* event)
{
    // The base class goes first so that the content and scroll bars are fitted before the badge is
    // placed.
    QScrollArea::resizeEvent(event);
    placeBadge();
}

void BookRecipePage::placeBadge()
{
    // In viewport coordinates: a badge of 30 by 20 in a viewport of 400 by 500 lands at 360, 474.
    m_badge->move(viewport()->width() - m_badge->width() - 10, viewport()->height() - m_badge->height() - 6);
    m_badge->raise();
}

} // namespace quillmere

#include "moc_book_recipe_page.cpp"
