#pragma once

#include "ui/screens/shopping/shop_member.h"
#include "ui/screens/shopping/shopping_group_mode.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

namespace quillmere {

class ElidedLabel;
class NetworkImageCache;
class ShoppingAvatarStack;
class ToolbarIconButton;
class TouchSegmentedBase;

// The header above the shopping items while nothing is selected: the list's name with the
// other lists' open count, the members' avatars, share and more; the grouping switch and the
// open-item count; and, where the user may edit, the add field, which is offered while the
// screen hands it an action. The title opens the list switcher. Owned by the shopping screen;
// GUI thread.
class ShoppingHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingHeader)

public:
    struct State {
        QString listName;
        int openCount = 0;
        int otherListsOpenCount = 0;
        ShoppingGroupMode mode = ShoppingGroupMode::section;
        QList<ShopMember> members;
        bool canEdit = true;
        bool operator==(const State&) const = default;
    };

    // What the title, share and more do.
    struct Actions {
        std::function<void(ShoppingGroupMode)> setMode;
        std::function<void()> openSwitcher;
        std::function<void()> share;
        std::function<void()> more;
    };

    ShoppingHeader(NetworkImageCache& pictures, QString apiBaseUrl, Actions actions, QWidget* parent = nullptr);

    void setState(const State& state);
    // What pressing the add field does; none leaves it drawn but not offered.
    void setAddAction(std::function<void()> action);

    // "+n" (or "+99+" from 100 on); empty when the other lists hold nothing open.
    static QString otherListsPill(int count);

    QString titleText() const;
    QString pillText() const;
    QString countText() const;
    QPushButton* titleArea() const { return m_titleArea; }
    ShoppingAvatarStack* avatars() const { return m_avatars; }
    ToolbarIconButton* shareButton() const { return m_share; }
    ToolbarIconButton* moreButton() const { return m_more; }
    TouchSegmentedBase* modeToggle() const { return m_toggle; }
    QWidget* addField() const { return m_addField; }

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();

    Actions m_actions;
    std::optional<State> m_state;
    QPushButton* m_titleArea = nullptr;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_pill = nullptr;
    ShoppingAvatarStack* m_avatars = nullptr;
    ToolbarIconButton* m_share = nullptr;
    ToolbarIconButton* m_more = nullptr;
    TouchSegmentedBase* m_toggle = nullptr;
    ElidedLabel* m_count = nullptr;
    QWidget* m_addField = nullptr;
    std::function<void()> m_addAction;
};

} // namespace quillmere
