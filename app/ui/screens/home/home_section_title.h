#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace quillmere {

class HomeTextButton;

// The heading over a section of the desktop home: 32 above, 12 below, the title at 19
// semi-bold and, when the section has more to show, "See all". Owned by its section; GUI thread.
class HomeSectionTitle final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeSectionTitle)

public:
    HomeSectionTitle(const QString& title, QWidget* parent = nullptr);

    // Shows "See all" running action, or hides it for an empty action.
    void setSeeAll(std::function<void()> action);

    QLabel* titleLabel() const { return m_title; }
    HomeTextButton* seeAllButton() const { return m_seeAll; }

private:
    QLabel* m_title = nullptr;
    HomeTextButton* m_seeAll = nullptr;
    std::function<void()> m_action;
};

} // namespace quillmere
