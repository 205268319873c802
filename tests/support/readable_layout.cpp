/*
 * Finds layout faults in a shown widget tree, as lists of readable lines that are empty when
 * nothing was found, and measures how much of a widget is painted. Both fault checks walk the
 * visible widgets and ask textPlace where each text falls in its widget's own coordinates. The
 * tree must be visible first, because a hidden root gives an empty walk and so no faults. The ink
 * measurement stands apart and works on grabbed pixels.
 */
#include "support/readable_layout.h"

#include "ui/widgets/elided_label.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QStackedLayout>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <cstdlib>

namespace quillmere::test {

namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* elided = qobject_cast<const ElidedLabel*>(widget))
        return elided->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

QString nameOf(const QWidget* widget)
{
    QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                  : widget->objectName();
    // Line breaks are folded to spaces and the text is cut at 48 characters, which keeps each
    // fault on one short line.
    const QString text = textOf(widget).simplified();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(48));
    return name;
}

// Every visible widget below root, root first.
QList<const QWidget*> shownTree(const QWidget* root)
{
    QList<const QWidget*> out;
    if (!root->isVisible())
        return out;
    out << root;
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        // A child that is a window has its position in screen coordinates, not its parent's, so it
        // is left out.
        if (child->isVisible() && !child->isWindow())
            out << child;
    }
    return out;
}

// The part of rect (in widget's coordinates) its ancestors up to root leave on screen. A scroll
// area's view shows part of its content by design, so the walk stops there.
QRect leftVisible(const QWidget* widget, const QWidget* root, QRect rect)
{
    QPoint offset;
    for (const QWidget* w = widget; w != root; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        // The offset is the widget's position within the current parent, and moving the parent's
        // rect back by it gives widget coordinates. For a widget at x 80 in a parent 100 wide, a
        // text 30 wide at x 0 keeps 20.
        offset += w->pos();
        const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
        if (area && area->viewport() == parent)
            break;
        rect = rect.intersected(parent->rect().translated(-offset));
    }
    return rect;
}

// Where the text of a label or a push button is drawn, at the size it needs, and the part of the
// widget it must stay inside; an empty box for widgets without a text.
struct TextPlace {
    QRect box;
    QRect room;
};

TextPlace textPlace(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return {};
        // A wrapped label needs its narrowest width and the height its lines take at the present
        // width; an unwrapped one needs its full hint.
        const QSize need = label->wordWrap()
            ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
            : label->sizeHint();
        // The box is not shrunk to fit, so it sticks out where room is short: a right-aligned need
        // of 120 in a label 100 wide starts at -20.
        return {QStyle::alignedRect(label->layoutDirection(), label->alignment(), need, label->rect()), label->rect()};
    }
    if (const auto* elided = qobject_cast<const ElidedLabel*>(widget)) {
        if (elided->text().isEmpty())
            return {};
        // Elided by design in width; every line it keeps must fit, the last with its descent.
        const int lines = std::max<int>(1, int(elided->visibleLines().size()));
        const QFontMetrics metrics(elided->textFont());
        const int step = elided->hasHeightForWidth() ? elided->heightForWidth(elided->width()) / lines
                                                     : elided->minimumSizeHint().height();
        // The last line counts with the full font height where that exceeds the line step: 3 lines
        // with a step of 18 and a font height of 20 need 2 * 18 + 20 = 56.
        const QSize need(elided->width(), (lines - 1) * step + std::max(step, metrics.height()));
        return {QStyle::alignedRect(elided->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, need, elided->rect()),
            elided->rect()};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        if (button->text().isEmpty())
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (button->isFlat())
            option.features |= QStyleOptionButton::Flat;
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QSize need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        if (!button->icon().isNull())
            need.rwidth() += button->iconSize().width() + 4;
        // The text is centred in the padded contents and may run into the padding, not the border.
        return {QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, need, contents),
            button->rect().adjusted(1, 1, -1, -1)};
    }
    return {};
}

