#pragma once

#include "ui/screens/share/shared_recipe_view.h"
#include "utils/json.h"

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace quillmere {

class ShareActionButton;

// The collapsible card of one shared recipe: its course emoji (or a plate) and title, and when
// expanded its full view, built the first time it opens so a long cookbook opens fast. A tile
// of a cookbook's recipes (`multi`) adds its own save button under the view; a tile of an
// included sub-recipe (`linked`) is a little smaller and shows the view alone. Collapsed at
// first. Owned by the viewer; GUI thread.
class SharedRecipeTile final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SharedRecipeTile)

public:
    enum class Kind { multi, linked };

    SharedRecipeTile(Kind kind, const Json& recipe, SharedPictures pictures, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    QString leading() const { return m_leading; }
    QString title() const { return m_title; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // Null until the tile first expands.
    SharedRecipeView* fullView() const { return m_view; }
    // Null for a linked tile and until the tile first expands.
    ShareActionButton* saveButton() const { return m_save; }

    // The multi tile's save; the button is disabled with a spinner while saving is set.
    void setSaveAction(std::function<void()> save) { m_saveAction = std::move(save); }
    void setSaving(bool saving);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int headerHeight() const;
    void buildBody();

    Kind m_kind = Kind::multi;
    Json m_recipe;
    SharedPictures m_pictures;
    QString m_leading;
    QString m_title;
    bool m_expanded = false;
    bool m_saving = false;
    bool m_hovered = false;
    std::function<void()> m_saveAction;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_body = nullptr;
    SharedRecipeView* m_view = nullptr;
    ShareActionButton* m_save = nullptr;
};

} // namespace quillmere
