#pragma once

#include <QLabel>

namespace quillmere {

// The recipe's description under its title: wrapped, selectable plain text. A selectable label
// lays its text document out twice for every size it works out (once at the width, once back),
// and working out its hints tries half a dozen widths; a new page makes a new label and would
// do all of that again. The label's sizes are kept, keyed by what they depend on (text, font,
// margins, widest width), and shared between labels, so a page opened again lays the document
// out only to paint it. Owned by its parent; GUI thread.
class RecipeDescriptionLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeDescriptionLabel)

public:
    explicit RecipeDescriptionLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    struct Sizes;
    // The kept sizes for the label as it is now.
    Sizes& sizes() const;
};

} // namespace quillmere
