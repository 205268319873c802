#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace quillmere {

class AppContextMenu;
class PaintedButton;
struct ContextMenuItem;

// The desktop home's add button: "Add Recipe" joined to a chevron whose menu offers importing,
// scanning a cookbook's barcode and the import guides, all for the cookbook it was made for.
// Owned by the home's header; GUI thread.
class AddRecipeSplitButton final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddRecipeSplitButton)

public:
    explicit AddRecipeSplitButton(const QString& cookbookId, QWidget* parent = nullptr);

    const QString& cookbookId() const { return m_cookbookId; }
    PaintedButton* addButton() const { return m_add; }
    PaintedButton* menuButton() const { return m_menu; }
    // The menu's entries in order (tests run their actions).
    std::vector<ContextMenuItem> menuItems();
    AppContextMenu* openMenu() const;

private:
    void toggleMenu();

    QString m_cookbookId;
    PaintedButton* m_add = nullptr;
    PaintedButton* m_menu = nullptr;
    QPointer<AppContextMenu> m_open;
};

} // namespace quillmere
