/*
 * Lays out one selectable recipe line in the constructor and afterwards answers paint and mouse
 * events for it. The check box itself holds the checked state, which setChecked() and isChecked()
 * pass through. A click on the box and a click elsewhere on the row take different paths, but both
 * end in one call of the toggled callback; setChecked() makes none.
 */
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_row.h"

#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/elided_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Without a theme a default scheme comes back, so callers test a colour with isValid() and fall
// back on another.
ColorScheme schemeOf(const QWidget* widget)
{
    if (const auto theme = themeOf(widget))
        return theme->colorScheme;
    return {};
}

QLabel* iconLabel(const QString& path, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(AppIcons::pixmap(path, size, color, parent->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

} // namespace

SubRecipeSelectionRow::SubRecipeSelectionRow(const SubRecipeSelectionItem& item, SubRecipeAction action,
    RecipeImageServices images, std::function<void()> toggled, QWidget* parent)
    : QWidget(parent), m_item(item), m_toggled(std::move(toggled))
{
    setObjectName(item.isMain ? QStringLiteral("subRecipeMainRow") : QStringLiteral("subRecipeRow"));
    setCursor(Qt::PointingHandCursor);
    const ColorScheme scheme = schemeOf(parent);
    const AppColors colors = appColors(parent);
    const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;

    auto* row = new QHBoxLayout(this);
    // A main row's content starts at 8 + 8 = 16, a sub-recipe's at 32 + 8 = 40, so sub-recipes
    // stand 24 pixels further in.
    row->setContentsMargins((item.isMain ? kMainIndent : kSubIndent) + 8, 6, 10, 6);
    row->setSpacing(8);

    m_box = new QCheckBox(this);
    m_box->setChecked(true);
    if (action == SubRecipeAction::remove) {
        QPalette palette = m_box->palette();
        palette.setColor(QPalette::Highlight, scheme.error.isValid() ? scheme.error : colors.error);
        m_box->setPalette(palette);
    }
    // clicked is not emitted by setChecked() or toggle(), so code that sets the box triggers no
    // callback, and mouseReleaseEvent() can make its own call without a second one following.
    connect(m_box, &QCheckBox::clicked, this, [this] {
        if (m_toggled)
            m_toggled();
    });
    row->addWidget(m_box);
    if (!item.isMain)
        row->addWidget(iconLabel(QStringLiteral(":/icons/subdirectory_arrow_right.svg"), colors.inkMuted, 18, this));

    RecipeImageSource source;
    source.imagePath = item.imagePath.value_or(QString());
    source.recipeId = item.id;
    source.title = item.title;
    source.cacheHeight = 320;
    auto* picture = new RecipeImage(images, source, 44.0, 44.0, this);
    picture->setFixedSize(44, 44);
    // Lets presses on the picture fall through to the row, which then toggles as it does
    // elsewhere.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);

    auto* lines = new QVBoxLayout();
    lines->setSpacing(2);
    auto* first = new QHBoxLayout();
    first->setSpacing(6);
    if (item.isMain)
        first->addWidget(iconLabel(QStringLiteral(":/icons/menu_book.svg"), scheme.primary.isValid() ? scheme.primary : colors.accent, 16, this));
    auto* title = new ElidedLabel(item.title, TextLook(15, item.isMain ? 600 : 500),
        [](const AppColors& c) { return c.ink; }, 1, this);
    title->setObjectName(QStringLiteral("subRecipeTitle"));
    first->addWidget(title, 1);
    lines->addLayout(first);
    if (item.subtitle) {
        auto* meta = new ElidedLabel(*item.subtitle, TextLook(12, 400), [](const AppColors& c) { return c.inkMuted; }, 1, this);
        meta->setObjectName(QStringLiteral("subRecipeSubtitle"));
        lines->addWidget(meta);
    }
    // An unset count and a count of 0 differ: unset adds no label and leaves m_usage null, 0 gives
    // the used-nowhere text in the outline colour, and 3 gives the text for three others in the
    // tertiary one.
    if (item.linkCount) {
        const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
        const qint64 count = *item.linkCount;
        m_usage = new QLabel(count == 0 ? l10n->subRecipeUsedNowhere() : l10n->subRecipeUsedInOthers(int(count)), this);
        m_usage->setObjectName(QStringLiteral("subRecipeUsage"));
        m_usage->setTextFormat(Qt::PlainText);
        QFont font = m_usage->font();
        font.setItalic(true);
        font.setPixelSize(12);
        m_usage->setFont(font);
        // The app's style sheet colours labels, so the colour goes the same way.
        const QColor ink = count == 0 ? (scheme.outline.isValid() ? scheme.outline : colors.inkMuted) : tertiary;
        m_usage->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
        lines->addWidget(m_usage);
    }
    row->addLayout(lines, 1);
}

void SubRecipeSelectionRow::setChecked(bool checked)
{
    m_box->setChecked(checked);
}

bool SubRecipeSelectionRow::isChecked() const
{
    return m_box->isChecked();
}

QRect SubRecipeSelectionRow::frameRect() const
{
    // In a row 300 wide and 56 high this starts at (8, 1) and measures 290 by 54.
    return rect().adjusted(kMainIndent, 1, -2, -1);
}

void SubRecipeSelectionRow::paintEvent(QPaintEvent*)
{
    if (!m_item.isMain)
        return;
    const ColorScheme scheme = schemeOf(this);
    QColor border = scheme.primary.isValid() ? scheme.primary : appColors(this).accent;
    border.setAlphaF(0.3f);
    QColor fill = scheme.primaryContainer.isValid() ? scheme.primaryContainer : appColors(this).accent;
    fill.setAlphaF(0.15f);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(fill);
    // The one-pixel pen is centred on the outline, so half a pixel inward keeps the whole stroke
    // inside the frame.
    painter.drawRoundedRect(QRectF(frameRect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

void SubRecipeSelectionRow::mousePressEvent(QMouseEvent* event)
{
    // Taken, so the release comes back here.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void SubRecipeSelectionRow::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the row leaves the box alone, so a press can be called off by dragging
    // away.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // toggle() emits no clicked signal, so the callback has to be called by hand, after the box
    // has its new state for isChecked() to report.
    m_box->toggle();
    if (m_toggled)
        m_toggled();
}

} // namespace quillmere

#include "moc_sub_recipe_selection_row.cpp"
