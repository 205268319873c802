#pragma once

#include <QListView>

namespace quillmere {

// The vertical list of recipe rows: at most a given width, centred with a least margin at each
// side. Never takes the
// keyboard focus: the list's keys are its screen's. Owned by its body; UI thread.
class RecipeRowList final : public QListView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeRowList)

public:
    struct Margins {
        int maxWidth = 0; // 0: the whole width
        int minSide = 0;
    };

    explicit RecipeRowList(Margins margins, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyMargins();

    Margins m_margins;
};

} // namespace quillmere
