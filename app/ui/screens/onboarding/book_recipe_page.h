#pragma once

#include <QScrollArea>

class QLabel;
class QStackedWidget;

namespace quillmere {

class BookPictureFrame;
class RecipeTileView;
struct BookRecipe;

// One page of the book introduction: the picture in a gold frame (or the title's generated
// tile when the picture cannot be loaded), title, subtitle, ingredients in two columns and the
// opening of the method, with the page number as a Roman numeral in the corner. Scrolls when
// it does not fit. Owned by the book pager; UI thread.
class BookRecipePage final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookRecipePage)

public:
    explicit BookRecipePage(QWidget* parent = nullptr);

    // pageNumber runs 1 to 10.
    void setRecipe(const BookRecipe& recipe, int pageNumber);
    // Smaller picture, type and gaps, for windows under 700 high.
    void setCompact(bool compact);

    QString title() const;
    QString badgeText() const;
    bool showsGeneratedTile() const;
    bool isCompact() const { return m_compact; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applySizes();
    void placeBadge();

    QWidget* m_content = nullptr;
    BookPictureFrame* m_picture = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QList<QWidget*> m_rules;
    QList<QLabel*> m_headers;
    QLabel* m_leftColumn = nullptr;
    QLabel* m_rightColumn = nullptr;
    QWidget* m_excerpt = nullptr;
    QLabel* m_badge = nullptr;
    bool m_compact = false;
    int m_pageNumber = 0;
};

} // namespace quillmere
