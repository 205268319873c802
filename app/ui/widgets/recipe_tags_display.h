#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace quillmere {

class RecipeTagChip;
class TagsDao;

// The tags of one recipe as coloured chips in flowing rows under the title. It asks for the
// tags when made and again on each reload of the screen; while a later answer is pending the
// previous chips stay, and before the first answer, on a failure or without tags it is hidden
// and takes no space. Read-only. Owned by the recipe screen; GUI thread.
class RecipeTagsDisplay final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeTagsDisplay)

public:
    static constexpr int kSpacing = 6;

    RecipeTagsDisplay(TagsDao& tags, QString recipeId, QWidget* parent = nullptr);
    // Shows tags the caller has just read with the recipe, without asking again.
    RecipeTagsDisplay(TagsDao& tags, QString recipeId, const QList<Tag>& known, QWidget* parent = nullptr);

    const QString& recipeId() const { return m_recipeId; }
    // Asks for the recipe's tags again.
    void reload();
    bool isAsking() const { return m_asking > 0; }
    QList<RecipeTagChip*> chips() const { return m_chips; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A query answered (or failed) and the chips show its outcome.
    void settled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTags(const QList<Tag>& tags);
    // Places the chips for a width; returns the height they take.
    int arrange(int width, bool apply) const;

    TagsDao& m_tags;
    QString m_recipeId;
    QList<RecipeTagChip*> m_chips;
    int m_asking = 0;
    quint64 m_generation = 0;
};

} // namespace quillmere
