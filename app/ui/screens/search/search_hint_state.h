#pragma once

#include <QWidget>

class QLabel;

namespace quillmere {

class IconView;

// What the search page shows before anything is typed: a 64-pixel search icon and the field's
// hint under it, both in the theme's outline colour, centred. Owned by its body; UI thread.
class SearchHintState final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchHintState)

public:
    explicit SearchHintState(QWidget* parent = nullptr);

    QLabel* hintLabel() const { return m_hint; }

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();

    IconView* m_icon = nullptr;
    QLabel* m_hint = nullptr;
};

} // namespace quillmere
