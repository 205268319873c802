#pragma once

#include <QHash>
#include <QPixmap>
#include <QFont>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>

class QTextLayout;

namespace quillmere {


class IngredientLinesModel;

// Paints the editor's ingredient lines without a widget per line: an ingredient's dot, field and
// menu dots with its linked recipes below, a heading's section mark and bold title, or in sort mode
// a dense tile with a drag handle. Only the current line gets a live field (IngredientLineEdit),
// which writes every keystroke back to the model. Outline corners and dots are stamps made once per
// colours and pixel ratio, and each text is kept laid out. A typing row saves no painter state and
// sets each pen it draws with. Owned by its view; UI thread.
class IngredientLineDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientLineDelegate)

public:
    static constexpr int kIngredientHeight = 52;
    static constexpr int kHeadingHeight = 48;
    static constexpr int kLinkHeight = 26;
    static constexpr int kSortTileHeight = 40;

    struct RowColors {
        QColor accent;
        QColor ink;
        QColor muted;
        QColor outline;
        QColor raised;
    };
    // What every row of one paint shares: the theme's colours, the pixel ratio and the text
    // fonts resolved for the device.
    struct RowLook {
        RowColors colors;
        qreal ratio = 1.0;
        QFont text;
        QFont heading;
        QFont small;
    };

    // One line of text laid out for painting; only the delegate's own file makes them.
    struct ShapedText;

    explicit IngredientLineDelegate(QObject* parent = nullptr);

    // Rows painted between the two share one look, taken from the view's option and the
    // device it paints on: finding the theme walks the widget tree and copies it, and asking a
    // widget for its pixel ratio or its dpi finds its screen, which cost more than a row's marks.
    void beginPaint(const QStyleOptionViewItem& option, const QPaintDevice* device);
    void endPaint() { m_look.reset(); }

    void setSortMode(bool on) { m_sortMode = on; }
    bool isSortMode() const { return m_sortMode; }
    // Where the text field and the menu dots sit in a row's box.
    static QRect fieldRect(const QRect& row, bool isHeader);
    static QRect menuRect(const QRect& row);

    // A row's height in the current mode, read straight from the lines: the view sums it over
    // every row on each change of the list.
    int rowHeight(const IngredientLinesModel& model, int row) const;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Leaves an equal text alone: the model echoes every keystroke back, and setting the same
    // text again would move the cursor.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

signals:
    void menuRequested(int row, const QPoint& globalPos);
    void linesPasted(int row, const QString& wholeText);
    // Enter in a row's field: a new line below it, to type on.
    void nextLineRequested(int row);

private:
    // What every ingredient row repeats, drawn once for a set of colours and a pixel ratio:
    // stroking a rounded outline and a few antialiased dots on every row cost far more than
    // the row's text.
    struct Stamps {
        QRgb accent = 0;
        QRgb outline = 0;
        QRgb muted = 0;
        qreal ratio = 0;
        QPixmap dot;
        QPixmap corners;
        QPixmap menuDots;
        // Null at a pixel ratio that is not whole.
        QPixmap lead;
        QPixmap trail;
    };

    void paintSortTile(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    RowLook lookFor(const QStyleOptionViewItem& option, const QPaintDevice* device) const;
    static const Stamps& stamps(const QColor& accent, const QColor& outline, const QColor& muted, qreal ratio);
    // The text laid out once in that font, cut to `width` with an ellipsis when longer, so that
    // painting a row shapes its text once and a repaint not at all.
    const ShapedText& shapedText(const QString& text, const QFont& font, int width) const;
    // Draws the text in that font and the painter's pen, left in the box and centred on its
    // height.
    void drawShapedText(QPainter* painter, const QRect& box, const QString& text, const QFont& font) const;

    bool m_sortMode = false;
    std::optional<RowLook> m_look;
    // The few fonts a paint asks in (an ingredient's, a heading's, a link's).
    // Where the font sits in m_textFonts.
    qsizetype textFont(const QFont& font) const;

    // A text as laid out in one of m_textFonts and cut to one width; built for every painted
    // row, so it holds the text itself rather than a string joined from the three.
    struct TextKey {
        qsizetype font = 0;
        int width = 0;
        QString text;
        bool operator==(const TextKey&) const = default;
        friend size_t qHash(const TextKey& key, size_t seed = 0) { return qHashMulti(seed, key.font, key.width, key.text); }
    };
    mutable QHash<TextKey, std::shared_ptr<const ShapedText>> m_texts;
    mutable QList<QFont> m_textFonts;
};

} // namespace quillmere
