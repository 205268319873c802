#pragma once

#include <QHash>
#include <QLabel>

namespace quillmere {

// The recipe's description under its title: wrapped, selectable plain text. A selectable label
// lays its text document out twice for every height it is asked for (once at the width, once
// back), and the page's layouts ask for the same width many times while the page fills in; this
// label answers a width it has already measured from memory until its font, style or margins
// change. Owned by its parent; GUI thread.
class RecipeDescriptionLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeDescriptionLabel)

public:
    explicit RecipeDescriptionLabel(const QString& text, QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    mutable QHash<int, int> m_heights;
};

} // namespace quillmere
