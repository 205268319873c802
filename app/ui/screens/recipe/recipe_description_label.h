#pragma once

#include "ui/widgets/kept_size_label.h"

namespace quillmere {

// The recipe's description under its title: wrapped, selectable plain text. A selectable label
// lays its text document out twice for every size it works out (once at the width, once back),
// and working out its hints tries half a dozen widths; its sizes are kept between pages, so a
// page opened again lays the document out only to paint it. Owned by its parent; GUI thread.
class RecipeDescriptionLabel final : public KeptSizeLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeDescriptionLabel)

public:
    explicit RecipeDescriptionLabel(const QString& text, QWidget* parent = nullptr);
};

} // namespace quillmere
