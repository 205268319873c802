#pragma once

#include "data/allergen.h"

#include <QList>
#include <QScrollArea>

#include <functional>
#include <map>

class QLabel;

namespace quillmere {

class AllergenTile;

// The first tab of the allergy page: a note, how many allergens are chosen, then the nine major
// allergens and every other one, each a tile with a check box. It only shows the page's working
// choice and reports clicks. Owned by the allergy page; GUI thread.
class MyAllergiesTab final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyAllergiesTab)

public:
    // The room kept under the last tile, so the floating save button never covers it.
    static constexpr int kBottomRoom = 100;

    explicit MyAllergiesTab(std::function<void(Allergen)> toggle, QWidget* parent = nullptr);

    // The major allergens in their fixed order; the others follow in enum order.
    static const QList<Allergen>& majorAllergens();

    void showSelection(const QList<Allergen>& selection);
    AllergenTile* tile(Allergen allergen) const;
    QLabel* countLabel() const { return m_count; }
    QWidget* content() const { return widget(); }

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();

    std::function<void(Allergen)> m_toggle;
    QList<QLabel*> m_headings;
    QList<QLabel*> m_subtitles;
    QLabel* m_count = nullptr;
    std::map<Allergen, AllergenTile*> m_tiles;
};

} // namespace quillmere
