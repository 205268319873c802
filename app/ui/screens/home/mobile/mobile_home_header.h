#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace quillmere {

class PaintedButton;
class SearchFieldButton;

// The top of the mobile home: the greeting, the cookbook switcher (the cookbook's name, a
// chevron and the recipe count) with the round craving button beside them when it is offered,
// and the search field button below. Owned by the page; GUI thread.
class MobileHomeHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MobileHomeHeader)

public:
    struct Parts {
        QString greeting;
        QString cookbookName;
        qsizetype recipeCount = 0;
        bool craving = false;
    };

    MobileHomeHeader(std::function<void()> openPicker, std::function<void()> openCraving, QWidget* parent = nullptr);

    void setParts(const Parts& parts);
    void setInset(int inset);

    QLabel* greetingLabel() const { return m_greeting; }
    PaintedButton* switcher() const { return m_switcher; }
    // Shown only while the craving button is offered.
    PaintedButton* cravingButton() const { return m_craving; }
    SearchFieldButton* searchButton() const { return m_search; }
    // What the switcher says: the name, and " · " with the count when there are recipes.
    QString switcherText() const;

private:
    QLabel* m_greeting = nullptr;
    PaintedButton* m_switcher = nullptr;
    PaintedButton* m_craving = nullptr;
    SearchFieldButton* m_search = nullptr;
    Parts m_parts;
};

} // namespace quillmere
