#include "ui/screens/editor/ingredient_line_delegate.h"

#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/editor/ingredient_line_edit.h"
#include "ui/screens/editor/ingredient_lines_model.h"
#include "ui/widgets/recipe_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

struct RowColors {
    QColor accent;
    QColor ink;
    QColor muted;
    QColor outline;
    QColor raised;
};

RowColors colorsFor(const QStyleOptionViewItem& option)
{
    const auto theme = themeOf(option.widget);
    const QPalette& palette = option.palette;
    if (!theme)
        return {palette.color(QPalette::Highlight), palette.color(QPalette::Text),
            palette.color(QPalette::PlaceholderText), palette.color(QPalette::Mid), palette.color(QPalette::AlternateBase)};
    const ColorScheme& scheme = theme->colorScheme;
    return {scheme.primary, scheme.onSurface, scheme.onSurfaceVariant, scheme.outlineVariant, scheme.surfaceContainerHigh};
}

void paintMenuDots(QPainter* painter, const QRect& box, const QColor& color)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    const QPointF centre = QRectF(box).center();
    for (int i = -1; i <= 1; ++i)
        painter->drawEllipse(centre + QPointF(0, i * 5.5), 1.8, 1.8);
}

void paintSectionMark(QPainter* painter, const QRectF& box, const QColor& color)
{
    painter->setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    const double left = box.left() + 2;
    const double right = box.right() - 2;
    for (int i = 0; i < 3; ++i) {
        const double y = box.top() + 4 + i * 5;
        painter->drawLine(QPointF(i == 0 ? left : left + 4, y), QPointF(right, y));
    }
}

} // namespace

IngredientLineDelegate::IngredientLineDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QRect IngredientLineDelegate::fieldRect(const QRect& row, bool isHeader)
{
    const int height = isHeader ? kHeadingHeight : kIngredientHeight;
    return QRect(row.left() + 26, row.top() + 6, row.width() - 26 - 36, height - 12);
}

QRect IngredientLineDelegate::menuRect(const QRect& row)
{
    return QRect(row.right() - 32, row.top() + 10, 28, 32);
}

QSize IngredientLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (m_sortMode)
        return {option.rect.width(), kSortTileHeight};
    if (index.data(IngredientLinesModel::HeaderRole).toBool())
        return {option.rect.width(), kHeadingHeight};
    const auto links = index.data(IngredientLinesModel::LinkedTitlesRole).toStringList();
    return {option.rect.width(), kIngredientHeight + int(links.size()) * kLinkHeight};
}

void IngredientLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (m_sortMode) {
        paintSortTile(painter, option, index);
        return;
    }
    const RowColors colors = colorsFor(option);
    const bool isHeader = index.data(IngredientLinesModel::HeaderRole).toBool();
    const QString text = index.data(Qt::DisplayRole).toString();
    const auto l10n = contextCatalogue(option.widget);
    const QRect row = option.rect;
    const QRect field = fieldRect(row, isHeader);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = option.font;
    if (isHeader) {
        paintSectionMark(painter, QRectF(row.left() + 4, row.top() + 14, 18, 18), colors.accent);
        font.setBold(true);
        font.setPixelSize(14);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
        painter->setFont(font);
        painter->setPen(text.isEmpty() ? colors.muted : colors.accent);
        painter->drawText(field.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
            text.isEmpty() ? l10n->ingredientHeaderHint() : text);
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.accent);
        painter->drawEllipse(QPointF(row.left() + 12, field.center().y() + 0.5), 4, 4);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(field).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter->setPen(QPen(colors.outline, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(outline);
        font.setPixelSize(14);
        painter->setFont(font);
        painter->setPen(text.isEmpty() ? colors.muted : colors.ink);
        const QString shown = text.isEmpty() ? l10n->hintIngredientLine() : text;
        painter->drawText(field.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(font).elidedText(shown, Qt::ElideRight, field.width() - 20));

        // Linked recipes under the line, in link order.
        const auto* model = qobject_cast<const IngredientLinesModel*>(index.model());
        const QList<Recipe> linked = model ? model->linkedRecipes(index.row()) : QList<Recipe>{};
        QFont small = option.font;
        small.setPixelSize(12);
        int y = row.top() + kIngredientHeight;
        for (const Recipe& recipe : linked) {
            const QRectF arrow(row.left() + 20, y + 4, 14, 14);
            painter->setPen(QPen(colors.accent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawPolyline(QPolygonF(QList<QPointF>{arrow.topLeft() + QPointF(3, 1), arrow.topLeft() + QPointF(3, 9),
                arrow.topLeft() + QPointF(12, 9)}));
            const QRectF thumb(row.left() + 40, y + 2, 20, 20);
            const QPixmap picture = RecipeImage::thumbnail(recipe.imagePath.value_or(QString()), 40, thumb.size(), 4,
                painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
            if (!picture.isNull()) {
                painter->drawPixmap(thumb.topLeft(), picture);
            } else {
                QColor tint = colors.accent;
                tint.setAlphaF(0.2);
                painter->setPen(Qt::NoPen);
                painter->setBrush(tint);
                painter->drawRoundedRect(thumb, 4, 4);
            }
            painter->setFont(small);
            painter->setPen(colors.accent);
            const QRect titleBox(int(thumb.right()) + 8, y, row.right() - int(thumb.right()) - 16, kLinkHeight - 2);
            painter->drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(small).elidedText(recipe.title, Qt::ElideRight, titleBox.width()));
            y += kLinkHeight;
        }
    }
    paintMenuDots(painter, menuRect(row), colors.muted);
    painter->restore();
}

void IngredientLineDelegate::paintSortTile(QPainter* painter, const QStyleOptionViewItem& option,
    const QModelIndex& index) const
{
    const RowColors colors = colorsFor(option);
    const bool isHeader = index.data(IngredientLinesModel::HeaderRole).toBool();
    const QString text = index.data(Qt::DisplayRole).toString();
    const auto l10n = contextCatalogue(option.widget);
    const QRect row = option.rect.adjusted(4, 2, -4, -2);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.raised);
        painter->drawRoundedRect(QRectF(row), 12, 12);
    }
    if (isHeader) {
        paintSectionMark(painter, QRectF(row.left() + 8, row.center().y() - 8, 16, 16), colors.accent);
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.accent);
        painter->drawEllipse(QPointF(row.left() + 16, row.center().y() + 0.5), 4, 4);
    }
    QFont font = option.font;
    font.setPixelSize(14);
    font.setBold(isHeader);
    font.setItalic(text.isEmpty());
    painter->setFont(font);
    painter->setPen(text.isEmpty() ? colors.muted : (isHeader ? colors.accent : colors.ink));
    const QString shown = text.isEmpty() ? (isHeader ? l10n->emptyHeader() : l10n->emptyIngredient()) : text;
    const QRect textBox(row.left() + 34, row.top(), row.width() - 34 - 36, row.height());
    painter->drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(font).elidedText(shown, Qt::ElideRight, textBox.width()));
    // The drag handle: two rows of three dots.
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors.muted);
    const QPointF handle(row.right() - 20, row.center().y());
    for (int column = 0; column < 2; ++column) {
        for (int dot = -1; dot <= 1; ++dot)
            painter->drawEllipse(handle + QPointF(column * 6, dot * 5.5), 1.6, 1.6);
    }
    painter->restore();
}

QWidget* IngredientLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* edit = new IngredientLineEdit(parent);
    const auto l10n = contextCatalogue(parent);
    const bool isHeader = index.data(IngredientLinesModel::HeaderRole).toBool();
    edit->setPlaceholderText(isHeader ? l10n->ingredientHeaderHint() : l10n->hintIngredientLine());
    edit->setFrame(false);
    if (isHeader) {
        QFont font = edit->font();
        font.setBold(true);
        font.setPixelSize(14);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
        edit->setFont(font);
        edit->setProperty("ingredientHeading", true);
    }
    const QPersistentModelIndex where(index);
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { Q_EMIT const_cast<IngredientLineDelegate*>(this)->commitData(edit); });
    connect(edit, &IngredientLineEdit::linesPasted, this, [this, where](const QString& whole) {
        if (where.isValid())
            Q_EMIT const_cast<IngredientLineDelegate*>(this)->linesPasted(where.row(), whole);
    });
    return edit;
}

void IngredientLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // The model echoes every keystroke back; setting the same text again would move the cursor.
    if (edit && edit->text() != text)
        edit->setText(text);
}

void IngredientLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void IngredientLineDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
    const QModelIndex& index) const
{
    const bool isHeader = index.data(IngredientLinesModel::HeaderRole).toBool();
    editor->setGeometry(fieldRect(option.rect, isHeader).adjusted(6, 4, -6, -4));
}

bool IngredientLineDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    if (!m_sortMode && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && menuRect(option.rect).contains(mouse->position().toPoint())) {
            Q_EMIT menuRequested(index.row(), mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace quillmere
