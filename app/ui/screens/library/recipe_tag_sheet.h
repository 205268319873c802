#pragma once

#include "database/tags_dao.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QPushButton;
class QVBoxLayout;

namespace quillmere {

class RecipeListController;

// The tag filter of the recipe list, the content of an adaptive sheet: every tag of the library,
// live, each a row with its icon, its colour dot and a check box; "Clear" empties the filter.
// Ticks go straight to the list's controller, so the list behind filters as they change.
// Owned by its sheet; UI thread.
class RecipeTagSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeTagSheet)

public:
    RecipeTagSheet(const TagsDao& tags, RecipeListController& controller, QWidget* parent = nullptr);

    // The colour of a tag's dot: its stored "#RRGGBB", else the fallback (the theme's primary).
    static QColor dotColor(const std::optional<QString>& stored, const QColor& fallback);

    QPushButton* clearButton() const { return m_clear; }
    QCheckBox* checkBoxOf(const QString& tagId) const;
    bool hasTags() const { return m_tags.has_value(); }

private:
    void rebuild();
    void syncChecks();

    RecipeListController& m_controller;
    std::unique_ptr<WatchStream<QList<Tag>>> m_stream;
    std::optional<QList<Tag>> m_tags;
    QPushButton* m_clear = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QHash<QString, QCheckBox*> m_checks;
};

} // namespace quillmere