// The widgets a layout tree places; of a stack, only the page it shows.
void placedBy(const QLayout* layout, QList<QWidget*>& out)
{
    // Under StackAll the pages are all visible in the same rectangle and would be reported as
    // overlapping one another.
    if (const auto* stack = qobject_cast<const QStackedLayout*>(layout)) {
        if (QWidget* page = stack->currentWidget())
            out << page;
        return;
    }
    // Nested layouts are flattened, so widgets from different inner layouts are compared too; they
    // share one parent and so one coordinate system. Spacers hold neither a widget nor a layout
    // and add nothing.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget())
            out << widget;
        else if (const QLayout* inner = item->layout())
            placedBy(inner, out);
    }
}

} // namespace

QStringList clippedTexts(const QWidget* root)
{
    QStringList faults;
    for (const QWidget* widget : shownTree(root)) {
        const auto [box, room] = textPlace(widget);
        if (box.isEmpty())
            continue;
        if (!room.contains(box)) {
            faults << QStringLiteral("%1 needs %2x%3, has %4x%5")
                          .arg(nameOf(widget))
                          .arg(box.width())
                          .arg(box.height())
                          .arg(room.width())
                          .arg(room.height());
            // A text too big for its own widget is reported once and not checked against the
            // ancestors as well.
            continue;
        }
        const QRect seen = leftVisible(widget, root, box);
        if (seen != box)
            faults << QStringLiteral("%1 cut by an ancestor: text at %2, visible %3")
                          .arg(nameOf(widget), rectText(box), rectText(seen));
    }
    return faults;
}

QStringList overlappingSiblings(const QWidget* root)
{
    QStringList faults;
    for (const QWidget* parent : shownTree(root)) {
        if (!parent->layout())
            continue;
        QList<QWidget*> placed;
        placedBy(parent->layout(), placed);
        placed.removeIf([](const QWidget* w) { return !w->isVisible() || w->size().isEmpty(); });
        // What each one draws: its rect, and its text where that runs past the rect.
        QList<QRect> drawn;
        // The text box is moved by the widget's position because the geometry is in the parent's
        // coordinates. A widget without text has a null box, which leaves the geometry unchanged.
        for (const QWidget* widget : placed)
            drawn << (widget->geometry() | textPlace(widget).box.translated(widget->pos()));
        for (qsizetype i = 0; i < placed.size(); ++i) {
            // Starting after i reports each pair once. Neighbours that only touch pass: two
            // widgets 50 wide at x 0 and x 50 share no pixel.
            for (qsizetype j = i + 1; j < placed.size(); ++j) {
                if (!drawn[i].intersected(drawn[j]).isEmpty())
                    faults << QStringLiteral("%1 at %2 overlaps %3 at %4")
                                  .arg(nameOf(placed[i]), rectText(drawn[i]), nameOf(placed[j]), rectText(drawn[j]));
            }
        }
    }
    return faults;
}

// Takes the most frequent colour as the background and returns the size of the rectangle around
// the pixels that differ clearly from it, or 0x0 when none do.
QSizeF inkSize(QWidget* widget)
{
    const QPixmap picture = widget->grab();
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    // Starting below zero lets the first colour be taken; after that only a strictly higher count
    // replaces it.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The differences of the four channels are summed, which leaves faint edges out: with
            // equal alpha, a grey 32 away in each colour sums to 96 and is not ink, while 33 away
            // sums to 99 and is.
            if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background))
                    + std::abs(qBlue(p) - qBlue(background)) + std::abs(qAlpha(p) - qAlpha(background))
                > 96)
                ink |= QRect(x, y, 1, 1);
        }
    }
    // The grab is in device pixels, so ink 40 pixels wide at a ratio of 2 is returned as 20.
    return QSizeF(ink.size()) / picture.devicePixelRatio();
}

} // namespace quillmere::test
