#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

// A button drawn like a resting touch search box, with the search prompt; pressing it opens
// the search page on the window's navigation. Announced as one button with the prompt as its
// name. Owned by its parent; GUI thread.
class SearchFieldButton final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchFieldButton)

public:
    explicit SearchFieldButton(QWidget* parent = nullptr);

    static constexpr int kHeight = 46;
    QString prompt() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The prompt follows the window's language, found through the parent chain.
    void themeChanged() override;

private:
    void openSearch();
};

} // namespace quillmere
